/*
 * Lays out scan records byte by byte at fixed offsets, in zero-filled buffers, so fields not
 * written stay zero. A caller builds a body from FixedFields and AddElement, passes it to
 * BssEntry, and adds the result to a list begun with EmptyList. AppendEntry keeps the count in the
 * list's first four bytes in step with the entries behind it.
 */
#include "BssEntry.h"

#include <string.h>

namespace air {
namespace {

// NDIS_WLAN_BSSID_EX.
constexpr size_t kLengthOffset = 0;
constexpr size_t kMacOffset = 4;
constexpr size_t kSsidOffset = 12;
constexpr size_t kPrivacyOffset = 48;
constexpr size_t kRssiOffset = 52;
constexpr size_t kNetworkTypeOffset = 56;
constexpr size_t kConfigurationOffset = 60;  // NDIS_802_11_CONFIGURATION, 32 bytes
constexpr size_t kInfrastructureOffset = 92;
constexpr size_t kRatesOffset = 96;
constexpr size_t kIeLengthOffset = 112;
constexpr size_t kIesOffset = 116;

const uint8_t kRates[8] = {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24};

void Put32(Bytes& b, size_t at, uint32_t v)
{
    memcpy(b.data() + at, &v, 4);
}

}  // namespace

void AddElement(Bytes& ies, uint8_t id, const Bytes& content)
{
    // The length must fit the element's single length byte, so 300 bytes of content become 255.
    const size_t length = content.size() > 255 ? 255 : content.size();
    ies.push_back(id);
    ies.push_back(static_cast<uint8_t>(length));
    ies.insert(ies.end(), content.begin(), content.begin() + length);
}

Bytes FixedFields(uint16_t capabilities)
{
    // Two-byte values go low byte first: 0x64, 0x00 is 100, and capabilities 0x0411 become 0x11,
    // 0x04.
    return {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0x00, 0x00, 0x64, 0x00,
            static_cast<uint8_t>(capabilities), static_cast<uint8_t>(capabilities >> 8)};
}

Bytes BssEntry(const BssFields& f, const Bytes& body)
{
    // A body of 10 bytes gives (116 + 10 + 3) / 4 * 4 = 128, so two zero bytes follow it. The
    // entry's length field says 128, while the element length field keeps the true 10.
    Bytes entry((kIesOffset + body.size() + 3) / 4 * 4, 0);
    if (!body.empty())
        memcpy(entry.data() + kIesOffset, body.data(), body.size());
    Put32(entry, kLengthOffset, static_cast<uint32_t>(entry.size()));
    memcpy(entry.data() + kMacOffset, f.mac, 6);
    const size_t ssidLength = f.ssid ? (f.ssidLength > 32 ? 32 : f.ssidLength) : 0;
    Put32(entry, kSsidOffset, static_cast<uint32_t>(ssidLength));
    if (ssidLength)
        memcpy(entry.data() + kSsidOffset + 4, f.ssid, ssidLength);
    Put32(entry, kPrivacyOffset, f.privacy);
    Put32(entry, kRssiOffset, static_cast<uint32_t>(f.rssi));
    Put32(entry, kNetworkTypeOffset, f.networkType);
    Put32(entry, kConfigurationOffset, 32);
    Put32(entry, kConfigurationOffset + 4, 100);  // beacon period
    Put32(entry, kConfigurationOffset + 12, f.frequencyKHz);
    Put32(entry, kConfigurationOffset + 16, 16);  // the empty hopping set's length
    Put32(entry, kInfrastructureOffset, f.infrastructure);
    memcpy(entry.data() + kRatesOffset, kRates, sizeof kRates);
    Put32(entry, kIeLengthOffset, static_cast<uint32_t>(body.size()));
    return entry;
}

Bytes EmptyList()
{
    return Bytes(4, 0);
}

void AppendEntry(Bytes& list, const Bytes& entry)
{
    uint32_t count = 0;
    // The list must already hold its four count bytes.
    memcpy(&count, list.data(), 4);
    list.insert(list.end(), entry.begin(), entry.end());
    ++count;
    Put32(list, 0, count);
}

uint32_t ChannelKHz(int channel)
{
    // Channel 14 lies off the 5 MHz grid, which would give 2477000.
    if (channel == 14)
        return 2484000;
    if (channel >= 1 && channel <= 13)
        return 2407000 + 5000 * static_cast<uint32_t>(channel);
    // Channel 36 gives 5180000.
    return 5000000 + 5000 * static_cast<uint32_t>(channel);
}

}  // namespace air
