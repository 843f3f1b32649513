// Finding the scan entry that a page's list row shows: list row i is entry
// i of the page's scan buffer. The walk is bounded by the list's entry
// count and by the buffer's byte count, and stops at an entry shorter than
// the entry header or running past the buffer, so a row beyond what the
// buffer holds finds nothing instead of reading past it.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The offset of entry `row` in the scan list of `bytes` bytes, or
// (size_t)-1 when the list does not hold that entry. A negative row (no
// selection) means entry 0.
size_t ScanEntryOffsetAt(const uint8_t* list, size_t bytes, int row);
const size_t kNoScanEntry = static_cast<size_t>(-1);
