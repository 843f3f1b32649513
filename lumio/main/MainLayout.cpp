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
    // Expanded, the window reaches the template's bottom of the lower frame
    // (on a small screen the panels end higher, by the lift). Collapsed, it
    // ends just below the toggle button, or on a small screen five pixels
    // into the lifted lower frame.
    layout.expandedBottom = p.lower.bottom;
    layout.collapsedBottom = smallScreen ? layout.lower.top + 5 : layout.toggle.bottom + 2;
    return layout;
}
