// Scan lists for the survey's tests: entries with an SSID, a BSSID's last
// byte, a frequency, a signal and information-element bytes.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"
#include "lumio/survey/SurveyMerge.h"

// Builds raw scan lists in memory and reads their names back. Header makes an entry's fixed part;
// AddEntry appends it with zeroed information-element bytes and rewrites the count in the list's
// first four bytes, so bytes is a whole list after each call. SsidsOf goes the other way, by
// walking a list and copying out each name.
struct ScanListBuilder {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid), 0);
    uint32_t count = 0;

    static NDIS_WLAN_BSSID_EX Header(const std::string& ssid, uint8_t last, uint32_t kHz = 2412000, int32_t rssi = -50)
    {
        NDIS_WLAN_BSSID_EX e = {};
        e.Ssid.SsidLength = static_cast<ULONG>(ssid.size() > 32 ? 32 : ssid.size());
        memcpy(e.Ssid.Ssid, ssid.data(), e.Ssid.SsidLength);
        e.MacAddress[5] = last;
        e.Configuration.DSConfig = kHz;
        e.Rssi = rssi;
        e.InfrastructureMode = Ndis802_11Infrastructure;
        return e;
    }
    ScanListBuilder& AddEntry(NDIS_WLAN_BSSID_EX e, size_t ies = 4)
    {
        const size_t header = offsetof(NDIS_WLAN_BSSID_EX, IEs);
        // A length the caller has set is kept, even a wrong one, so broken entries can be built;
        // the number of bytes appended still follows ies.
        if (e.Length == 0)
            e.Length = static_cast<ULONG>(header + ies);
        if (e.IELength == 0)
            e.IELength = static_cast<ULONG>(ies);
        const size_t at = bytes.size();
        bytes.resize(at + header + ies, 0);
        memcpy(&bytes[at], &e, header);
        ++count;
        memcpy(bytes.data(), &count, 4);
        return *this;
    }
    ScanListBuilder& Add(const std::string& ssid, uint8_t last, uint32_t kHz = 2412000, int32_t rssi = -50)
    {
        return AddEntry(Header(ssid, last, kHz, rssi));
    }
    std::vector<uint8_t> Padded() const
    {
        std::vector<uint8_t> b = bytes;
        // Brings the list to the fixed buffer size: zeros follow the entries, and a longer list
        // would be cut.
        b.resize(kScanListBytes, 0);
        return b;
    }
};

inline std::vector<std::string> SsidsOf(const std::vector<uint8_t>& list)
{
    std::vector<std::string> ssids;
    for (const ScanEntryRef& r : WalkScanList(list.data(), list.size())) {
        NDIS_WLAN_BSSID_EX e;
        // Only the part before IEs is copied, since an entry may be shorter than the whole struct.
        memcpy(&e, &list[r.offset], offsetof(NDIS_WLAN_BSSID_EX, IEs));
        ssids.emplace_back(reinterpret_cast<const char*>(e.Ssid.Ssid), e.Ssid.SsidLength);
    }
    return ssids;
}
