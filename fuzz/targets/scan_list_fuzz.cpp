// A scan list as the driver answers OID_802_11_BSSID_LIST: the walk over its
// entries, each entry then parsed as the site-survey page does.
#include <stddef.h>
#include <stdint.h>

#include "../FuzzCheck.h"
#include "InfoElements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BssListWalker walker(data, size);
    const uint32_t declared = size >= 4 ? static_cast<uint32_t>(data[0] | data[1] << 8 | data[2] << 16) |
                                              static_cast<uint32_t>(data[3]) << 24
                                        : 0;
    const NDIS_WLAN_BSSID_EX* entry = nullptr;
    size_t length = 0;
    uint32_t taken = 0;
    while (walker.Next(&entry, &length)) {
        const uint8_t* at = reinterpret_cast<const uint8_t*>(entry);
        FUZZ_REQUIRE(at >= data + 4 && length >= kBssEntryFixedSize && length <= size_t(data + size - at));
        FUZZ_REQUIRE(++taken <= declared);
        VdIeInfo info;
        FUZZ_REQUIRE(ParseBssEntry(at, length, &info, IeParserForm::Driver) == 1);
    }
    return 0;
}
