// Scan entries as a driver answers OID_802_11_BSSID_LIST: one
// NDIS_WLAN_BSSID_EX from its fields and the frame body after the header
// (timestamp, beacon interval, capabilities, then the elements), and the
// NDIS_802_11_BSSID_LIST_EX that holds them. The record's offsets are the
// same at both widths, so the builder needs no Windows header.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace air {

typedef std::vector<uint8_t> Bytes;

// Appends one information element; a content longer than 255 bytes is cut.
void AddElement(Bytes& ies, uint8_t id, const Bytes& content);

// The beacon body's fixed fields: timestamp, 100 TU, the capabilities.
Bytes FixedFields(uint16_t capabilities);

struct BssFields {
    uint8_t mac[6] = {};
    const uint8_t* ssid = nullptr;
    size_t ssidLength = 0;        // at most 32 are kept
    uint32_t privacy = 0;
    int32_t rssi = -50;
    uint32_t networkType = 3;     // Ndis802_11OFDM24
    uint32_t frequencyKHz = 2412000;
    uint32_t infrastructure = 1;  // Ndis802_11Infrastructure
};

// One entry, its length rounded up to four bytes.
Bytes BssEntry(const BssFields& fields, const Bytes& body);

// A list of no entry, to which AppendEntry adds.
Bytes EmptyList();
void AppendEntry(Bytes& list, const Bytes& entry);

// The frequency of a channel: 2.4 GHz for 1 to 14, else 5 GHz.
uint32_t ChannelKHz(int channel);

}  // namespace air
