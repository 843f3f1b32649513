#include "lumio/main/MainLayout.h"

#include <initializer_list>

namespace {

const int kSmallScreenLift = 40;
const int kCaptionEdge = 2;

void Lift(RECT* r, int by)
{
    r->top -= by;
    r->bottom -= by;
}

} // namespace

MainLayout LayOutMainDialog(const MainPlaceholders& p, bool smallScreen)
{
    MainLayout layout = {};
    const int cell = p.tabCell.bottom - p.tabCell.top;
    if (smallScreen) {
        const int room = cell - (p.captionHeight + 2 * kCaptionEdge);
        layout.lift = room < 0 ? 0 : room < kSmallScreenLift ? room : kSmallScreenLift;
    }
    layout.tabHeight = cell - layout.lift;
    layout.upper = p.upper;
    layout.lower = p.lower;
    layout.toggle = p.toggle;
    layout.close = p.close;
    for (RECT* r : {&layout.upper, &layout.lower, &layout.toggle, &layout.close})
        Lift(r, layout.lift);
    layout.expandedBottom = layout.lower.bottom;
    // Collapsed, the window ends just below the toggle button and never
    // reaches into the lower frame: a panel with a row inside the window
    // would count as seen and go on working for the eye.
    const int belowToggle = layout.toggle.bottom + 2;
    layout.collapsedBottom = belowToggle < layout.lower.top ? belowToggle : layout.lower.top;
    return layout;
}
