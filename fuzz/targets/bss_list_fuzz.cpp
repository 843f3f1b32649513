// A BSS list as the Native Wi-Fi service answers WlanGetNetworkBssList, at
// the published layout (a 360-byte entry from offset 8, the same at 32 and at
// 64 bits): its entries turned into the driver path's scan list, which is
// then walked and parsed as the site survey does.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "../FuzzCheck.h"
#include "BssConvert.h"
#include "InfoElements.h"

static_assert(offsetof(wlan::WLAN_BSS_LIST, wlanBssEntries) == 8, "the published layout");
static_assert(sizeof(wlan::WLAN_BSS_ENTRY) == 360, "the published layout");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The service's memory is 8-byte aligned, as the entries' time stamps need.
    std::vector<uint64_t> service((size + 7) / 8);
    memcpy(service.data(), data, size);
    static std::vector<uint8_t> buffer(bssconvert::kListBufferSize);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    list->NumberOfItems = 0;
    size_t used = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
    const size_t appended = bssconvert::AppendBssList(list, buffer.size(), &used,
                                                      reinterpret_cast<const uint8_t*>(service.data()), size);
    FUZZ_REQUIRE(appended == list->NumberOfItems && used <= buffer.size());

    BssListWalker walker(buffer.data(), used);
    const NDIS_WLAN_BSSID_EX* entry = nullptr;
    size_t length = 0;
    size_t walked = 0;
    while (walker.Next(&entry, &length)) {
        ULONG ssidLength = 0;  // entries may lie unaligned
        memcpy(&ssidLength, reinterpret_cast<const uint8_t*>(entry) + offsetof(NDIS_WLAN_BSSID_EX, Ssid), 4);
        FUZZ_REQUIRE(ssidLength <= 32);
        VdIeInfo info;
        FUZZ_REQUIRE(ParseBssEntry(reinterpret_cast<const uint8_t*>(entry), length, &info,
                                   IeParserForm::NativeWiFi) == 1);
        ++walked;
    }
    FUZZ_REQUIRE(walked == appended);
    return 0;
}
