/*
 * Finds the connected network's row by walking the scan list and comparing each accepted entry
 * with the link. Row numbers count accepted entries, so they agree with other users of
 * WalkScanList.
 */
#include "lumio/survey/ConnectedRow.h"

#include <string.h>

#include "lumio/survey/SurveyMerge.h"
#include "lumio/survey/SurveyRows.h"

bool SsidsMatch(const NDIS_802_11_SSID& a, const NDIS_802_11_SSID& b)
{
    const size_t la = a.SsidLength > 32 ? 32 : a.SsidLength;
    const size_t lb = b.SsidLength > 32 ? 32 : b.SsidLength;
    if (la == 0 || lb == 0)
        return true;
    if (la != lb)
        return false;
    return memcmp(a.Ssid, b.Ssid, la) == 0;
}

ConnectedMatch FindConnectedRow(const uint8_t* list, size_t bytes, const ConnectedLink& link)
{
    ConnectedMatch m;
    const std::vector<ScanEntryRef> entries = WalkScanList(list, bytes);
    for (size_t i = 0; i < entries.size(); ++i) {
        NDIS_WLAN_BSSID_EX e;
        // Copies the fixed part into an aligned local, because an entry may start at any byte
        // offset; the elements after it are not needed.
        memcpy(&e, list + entries[i].offset, offsetof(NDIS_WLAN_BSSID_EX, IEs));
        if (memcmp(e.MacAddress, link.bssid, 6) != 0 ||
            EntryMode(e) != link.infrastructureMode)
            continue;
        m.row = static_cast<int>(i);
        if (e.Configuration.DSConfig == link.dsConfig && SsidsMatch(e.Ssid, link.ssid)) {
            m.missing = false;
            break;
        }
    }
    return m;
}
