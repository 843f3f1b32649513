// Whether a person can see a window: work that a window does only for the
// eye (a label that follows the adapter, a bar's moving pattern) runs only
// while this holds, and starts again when its window is seen again.
#pragma once

#include <windows.h>

// True when the window and every window it sits in are shown, none of them
// is minimised, and some part of the window lies inside the client area of
// each window it sits in (a frame cut short leaves what lies below its
// edge out of sight).
bool WindowInSight(HWND window);
