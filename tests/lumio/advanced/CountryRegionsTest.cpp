#include <gtest/gtest.h>

#include "lumio/advanced/CountryRegions.h"

TEST(CountryRegions, ListsByFamily)
{
    EXPECT_EQ(8u, Region24Texts(0).size());
    EXPECT_EQ("1: IC (Canada), CH1-11", Region24Texts(1)[1]);
    EXPECT_EQ(9u, Region5Texts(0).size());
    EXPECT_EQ("7: CH5-13", Region24Texts(4)[7]);
    EXPECT_EQ(11u, Region5Texts(2).size());
    EXPECT_EQ("10: CH   34,   36,   38,   40,   42,   44,   46,   48,   52,   56,   60,   64", Region5Texts(3)[10]);
    EXPECT_EQ(17u, Region5Texts(8).size());
    EXPECT_EQ("15: CH  149, 153, 157, 161, 165, 169, 173", Region5Texts(5)[15]);
    EXPECT_TRUE(Region24Texts(9).empty());
    EXPECT_TRUE(Region5Texts(-1).empty());
    // Every entry begins with its index and a colon.
    for (int family = 0; family <= 8; ++family) {
        const auto list = Region5Texts(family);
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(std::to_string(i) + ":", list[i].substr(0, list[i].find(':') + 1));
    }
}

TEST(CountryRegions, OfferedByTheDriversMaximum)
{
    EXPECT_EQ(4u, RegionsOffered(4, 17, 3));    // "0:" to "3:"
    EXPECT_EQ(17u, RegionsOffered(4, 17, 0));
    EXPECT_EQ(17u, RegionsOffered(4, 17, 17));  // out of range: the whole list
    EXPECT_EQ(17u, RegionsOffered(4, 17, 255));
    EXPECT_EQ(17u, RegionsOffered(4, 17, -5));
    EXPECT_EQ(9u, RegionsOffered(0, 9, 3));     // families 0 and 1: always complete
}

TEST(CountryRegions, WordAndOwnEntries)
{
    const RegionIndexes r = RegionIndexesOf(0x8A85u);  // marks in bits 7 and 15 are not indexes
    EXPECT_EQ(5, r.band24);
    EXPECT_EQ(10, r.band5);
    EXPECT_TRUE(RegionNeedsOwnEntry(10, 8));
    EXPECT_TRUE(RegionNeedsOwnEntry(8, 8));
    EXPECT_FALSE(RegionNeedsOwnEntry(7, 8));
    EXPECT_FALSE(RegionNeedsOwnEntry(-1, 8));
}

TEST(CountryRegions, ChannelRangeAnd40MHz)
{
    struct Row {
        const char* text;
        int first, last;
        int width;  // with 40 MHz allowed by the driver, no 802.11n choice shown
    };
    const Row rows[] = {
        {"5: MKK, CH14", 14, 14, 0},        {"4: CH14", 14, 14, 0},
        {"3: SPAIN, CH10-11", 10, 11, 0},   {"2: CH10-11", 10, 11, 0},
        {"4: FRANCE, CH10-13", 10, 13, 0},  {"7: ISRAEL, CH3-9", 3, 9, 1},
        {"6: CH3-9", 3, 9, 1},              {"0: FCC, CH1-11", 1, 11, 1},
        {"10", 0, 0, 0},                    {"", 0, 0, 0},
        {"9: CH -", 0, 0, 0},               {"1: CH 1 - 13 ", 1, 13, 1},
    };
    for (const Row& r : rows) {
        const ChannelRange range = ParseChannelRange(r.text);
        EXPECT_EQ(r.first, range.first) << r.text;
        EXPECT_EQ(r.last, range.last) << r.text;
        EXPECT_EQ(r.width, WidthForRegion(range, 9, 1, 1, 0, -1, 0)) << r.text;
    }
    EXPECT_EQ(0, ParseChannelRange(nullptr).last);
    const ChannelRange wide = {3, 9};
    EXPECT_EQ(0, WidthForRegion(wide, 9, 0, 1, 0, -1, 1));  // the driver refuses 40 MHz in B/G
    EXPECT_EQ(0, WidthForRegion(wide, 8, 1, 0, 0, -1, 1));  // and in A
    EXPECT_EQ(1, WidthForRegion(wide, 8, 0, 1, 0, -1, 0));  // the 2.4 GHz list decides also in a 5 GHz mode
    EXPECT_EQ(0, WidthForRegion(wide, 9, 1, 1, 1, 0, 1));   // the stored width with the 802.11n choice
    EXPECT_EQ(1, WidthForRegion(wide, 9, 1, 1, 1, -1, 1));  // unreadable: unchanged
}
