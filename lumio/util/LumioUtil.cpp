/*
 * Delays by spinning on the tick count, without sleeping.
 */
#include "LumioUtil.h"

#include <string.h>

void DelayMs(unsigned ms)
{
    DWORD start = ::GetTickCount();
    while (!TicksElapsed(start, ::GetTickCount(), ms)) {
    }
}
