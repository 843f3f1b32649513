// Merging scan results: access points one scan missed are kept for 15
// seconds when their channel is still allowed, so the survey list does not
// flicker. A scan list is a NDIS_802_11_BSSID_LIST_EX in a 64 KB buffer;
// every walk over one is bounded by its byte count and its entry count,
// and stops at an entry shorter than the entry header or running past the
// buffer; an entry whose IELength does not fit inside its Length is
// passed over.
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <vector>

#include "nivex/include/NivexTypes.h"

const size_t kScanListBytes = 65536;
const size_t kScanListMaxEntries = 1024;
// Entries not seen again are kept this long (100-ns units: 15 s).
const uint64_t kSurveyKeepTime = 150000000ull;

// The entries of a list that a walk accepts: their offsets and lengths.
struct ScanEntryRef {
    size_t offset;
    size_t length;
};
std::vector<ScanEntryRef> WalkScanList(const uint8_t* list, size_t bytes);

struct SurveyMergeResult {
    size_t entries = 0; // entries in the merged list
    size_t bytes = 0;   // bytes of the merged list, its count included
};

// Builds into out (outBytes, cleared first) the new scan's entries followed
// by the stored entries that are not in it, were seen less than 15 s
// before now and whose channel is allowed; at most 1024 entries and
// outBytes bytes, entries that do not fit are dropped. outSeen (1024
// slots) receives every merged entry's last-seen time: now for the new
// scan's, their own for the kept ones.
SurveyMergeResult MergeScanLists(const uint8_t* newList, size_t newBytes, const uint8_t* stored, size_t storedBytes,
                                 const FILETIME* storedSeen, size_t storedSeenCount, FILETIME now,
                                 const std::function<bool(uint32_t frequencyKHz)>& channelAllowed, uint8_t* out,
                                 size_t outBytes, FILETIME* outSeen);
