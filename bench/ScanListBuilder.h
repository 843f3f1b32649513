// Scan lists as the driver answers OID_802_11_BSSID_LIST: entries with the
// elements real access points send (SSID, rates, DS, TIM, country, ERP,
// RSN / WPA / WAPI, HT capabilities and operation, WMM, WPS, vendor forms).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace scanlist {

// One NDIS_WLAN_BSSID_EX; index picks the network's kind and names.
std::vector<uint8_t> BuildEntry(int index);

// An NDIS_802_11_BSSID_LIST_EX of as many entries as fit in maxBytes.
std::vector<uint8_t> BuildList(size_t maxBytes, int* count);

}  // namespace scanlist
