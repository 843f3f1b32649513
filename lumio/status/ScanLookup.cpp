/*
 * Searches a raw scan list for the entry with a given MAC address, stopping at the first match or
 * at the first row that has no valid offset.
 */
#include "lumio/status/ScanLookup.h"

#include <string.h>

#include "lumio/survey/ScanEntryAt.h"

const NDIS_WLAN_BSSID_EX* FindScanEntryByMac(const uint8_t* list, size_t bytes, const uint8_t mac[6])
{
    if (!list || !mac || bytes < offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid))
        return nullptr;
    uint32_t count = 0;
    memcpy(&count, list, sizeof count);
    // An entry is at least its header long, so the bytes bound the count too.
    const size_t most = bytes / offsetof(NDIS_WLAN_BSSID_EX, IEs);
    for (size_t row = 0; row < count && row < most; ++row) {
        const size_t at = ScanEntryOffsetAt(list, bytes, static_cast<int>(row));
        if (at == kNoScanEntry)
            return nullptr;
        // The result points into the caller's buffer, so it is valid only while that buffer lives
        // unchanged.
        const auto* entry = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(list + at);
        if (memcmp(entry->MacAddress, mac, 6) == 0)
            return entry;
    }
    return nullptr;
}
