/*
 * Checks the access-point rules as plain functions on values, with no window, adapter or driver
 * involved. The cases cover which settings are accepted, how a new configuration record is built
 * from an existing one, and how records, channel lists and peer tables become display text. Many
 * inputs sit on a limit or carry a count larger than its array, since lengths and counts in these
 * records must be bounded before use.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/extap/ExtApRules.h"

TEST(ExtApRules, Checks)
{
    const CString hex64('A', 64);
    CString bad64 = hex64;
    // One non-hex digit spoils a 64-character key, while 63 characters may be any text such as all
    // 'k'.
    bad64.SetAt(10, 'z');
    struct Row {
        const char* ssid;
        CString key;
        int clients;
        ExtApCheck result;
    };
    const Row rows[] = {
        {"Share", "12345678", 20, ExtApCheck::Ok},
        {"Share", hex64, 32, ExtApCheck::Ok},
        {"Share", CString('k', 63), 1, ExtApCheck::Ok},
        {"Share", bad64, 20, ExtApCheck::BadKey},
        {"Share", "1234567", 20, ExtApCheck::BadKey},
        {"", "12345678", 20, ExtApCheck::EmptySsid},
        {"Share", "12345678", 0, ExtApCheck::BadClientLimit},
        {"Share", "12345678", 33, ExtApCheck::BadClientLimit},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.result, CheckExtApSettings(r.ssid, r.key, r.clients)) << r.ssid << " " << r.key.GetString();
}

TEST(ExtApRules, RecordAndTexts)
{
    VdExtApConfig base = {};
    base.NetConfig.IpAddress[0] = 192;
    base.NetConfig.IpAddress[1] = 168;
    base.NetConfig.IpAddress[2] = 137;
    base.NetConfig.IpAddress[3] = 1;
    base.PskLength = 64;
    // Fills the old key completely, so the zero expected at Psk[9] proves that the nine-character
    // new key does not run on into leftover 'o' bytes.
    memset(base.Psk, 'o', sizeof base.Psk);
    const VdExtApConfig c = ExtApRecord(base, CString('s', 40), "new-key-1", 11, 20);
    EXPECT_EQ(32u, c.SsidLength);
    EXPECT_STREQ("new-key-1", ExtApKeyText(c));
    EXPECT_EQ(0, c.Psk[9]);
    EXPECT_EQ(11u, c.Channel);
    EXPECT_EQ(20u, c.MaxNumOfClient);
    EXPECT_STREQ("192.168.137.1", ExtApIpText(c));
    VdExtApConfig wild = c;
    // The texts follow the stored length, capped at 32 and 64, not the first zero byte: the key
    // still has a zero at index 9 yet reads as 64 long.
    wild.SsidLength = 1000;
    wild.PskLength = 1000;
    EXPECT_EQ(32, ExtApSsidText(wild).GetLength());
    EXPECT_EQ(64, ExtApKeyText(wild).GetLength());
}

TEST(ExtApRules, ChannelsStationsAndProposedSsid)
{
    // 34, 38, 42 and 46 are expected to be dropped from the offered items.
    const uint8_t channels[] = {1, 6, 11, 34, 36, 38, 40, 42, 44, 46, 48};
    const std::vector<uint32_t> items = ExtApChannelItems(channels, 11, sizeof channels);
    EXPECT_EQ((std::vector<uint32_t>{1, 6, 11, 36, 40, 44, 48}), items);
    EXPECT_EQ(3u, ExtApChannelItems(channels, 200, 3).size());  // a count beyond the list
    EXPECT_EQ(2, ExtApChannelItem(items, 11));
    EXPECT_EQ(0, ExtApChannelItem(items, 165));  // unknown stored channel: the first offered

    VdHostedNetworkStatus s = {};
    s.Active = 1;
    const uint8_t bssid[6] = {0x02, 0x0C, 0x43, 0x00, 0x00, 0x01};
    memcpy(s.Bssid, bssid, 6);
    s.NumberOfPeers = 3;
    for (int i = 0; i < 3; ++i) {
        s.Peers[i].MacAddress[5] = static_cast<uint8_t>(i + 1);
        s.Peers[i].Authenticated = i == 1 ? 0 : 1;
    }
    std::vector<ExtApStation> stations = ExtApStations(s);
    // Must stop the test on a mismatch, because the entries are indexed below.
    ASSERT_EQ(3u, stations.size());
    EXPECT_TRUE(stations[0].authenticated);
    EXPECT_FALSE(stations[1].authenticated);
    EXPECT_STREQ("00-00-00-00-00-03", ExtApMacText(stations[2].mac));
    // The station list's cells.
    EXPECT_STREQ("00-00-00-00-00-01", ExtApStationCell(stations[0], 0));
    EXPECT_STREQ("Authenticated", ExtApStationCell(stations[0], 1));
    EXPECT_STREQ("Invalid", ExtApStationCell(stations[1], 1));
    EXPECT_STREQ("", ExtApStationCell(stations[1], 2));
    EXPECT_STREQ("02-0C-43-00-00-01", ExtApBssidText(s));
    // An absurd peer count yields 50 stations.
    s.NumberOfPeers = 0xFFFFFFFFu;
    EXPECT_EQ(50u, ExtApStations(s).size());
    // Bssid still holds its bytes; being inactive alone empties the text.
    s.Active = 0;
    EXPECT_STREQ("", ExtApBssidText(s));

    // The suffix is the last byte plus one, wrapping within the byte: 0xFF gives 00, 0x3A gives
    // 3B.
    uint8_t mac[6] = {0, 0x0C, 0x43, 1, 2, 0xFF};
    EXPECT_STREQ("RiveVO-00", ExtApProposedSsid(mac));
    mac[5] = 0x3A;
    EXPECT_STREQ("RiveVO-3B", ExtApProposedSsid(mac));
}
