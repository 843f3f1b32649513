/*
 * Converts sample values and pixel sizes into label rows, column counts and bar heights, answering
 * 0 for sizes or values that leave nothing to draw.
 */
#include "lumio/status/GraphGeometry.h"

namespace graph {

int ClampLabelCount(int count)
{
    return count < 0 ? 0 : count > kMaxLabels ? kMaxLabels : count;
}

int LabelRowHeight(int clientHeight, int labelCount)
{
    const int n = ClampLabelCount(labelCount);
    return n == 0 || clientHeight <= 0 ? 0 : clientHeight / n;
}

bool GraphIsBlank(double max)
{
    return !(max > 0.0);  // also true for NaN
}

int ColumnHeight(double value, double max, int graphHeight)
{
    const int full = graphHeight - 2;
    if (full <= 0 || GraphIsBlank(max) || !(value > 0.0))
        return 0;
    if (value >= max)
        return full;
    // The fraction is cut, not rounded: value 25 of max 100 in height 52 gives 50 * 0.25 = 12.5,
    // so 12.
    const double h = static_cast<double>(full) * (value / max);
    const int whole = static_cast<int>(h);
    return whole < 0 ? 0 : whole > full ? full : whole;
}

int ColumnCount(int graphWidth, int samples)
{
    // Width 7 holds (7 - 2) / 2 + 1 = 3 columns.
    if (graphWidth < kColumnWidth || samples <= 0)
        return 0;
    // A column starts at x = 0, 2, 4 ... while x <= width - 2.
    int n = (graphWidth - kColumnWidth) / kColumnWidth + 1;
    return n > samples ? samples : n;
}

}  // namespace graph
