/*
 * Measures a text in the window's own font by borrowing its device context, which is restored and
 * released before returning.
 */
#include "lumio/util/TextWidth.h"

int TextWidthAtWindowFont(HWND window, const char* text)
{
    HDC dc = ::GetDC(window);
    if (!dc)
        return 0;
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(window, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return size.cx;
}
