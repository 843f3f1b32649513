// Icons that ended programs left in the notification area stay until the
// pointer passes over them; a tray program that ends passes over them for
// the user. Both programs sweep when their tray window ends.
#pragma once

#include <windows.h>

// Passes the pointer over every toolbar of the notification area: the task
// bar's and, from Windows 7 on, that of the hidden icons.
void SweepDeadTrayIcons();
// The same over the toolbars inside one window; the number swept.
int SweepToolbarsIn(HWND window);
