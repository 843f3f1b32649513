// The widths of a report list's columns: each column has its share of the
// list's width, but never less than what its data needs to show whole (an
// image of the strip, the widest text at the list's font); what those
// minimums add beyond the list's width is taken from one column that gives
// room (a signal bar, a long text), down to its own minimum. When that is
// not enough, the columns whose texts may be cut (the list ends a cut text
// in "...") give the rest, the widest first, so that every column stays in
// the list's view. Pixels, computed in integers.
#pragma once

#include <vector>

struct ListColumn {
    int share = 0;       // thousandths of the list's width
    int minimum = 0;     // pixels the column's data needs, 0 for none
    bool mayCut = false; // a text column that may show its texts cut
};

// Room an image column needs: the strip's 16-pixel image and the list's
// margins beside it.
constexpr int kImageColumnMinimum = 22;
// Room a text cell needs beyond its text's width.
constexpr int kTextCellPadding = 12;

std::vector<int> ListColumnWidths(int listWidth, const std::vector<ListColumn>& columns, int giver);
