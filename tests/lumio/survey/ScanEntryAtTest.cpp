// Finding the scan entry of a list row: bounded by the list's count, its
// bytes and each entry's header.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "nivex/include/NivexTypes.h"
#include "lumio/survey/ScanEntryAt.h"

namespace {

// Looks up the byte offset of a list row's entry by walking from entry to entry, each step taken
// from the length in the entry's first four bytes. ListOf builds the raw lists, and its claimed
// count may disagree with the entries really there, so count, buffer size and entry length can
// each be tested as the limit. A row that can't be reached gives kNoScanEntry.
const size_t kListHeader = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
const size_t kEntryHeader = offsetof(NDIS_WLAN_BSSID_EX, IEs);

std::vector<uint8_t> ListOf(const std::vector<size_t>& lengths, uint32_t claimedCount)
{
    std::vector<uint8_t> b(kListHeader, 0);
    for (size_t length : lengths) {
        const size_t at = b.size();
        b.resize(at + length, 0);
        const uint32_t l = static_cast<uint32_t>(length);
        memcpy(&b[at], &l, 4);
    }
    memcpy(b.data(), &claimedCount, 4);
    return b;
}

TEST(ScanEntryAt, RowsWalkTheListWithinItsBounds)
{
    // Eight bytes more than the header, so entries of this length are well formed; with lengths e
    // + 4 and e, row 1 starts at kListHeader + e + 4.
    const size_t e = kEntryHeader + 8;
    struct {
        const char* what;
        std::vector<uint8_t> list;
        int row;
        size_t offset;
    } cases[] = {
        {"no selection is the first entry", ListOf({e, e}, 2), -1, kListHeader},
        {"row 0", ListOf({e, e}, 2), 0, kListHeader},
        {"row 1 steps by the first entry's length", ListOf({e + 4, e}, 2), 1, kListHeader + e + 4},
        {"a row past the count", ListOf({e, e}, 1), 1, kNoScanEntry},
        {"a row past the entries", ListOf({e, e}, 2), 2, kNoScanEntry},
        {"a count past the bytes", ListOf({e}, 50), 1, kNoScanEntry},
        {"an entry shorter than its header", ListOf({e, kEntryHeader - 1, e}, 3), 1, kNoScanEntry},
        {"a walk stops at a short entry", ListOf({e, 2, e}, 3), 2, kNoScanEntry},
        {"an empty list", ListOf({}, 0), 0, kNoScanEntry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.offset, ScanEntryOffsetAt(c.list.data(), c.list.size(), c.row)) << c.what;
    // An entry running past the buffer is not found.
    std::vector<uint8_t> cut = ListOf({e, e}, 2);
    // One byte less leaves the second entry's length reaching past the end.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(kNoScanEntry, ScanEntryOffsetAt(cut.data(), cut.size(), 1));
    EXPECT_EQ(kNoScanEntry, ScanEntryOffsetAt(nullptr, 0, 0));
    // Three bytes cannot hold the four-byte count.
    EXPECT_EQ(kNoScanEntry, ScanEntryOffsetAt(cut.data(), 3, 0));
}

} // namespace
