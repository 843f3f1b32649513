/*
 * Makes up scan results that depend on nothing but an index, so the same index gives the same
 * bytes on each run. The small helpers return element bodies without their ids. BuildEntry chooses
 * among them by the index modulo 8, adds each under its id with air::AddElement, and hands the
 * elements and the matching radio fields to air::BssEntry. BuildList asks for entries 0, 1, 2 and
 * so on, and stops at the first that would overstep the byte limit.
 */
#include "ScanListBuilder.h"

#include <stdio.h>
#include <string.h>

#include <windows.h>
#include <ntddndis.h>

#include "BssEntry.h"

namespace scanlist {
namespace {

using air::Bytes;

// A braced list refuses a narrowing from int, so callers cast computed values to uint8_t.
void Add(Bytes& b, std::initializer_list<uint8_t> bytes)
{
    b.insert(b.end(), bytes.begin(), bytes.end());
}

// Two bytes vary: tkipGroup makes the sixth 0x02 instead of 0x04, and psk makes the 22nd 0x02
// instead of 0x01.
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
    // After these four bytes, each attribute is a two-byte type, a two-byte length (high byte
    // first) and the value, so a value of another size needs its length changed too.
    Bytes c = {0x00, 0x50, 0xF2, 0x04};
    Add(c, {0x10, 0x4A, 0x00, 0x01, 0x10});
    Add(c, {0x10, 0x44, 0x00, 0x01, static_cast<uint8_t>(index % 3 ? 0x02 : 0x01)});
    Add(c, {0x10, 0x41, 0x00, 0x01, static_cast<uint8_t>(index % 2)});
    Add(c, {0x10, 0x12, 0x00, 0x02, 0x00, static_cast<uint8_t>(index % 2 ? 0x04 : 0x00)});
    Add(c, {0x10, 0x53, 0x00, 0x02, 0x01, 0x88});
    Add(c, {0x10, 0x3B, 0x00, 0x01, 0x03});
    // The length 0x10 announces the 16 bytes the loop adds; they count up from index * 7, cut to a
    // byte, so index 1 gives 7 to 22.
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
    // 5 and 11 share no factor, so eleven indexes in a row visit each channel from 1 to 11 once:
    // 0, 1, 2, 3 give 1, 6, 11, 5.
    const int channel = 1 + (index * 5) % 11;
    char ssid[33];
    // The longest prefix has 13 characters, so even a ten-digit index makes 24 and is not cut; the
    // result is therefore the true length of ssid.
    const int ssidLength = snprintf(ssid, sizeof ssid, "%s-%03d",
                                    kind == 0 ? "OpenCafe" : kind == 5 ? "Lab-WAPI" : "Vandek-Office", index);

    // The values differ in 0x0010, the privacy bit of the capability field, clear for kind 0
    // alone; f.privacy below must follow the same split.
    Bytes ies = air::FixedFields(kind == 0 ? 0x0421 : 0x0431);
    air::AddElement(ies, 0, Bytes(ssid, ssid + ssidLength));
    air::AddElement(ies, 1, {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24});
    air::AddElement(ies, 3, {static_cast<uint8_t>(channel)});
    air::AddElement(ies, 5, {0x00, 0x01, 0x00, 0x00});
    air::AddElement(ies, 7, {'D', 'E', ' ', 0x01, 0x0D, 0x14});
    air::AddElement(ies, 42, {0x00});
    air::AddElement(ies, 50, {0x30, 0x48, 0x60, 0x6C});
    // Kinds 0 and 7 get no security element, though 7 keeps the privacy bit set.
    switch (kind) {
    case 1:
    case 2:
        air::AddElement(ies, 48, Rsn(true, false));
        break;
    case 3:
        air::AddElement(ies, 48, Rsn(false, false));
        break;
    case 4:
        air::AddElement(ies, 48, Rsn(true, true));
        air::AddElement(ies, 221, Wpa());
        break;
    case 5:
        air::AddElement(ies, 68, Wapi());
        break;
    case 6:
        air::AddElement(ies, 221, Wpa());
        break;
    default:
        break;
    }
    if (kind != 6) {
        air::AddElement(ies, 45, HtCapabilities());
        air::AddElement(ies, 61, HtOperation(channel));
        air::AddElement(ies, 127, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40});
    }
    air::AddElement(ies, 221, Wmm());
    if (kind == 1 || kind == 4 || kind == 7)
        air::AddElement(ies, 221, Wps(index));
    if (kind == 2) {
        Bytes broadcom(30, 0);
        broadcom[0] = 0x00, broadcom[1] = 0x90, broadcom[2] = 0x4C, broadcom[3] = 0x33;
        air::AddElement(ies, 221, broadcom);
    }
    if (kind == 3)
        air::AddElement(ies, 221, {0x00, 0x40, 0x96, 0x03, 0x05});  // Cisco CCX version

    air::BssFields f;
    // The last two bytes hold the index, high byte first (300 gives 0x01, 0x2C), so addresses stay
    // distinct for indexes 0 to 65535.
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x10, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)};
    memcpy(f.mac, mac, 6);
    f.ssid = reinterpret_cast<const uint8_t*>(ssid);
    f.ssidLength = static_cast<size_t>(ssidLength);
    f.privacy = kind == 0 ? 0 : 1;
    // Runs from -40 down to -89, then starts over at index 50.
    f.rssi = -40 - index % 50;
    f.networkType = Ndis802_11OFDM24;
    f.frequencyKHz = air::ChannelKHz(channel);
    f.infrastructure = Ndis802_11Infrastructure;
    return air::BssEntry(f, ies);
}

// A larger maxBytes gives the same leading entries and more after them; if entry 0 does not fit,
// the list is the empty one and the count 0. count may be null.
std::vector<uint8_t> BuildList(size_t maxBytes, int* count)
{
    Bytes list = air::EmptyList();
    int n = 0;
    for (;; ++n) {
        const Bytes entry = BuildEntry(n);
        if (list.size() + entry.size() > maxBytes)
            break;
        air::AppendEntry(list, entry);
    }
    if (count)
        *count = n;
    return list;
}

}  // namespace scanlist
