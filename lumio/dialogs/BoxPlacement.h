// Where a box goes: centred over the window that asked, kept inside the work
// area of the screen it is on.
#pragma once

#include <windows.h>

// The box's top-left corner for a box of the given size over the asker's
// rectangle (screen coordinates), moved into the work area where it would
// stick out; a box larger than the area keeps its top-left corner inside it.
POINT CentredBoxPosition(const RECT& asker, SIZE box, const RECT& workArea);
