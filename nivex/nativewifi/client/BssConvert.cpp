/*
 * Packs BSS entries answered by the Native Wi-Fi service into a caller's scan-list buffer, one
 * variable-length record straight behind the other. AppendBssList finds where an entry starts and
 * passes it on with the byte count left from there; AppendBssEntry checks it, fills a zeroed fixed
 * part and copies that and the information elements out. The used count carries the write position
 * between calls, so several lists can go into one buffer.
 */
#include "BssConvert.h"

#include <string.h>

namespace bssconvert {

int NetworkTypeOfFrequency(uint32_t kHz)
{
    return kHz <= kChannel14KHz ? Ndis802_11OFDM24 : Ndis802_11OFDM5;
}

int NetworkTypeOfPhy(uint32_t phyType, uint32_t centreKHz)
{
    switch (phyType) {
    case wlan::kPhyOfdm:
        return Ndis802_11OFDM5;
    case wlan::kPhyHrdsss:
        return Ndis802_11DS;
    case wlan::kPhyErp:
        return Ndis802_11OFDM24;
    case wlan::kPhyHt:
        return NetworkTypeOfFrequency(centreKHz);
    default:
        return Ndis802_11Automode;
    }
}

bool AppendBssEntry(NDIS_802_11_BSSID_LIST_EX* list, size_t capacity, size_t* used,
                    const wlan::WLAN_BSS_ENTRY& entry, size_t entryBytes)
{
    if (entry.dot11Ssid.uSSIDLength > 32)
        return false;
    size_t ieSize = entry.ulIeSize;
    // The offset is compared first so that the subtraction cannot wrap. With 500 bytes from the
    // entry on and an offset of 360, up to 140 bytes of elements pass.
    if (entry.ulIeOffset > entryBytes || ieSize > entryBytes - entry.ulIeOffset)
        return false;
    size_t length = kEntryFixedSize + ieSize;
    if (*used > capacity || length > capacity - *used)
        return false;

    // Built apart and copied: an entry after one whose information elements
    // end off a 4-byte boundary starts unaligned.
    NDIS_WLAN_BSSID_EX fixed;
    memset(&fixed, 0, sizeof fixed);
    NDIS_WLAN_BSSID_EX* out = &fixed;
    out->Length = static_cast<ULONG>(length);
    memcpy(out->MacAddress, entry.dot11Bssid, 6);
    out->Ssid.SsidLength = entry.dot11Ssid.uSSIDLength;
    memcpy(out->Ssid.Ssid, entry.dot11Ssid.ucSSID, entry.dot11Ssid.uSSIDLength);
    // Bit 4 of the 802.11 capability field is its privacy bit: 0x0411 gives 1, 0x0401 gives 0.
    out->Privacy = (entry.usCapabilityInformation >> 4) & 1;
    out->Rssi = entry.lRssi;
    out->NetworkTypeInUse =
        static_cast<NDIS_802_11_NETWORK_TYPE>(NetworkTypeOfPhy(entry.dot11BssPhyType, entry.ulChCenterFrequency));
    out->Configuration.BeaconPeriod = entry.usBeaconPeriod;
    out->Configuration.DSConfig = entry.ulChCenterFrequency;
    out->InfrastructureMode = entry.dot11BssType == wlan::kBssInfrastructure ? Ndis802_11Infrastructure
                              : entry.dot11BssType == wlan::kBssIndependent ? Ndis802_11IBSS
                                                                             : Ndis802_11AutoUnknown;
    size_t rates = entry.wlanRateSet.uRateSetLength / sizeof(USHORT);
    // The source array has 126 places, so a longer announced length must not drive the loop past
    // it.
    if (rates > 126)
        rates = 126;
    size_t stored = 0;
    for (size_t i = 0; i < rates && stored < sizeof out->SupportedRates; ++i) {
        USHORT rate = entry.wlanRateSet.usRateSet[i];
        USHORT value = rate & 0x7FFF;
        if (!value)
            continue;
        // The basic-rate mark moves from bit 15 to bit 7: 0x8002 becomes 0x82, while 0x000C stays
        // 0x0C.
        out->SupportedRates[stored++] = static_cast<UCHAR>((value & 0x7F) | ((rate & 0x8000) ? 0x80 : 0));
    }
    out->IELength = static_cast<ULONG>(ieSize);
    uint8_t* at = reinterpret_cast<uint8_t*>(list) + *used;
    memcpy(at, &fixed, kEntryFixedSize);
    memcpy(at + kEntryFixedSize, reinterpret_cast<const uint8_t*>(&entry) + entry.ulIeOffset, ieSize);

    list->NumberOfItems += 1;
    *used += length;
    return true;
}

size_t AppendBssList(NDIS_802_11_BSSID_LIST_EX* list, size_t capacity, size_t* used, const uint8_t* serviceList,
                     size_t bytes)
{
    constexpr size_t kFirst = offsetof(wlan::WLAN_BSS_LIST, wlanBssEntries);
    if (!serviceList || bytes < kFirst)
        return 0;
    const auto* head = reinterpret_cast<const wlan::WLAN_BSS_LIST*>(serviceList);
    const size_t total = head->dwTotalSize < bytes ? head->dwTotalSize : bytes;
    size_t appended = 0;
    for (size_t i = 0; i < head->dwNumberOfItems; ++i) {
        const size_t at = kFirst + i * sizeof(wlan::WLAN_BSS_ENTRY);
        if (at > total || total - at < sizeof(wlan::WLAN_BSS_ENTRY))
            break;
        const auto& entry = *reinterpret_cast<const wlan::WLAN_BSS_ENTRY*>(serviceList + at);
        // A refused entry does not end the walk, since a later, shorter one may still fit the
        // buffer.
        if (AppendBssEntry(list, capacity, used, entry, total - at))
            ++appended;
    }
    return appended;
}

}  // namespace bssconvert
