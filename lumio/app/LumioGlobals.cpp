/*
 * Defines Lumio's shared flags with constant start values, in place before any constructor runs.
 */
#include "lumio/app/LumioGlobals.h"

int g_bSmallScreen = 0;
CHideDlg* g_pHideDlg = nullptr;
int g_bMainDlgClosing = 0;
int g_bAutoReconnect = 1;
int g_bWpsSessionActive = 1;
int g_nWpsProfileIndex = 0;
int g_nWpsProfileTryIndex = 0;
int g_nAuthFailState = 3;
LONG g_bAuthThreadBusy = 0;
int g_bActiveProfileLoaded = 0;
