/*
 * Checks the rules behind the advanced wireless settings as plain calls with literal results,
 * without an adapter or a window. Mode, MCS and threshold texts are turned into numbers, roaming
 * and transmit settings are packed into 32-bit words and read back, and the last two tests decide
 * when applying needs a reconnect and which rows show. Conversions with many cases run from tables
 * whose rows hold both input and answer. The row visibility test keeps changing one input
 * structure, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/advanced/AdvanceRules.h"
#include "lumio/util/CcxWord.h"
#include "nivex/engine/status/HTTable.h"
#include "lumio/util/TransmitSetting.h"

TEST(WirelessMode, TextsAndModes)
{
    struct Row {
        ModeText text;
        int legacy;
        int ht;
    };
    const Row rows[] = {{MODE_TEXT_24G, 0, 9}, {MODE_TEXT_5G, 2, 8}, {MODE_TEXT_24_5G, 3, 5}};
    // Each row runs both ways, so a mode chosen by its text must show that same text when read
    // back, in the legacy column and in the 802.11n one.
    for (const Row& r : rows) {
        EXPECT_EQ(r.legacy, TextToPhyMode(r.text, false));
        EXPECT_EQ(r.ht, TextToPhyMode(r.text, true));
        EXPECT_EQ(r.text, PhyModeToText(r.legacy, false, true));
        EXPECT_EQ(r.text, PhyModeToText(r.ht, true, true));
    }
    EXPECT_EQ(0, TextToPhyMode(MODE_TEXT_NONE, true));
    // A/B/G without 5 GHz support, and modes outside the column, read as 2.4 GHz.
    EXPECT_EQ(MODE_TEXT_24G, PhyModeToText(5, true, false));
    EXPECT_EQ(MODE_TEXT_24G, PhyModeToText(3, false, false));
    // Mode 8 belongs to the 802.11n column, so with the column flag false it falls back even
    // though 5 GHz is supported.
    EXPECT_EQ(MODE_TEXT_24G, PhyModeToText(8, false, true));
    EXPECT_EQ(MODE_TEXT_24G, PhyModeToText(77, true, true));
    // The 802.11n column: supported, unless its box is shown and off.
    EXPECT_TRUE(TextUses11nModes(1, 0, 0));
    EXPECT_FALSE(TextUses11nModes(1, 1, 0));
    EXPECT_TRUE(TextUses11nModes(1, 1, 1));
    EXPECT_FALSE(TextUses11nModes(0, 0, 1));
    EXPECT_TRUE(ModeUses11nModes(0, 1));
    EXPECT_FALSE(ModeUses11nModes(0, 0));
}

TEST(Mcs, TextsAndRateLine)
{
    EXPECT_EQ("Auto", McsToText(33, "Auto"));
    EXPECT_EQ("15", McsToText(15, "Auto"));
    EXPECT_EQ(33, McsTextToIndex("Auto", "Auto"));
    EXPECT_EQ(32, McsTextToIndex("32", "Auto"));
    // Being a number is not enough: 16 is refused while 15 and 32 are accepted. HtRateLine below
    // must answer this -1 with "Not Available" instead of a rate.
    EXPECT_EQ(-1, McsTextToIndex("16", "Auto"));
    EXPECT_EQ(-1, McsTextToIndex("", "Auto"));
    EXPECT_EQ(33, kMcsTable[0]);
    EXPECT_EQ(32, kMcsTable[MCS_TABLE_SIZE - 1]);

    CHTTable table;
    table.Init();
    EXPECT_EQ("Tx Rate: Not Available", HtRateLine(table, 1, 1, 33));
    EXPECT_EQ("Tx Rate: Not Available", HtRateLine(table, 1, 1, -1));
    // With both flags 1, MCS 15 gives the 802.11n rate of two streams at 40 MHz with the short
    // guard interval; with both 0, MCS 0 gives that of one stream at 20 MHz with the long one.
    EXPECT_EQ("Tx Rate: 300.00 Mbps", HtRateLine(table, 1, 1, 15));
    EXPECT_EQ("Tx Rate: 6.50 Mbps", HtRateLine(table, 0, 0, 0));
}

TEST(Threshold, ParsesStrictly)
{
    struct Row {
        const char* text;
        bool ok;
        int dbm;
    };
    // Parsing and range are separate rules: an empty text parses as 0, and ThresholdInRange then
    // refuses 0.
    const Row rows[] = {
        {"-70", true, -70}, {"-90", true, -90}, {"-40", true, -40}, {"", true, 0},   {"40", true, 40},
        {"-", false, 0},    {"--5", false, 0},  {"-7-0", false, 0}, {" -70", false, 0}, {"-123456789012", false, 0},
        {"-1000", false, 0}, {"+70", false, 0},
    };
    for (const Row& r : rows) {
        // No row expects this starting value, so a parse that reports success without writing dbm
        // fails the comparison.
        int dbm = 12345;
        EXPECT_EQ(r.ok, ParseThresholdText(r.text, &dbm)) << r.text;
        if (r.ok) {
            EXPECT_EQ(r.dbm, dbm) << r.text;
        }
    }
    EXPECT_TRUE(ThresholdInRange(-90));
    EXPECT_TRUE(ThresholdInRange(-40));
    EXPECT_FALSE(ThresholdInRange(-91));
    EXPECT_FALSE(ThresholdInRange(-39));
    EXPECT_FALSE(ThresholdInRange(0));
}

TEST(CcxWord, RoamingBitsAndThreshold)
{
    // On: bit 5 and the magnitude in bits 8-15; other bits kept.
    EXPECT_EQ(0x80004B21u, CcxWordWithRoaming(0x80000001u, true, -75));
    // 0x4B is 75: the word stores the magnitude without a sign, and the reader puts the minus
    // back.
    EXPECT_EQ(-75, CcxRoamThreshold(0x4B20u));
    EXPECT_TRUE(CcxFastRoaming(0x4B20u));
    // Off: bit 5 clear and 70 stored, whatever the field showed.
    EXPECT_EQ(0x80004601u, CcxWordWithRoaming(0x8000FF21u, false, -55));
    EXPECT_FALSE(CcxFastRoaming(0x4600u));
    // A stored threshold outside -90 to -40 reads as -70.
    EXPECT_EQ(-70, CcxRoamThreshold(0));
    EXPECT_EQ(-70, CcxRoamThreshold(0x5B00u));  // 91
    // 0x5A is 90 and 0x28 is 40, so both ends of the range are valid themselves, while 0x5B, one
    // step past, falls back.
    EXPECT_EQ(-90, CcxRoamThreshold(0x5A00u));
    EXPECT_EQ(-40, CcxRoamThreshold(0x2800u));
}

TEST(TransmitSetting, PacksWhatUnpacks)
{
    struct Row {
        int phy, mcs, bw, gi, stbc, ht, ext;
        uint32_t word;
    };
    // The literal words catch a layout change that packing and unpacking would share. In the first
    // row, mode 9 fills the low four bits, MCS 33 from bit 4 adds 0x210, and width, short guard
    // and STBC set bits 11, 12 and 13, which makes 0x3A19 of 0x0002BA19.
    const Row rows[] = {
        {9, 33, 1, 1, 1, 0, 1, 0x0002BA19u},
        {5, 15, 0, 0, 0, 1, 2, 0x000580F5u},
        {8, 7, 1, 0, 0, 2, 0, 0x00108878u},
        {8, 32, 0, 1, 0, 3, 0, 0x00189208u},
    };
    for (const Row& r : rows) {
        VdHtPhyMode m = {};
        m.PhyMode = static_cast<uint32_t>(r.phy);
        m.Mcs = static_cast<uint8_t>(r.mcs);
        m.Bandwidth = static_cast<uint8_t>(r.bw);
        m.ShortGi = static_cast<uint8_t>(r.gi);
        m.Stbc = static_cast<uint8_t>(r.stbc);
        m.HtMode = static_cast<uint8_t>(r.ht);
        m.ExtChannel = static_cast<uint8_t>(r.ext);
        const uint32_t word = PackTransmitSetting(m);
        EXPECT_EQ(r.word, word) << r.phy << "/" << r.mcs;
        const VdHtPhyMode back = UnpackTransmitSetting(word);
        EXPECT_EQ(m.PhyMode, back.PhyMode);
        EXPECT_EQ(m.Mcs, back.Mcs);
        EXPECT_EQ(m.HtMode, back.HtMode);
        EXPECT_EQ(m.ExtChannel, back.ExtChannel);
        EXPECT_EQ(m.ShortGi, back.ShortGi);
        EXPECT_EQ(m.Stbc, back.Stbc);
    }
}

TEST(Apply, ReconnectsOnlyOnAChange)
{
    const AdvanceSelections before = {0, 1, 2};
    EXPECT_FALSE(ApplyNeedsReconnect(before, {0, 1, 2}, false));
    EXPECT_TRUE(ApplyNeedsReconnect(before, {0, 1, 2}, true));
    // This and the next two lines change one selection each, so a comparison that skips a field
    // fails.
    EXPECT_TRUE(ApplyNeedsReconnect(before, {6, 1, 2}, false));
    EXPECT_TRUE(ApplyNeedsReconnect(before, {0, 3, 2}, false));
    EXPECT_TRUE(ApplyNeedsReconnect(before, {0, 1, 0}, false));
}

TEST(AdvanceRows, FollowSwitchesAndMode)
{
    AdvanceRowInputs in = {};
    in.mode = 9;
    in.nSupport = 1;
    in.winOs = 7;
    in.allowBw40Bg = 1;
    in.allowBw40A = 1;
    // Default switches on an 802.11n adapter: no rate row, no HT group, no B/G row.
    AdvanceRows rows = AdvanceRowsFor(in);
    EXPECT_FALSE(rows.htGroup);
    EXPECT_FALSE(rows.rateList);
    EXPECT_FALSE(rows.bgRow);
    // "HT Setting" shows the group for 802.11n modes only.
    in.htSettingSwitch = 1;
    EXPECT_TRUE(AdvanceRowsFor(in).htGroup);
    EXPECT_TRUE(AdvanceRowsFor(in).autoWidthEnabled);
    // Mode 9 is a 2.4 GHz mode, so clearing the B/G permission is enough to disable automatic
    // width, although the 5 GHz one is still 1. It is set back before htMode changes, so that the
    // next refusal comes from htMode alone.
    in.allowBw40Bg = 0;
    EXPECT_FALSE(AdvanceRowsFor(in).autoWidthEnabled);
    in.allowBw40Bg = 1;
    in.htMode = 2;
    EXPECT_FALSE(AdvanceRowsFor(in).autoWidthEnabled);
    EXPECT_FALSE(AdvanceRowsFor(in).htDetailsEnabled);
    in.htMode = 0;
    in.mode = 0;
    EXPECT_FALSE(AdvanceRowsFor(in).htGroup);
    // The 802.11n box shown and on.
    in.mode = 5;
    // With this switch off again, the group can come only from the 802.11n box.
    in.htSettingSwitch = 0;
    in.select11nDialog = 1;
    in.enable11n = 1;
    EXPECT_TRUE(AdvanceRowsFor(in).htGroup);
    // "TxRate" shows the rate row while the box is off; never from Vista on.
    in.txRateSwitch = 1;
    in.enable11n = 0;
    rows = AdvanceRowsFor(in);
    EXPECT_TRUE(rows.rateList);
    EXPECT_TRUE(rows.rateListEnabled);
    in.winOs = 10;
    EXPECT_FALSE(AdvanceRowsFor(in).rateList);
    // Without 802.11n: rate and B/G rows.
    AdvanceRowInputs legacy = {};
    legacy.mode = 0;
    legacy.winOs = 7;
    rows = AdvanceRowsFor(legacy);
    EXPECT_TRUE(rows.rateList);
    EXPECT_TRUE(rows.bgRow);
    EXPECT_FALSE(rows.htGroup);
    EXPECT_EQ((RegionRowsShown{true, false}).band5, RegionRowsFor(9).band5);
    // Mode 8 is 5 GHz only and loses the 2.4 GHz row; mode 5 covers both bands and keeps both.
    EXPECT_TRUE(RegionRowsFor(8).band5);
    EXPECT_FALSE(RegionRowsFor(8).band24);
    EXPECT_TRUE(RegionRowsFor(5).band24 && RegionRowsFor(5).band5);
}
