/*
 * Tells whether part of a window can show within its chain of parents, by clipping its screen
 * rectangle to each parent's client area until a window without WS_CHILD is reached.
 */
#include "afxsight.h"

bool WindowInSight(HWND window)
{
    if (!window || !::IsWindow(window) || !::IsWindowVisible(window))
        return false;
    RECT seen = {};
    if (!::GetWindowRect(window, &seen) || ::IsRectEmpty(&seen))
        return false;
    // Bounded by the depth any window tree can have.
    HWND inner = window;
    for (int depth = 0; depth < 64; ++depth) {
        if (::IsIconic(inner))
            return false;
        if (!(::GetWindowLongA(inner, GWL_STYLE) & WS_CHILD))
            return true;
        HWND outer = ::GetParent(inner);
        if (!outer)
            return true;
        // The client rectangle is relative to outer; mapping both corners brings it into the
        // screen coordinates that seen uses.
        RECT client = {};
        ::GetClientRect(outer, &client);
        ::MapWindowPoints(outer, nullptr, reinterpret_cast<POINT*>(&client), 2);
        if (!::IntersectRect(&seen, &seen, &client))
            return false;
        inner = outer;
    }
    return true;
}
