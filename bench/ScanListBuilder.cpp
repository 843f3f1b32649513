#include "ScanListBuilder.h"

#include <stdio.h>
#include <string.h>

#include <windows.h>
#include <ntddndis.h>

namespace scanlist {
namespace {

typedef std::vector<uint8_t> Bytes;

void Add(Bytes& b, std::initializer_list<uint8_t> bytes)
{
    b.insert(b.end(), bytes.begin(), bytes.end());
}

void Element(Bytes& b, uint8_t id, const Bytes& content)
{
    b.push_back(id);
    b.push_back(static_cast<uint8_t>(content.size()));
    b.insert(b.end(), content.begin(), content.end());
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    memcpy(b.data() + at, &v, 4);
}

Bytes Rsn(bool psk, bool tkipGroup)
{
    Bytes c = {0x01, 0x00, 0x00, 0x0F, 0xAC, static_cast<uint8_t>(tkipGroup ? 0x02 : 0x04), 0x02, 0x00,
               0x00, 0x0F, 0xAC, 0x04, 0x00, 0x0F, 0xAC, 0x02, 0x01, 0x00,
               0x00, 0x0F, 0xAC, static_cast<uint8_t>(psk ? 0x02 : 0x01), 0x0C, 0x00};
    return c;
}

Bytes Wpa()
{
    return {0x00, 0x50, 0xF2, 0x01, 0x01, 0x00, 0x00, 0x50, 0xF2, 0x02, 0x01, 0x00,
            0x00, 0x50, 0xF2, 0x02, 0x01, 0x00, 0x00, 0x50, 0xF2, 0x02};
}

Bytes Wapi()
{
    return {0x01, 0x00, 0x01, 0x00, 0x00, 0x14, 0x72, 0x02, 0x01, 0x00,
            0x00, 0x14, 0x72, 0x01, 0x00, 0x14, 0x72, 0x01, 0x00, 0x00};
}

Bytes Wmm()
{
    return {0x00, 0x50, 0xF2, 0x02, 0x01, 0x01, 0x80, 0x00, 0x03, 0xA4, 0x00, 0x00, 0x27, 0xA4, 0x00,
            0x00, 0x42, 0x43, 0x5E, 0x00, 0x62, 0x32, 0x2F, 0x00};
}

Bytes Wps(int index)
{
    Bytes c = {0x00, 0x50, 0xF2, 0x04};
    Add(c, {0x10, 0x4A, 0x00, 0x01, 0x10});
    Add(c, {0x10, 0x44, 0x00, 0x01, static_cast<uint8_t>(index % 3 ? 0x02 : 0x01)});
    Add(c, {0x10, 0x41, 0x00, 0x01, static_cast<uint8_t>(index % 2)});
    Add(c, {0x10, 0x12, 0x00, 0x02, 0x00, static_cast<uint8_t>(index % 2 ? 0x04 : 0x00)});
    Add(c, {0x10, 0x53, 0x00, 0x02, 0x01, 0x88});
    Add(c, {0x10, 0x3B, 0x00, 0x01, 0x03});
    Add(c, {0x10, 0x47, 0x00, 0x10});
    for (int i = 0; i < 16; ++i)
        c.push_back(static_cast<uint8_t>(index * 7 + i));
    Add(c, {0x10, 0x21, 0x00, 0x06, 'V', 'a', 'n', 'd', 'e', 'k'});
    Add(c, {0x10, 0x23, 0x00, 0x06, 'V', 'R', '-', '3', '0', '0'});
    Add(c, {0x10, 0x3C, 0x00, 0x01, static_cast<uint8_t>(index % 4 == 0 ? 0x03 : 0x01)});
    Add(c, {0x10, 0x57, 0x00, 0x01, 0x00});
    return c;
}

Bytes HtCapabilities()
{
    Bytes c = {0xEE, 0x19, 0x1B, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    return c;
}

Bytes HtOperation(int channel)
{
    Bytes c(22, 0);
    c[0] = static_cast<uint8_t>(channel);
    c[1] = 0x05;
    c[2] = 0x04;
    c[6] = 0xFF;
    return c;
}

}  // namespace

std::vector<uint8_t> BuildEntry(int index)
{
    const int kind = index % 8;
    const int channel = 1 + (index * 5) % 11;
    char ssid[33];
    const int ssidLength = snprintf(ssid, sizeof ssid, "%s-%03d",
                                    kind == 0 ? "OpenCafe" : kind == 5 ? "Lab-WAPI" : "Vandek-Office", index);

    Bytes ies = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0x00, 0x00, 0x64, 0x00,
                 static_cast<uint8_t>(kind == 0 ? 0x21 : 0x31), 0x04};  // timestamp, 100 TU, capabilities
    Element(ies, 0, Bytes(ssid, ssid + ssidLength));
    Element(ies, 1, {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24});
    Element(ies, 3, {static_cast<uint8_t>(channel)});
    Element(ies, 5, {0x00, 0x01, 0x00, 0x00});
    Element(ies, 7, {'D', 'E', ' ', 0x01, 0x0D, 0x14});
    Element(ies, 42, {0x00});
    Element(ies, 50, {0x30, 0x48, 0x60, 0x6C});
    switch (kind) {
    case 1:
    case 2:
        Element(ies, 48, Rsn(true, false));
        break;
    case 3:
        Element(ies, 48, Rsn(false, false));
        break;
    case 4:
        Element(ies, 48, Rsn(true, true));
        Element(ies, 221, Wpa());
        break;
    case 5:
        Element(ies, 68, Wapi());
        break;
    case 6:
        Element(ies, 221, Wpa());
        break;
    default:
        break;
    }
    if (kind != 6) {
        Element(ies, 45, HtCapabilities());
        Element(ies, 61, HtOperation(channel));
        Element(ies, 127, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40});
    }
    Element(ies, 221, Wmm());
    if (kind == 1 || kind == 4 || kind == 7)
        Element(ies, 221, Wps(index));
    if (kind == 2) {
        Bytes broadcom(30, 0);
        broadcom[0] = 0x00, broadcom[1] = 0x90, broadcom[2] = 0x4C, broadcom[3] = 0x33;
        Element(ies, 221, broadcom);
    }
    if (kind == 3)
        Element(ies, 221, {0x00, 0x40, 0x96, 0x03, 0x05});  // Cisco CCX version

