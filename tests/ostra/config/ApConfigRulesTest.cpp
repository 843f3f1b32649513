/*
 * Checks the conversions between what a user sets for an access point and what ApConfigData holds:
 * the SSID field, the packed HT word, wireless modes, transmit rate rows, channel partners, region
 * rows and decimal fields. The functions are called directly with small tables of inputs and
 * expected results. The HT word is tested in both directions, built from settings and then parsed
 * back.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "ostra/config/ApConfigRules.h"

TEST(ApConfigRules, SsidOfThirtyTwoFillsTheFieldWithoutTerminator)
{
    ApConfigData config;
    // The 0xCC fill makes a write past the SSID field show up in WirelessMode, which is checked
    // below.
    memset(&config, 0xCC, sizeof config);
    const std::string ssid(32, 'S');
    // 40 characters go in; the first 32 are stored and 32 is returned.
    EXPECT_EQ(32u, ApSetSsid(&config, ssid + "overflow"));
    EXPECT_EQ(0, memcmp(config.Ssid, ssid.data(), 32));
    EXPECT_EQ(0xCCCCCCCCu, config.WirelessMode);  // nothing beyond the field
    EXPECT_EQ(ssid, ApSsidText(config));

    ApSetSsid(&config, "ab");
    EXPECT_EQ(2u, config.nSsidLen);
    // The field still held 32 times S, so a zero here shows that the rest of the old name does not
    // follow the shorter one.
    EXPECT_EQ(0, config.Ssid[2]);
    config.nSsidLen = 4000;  // a length from outside is clamped to the field
    EXPECT_EQ(32u, ApSsidText(config).size());
}

TEST(ApConfigRules, HtWordBuildsAndReadsBack)
{
    // The word holds the mode from bit 0, the MCS from bit 4, 40 MHz in bit 11, short GI in bit 12
    // and the extension from bit 17. Case one: 0x9 + 0x70 + 0x800 + 0x1000 + 0x8000 + 0x20000 =
    // 0x29879.
    struct Case {
        HtSettings ht;
        uint32_t word;
    } cases[] = {
        // mode 9, MCS 7, 40 MHz, short GI, extension above
        {{9, 7, true, true, false, false, 6, 10}, 0x9u | 7u << 4 | 1u << 11 | 1u << 12 | 1u << 15 | 1u << 17},
        // extension below gives 3
        {{9, 15, true, false, true, true, 6, 2}, 0x9u | 15u << 4 | 1u << 11 | 1u << 13 | 1u << 15 | 1u << 16 | 3u << 17},
        // without 40 MHz the extension is 0 whatever the partner
        {{8, AP_MCS_AUTO, false, false, false, false, 36, 40}, 0x8u | 33u << 4 | 1u << 15},
        // an extension equal to the channel gives 0
        {{9, 0, true, false, false, false, 6, 6}, 0x9u | 1u << 11 | 1u << 15},
    };
    for (const Case& c : cases) {
        const uint32_t word = BuildHtPhyMode(c.ht);
        EXPECT_EQ(c.word, word);
        // Bit 15 is set and bit 14 clear whatever the settings.
        EXPECT_TRUE(word & (1u << 15));
        EXPECT_FALSE(word & (1u << 14));
        HtLoaded back = ParseHtPhyMode(word, c.ht.allowBw40, c.ht.mode, c.ht.channel);
        EXPECT_EQ(c.ht.mcs, back.mcs);
        EXPECT_EQ(c.ht.shortGi, back.shortGi);
        EXPECT_EQ(c.ht.stbc, back.stbc);
        EXPECT_EQ(c.ht.greenField, back.greenField);
    }
    // On channel 6, extension code 1 reads as 6 + 4 = 10 and code 3 as 6 - 4 = 2. Code 2 names no
    // channel, and with 40 MHz not allowed the text is "none" even for code 1.
    EXPECT_EQ("10", ParseHtPhyMode(1u << 17 | 1u << 11, 1, 9, 6).extText);
    EXPECT_EQ("2", ParseHtPhyMode(3u << 17 | 1u << 11, 1, 9, 6).extText);
    EXPECT_EQ("", ParseHtPhyMode(2u << 17, 1, 9, 6).extText);
    EXPECT_EQ("none", ParseHtPhyMode(1u << 17, 0, 9, 6).extText);
    // mode 8 with Allow BW40 off loads without the 40 MHz capability
    EXPECT_FALSE(ParseHtPhyMode(1u << 11, 0, 8, 36).bw40Capability);
    // The same word with the same setting keeps the capability in mode 5, so the mode decides
    // here.
    EXPECT_TRUE(ParseHtPhyMode(1u << 11, 0, 5, 36).bw40Capability);
}

TEST(ApConfigRules, ModeTextsAndRateRows)
{
    EXPECT_EQ(9u, WirelessModeFromBand(ApBand::Band24, true));
    EXPECT_EQ(8u, WirelessModeFromBand(ApBand::Band5, true));
    EXPECT_EQ(0u, WirelessModeFromBand(ApBand::Band24, false));
    EXPECT_EQ(2u, WirelessModeFromBand(ApBand::Band5, false));
    EXPECT_EQ(0u, WirelessModeFromBand(ApBand::Other, true));
    EXPECT_EQ(ApBand::Band5, BandFromWirelessMode(8, true));
    // Mode 2 belongs to either band; the second argument decides which.
    EXPECT_EQ(ApBand::Band24, BandFromWirelessMode(2, true));
    EXPECT_EQ(ApBand::Band5, BandFromWirelessMode(2, false));

    struct Case {
        uint32_t mode;
        size_t rows;
        bool resets;
    } cases[] = {{0, 13, false}, {3, 13, false}, {5, 13, false}, {9, 13, false}, {1, 5, true},
                 {2, 9, true},   {4, 9, true},   {7, 9, true},   {8, 9, true},   {10, 9, true}, {6, 0, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails the check.
        bool resets = !c.resets;
        std::vector<uint32_t> rows = TxRateRows(c.mode, &resets);
        EXPECT_EQ(c.rows, rows.size()) << c.mode;
        EXPECT_EQ(c.resets, resets) << c.mode;
        // Mode 6 has no rows, and front() on an empty vector is undefined.
        if (!rows.empty()) {
            EXPECT_EQ(0u, rows.front());
        }
    }
    // The flag is optional: null is accepted when only the rows are wanted.
    EXPECT_EQ((std::vector<uint32_t>{0, 2, 4, 11, 22}), TxRateRows(1, nullptr));
    EXPECT_EQ(108u, TxRateRows(8, nullptr).back());
}

TEST(ApConfigRules, PartnersAndRegionRows)
{
    // Channels pair in fixed couples, so the partner may lie above (36 with 40) or below (161 with
    // 157); 0 means there is none.
    EXPECT_EQ(40, FiveGhzPartner(36));
    EXPECT_EQ(157, FiveGhzPartner(161));
    EXPECT_EQ(0, FiveGhzPartner(140));
    EXPECT_EQ(0, FiveGhzPartner(165));
    const std::vector<int> ch{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Partners lie four channels away on either side and must be in the list: 6 gives 2 and 10,
    // while 11 gives only 7 because 15 is not listed.
    EXPECT_EQ((std::vector<int>{2, 10}), TwoGhzPartners(ch, 6));
    EXPECT_EQ((std::vector<int>{5}), TwoGhzPartners(ch, 1));
    EXPECT_EQ((std::vector<int>{7}), TwoGhzPartners(ch, 11));
    EXPECT_TRUE(TwoGhzPartners({14}, 14).empty());

    EXPECT_EQ(9, RegionRowsListed(0, 9));   // highest 0 lists every row, custom included
    EXPECT_EQ(8, RegionRowsListed(7, 9));   // 0..7; the caller adds the custom row
    EXPECT_EQ(9, RegionRowsListed(20, 9));  // more than built lists all
}

TEST(ApConfigRules, BoundedDecimalFields)
{
    // Both bounds are included. "00100" is refused although its value lies in range, and the last
    // text is too large for 32 bits and must not wrap into the range.
    struct Case {
        const char* text;
        bool ok;
    } beacon[] = {{"20", true}, {"1000", true}, {"100", true}, {"19", false}, {"1001", false}, {"", false},
                  {"1a0", false}, {"-50", false}, {"00100", false}, {"99999999999999999999", false}};
    for (const Case& c : beacon) {
        uint32_t v = 0;
        EXPECT_EQ(c.ok, ParseBoundedDecimal(c.text, 20, 1000, &v)) << c.text;
    }
    uint32_t v = 0;
    EXPECT_TRUE(ParseBoundedDecimal("3600", 60, 3600, &v));
    EXPECT_EQ(3600u, v);
    EXPECT_FALSE(ParseBoundedDecimal("3601", 60, 3600, &v));
}
