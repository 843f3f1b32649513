/*
 * Computes the centred corner and moves a window there without changing its size, stacking order
 * or activation.
 */
#include "ostra/sheet/SheetPlacement.h"

POINT CentredOn(const RECT& work, int width, int height)
{
    POINT at;
    at.x = work.left + (work.right - work.left - width) / 2;
    at.y = work.top + (work.bottom - work.top - height) / 2;
    // With a work area from 0 to 1024, a width of 1200 gives -88, which is raised to 0.
    if (at.x < work.left)
        at.x = work.left;
    if (at.y < work.top)
        at.y = work.top;
    return at;
}

void PlaceOnWorkArea(HWND window)
{
    RECT work, rect;
    if (!window || !::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0) || !::GetWindowRect(window, &rect))
        return;
    const POINT at = CentredOn(work, rect.right - rect.left, rect.bottom - rect.top);
    ::SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
