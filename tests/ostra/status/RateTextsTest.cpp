/*
 * Checks the texts made from a station's packed rate word and from the configured rate, and the
 * icon chosen for a signal quality.
 */
#include <gtest/gtest.h>

#include "nivex/engine/status/HTTable.h"
#include "ostra/status/RateTexts.h"

TEST(RateTexts, StationRates)
{
    CHTTable table;
    table.Init();
    // A valid index gives its rate, and an index without one gives 0.00.
    struct Case {
        uint16_t setting;
        const char* text;
    } cases[] = {
        {0x0002, "B: Rate = 5.50"},
        {0x000B, "B: Rate = 11.00"},
        {0x0005, "B: Rate = 0.00"},
        {0x4003, "Rate = 18.00"},
        {0x4009, "Rate = 0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, StationRateText(c.setting, table)) << c.setting;

    double rate = 0;
    // The expected rate is read from the table itself. The 1 and 0 correspond to BW = 40 and GI =
    // 800 in the text below.
    ASSERT_TRUE(table.Lookup(1, 0, 15, &rate));
    char expected[96];
    snprintf(expected, sizeof expected, "N: MCS = 15, BW = 40, GI = 800, Rate = %.2f", rate);
    // 0x80 selects BW = 40 and 0x100 in the next line GI = 400, with the MCS number in the bits
    // below.
    EXPECT_EQ(expected, StationRateText(0x8000 | 0x80 | 15, table));
    EXPECT_EQ("N: MCS = 100, BW = 20, GI = 400, Rate = 0.00", StationRateText(0xC000 | 0x100 | 100, table));
}

TEST(RateTexts, ConfigRateAndTrayIcon)
{
    CHTTable table;
    EXPECT_EQ("Tx Rate: Not Available", ConfigRateText(false, false, 32, table));
    double rate = 0;
    ASSERT_TRUE(table.Lookup(1, 1, 7, &rate));
    char expected[48];
    snprintf(expected, sizeof expected, "Tx Rate : %.2f Mbps", rate);
    EXPECT_EQ(expected, ConfigRateText(true, true, 7, table));

    // Good starts above 70, normal runs from 41 to 70, and 40 is already weak.
    EXPECT_EQ(AP_ICON_GOOD, TrayIconForQuality(71));
    EXPECT_EQ(AP_ICON_NORMAL, TrayIconForQuality(70));
    EXPECT_EQ(AP_ICON_NORMAL, TrayIconForQuality(41));
    EXPECT_EQ(AP_ICON_WEAK, TrayIconForQuality(40));
    EXPECT_EQ(AP_ICON_GOOD, TrayIconForQuality(0xFFFFFFFF));  // compared unsigned
}
