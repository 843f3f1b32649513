#include "LumioGlobals.h"

int g_bSmallScreen = 0;
CHideDlg* g_pHideDlg = nullptr;
int g_bMainDlgClosing = 0;
int g_bAutoReconnect = 1;
