// Merging scan results and walking scan lists.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "lumio/survey/SurveyMerge.h"

namespace {

// Merges a new scan with the stored one and walks lists whose lengths or counts are wrong.
// ListBuilder lays out raw lists, MergeScanLists writes the result and a parallel array of
// last-seen times, and LastBytes reads the result back through WalkScanList as one BSSID byte per
// entry. Times are FILETIME ticks of 100 ns, and the caller supplies both the present time and the
// test for allowed channels.
const size_t kEntryHeader = offsetof(NDIS_WLAN_BSSID_EX, IEs);

// A scan list builder: entries with a BSSID's last byte, a frequency and
// some information-element bytes.
struct ListBuilder {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid), 0);
    uint32_t count = 0;
    ListBuilder& Add(uint8_t last, uint32_t kHz, size_t ies = 4)
    {
        // Sized as header plus ies instead of sizeof the struct, so that entries lie back to back
        // at exactly the length they state.
        std::vector<uint8_t> e(kEntryHeader + ies, 0);
        auto* entry = reinterpret_cast<NDIS_WLAN_BSSID_EX*>(e.data());
        entry->Length = static_cast<ULONG>(e.size());
        entry->MacAddress[5] = last;
        entry->Configuration.DSConfig = kHz;
        entry->IELength = static_cast<ULONG>(ies);
        const size_t at = bytes.size();
        bytes.resize(at + e.size());
        memcpy(&bytes[at], e.data(), e.size());
        ++count;
        memcpy(bytes.data(), &count, 4);
        return *this;
    }
    std::vector<uint8_t> Padded() const
    {
        std::vector<uint8_t> b = bytes;
        b.resize(kScanListBytes, 0);
        return b;
    }
};

FILETIME At(uint64_t ticks)
{
    FILETIME t;
    t.dwLowDateTime = static_cast<DWORD>(ticks);
    t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return t;
}

std::vector<uint8_t> LastBytes(const uint8_t* list, size_t bytes)
{
    std::vector<uint8_t> last;
    for (const ScanEntryRef& e : WalkScanList(list, bytes))
        last.push_back(list[e.offset + offsetof(NDIS_WLAN_BSSID_EX, MacAddress) + 5]);
    return last;
}

const uint32_t kCh1 = 2412000, kCh6 = 2437000, kCh14 = 2484000;
auto kAllowed = [](uint32_t kHz) { return kHz != kCh14; };

TEST(SurveyMerge, KeepsRecentlySeenAccessPointsOnAllowedChannels)
{
    const uint64_t now = 0x01D0000000000000ull;
    const std::vector<uint8_t> fresh = ListBuilder().Add(1, kCh1).Add(2, kCh6).Padded();
    // Entry i of this list goes with seen[i]: 2 is 90 s old, 3 is 14.9 s and 4 is 15 s.
    const std::vector<uint8_t> stored = ListBuilder().Add(2, kCh6).Add(3, kCh1).Add(4, kCh1).Add(5, kCh14).Add(6, kCh6).Padded();
    // Seen: 2 long ago (but in the new scan), 3 14.9 s ago, 4 exactly 15 s ago,
    // 5 just now but on a channel no longer allowed, 6 in the future.
    const FILETIME seen[] = {At(now - 900000000ull), At(now - 149000000ull), At(now - 150000000ull), At(now),
                             At(now + 10)};
    std::vector<uint8_t> out(kScanListBytes);
    std::vector<FILETIME> outSeen(kScanListMaxEntries);
    SurveyMergeResult r = MergeScanLists(fresh.data(), fresh.size(), stored.data(), stored.size(), seen, 5, At(now),
                                         kAllowed, out.data(), out.size(), outSeen.data());
    // 1 and 2 come from the new scan and 3 from the stored list. The age must be under 15 s, so 4
    // falls out at exactly 150000000 ticks; 5 fails the channel test and 6 lies in the future.
    EXPECT_EQ(3u, r.entries);
    EXPECT_EQ(std::vector<uint8_t>({1, 2, 3}), LastBytes(out.data(), out.size()));
    EXPECT_EQ(now, (uint64_t(outSeen[0].dwHighDateTime) << 32) | outSeen[0].dwLowDateTime);
    // 2 is in both lists: it appears once, with the present time instead of its 90 s old one.
    EXPECT_EQ(now, (uint64_t(outSeen[1].dwHighDateTime) << 32) | outSeen[1].dwLowDateTime);
    // 3 was not in the new scan and keeps its stored time, so it goes on ageing across merges.
    EXPECT_EQ(now - 149000000ull, (uint64_t(outSeen[2].dwHighDateTime) << 32) | outSeen[2].dwLowDateTime);
}