    const size_t fixed = offsetof(NDIS_WLAN_BSSID_EX, IEs);
    Bytes entry((fixed + ies.size() + 3) / 4 * 4, 0);
    memcpy(entry.data() + fixed, ies.data(), ies.size());
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Length), static_cast<uint32_t>(entry.size()));
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x10, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)};
    memcpy(entry.data() + offsetof(NDIS_WLAN_BSSID_EX, MacAddress), mac, 6);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Ssid), static_cast<uint32_t>(ssidLength));
    memcpy(entry.data() + offsetof(NDIS_WLAN_BSSID_EX, Ssid) + 4, ssid, ssidLength);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Privacy), kind == 0 ? 0 : 1);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Rssi), static_cast<uint32_t>(-40 - index % 50));
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, NetworkTypeInUse), Ndis802_11OFDM24);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Configuration), sizeof(NDIS_802_11_CONFIGURATION));
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Configuration) + 4, 100);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, Configuration) + 12, 2407000 + 5000 * channel);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, InfrastructureMode), Ndis802_11Infrastructure);
    const uint8_t rates[8] = {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24};
    memcpy(entry.data() + offsetof(NDIS_WLAN_BSSID_EX, SupportedRates), rates, sizeof rates);
    Put32(entry, offsetof(NDIS_WLAN_BSSID_EX, IELength), static_cast<uint32_t>(ies.size()));
    return entry;
}

std::vector<uint8_t> BuildList(size_t maxBytes, int* count)
{
    Bytes list(4, 0);
    int n = 0;
    for (;; ++n) {
        const Bytes entry = BuildEntry(n);
        if (list.size() + entry.size() > maxBytes)
            break;
        const size_t at = list.size();
        list.resize(at + entry.size());
        memcpy(list.data() + at, entry.data(), entry.size());
    }
    Put32(list, 0, static_cast<uint32_t>(n));
    if (count)
        *count = n;
    return list;
}

}  // namespace scanlist
