#include "RegProxy.h"

CRegProxy* g_pRegProxy = nullptr;

int RegeditJump(const char* keyPath)
{
    (void)keyPath;
    return 0;
}
