// Program-wide state of Lumio shared by its windows.
#pragma once

class CHideDlg;

// 1 when the desktop is lower than 660 pixels.
extern int g_bSmallScreen;
// The running hidden window (the program's main window).
extern CHideDlg* g_pHideDlg;
// 1 while the main dialog is being torn down.
extern int g_bMainDlgClosing;
// While 1 the hidden window re-applies the current profile when the link is
// on another network.
extern int g_bAutoReconnect;
