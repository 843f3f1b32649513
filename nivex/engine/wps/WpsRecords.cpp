/*
 * Bounds the sizes in WPS records, converts six-byte addresses to and from text, and builds a
 * station profile out of a credential. CredentialToProfile draws on the other steps: the bounded
 * lengths limit its copies, and the mode from AuthModeOf later decides whether the key is kept as
 * a pre-shared key. No state is kept between calls, so they can come in any order.
 */
#include "ProfileValues.h"
#include "WpsRecords.h"

#include <stdio.h>
#include <string.h>

namespace wps {

namespace {

constexpr uint32_t kKeyIndexMask = 0x7FFFFFFF;  // bit 31 is the driver's, not an index

// The terminating NUL also gives -1, which is how ParseMac notices a text that ends early.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

uint32_t CredentialCount(const VdWpsProfileList& list)
{
    return list.Count < VD_WPS_MAX_CREDENTIALS ? list.Count : VD_WPS_MAX_CREDENTIALS;
}

uint32_t SsidLength(const NDIS_802_11_SSID& ssid)
{
    return ssid.SsidLength < sizeof ssid.Ssid ? ssid.SsidLength : static_cast<uint32_t>(sizeof ssid.Ssid);
}

uint32_t KeyLength(const VdWpsCredential& credential)
{
    return credential.KeyLength < sizeof credential.Key ? credential.KeyLength
                                                        : static_cast<uint32_t>(sizeof credential.Key);
}

void FormatMac(const uint8_t mac[6], char (&text)[kMacTextSize])
{
    snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

bool ParseMac(const char* text, uint8_t mac[6])
{
    if (!text)
        return false;
    uint8_t bytes[6];
    for (int i = 0; i < 6; ++i) {
        const int high = HexDigit(text[2 * i]);
        // The second digit is looked at only after a good first one, so a short text is not read
        // beyond its terminator.
        const int low = high < 0 ? -1 : HexDigit(text[2 * i + 1]);
        if (low < 0)
            return false;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    if (text[12] != '\0')
        return false;
    // Reached only when all 12 digits decoded and the text ended there; a partial result stays in
    // the local array.
    memcpy(mac, bytes, sizeof bytes);
    return true;
}

uint32_t AuthModeOf(uint32_t authType)
{
    switch (authType) {
    // The whole value is compared, not single bits: both PSK bits together give WPA-PSK, and a
    // combination not listed becomes open.
    case VD_WPS_AUTH_WPA_PSK:
    case VD_WPS_AUTH_WPA_PSK | VD_WPS_AUTH_WPA2_PSK: return VD_AUTH_WPA_PSK;
    case VD_WPS_AUTH_SHARED: return VD_AUTH_SHARED;
    case VD_WPS_AUTH_WPA: return VD_AUTH_WPA;
    case VD_WPS_AUTH_WPA2: return VD_AUTH_WPA2;
    case VD_WPS_AUTH_WPA2_PSK: return VD_AUTH_WPA2_PSK;
    default: return VD_AUTH_OPEN;
    }
}

void CredentialToProfile(VdProfile* out, const VdWpsCredential& credential, int powerSaveMode)
{
    memset(out, 0, sizeof *out);
    out->ProfilePSMode = static_cast<uint32_t>(powerSaveMode);
    out->FromWps = 1;
    out->ProfileKind = 1;
    out->RtsThresh = 2347;
    out->PreambleType = 2;
    out->NetworkType = VD_NETWORK_INFRASTRUCTURE;
    out->SSID.SsidLength = SsidLength(credential.SSID);
    memcpy(out->SSID.Ssid, credential.SSID.Ssid, out->SSID.SsidLength);
    memcpy(out->ProfileBssid, credential.MacAddress, sizeof out->ProfileBssid);
    out->AuthMode = AuthModeOf(credential.AuthType);

    const uint32_t keyLength = KeyLength(credential);
    if (credential.EncryType == VD_WPS_ENCR_WEP) {
        out->CipherMode = VD_CIPHER_WEP;
        // An example: KeyIndex 0x80000001 masks to 1, fills WEPKey[1] and sets WEPKeyUse to 2,
        // since that field counts from 1.
        const uint32_t index = credential.KeyIndex & kKeyIndexMask;
        if (keyLength == 0 || index > 3)
            return;
        VdWepKeyEntry& slot = out->WEPKey[index];
        // The slot's text stays terminated: a 64-byte key keeps 63.
        const uint32_t stored = keyLength < sizeof slot.Key ? keyLength : static_cast<uint32_t>(sizeof slot.Key - 1);
        memcpy(slot.Key, credential.Key, stored);
        // 5 and 13 are the character lengths of 40-bit and 104-bit WEP keys; another length, such
        // as 10 or 26 digits, gets type 0.
        slot.KeyType = keyLength == 5 || keyLength == 13 ? 1 : 0;
        out->WEPKeyUse = index + 1;
        return;
    }

    switch (credential.EncryType) {
    case VD_WPS_ENCR_TKIP:
    case VD_WPS_ENCR_TKIP | VD_WPS_ENCR_AES: out->CipherMode = VD_CIPHER_TKIP; break;
    case VD_WPS_ENCR_AES: out->CipherMode = VD_CIPHER_AES; break;
    default: out->CipherMode = VD_CIPHER_NONE; break;
    }
    if (out->AuthMode == VD_AUTH_WPA_PSK || out->AuthMode == VD_AUTH_WPA2_PSK) {
        out->WPAPSKLen = keyLength;
        memcpy(out->WPAPSK, credential.Key, keyLength);
    }
}

}  // namespace wps
