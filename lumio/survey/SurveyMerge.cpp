/*
 * Walks raw scan lists and merges a new scan with the entries remembered from earlier ones.
 * WalkScanList does the bounds checks, and MergeScanLists reads entries only through the offsets
 * it returns. The merged list and its parallel array of times can serve as the stored input of the
 * next merge, which is how an entry ages until it is dropped.
 */
#include "lumio/survey/SurveyMerge.h"

#include <string.h>

namespace {

const size_t kListHeader = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
const size_t kEntryHeader = offsetof(NDIS_WLAN_BSSID_EX, IEs);

uint64_t Ticks(const FILETIME& t)
{
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Copies the bytes because nothing guarantees that an entry's offset is aligned for a 32-bit read.
uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

void WriteU32(uint8_t* p, uint32_t v)
{
    memcpy(p, &v, sizeof v);
}

const uint8_t* MacOf(const uint8_t* entry)
{
    return entry + offsetof(NDIS_WLAN_BSSID_EX, MacAddress);
}

uint32_t FrequencyOf(const uint8_t* entry)
{
    return ReadU32(entry + offsetof(NDIS_WLAN_BSSID_EX, Configuration) + offsetof(NDIS_802_11_CONFIGURATION, DSConfig));
}

} // namespace

std::vector<ScanEntryRef> WalkScanList(const uint8_t* list, size_t bytes)
{
    std::vector<ScanEntryRef> entries;
    if (!list || bytes < kListHeader)
        return entries;
    const uint32_t count = ReadU32(list);
    size_t offset = kListHeader;
    for (uint32_t i = 0; i < count && entries.size() < kScanListMaxEntries; ++i) {
        // offset never exceeds bytes, so the subtraction cannot wrap; testing offset plus a length
        // instead could overflow.
        if (bytes - offset < kEntryHeader)
            break;
        const uint32_t length = ReadU32(list + offset);
        // The lower limit also guarantees progress: a length of 0 would otherwise repeat the same
        // entry.
        if (length < kEntryHeader || length > bytes - offset)
            break;
        // An entry whose elements run past its own length is passed over.
        const uint32_t ieLength = ReadU32(list + offset + offsetof(NDIS_WLAN_BSSID_EX, IELength));
        if (ieLength <= length - kEntryHeader)
            entries.push_back({offset, length});
        offset += length;
    }
    return entries;
}

SurveyMergeResult MergeScanLists(const uint8_t* newList, size_t newBytes, const uint8_t* stored, size_t storedBytes,
                                 const FILETIME* storedSeen, size_t storedSeenCount, FILETIME now,
                                 const std::function<bool(uint32_t)>& channelAllowed, uint8_t* out, size_t outBytes,
                                 FILETIME* outSeen)
{
    SurveyMergeResult result;
    if (!out || outBytes < kListHeader)
        return result;
    memset(out, 0, outBytes);
    size_t offset = kListHeader;
    auto append = [&](const uint8_t* entry, size_t length, FILETIME seen) {
        // A refused entry does not end the merge, so a shorter one after it may still fit.
        if (result.entries >= kScanListMaxEntries || length > outBytes - offset)
            return false;
        memcpy(out + offset, entry, length);
        outSeen[result.entries] = seen;
        offset += length;
        ++result.entries;
        return true;
    };

    const std::vector<ScanEntryRef> fresh = WalkScanList(newList, newBytes);
    for (const ScanEntryRef& e : fresh)
        append(newList + e.offset, e.length, now);

    const uint64_t nowTicks = Ticks(now);
    const std::vector<ScanEntryRef> old = WalkScanList(stored, storedBytes);
    for (size_t i = 0; i < old.size(); ++i) {
        const uint8_t* entry = stored + old[i].offset;
        bool seenAgain = false;
        for (const ScanEntryRef& e : fresh)
            if (memcmp(MacOf(newList + e.offset), MacOf(entry), 6) == 0) {
                seenAgain = true;
                break;
            }
        // storedSeen is numbered by accepted entries, as outSeen is written; an entry without a
        // time slot is not kept.
        if (seenAgain || i >= storedSeenCount)
            continue;
        const uint64_t seen = Ticks(storedSeen[i]);
        // The first test drops times later than now and keeps the unsigned subtraction from
        // wrapping. An age of exactly 15 s is already too old.
        if (seen > nowTicks || nowTicks - seen >= kSurveyKeepTime)
            continue;
        // Without a channel check no stored entry is kept.
        if (!channelAllowed || !channelAllowed(FrequencyOf(entry)))
            continue;
        append(entry, old[i].length, storedSeen[i]);
    }
    // The count is known only now; until here the cleared header reads as an empty list.
    WriteU32(out, static_cast<uint32_t>(result.entries));
    result.bytes = offset;
    return result;
}
