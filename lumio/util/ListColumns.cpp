#include "lumio/util/ListColumns.h"

#include <stddef.h>

namespace {

// What still does not fit is taken from the columns that may be cut: each is
// brought down to one level, the highest at which everything fits, and the
// pixels that level leaves over go back to the cut columns one each.
void CutToFit(int width, const std::vector<ListColumn>& columns, std::vector<int>& widths)
{
    int fixed = 0;
    int widest = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (columns[i].mayCut)
            widest = widths[i] > widest ? widths[i] : widest;
        else
            fixed += widths[i];
    }
    const auto cutTotal = [&](int level) {
        int total = 0;
        for (size_t i = 0; i < widths.size(); ++i)
            if (columns[i].mayCut)
                total += widths[i] < level ? widths[i] : level;
        return total;
    };
    const int room = width - fixed > 0 ? width - fixed : 0;
    if (cutTotal(widest) <= room)
        return;
    int low = 0, high = widest; // cutTotal(low) fits, cutTotal(high) does not
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (cutTotal(mid) <= room)
            low = mid;
        else
            high = mid;
    }
    int left = room - cutTotal(low);
    for (size_t i = 0; i < widths.size(); ++i) {
        if (!columns[i].mayCut || widths[i] <= low)
            continue;
        widths[i] = low;
        if (left > 0) {
            ++widths[i];
            --left;
        }
    }
}

} // namespace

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
    CutToFit(width, columns, widths);
    return widths;
}
