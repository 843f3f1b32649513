#include "WepKey.h"

#include <string.h>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const uint8_t kBroadcastBssid[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

size_t DecodeHexDigits(const char* text, size_t maxChars, uint8_t* out, size_t room)
{
    size_t written = 0;
    for (size_t i = 0; i + 1 < maxChars && written < room; i += 2) {
        int high = HexValue(text[i]);
        if (high < 0)
            break;
        int low = HexValue(text[i + 1]);
        if (low < 0)
            break;
        out[written++] = static_cast<uint8_t>(high << 4 | low);
    }
    return written;
}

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
        length = DecodeHexDigits(key, kWepKeyTextSize, material, kMaxWepKeyBytes);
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
