// The window messages between Lumio's windows, in one catalogue. Those that
// Nivex posts to the hidden window (NIVRM_SCAN_FAILED to
// NIVRM_EAP_UI_THREAD_END, WM_USER+1 to +12) are NivexTypes.h's.
#pragma once

#include <windows.h>

#include "nivex/include/NivexTypes.h"

// Between Lumio's windows. The pages and panels send WM_USER+13 to +22
// and +160 to +162 to the main dialog, which routes them (MainRoutes.h).
#define WM_VD_SHOW_APDETAIL (WM_USER + 13)
#define WM_VD_SHOW_ADDBA (WM_USER + 14)
#define WM_VD_SHOW_DELBA (WM_USER + 15)
#define WM_VD_PROFILE_EDITOR (WM_USER + 16)
#define WM_VD_HIDDEN_SSID (WM_USER + 17)
#define WM_VD_SECURITY_EDITOR (WM_USER + 18)
#define WM_VD_PEAP_PROMPT (WM_USER + 19)
#define WM_VD_INVALID_IDPW (WM_USER + 20)
#define WM_VD_AUTH_STATUS (WM_USER + 21)
#define WM_VD_WPS_PROFILE (WM_USER + 22)
#define WM_VD_TRAYNOTIFY (WM_USER + 100)
#define WM_VD_CONNECT_REQUEST (WM_USER + 160)
#define WM_VD_PROFILE_SAVED (WM_USER + 161)
#define WM_VD_PAGE_NOTIFY (WM_USER + 162)
#define WM_VD_PRIVATE_MSG (WM_APP + 1)
#define WM_VD_AUTH_LOG (WM_APP + 2)
#define WM_VD_MEDIA_CONNECT (WM_APP + 3)

// Posted to the hidden window by the supplicant's callback, so that what
// an event changes of the windows and the current profile is changed on
// the user-interface thread.
#define WM_VD_AUTH_REFUSED (WM_APP + 10)   // wParam 1: identity or password refused, 0: timed out
#define WM_VD_PASSWORD_ASKED (WM_APP + 11) // the supplicant waits for a password
#define WM_VD_APPLY_ACTIVE (WM_APP + 12)   // re-apply the active profile's settings
#define WM_VD_PROMPT_ANSWERED (WM_APP + 13) // wParam: the password prompt's result
