// The scan list entry of an access point, found by its MAC address with a
// walk bounded by the list's entry count and its bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "nivex/include/NivexTypes.h"

// The first entry whose MAC address is mac, or null.
const NDIS_WLAN_BSSID_EX* FindScanEntryByMac(const uint8_t* list, size_t bytes, const uint8_t mac[6]);
