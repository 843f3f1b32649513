// A list's column widths: shares of the list's width in integers, raised to
// what the data needs, the difference taken from the giving column only as
// far as the list is full, and what still does not fit from the columns
// that may be cut.
#include <gtest/gtest.h>

#include <vector>

#include "lumio/util/ListColumns.h"

TEST(ListColumnsTest, SharesRaisedToTheirMinimumsAndTheOverflowTakenFromTheGiver)
{
    const struct {
        const char* what;
        int width;
        std::vector<ListColumn> columns;
        int giver;
        std::vector<int> want;
    } cases[] = {
        {"shares alone", 1000, {{40, 0}, {200, 0}, {560, 0}, {200, 0}}, 2, {40, 200, 560, 200}},
        {"truncated, never rounded up", 333, {{40, 0}, {560, 0}, {400, 0}}, 1, {13, 186, 133}},
        {"image columns raised, the giver pays", 325, {{40, 22}, {80, 0}, {200, 0}, {560, 0}, {40, 22}, {40, 22}}, 3,
         {22, 26, 65, 168, 22, 22}},
        {"slack of the shares is used first", 600, {{40, 22}, {500, 0}, {440, 0}}, 1, {24, 300, 264}},
        {"slack covers part", 600, {{20, 30}, {500, 0}, {460, 0}}, 1, {30, 294, 276}},
        {"the giver keeps its own minimum", 100, {{100, 60}, {900, 80}}, 1, {60, 80}},
        {"no giver: the list scrolls", 100, {{100, 60}, {900, 0}}, -1, {60, 90}},
        {"no width", 0, {{500, 22}, {500, 0}}, 1, {22, 0}},
        {"shares outside 0..1000 are clamped", 200, {{-5, 0}, {1500, 0}}, -1, {0, 200}},
        // Columns that may be cut give what the giver could not, the widest
        // first, so that the list does not scroll.
        {"a long name is cut, the short SSID and the images kept", 300,
         {{40, 22}, {80, 30}, {200, 250, true}, {560, 80, true}, {40, 22}, {40, 22}}, 3, {22, 30, 124, 80, 22, 22}},
        {"two long texts cut to one level", 300, {{100, 22}, {400, 250, true}, {500, 200, true}}, 2, {30, 135, 135}},
        {"cut texts fit whatever the level leaves", 101, {{0, 0}, {500, 90, true}, {500, 90, true}}, -1, {0, 51, 50}},
        {"fixed columns alone too wide: the texts go to nothing", 40, {{500, 50}, {500, 30, true}}, 1, {50, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, ListColumnWidths(c.width, c.columns, c.giver)) << c.what;
}
