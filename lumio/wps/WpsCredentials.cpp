/*
 * Reads, bounds, edits and builds WPS credentials and session settings. Lengths and counts coming
 * from a list or scan entry pass through Clamp before they steer a copy, so a bad length cannot
 * run past its field. The builders fill zeroed records, so what they do not set stays zero.
 */
#include "lumio/wps/WpsCredentials.h"

#include <stdio.h>
#include <string.h>

#include <windows.h>

namespace {

uint32_t Clamp(uint32_t v, uint32_t most)
{
    return v > most ? most : v;
}

// Sessions send 2 for a registrar and 1 for every other role, unlike the 1 and 0 of
// StoredWpsConfig.
uint8_t SessionRole(int role)
{
    return role == WPS_ROLE_REGISTRAR ? 2 : 1;
}

} // namespace

uint32_t WpsCredentialCount(const VdWpsProfileList& list)
{
    return Clamp(list.Count, VD_WPS_MAX_CREDENTIALS);
}

CString WpsSsidText(const VdWpsCredential& c)
{
    return CString(reinterpret_cast<const char*>(c.SSID.Ssid),
                   static_cast<int>(Clamp(c.SSID.SsidLength, sizeof c.SSID.Ssid)));
}

CString WpsKeyText(const VdWpsCredential& c)
{
    return CString(reinterpret_cast<const char*>(c.Key), static_cast<int>(Clamp(c.KeyLength, VD_WPS_MAX_KEY_LENGTH)));
}

uint32_t WpsKeyIndex(const VdWpsCredential& c)
{
    return c.KeyIndex & 3u;
}

VdWpsProfileList WpsBoundedList(const VdWpsProfileList& list)
{
    VdWpsProfileList out = {};
    out.Count = WpsCredentialCount(list);
    // All slots are copied, also those past Count, with their lengths clamped on their own.
    for (uint32_t i = 0; i < VD_WPS_MAX_CREDENTIALS; ++i) {
        const VdWpsCredential& from = list.Credentials[i];
        VdWpsCredential& to = out.Credentials[i];
        to.SSID.SsidLength = Clamp(from.SSID.SsidLength, sizeof to.SSID.Ssid);
        memcpy(to.SSID.Ssid, from.SSID.Ssid, to.SSID.SsidLength);
        to.AuthType = from.AuthType;
        to.EncryType = from.EncryType;
        to.KeyIndex = from.KeyIndex;
        to.KeyLength = Clamp(from.KeyLength, VD_WPS_MAX_KEY_LENGTH);
        memcpy(to.Key, from.Key, to.KeyLength);
        memcpy(to.MacAddress, from.MacAddress, sizeof to.MacAddress);
    }
    return out;
}

bool RemoveWpsCredential(VdWpsProfileList& list, int row)
{
    const uint32_t count = WpsCredentialCount(list);
    // An empty list has count 0 and rejects every row here, so count - 1 below cannot wrap.
    if (row < 0 || static_cast<uint32_t>(row) >= count)
        return false;
    // With three held and row 0, slots 1 and 2 move to 0 and 1, and slot 2 is wiped.
    for (uint32_t i = static_cast<uint32_t>(row); i + 1 < count; ++i)
        list.Credentials[i] = list.Credentials[i + 1];
    SecureZeroMemory(&list.Credentials[count - 1], sizeof list.Credentials[count - 1]);
    list.Count = count - 1;
    return true;
}

bool MakeRegistrarCredential(const uint8_t (&mac)[6], WpsRandomSource random, VdWpsCredential* credential)
{
    uint8_t bytes[32] = {};
    if (!credential || !random || !random(bytes, sizeof bytes))
        return false;
    VdWpsCredential c = {};
    char ssid[16] = {};
    // Seven letters and six digits make the 13 bytes used below: an address ending 0A 1B 2C gives
    // "ExRegNW0A1B2C".
    snprintf(ssid, sizeof ssid, "ExRegNW%02X%02X%02X", mac[3], mac[4], mac[5]);
    c.SSID.SsidLength = 13;
    memcpy(c.SSID.Ssid, ssid, 13);
    c.AuthType = VD_WPS_AUTH_WPA2_PSK;
    c.EncryType = VD_WPS_ENCR_AES;
    c.KeyIndex = 1;
    c.KeyLength = VD_WPS_MAX_KEY_LENGTH;
    static const char kDigits[] = "0123456789ABCDEF";
    // Each byte becomes two digits, high half first: 0x3F gives "3F", so 32 bytes fill all 64
    // places.
    for (size_t i = 0; i < sizeof bytes; ++i) {
        c.Key[2 * i] = static_cast<uint8_t>(kDigits[bytes[i] >> 4]);
        c.Key[2 * i + 1] = static_cast<uint8_t>(kDigits[bytes[i] & 15]);
    }
    // The working copies hold key material; SecureZeroMemory is used because the compiler may not
    // drop it, as it may a plain memset.
    SecureZeroMemory(bytes, sizeof bytes);
    *credential = c;
    SecureZeroMemory(&c, sizeof c);
    return true;
}

VdWpsConfig StoredWpsConfig(uint32_t pin, uint8_t apChannel, int role)
{
    VdWpsConfig config = {};
    char text[16] = {};
    // The remainder keeps the PIN to eight digits, without padding: 1234567 is stored as seven
    // digits, where PinWpsConfig gives "01234567".
    const int n = snprintf(text, sizeof text, "%u", pin % 100000000u);
    memcpy(config.PinCode, text, n > 8 ? 8 : static_cast<size_t>(n));
    config.Channel = apChannel;
    config.ConfigMode = role == WPS_ROLE_REGISTRAR ? 1 : 0;
    return config;
}

VdWpsConfig PbcWpsConfig(int role)
{
    VdWpsConfig config = {};
    config.Mode = VD_WPS_MODE_PBC;
    config.ConfigMode = SessionRole(role);
    return config;
}

VdWpsConfig PinWpsConfig(const NDIS_WLAN_BSSID_EX& ap, uint8_t channel, uint32_t pin, int role)
{
    VdWpsConfig config = {};
    config.Mode = VD_WPS_MODE_PIN;
    config.ApSsid.SsidLength = Clamp(ap.Ssid.SsidLength, sizeof config.ApSsid.Ssid);
    memcpy(config.ApSsid.Ssid, ap.Ssid.Ssid, config.ApSsid.SsidLength);
    memcpy(config.Bssid, ap.MacAddress, sizeof config.Bssid);
    config.Channel = channel;
    char text[16] = {};
    snprintf(text, sizeof text, "%08u", pin % 100000000u);
    memcpy(config.PinCode, text, sizeof config.PinCode);
    config.ConfigMode = SessionRole(role);
    return config;
}