TEST(SurveyMerge, AnEmptyScanKeepsRecentEntries)
{
    const uint64_t now = 1000000000ull;
    const std::vector<uint8_t> empty = ListBuilder().Padded();
    const std::vector<uint8_t> stored = ListBuilder().Add(7, kCh1).Padded();
    const FILETIME seen[] = {At(now - 10)};
    std::vector<uint8_t> out(kScanListBytes);
    std::vector<FILETIME> outSeen(kScanListMaxEntries);
    SurveyMergeResult r = MergeScanLists(empty.data(), empty.size(), stored.data(), stored.size(), seen, 1, At(now),
                                         kAllowed, out.data(), out.size(), outSeen.data());
    EXPECT_EQ(1u, r.entries);
}

TEST(SurveyMerge, WalksStopAtBadLengthsAndCounts)
{
    ListBuilder good;
    good.Add(1, kCh1).Add(2, kCh1).Add(3, kCh1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t entries;
    };
    std::vector<Case> cases;
    cases.push_back({"whole", good.bytes, 3});
    std::vector<uint8_t> shortEntry = good.bytes;
    // Offset of the second entry: the four-byte count, then the first entry's header and its 4
    // element bytes.
    const size_t second = 4 + kEntryHeader + 4;
    const uint32_t tooShort = static_cast<uint32_t>(kEntryHeader - 1);
    memcpy(shortEntry.data() + second, &tooShort, 4);
    cases.push_back({"entry shorter than its header", shortEntry, 1});
    std::vector<uint8_t> zeroLength = good.bytes;
    // A length of 0 would never move the walk forward, so it has to end it.
    memset(zeroLength.data() + second, 0, 4);
    cases.push_back({"zero length", zeroLength, 1});
    std::vector<uint8_t> pastEnd = good.bytes;
    const uint32_t huge = 0x7FFFFFFF;
    memcpy(pastEnd.data() + second, &huge, 4);
    cases.push_back({"length past the buffer", pastEnd, 1});
    std::vector<uint8_t> countHigh = good.bytes;
    // The walk ends where the bytes do, whatever the count claims: 3 entries, not 1000000.
    const uint32_t many = 1000000;
    memcpy(countHigh.data(), &many, 4);
    cases.push_back({"count beyond the bytes", countHigh, 3});
    std::vector<uint8_t> countLow = good.bytes;
    const uint32_t two = 2;
    memcpy(countLow.data(), &two, 4);
    cases.push_back({"count below the entries", countLow, 2});
    // The last entry still states its full length, which now runs 3 bytes past the end, so 2
    // remain.
    std::vector<uint8_t> cut(good.bytes.begin(), good.bytes.end() - 3);
    cases.push_back({"last entry cut", cut, 2});
    cases.push_back({"three bytes", std::vector<uint8_t>(3, 0xFF), 0});
    for (const Case& c : cases)
        EXPECT_EQ(c.entries, WalkScanList(c.bytes.data(), c.bytes.size()).size()) << c.what;
    EXPECT_TRUE(WalkScanList(nullptr, 100).empty());
}

TEST(SurveyMerge, AtMost1024EntriesAndTheBufferAreKept)
{
    ListBuilder many;
    // More entries than the cap of 1024. The last byte repeats after 256 entries, so it can't
    // identify them and only counts and sizes are checked.
    for (int i = 0; i < 1100; ++i)
        many.Add(static_cast<uint8_t>(i), kCh1, 0);
    std::vector<uint8_t> fresh = many.bytes;
    std::vector<uint8_t> out(kScanListBytes);
    std::vector<FILETIME> outSeen(kScanListMaxEntries);
    SurveyMergeResult r = MergeScanLists(fresh.data(), fresh.size(), nullptr, 0, nullptr, 0, At(1), kAllowed,
                                         out.data(), out.size(), outSeen.data());
    EXPECT_LE(r.entries, kScanListMaxEntries);
    EXPECT_LE(r.bytes, kScanListBytes);
    // The number the merge reports must match what a walk of its output finds.
    EXPECT_EQ(r.entries, WalkScanList(out.data(), out.size()).size());

    // Entries too big for what is left are dropped, the rest kept.
    ListBuilder big;
    // The second entry does not fit after the first but the third does, so 1 and 3 come out: a
    // misfit is skipped and does not end the merge.
    big.Add(1, kCh1, 40000).Add(2, kCh1, 40000).Add(3, kCh1, 100);
    std::vector<uint8_t> bigList = big.bytes;
    r = MergeScanLists(bigList.data(), bigList.size(), nullptr, 0, nullptr, 0, At(1), kAllowed, out.data(), out.size(),
                       outSeen.data());
    EXPECT_EQ(std::vector<uint8_t>({1, 3}), LastBytes(out.data(), out.size()));
}

} // namespace
