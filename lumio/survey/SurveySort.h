// Sorting the site survey's copy of the scan list: by SSID (case folded),
// by channel, or by signal (strongest first). Ties keep the merged list's
// order. Only the entries a walk accepts are kept, so that list row i is
// entry i of the sorted list for the page, its clicks and the detail panel.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>

enum SurveySortMode { SORT_BY_SSID = 0, SORT_BY_CHANNEL = 1, SORT_BY_SIGNAL = 2 };

// Sorts the scan list of `bytes` bytes in place; `channelOf` maps an
// entry's frequency (kHz) to its channel. Returns the entries kept. Bytes
// after the last kept entry are zeroed.
size_t SortScanList(uint8_t* list, size_t bytes, int mode, const std::function<int(uint32_t kHz)>& channelOf);
