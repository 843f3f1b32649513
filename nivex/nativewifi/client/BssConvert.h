// The Native Wi-Fi service's BSS entries turned into the driver path's scan
// list (NDIS_802_11_BSSID_LIST_EX of NDIS_WLAN_BSSID_EX entries), and the
// small conversions of PHY types and frequencies that go with it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

namespace bssconvert {

constexpr size_t kListBufferSize = 65536;
// NDIS_WLAN_BSSID_EX up to its information elements.
constexpr size_t kEntryFixedSize = offsetof(NDIS_WLAN_BSSID_EX, IEs);
static_assert(kEntryFixedSize == 116, "a scan entry's fixed part is 116 bytes");
constexpr uint32_t kChannel14KHz = 2484000;

// NDIS_802_11_NETWORK_TYPE of a PHY type: OFDM 2, HR/DSSS 1, ERP 3, HT by
// its frequency (at most channel 14: 3, else 2), any other 5.
int NetworkTypeOfPhy(uint32_t phyType, uint32_t centreKHz);
int NetworkTypeOfFrequency(uint32_t kHz);

// Appends one entry to the list in buffer (capacity bytes, NumberOfItems
// and each entry's Length describing what is there; used is the bytes in
// use, at least the list head). entryBytes is how many bytes of the
// service's answer lie from the start of the entry on: information elements
// outside them, an SSID longer than 32 bytes or an entry that does not fit
// are not appended. True when appended.
bool AppendBssEntry(NDIS_802_11_BSSID_LIST_EX* list, size_t capacity, size_t* used,
                    const wlan::WLAN_BSS_ENTRY& entry, size_t entryBytes);

// Appends the entries of one BSS list of the service: bytes bytes at
// serviceList (8-byte aligned), of which the list's own total size says how
// many are its. The walk ends at the entry count, at that size and at the
// first entry that does not lie whole inside it. The entries appended.
size_t AppendBssList(NDIS_802_11_BSSID_LIST_EX* list, size_t capacity, size_t* used, const uint8_t* serviceList,
                     size_t bytes);

}  // namespace bssconvert
