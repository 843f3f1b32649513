// Lumio's scan merge: a new scan and a kept list (both as the driver or a
// page may hand them over, any bytes) merged with their times; the merged
// list must walk cleanly, hold what it counts and fit its buffer.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "../FuzzCheck.h"
#include "lumio/survey/SurveyMerge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // The first two bytes split the rest into the new scan and the kept list.
    const size_t split = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) % (size - 1);
    const uint8_t* fresh = data + 2;
    const size_t freshBytes = split;
    const uint8_t* kept = fresh + freshBytes;
    const size_t keptBytes = size - 2 - freshBytes;
    std::vector<FILETIME> seen(kScanListMaxEntries);
    for (size_t i = 0; i < seen.size(); ++i) {
        seen[i].dwLowDateTime = static_cast<DWORD>(i * 7919u);
        seen[i].dwHighDateTime = 0;
    }
    FILETIME now = {150000000u, 0};
    std::vector<uint8_t> out(kScanListBytes);
    std::vector<FILETIME> outSeen(kScanListMaxEntries);
    const SurveyMergeResult r = MergeScanLists(
        fresh, freshBytes, kept, keptBytes, seen.data(), seen.size(), now,
        [](uint32_t kHz) { return (kHz & 1) == 0; }, out.data(), out.size(), outSeen.data());
    FUZZ_REQUIRE(r.entries <= kScanListMaxEntries && r.bytes <= out.size());
    FUZZ_REQUIRE(WalkScanList(out.data(), out.size()).size() == r.entries);
    uint32_t count = 0;
    memcpy(&count, out.data(), sizeof count);
    FUZZ_REQUIRE(count == r.entries);
    return 0;
}
