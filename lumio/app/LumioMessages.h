// The window messages between Lumio's windows, and those Nivex posts to the
// hidden window, in one catalogue.
#pragma once

#include <windows.h>

// Posted by Nivex on the Native Wi-Fi path: consumed by Lumio's handlers,
// never passed to the default dialog procedure (where WM_USER+1 and +2 are
// DM_SETDEFID and DM_REPOSITION).
#define NIVRM_SCAN_FAILED (WM_USER + 1)
#define NIVRM_CONNECT_START (WM_USER + 2)
#define NIVRM_EAP_UI_THREAD_END (WM_USER + 12)

// Between Lumio's windows.
#define WM_VD_HIDDEN_SSID (WM_USER + 17)
#define WM_VD_INVALID_IDPW (WM_USER + 20)
#define WM_VD_AUTH_STATUS (WM_USER + 21)
#define WM_VD_TRAYNOTIFY (WM_USER + 100)
