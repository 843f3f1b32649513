// The window messages and timers of Ostra's tray window, in one catalogue.
#pragma once

#include <windows.h>

// From outside (the library holds the tray window's handle): consumed by the
// tray window's handlers, never passed to the default dialog procedure
// (where WM_USER+1 and +2 are DM_SETDEFID and DM_REPOSITION).
#define WM_AP_CONNECT_COMPLETE (WM_USER + 1)
#define WM_AP_TURNONRADIO (WM_USER + 2)
#define WM_AP_TURNOFFRADIO (WM_USER + 3)
// The tray icon's callback.
#define WM_AP_TRAYNOTIFY (WM_USER + 100)

// The tray window's timers.
enum : UINT_PTR {
    TIMER_POLL = 1,         // every 2000 ms
    TIMER_DRIVER_WAIT = 4,  // every 1000 ms while the driver is not ready
};
