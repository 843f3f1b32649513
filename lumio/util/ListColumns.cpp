#include "lumio/util/ListColumns.h"

#include <stddef.h>

std::vector<int> ListColumnWidths(int listWidth, const std::vector<ListColumn>& columns, int giver)
{
    const int width = listWidth > 0 ? listWidth : 0;
    std::vector<int> widths;
    int total = 0;
    for (const ListColumn& c : columns) {
        const int share = c.share < 0 ? 0 : (c.share > 1000 ? 1000 : c.share);
        const int own = width * share / 1000;
        const int w = own < c.minimum ? c.minimum : own;
        total += w;
        widths.push_back(w);
    }
    // Only what no longer fits the list is taken from the giving column.
    const int over = total - width;
    if (giver >= 0 && giver < static_cast<int>(widths.size()) && over > 0) {
        const int floor = columns[static_cast<size_t>(giver)].minimum;
        const int spare = widths[static_cast<size_t>(giver)] - floor;
        if (spare > 0)
            widths[static_cast<size_t>(giver)] -= over < spare ? over : spare;
    }
    return widths;
}
