// A text's width in pixels at the font a window draws with (WM_GETFONT).
#pragma once

#include <windows.h>

// 0 when the window has no device context to measure with.
int TextWidthAtWindowFont(HWND window, const char* text);
