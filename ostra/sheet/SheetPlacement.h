// Where the property sheet opens: centred on the work area (the screen
// without the taskbar and the notification area), its top left corner kept
// on it when the sheet is larger.
#pragma once

#include <windows.h>

// The top left corner of a window of this size centred on the work area.
POINT CentredOn(const RECT& workArea, int width, int height);

// Moves the window there, on the work area of the primary screen.
void PlaceOnWorkArea(HWND window);
