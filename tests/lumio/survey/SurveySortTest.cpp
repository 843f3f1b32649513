// Sorting the survey's list: by SSID with case folded, by channel, by
// signal strongest first; ties keep the merged order; more than 256
// entries; entries a walk refuses are dropped, so row i is entry i.
#include <gtest/gtest.h>

#include "tests/lumio/survey/ScanListBuilder.h"
#include "lumio/survey/SurveySort.h"

namespace {

// Stands in for the caller's channel lookup: 2437000 gives (2437000 - 2407000) / 5000 = 6.
// Anything outside channels 1 to 13 gives -1 and so sorts ahead of them.
int ChannelOf(uint32_t kHz)
{
    return kHz >= 2412000 && kHz <= 2472000 ? static_cast<int>((kHz - 2407000) / 5000) : -1;
}

TEST(SurveySort, ModesWithStableTies)
{
    const std::vector<uint8_t> base = ScanListBuilder()
                                          .Add("beta", 1, 2437000, -60)
                                          .Add("Alpha", 2, 2412000, -40)
                                          .Add("", 3, 2462000, -60)
                                          .Add("alpha", 4, 2437000, -40)
                                          .Add("gamma", 5, 5180000, -90)
                                          .Padded();
    struct Row {
        int mode;
        std::vector<std::string> order;
    };
    // Ties show the stable order: "Alpha" and "alpha" are equal with case folded, "beta" and
    // "alpha" are both on channel 6, and "beta" and the empty SSID are both at -60.
    const Row rows[] = {
        {SORT_BY_SSID, {"", "Alpha", "alpha", "beta", "gamma"}},
        {SORT_BY_CHANNEL, {"gamma", "Alpha", "beta", "alpha", ""}},
        {SORT_BY_SIGNAL, {"Alpha", "alpha", "beta", "", "gamma"}},
    };
    for (const Row& r : rows) {
        // The sort rewrites the buffer in place, so each mode starts from its own copy.
        std::vector<uint8_t> list = base;
        EXPECT_EQ(5u, SortScanList(list.data(), list.size(), r.mode, ChannelOf));
        EXPECT_EQ(r.order, SsidsOf(list)) << r.mode;
    }
}

TEST(SurveySort, ManyEntriesAndRefusedOnes)
{
    ScanListBuilder b;
    for (int i = 0; i < 300; ++i) {
        // The signals run from -1 to -90 and repeat, so entries 0, 90, 180 and 270 tie at -1.
        NDIS_WLAN_BSSID_EX e = ScanListBuilder::Header("n", static_cast<uint8_t>(i), 2412000, -(i % 90) - 1);
        // The index is spread over the last two address bytes: 299 is 0x012B, stored as 01 and 2B,
        // which keeps every entry recognisable after sorting.
        e.MacAddress[4] = static_cast<uint8_t>(i >> 8);
        b.AddEntry(e);
    }
    NDIS_WLAN_BSSID_EX bad = ScanListBuilder::Header("bad", 9);
    bad.IELength = 400;
    b.AddEntry(bad);
    std::vector<uint8_t> list = b.Padded();
    EXPECT_EQ(300u, SortScanList(list.data(), list.size(), SORT_BY_SIGNAL, ChannelOf));
    const std::vector<ScanEntryRef> walked = WalkScanList(list.data(), list.size());
    ASSERT_EQ(300u, walked.size());
    // The count at the head of the buffer must fall from 301 to 300 with the refused entry, or it
    // would disagree with the walk.
    uint32_t count;
    memcpy(&count, list.data(), 4);
    EXPECT_EQ(300u, count);
    // Above any signal in the list, so the first entry passes the order check and is not taken for
    // a tie.
    int32_t last = 1;
    int lastMac = -1;
    for (const ScanEntryRef& r : walked) {
        NDIS_WLAN_BSSID_EX e;
        // Only the fixed part is copied, up to the elements, which also avoids reading the struct
        // in place at an offset that may not be aligned.
        memcpy(&e, &list[r.offset], offsetof(NDIS_WLAN_BSSID_EX, IEs));
        ASSERT_LE(e.Rssi, last);
        const int index = e.MacAddress[4] << 8 | e.MacAddress[5];
        if (e.Rssi == last) {
            ASSERT_GT(index, lastMac); // ties in merged order
        }
        last = e.Rssi;
        lastMac = index;
    }
}

} // namespace
