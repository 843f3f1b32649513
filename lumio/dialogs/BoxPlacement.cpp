#include "lumio/dialogs/BoxPlacement.h"

namespace {

// The start of a span of the given length centred over [from, to), moved
// into [low, high).
LONG CentredStart(LONG from, LONG to, LONG length, LONG low, LONG high)
{
    // Halved apart: the sum of two coordinates could overflow.
    LONG start = from + (to - from) / 2 - length / 2;
    if (start + length > high)
        start = high - length;
    if (start < low)
        start = low;
    return start;
}

} // namespace

POINT CentredBoxPosition(const RECT& asker, SIZE box, const RECT& workArea)
{
    POINT at;
    at.x = CentredStart(asker.left, asker.right, box.cx, workArea.left, workArea.right);
    at.y = CentredStart(asker.top, asker.bottom, box.cy, workArea.top, workArea.bottom);
    return at;
}
