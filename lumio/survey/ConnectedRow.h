// Which row of the sorted scan list is the network the adapter is
// connected to: the first entry whose BSSID, mode, frequency and SSID
// match the link, or else the last whose BSSID and mode match.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "nivex/include/NivexTypes.h"

struct ConnectedLink {
    uint8_t bssid[6] = {};
    uint32_t infrastructureMode = 0;
    uint32_t dsConfig = 0;
    // The SSID the link is compared with: the link's own when the current
    // profile joins by BSSID (or came from WPS), else the active profile's.
    // An empty one matches any row.
    NDIS_802_11_SSID ssid = {};
};

struct ConnectedMatch {
    int row = -1;        // -1: no row
    bool missing = true; // no row matched fully
};

ConnectedMatch FindConnectedRow(const uint8_t* list, size_t bytes, const ConnectedLink& link);

// SSIDs compared byte by byte over the longer of the two lengths (at most
// 32); an empty one matches.
bool SsidsMatch(const NDIS_802_11_SSID& a, const NDIS_802_11_SSID& b);
