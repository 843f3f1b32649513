#include "lumio/survey/ScanEntryAt.h"

#include <string.h>

#include "lumio/survey/SurveyMerge.h"

size_t ScanEntryOffsetAt(const uint8_t* list, size_t bytes, int row)
{
    const size_t want = row < 0 ? 0 : static_cast<size_t>(row);
    // The walk that the merge uses: count, bytes and each entry's header.
    const std::vector<ScanEntryRef> entries = WalkScanList(list, bytes);
    return want < entries.size() ? entries[want].offset : kNoScanEntry;
}
