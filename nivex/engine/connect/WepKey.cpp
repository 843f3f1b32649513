#include "WepKey.h"

#include <string.h>

#include "Hex.h"

namespace {

const uint8_t kBroadcastBssid[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

int BuildWepKeyRecord(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber,
                      int transmitKeyNumber)
{
    if (!out || !key || key[0] == '\0')
        return 0;

    uint8_t* material = reinterpret_cast<uint8_t*>(out) + kKeyMaterialOffset;
    size_t length;
    if (keyType != 0) {
        length = strnlen(key, kWepKeyTextSize);
        if (length > kMaxWepKeyBytes)
            length = kMaxWepKeyBytes;
        memcpy(material, key, length);
    } else {
        length = HexDecode(key, kWepKeyTextSize, material, kMaxWepKeyBytes);
    }

    memcpy(out->BSSID, kBroadcastBssid, sizeof kBroadcastBssid);
    out->KeyLength = static_cast<ULONG>(length);
    out->Length = static_cast<ULONG>(length) + kWepKeyLengthExtra;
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
    memcpy(block, &header, kKeyMaterialOffset);
    memcpy(block + kKeyMaterialOffset, pmk, kWpaNoneKeyLength);
}
