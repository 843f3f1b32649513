/*
 * Checks the pure rules behind the WMM and direct link settings, without a window or an adapter.
 * Values go to the driver's setting and back, and a typed or stored peer address is split into six
 * boxes and checked before it is used. The direct link part reads the driver's table into rows and
 * finds an entry again by the address text of its row, so both must write addresses in the same
 * form.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/wmm/WmmRules.h"

TEST(WmmRules, SettingAndPowerSaveText)
{
    WmmValues v;
    v.wmm = 1;
    v.apsd = 1;
    v.acBk = 1;
    v.acVo = 1;
    v.dls = 1;
    const VdWmmSetting s = WmmSettingOf(v);
    // The struct is compared as raw 32-bit words because its layout is what counts: a field moved
    // or resized fails here. Five values were set, so five words are 1.
    const int32_t expected[8] = {1, 1, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(0, memcmp(expected, &s, sizeof s));
    EXPECT_EQ("Enabled:AC_BK:AC_VO", PowerSaveText(v, "Enabled", "Disabled"));
    v.acBe = v.acVi = 1;
    EXPECT_EQ("Enabled:AC_BE:AC_BK:AC_VI:AC_VO", PowerSaveText(v, "Enabled", "Disabled"));
    v.apsd = 0;
    EXPECT_EQ("Disabled", PowerSaveText(v, "Enabled", "Disabled"));
    // The setting was taken before acBe and acVi were raised, so acBe comes back as 0 although v
    // now has 1.
    const WmmValues back = WmmValuesOf(s);
    EXPECT_EQ(1, back.acVo);
    EXPECT_EQ(0, back.acBe);
}

TEST(WmmRules, StoredPeerOnlyWhenTwelveHexDigits)
{
    std::string boxes[6];
    EXPECT_TRUE(StoredPeerBoxes("00a0c6123456", boxes));
    EXPECT_EQ("00", boxes[0]);
    EXPECT_EQ("a0", boxes[1]);
    EXPECT_EQ("56", boxes[5]);
    // One digit short, one too many, a wrong character and separators are all refused. The boxes
    // are emptied as well, so the digits of the earlier good address do not stay behind.
    for (const char* bad : {"", "00a0c612345", "00a0c61234567", "00a0c61234zz", "00-a0-c6-12-34-56"}) {
        EXPECT_FALSE(StoredPeerBoxes(bad, boxes)) << bad;
        EXPECT_EQ("", boxes[0]) << bad;
    }
    EXPECT_FALSE(StoredPeerBoxes(nullptr, boxes));
}

TEST(WmmRules, PeerChecks)
{
    const uint8_t own[6] = {0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};
    struct Row {
        std::string boxes[6];
        PeerCheck result;
    };
    // The broadcast address also has the group bit of its first byte set, yet it must come out as
    // Invalid, so that check has to come before the one for groups. "01" has the bit and is
    // otherwise a proper address, hence Group.
    const Row rows[] = {
        {{"00", "0c", "43", "aa", "bb", "cc"}, PeerCheck::Ok},
        {{"00", "0C", "43", "11", "22", "33"}, PeerCheck::Invalid},  // the adapter's own
        {{"00", "00", "00", "00", "00", "00"}, PeerCheck::Invalid},
        {{"FF", "ff", "FF", "FF", "FF", "FF"}, PeerCheck::Invalid},
        {{"0", "0C", "43", "AA", "BB", "CC"}, PeerCheck::Invalid},   // one digit
        {{"GG", "0C", "43", "AA", "BB", "CC"}, PeerCheck::Invalid},
        {{"01", "0C", "43", "AA", "BB", "CC"}, PeerCheck::Group},
    };
    for (const Row& r : rows) {
        uint8_t mac[6] = {};
        EXPECT_EQ(r.result, CheckPeerBoxes(r.boxes, own, mac)) << r.boxes[0];
        if (r.result == PeerCheck::Ok) {
            EXPECT_EQ(0xAA, mac[3]);
        }
    }
}

TEST(WmmRules, Timeout)
{
    uint16_t s = 1;
    EXPECT_TRUE(ParseDlsTimeout("65535", &s));
    EXPECT_EQ(65535, s);
    // An empty box means 0, not an error.
    EXPECT_TRUE(ParseDlsTimeout("", &s));
    EXPECT_EQ(0, s);
    EXPECT_FALSE(ParseDlsTimeout("65536", &s));
    // Too large even for 64 bits, so a parser that let the number wrap could take it for a small
    // one.
    EXPECT_FALSE(ParseDlsTimeout("99999999999999999999", &s));
    EXPECT_FALSE(ParseDlsTimeout("-1", &s));
}

TEST(WmmRules, DirectLinkRowsAndTearDown)
{
    VdDlsEntry table[4];
    memset(table, 0, sizeof table);
    const uint8_t a[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    const uint8_t b[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x66};
    memcpy(table[1].PeerMac, a, 6);
    table[1].Timeout = 60;
    table[1].Status = 2;
    table[1].Valid = 1;
    memcpy(table[2].PeerMac, b, 6);
    table[2].Status = 1;  // set up but not yet established
    table[2].Valid = 1;
    // Only an entry that is valid and has status 2 becomes a row, which leaves out the second
    // peer.
    const std::vector<DlsRow> rows = DlsRowsOf(table);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("00-11-22-33-44-55", rows[0].mac);
    EXPECT_EQ(60, rows[0].timeout);
    VdDlsEntry entry;
    // The result is a copy of the table's entry with Valid cleared; the timeout and the address
    // stay, so the entry still tells which link is meant.
    ASSERT_TRUE(TearDownEntry(table, "00-11-22-33-44-55", &entry));
    EXPECT_EQ(0, entry.Valid);
    EXPECT_EQ(60, entry.Timeout);
    EXPECT_EQ(0, memcmp(a, entry.PeerMac, 6));
    EXPECT_FALSE(TearDownEntry(table, "00-11-22-33-44-77", &entry));
}

TEST(WmmRules, ReassociatesTkipAndAesOnly)
{
    // Every setting from 0 to 15 is tried, so one added to the rule by mistake fails as well as
    // one left out.
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(s == 4 || s == 5 || s == 6 || s == 7 || s == 10 || s == 11, ReassociatesAfterWmmChange(s)) << s;
}
