/*
 * Checks WEP key texts and lays out key records for the driver's add-key request.
 * BuildWepKeyRecord relies on WepKeyLength for both length and validity and writes nothing until
 * that passes. Sending and wiping the records is left to the caller.
 */
#include "WepKey.h"

#include <string.h>

#include "Hex.h"

namespace {

const uint8_t kBroadcastBssid[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

int WepKeyLength(const char* key, int keyType)
{
    if (!key)
        return 0;
    // The scan is bounded because a text that fills the field has no terminator.
    const size_t typed = strnlen(key, kWepKeyTextSize);
    if (typed == 0)
        return 0;
    if (keyType != 0)
        return typed == kWep40KeyBytes || typed == kWep104KeyBytes ? static_cast<int>(typed) : -1;
    // 10 digits give 5 key bytes and 26 give 13.
    if ((typed == 2 * kWep40KeyBytes || typed == 2 * kWep104KeyBytes) && IsHexDigits(key, typed))
        return static_cast<int>(typed / 2);
    return -1;
}

int BuildWepKeyRecord(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber,
                      int transmitKeyNumber)
{
    const int length = WepKeyLength(key, keyType);
    if (!out || length <= 0)
        return out ? length : 0;

    uint8_t* material = reinterpret_cast<uint8_t*>(out) + kKeyMaterialOffset;
    if (keyType != 0)
        memcpy(material, key, static_cast<size_t>(length));
    else
        HexDecode(key, 2 * static_cast<size_t>(length), material, static_cast<size_t>(length));

    memcpy(out->BSSID, kBroadcastBssid, sizeof kBroadcastBssid);
    out->KeyLength = static_cast<ULONG>(length);
    out->Length = static_cast<ULONG>(length) + kWepKeyLengthExtra;
    // Key 3 gets index 2; if it is also the transmit key, KeyIndex becomes 0x80000002.
    out->KeyIndex = static_cast<ULONG>(keyNumber - 1);
    if (keyNumber == transmitKeyNumber)
        out->KeyIndex |= kTransmitKeyFlag;
    return 1;
}

void BuildWpaNoneKeyRecord(uint8_t* block, const uint8_t pmk[kWpaNoneKeyLength])
{
    NDIS_802_11_KEY header;
    memset(&header, 0, sizeof header);
    header.Length = static_cast<ULONG>(kWpaNoneKeyBlockSize);
    header.KeyIndex = kTransmitKeyFlag;
    header.KeyLength = kWpaNoneKeyLength;
    memcpy(header.BSSID, kBroadcastBssid, sizeof kBroadcastBssid);
    // Copies just the 32 bytes before the key material, so the structure's tail stays out of the
    // block.
    memcpy(block, &header, kKeyMaterialOffset);
    memcpy(block + kKeyMaterialOffset, pmk, kWpaNoneKeyLength);
}
