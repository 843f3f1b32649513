/*
 * Checks the rows offered for choosing a region: their labels, their codes and how many are
 * listed. The 2.4 GHz rows come from one fixed list that the caller may extend with a custom row,
 * and ListedRegionRows then cuts it at a highest code. The 5 GHz rows depend on a model number and
 * a flag.
 */
#include <gtest/gtest.h>

#include "ostra/config/RegionLists.h"

TEST(RegionLists, TwoGigahertzRowsAndTheCustomRow)
{
    std::vector<RegionRow> rows = RegionRows24();
    ASSERT_EQ(8u, rows.size());
    EXPECT_EQ("5: CH1-14", rows[5].label);
    const uint8_t custom[] = {1, 6, 11};
    EXPECT_EQ("30: CH1, 6, 11", CustomRegionLabel(custom, 3));
    // RegionRows24 does not hold the custom row; the caller appends it before the list is cut.
    rows.push_back({CustomRegionLabel(custom, 3), AP_CUSTOM_REGION});

    // Highest code 0 lists every row, the custom one included; 7 lists
    // codes 0..7 and the custom row; 3 lists 0..3 and the custom row.
    EXPECT_EQ(9u, ListedRegionRows(rows, 0).size());
    std::vector<RegionRow> listed = ListedRegionRows(rows, 7);
    ASSERT_EQ(9u, listed.size());
    EXPECT_EQ(AP_CUSTOM_REGION, listed.back().code);
    listed = ListedRegionRows(rows, 3);
    ASSERT_EQ(5u, listed.size());
    EXPECT_EQ(3u, listed[3].code);
    EXPECT_EQ(AP_CUSTOM_REGION, listed[4].code);
    // Without a custom row nothing is added at the end: highest code 2 leaves codes 0, 1 and 2.
    EXPECT_EQ(3u, ListedRegionRows(RegionRows24(), 2).size());
}

TEST(RegionLists, FiveGigahertzColumnsByModel)
{
    // The two rows of model 5 differ in channel 132 alone, so a mix-up of near-equal rows is
    // noticed.
    struct Case {
        int model;
        bool h;
        size_t rows;
        uint32_t code;
        const char* label;
    } cases[] = {
        {5, false, 17, 9, "9: CH36, 40, 44, 48, 52, 56, 60, 64, 100, 104, 108, 112, 116, 132, 136, 140, 149, 153, 157, 161, 165"},
        {5, false, 17, 14, "14: CH36, 40, 44, 48, 52, 56, 60, 64, 100, 104, 108, 112, 116, 136, 140, 149, 153, 157, 161, 165"},
        {8, true, 17, 8, "8: No Channel Support"},
        {4, true, 17, 15, "15: CH149, 153, 157, 161, 165, 169, 173"},
        {3, false, 11, 10, "10: CH34, 36, 38, 40, 42, 44, 46, 48, 52, 56, 60, 64"},
        {2, true, 11, 10, "10: CH34, 36, 38, 40, 42, 44, 46, 48"},
        {2, true, 11, 9, "9: CH34, 38, 42, 46"},
        {1, false, 9, 8, "8: CH52, 56, 60, 64"},
        {0, true, 8, 0, "0: CH36, 40, 44, 48, 149, 153, 157, 161, 165"},
    };
    for (const Case& c : cases) {
        std::vector<RegionRow> rows = RegionRows5(c.model, c.h);
        ASSERT_EQ(c.rows, rows.size()) << c.model;
        // The code serves as the index, so a row's place must equal its code; the size check
        // before it keeps the index in range.
        EXPECT_EQ(c.label, rows[c.code].label) << c.model;
        EXPECT_EQ(c.code, rows[c.code].code);
    }
    // A model outside the known range, above or below, gives an empty list.
    EXPECT_TRUE(RegionRows5(9, false).empty());
    EXPECT_TRUE(RegionRows5(-1, true).empty());
    // Template rows carry code 0 whatever their place in the list.
    for (const RegionRow& row : TemplateRegionRows5())
        EXPECT_EQ(0u, row.code);
}
