// Program-wide state of Lumio shared by its windows: read directly, written
// only through the named operations of the hidden window's links (all in
// lumio/hidden/HideShared.cpp), so that a search for an operation finds every
// place that changes its flag. The running hidden window sets and clears its
// own address; the authentication log is written through its own methods.
#pragma once

#include <windows.h>

class AuthLogRing;
class CHideDlg;

// 1 when the desktop is lower than 660 pixels.
extern int g_bSmallScreen;
// The running hidden window (the program's main window).
extern CHideDlg* g_pHideDlg;
// 1 from the main dialog's close until it is gone (a box or a file dialog
// inside it holds it back until answered): no other opens meanwhile.
extern int g_bMainDlgClosing;
// While 1 the hidden window re-applies the current profile when the link is
// on another network (IHiddenWindowLink::SetAutoReconnect, with its reason).
extern int g_bAutoReconnect;
// 1 while WPS credentials are being tried one after another; the index of
// the credential in use and of the next one to try
// (IHiddenWindowLink::SetWpsSessionActive, SetWpsCredentialIndex).
extern int g_bWpsSessionActive;
extern int g_nWpsProfileIndex;
extern int g_nWpsProfileTryIndex;
// 3 at start; 1 after the supplicant refused the identity or password, 0
// after it timed out; the one-time-password prompt skips itself once while
// it is below 3.
extern int g_nAuthFailState;
// 1 while the after-authentication thread runs (ISupplicantLink::ClaimAuthWorker).
extern LONG g_bAuthThreadBusy;
// 1 after the stored active profile was loaded as the current profile (the
// profile page's flag); the automatic re-connection runs only while it is 0
// (IHiddenWindowLink::SetActiveProfileLoaded).
extern int g_bActiveProfileLoaded;
// The authentication log that the supplicant's callback and the worker
// threads write and the authentication-status panel reads.
extern AuthLogRing g_AuthLog;
