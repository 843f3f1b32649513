#include "lumio/dialogs/BoxPlacement.h"

namespace {

// A span of the given length from start, moved into [low, high).
LONG StartWithin(LONG start, LONG length, LONG low, LONG high)
{
    if (start > high - length)
        start = high - length;
    if (start < low)
        start = low;
    return start;
}

// The start of a span of the given length centred over [from, to), moved
// into [low, high).
LONG CentredStart(LONG from, LONG to, LONG length, LONG low, LONG high)
{
    // Halved apart: the sum of two coordinates could overflow.
    return StartWithin(from + (to - from) / 2 - length / 2, length, low, high);
}

} // namespace

POINT CentredBoxPosition(const RECT& asker, SIZE box, const RECT& workArea)
{
    POINT at;
    at.x = CentredStart(asker.left, asker.right, box.cx, workArea.left, workArea.right);
    at.y = CentredStart(asker.top, asker.bottom, box.cy, workArea.top, workArea.bottom);
    return at;
}
