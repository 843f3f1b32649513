/*
 * Reorders a scan list inside the caller's own buffer. The walk gives the offset and length of
 * each entry it accepts; one key per entry is read out, and an array of indexes is sorted by those
 * keys. The entries, whose lengths may differ, are then copied in that order into a second buffer,
 * which replaces the list at the end.
 */
#include "lumio/survey/SurveySort.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/survey/SurveyRows.h"

namespace {

const size_t kListHeader = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);

// Folds only ASCII letters and compares bytes as unsigned, so "Home" equals "HOME"; when one name
// begins the other, the shorter comes first.
int FoldedCompare(const std::string& a, const std::string& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

size_t SortScanList(uint8_t* list, size_t bytes, int mode, const std::function<int(uint32_t)>& channelOf)
{
    if (!list || bytes < kListHeader)
        return 0;
    const std::vector<ScanEntryRef> entries = WalkScanList(list, bytes);
    // The order, one index per kept entry: sized from the count.
    std::vector<size_t> order(entries.size());
    std::vector<std::string> names(entries.size());
    std::vector<int64_t> numbers(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        order[i] = i;
        NDIS_WLAN_BSSID_EX e;
        // The copy gives aligned access to the fixed fields, whatever the entry's offset.
        memcpy(&e, list + entries[i].offset, offsetof(NDIS_WLAN_BSSID_EX, IEs));
        if (mode == SORT_BY_SSID)
            names[i] = SsidText(e.Ssid);
        else if (mode == SORT_BY_CHANNEL)
            numbers[i] = channelOf ? channelOf(e.Configuration.DSConfig) : 0;
        else
            numbers[i] = -static_cast<int64_t>(e.Rssi); // strongest first
    }
    if (mode == SORT_BY_SSID)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return FoldedCompare(names[a], names[b]) < 0; });
    else
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return numbers[a] < numbers[b]; });

    std::vector<uint8_t> work(bytes, 0);
    size_t offset = kListHeader;
    for (size_t i : order) {
        memcpy(&work[offset], list + entries[i].offset, entries[i].length);
        offset += entries[i].length;
    }
    const uint32_t count = static_cast<uint32_t>(entries.size());
    // The count goes in last, at the list's start, and covers only the kept entries.
    memcpy(work.data(), &count, sizeof count);
    memcpy(list, work.data(), bytes);
    return entries.size();
}
