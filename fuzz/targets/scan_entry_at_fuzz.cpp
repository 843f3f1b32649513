// The access-point detail's entry lookup: any bytes as a page's scan
// buffer and any row; an entry found must lie whole inside the buffer.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "../FuzzCheck.h"
#include "NivexTypes.h"
#include "lumio/survey/ScanEntryAt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int row = static_cast<int8_t>(data[0]) * 9;
    const uint8_t* list = data + 1;
    const size_t bytes = size - 1;
    const size_t offset = ScanEntryOffsetAt(list, bytes, row);
    if (offset == kNoScanEntry)
        return 0;
    FUZZ_REQUIRE(offset >= offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid) && offset + 4 <= bytes);
    uint32_t length = 0;
    memcpy(&length, list + offset, 4);
    FUZZ_REQUIRE(length <= bytes - offset);
    FUZZ_REQUIRE(length >= offsetof(NDIS_WLAN_BSSID_EX, IEs));
    // The entry's bytes are read the way the detail panel reads them.
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + list[offset + i]);
    (void)sum;
    return 0;
}
