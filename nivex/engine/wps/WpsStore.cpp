// WPS on the driver path: the last exchange's settings and credentials under
// "WscProfile" of the adapter key, and the WPS flag "WSC".
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "WpsOids.h"
#include "WpsRecords.h"

namespace {

constexpr size_t kKeyPathSize = 64;

// The adapter subkey followed by "\WscProfile" and, for a credential (n >= 0),
// "\Profile<n>"; false when it does not fit.
bool WscSubkey(const char* subkey, int credential, char (&out)[kKeyPathSize])
{
    const int n = credential < 0 ? snprintf(out, sizeof out, "%s\\WscProfile", subkey)
                                 : snprintf(out, sizeof out, "%s\\WscProfile\\Profile%d", subkey, credential);
    return subkey && *subkey && n > 0 && static_cast<size_t>(n) < sizeof out;
}

// A stored number (0 when it does not read).
int ReadNumber(const char* key, const char* name)
{
    int value = 0;
    ReadAdapterNumber(key, name, &value);
    return value;
}

// The stored credential count, clamped to the list.
uint32_t ReadCount(const char* key)
{
    const int stored = ReadNumber(key, "NumberofProfile");
    if (stored < 0 || stored > static_cast<int>(VD_WPS_MAX_CREDENTIALS)) {
        DebugLog("[VQ][Nivex] WPS: NumberofProfile %d out of range, %s\n", stored, stored < 0 ? "none read" : "8 read");
        return stored < 0 ? 0 : VD_WPS_MAX_CREDENTIALS;
    }
    return static_cast<uint32_t>(stored);
}

// A text value; the buffer is wiped after reading secrets by the caller.
bool ReadText(const char* key, const char* name, char (&buffer)[kSettingBufferSize])
{
    return ReadAdapterSetting(key, name, buffer) == 1;
}

void ReadMac(const char* key, const char* name, uint8_t mac[6])
{
    char text[kSettingBufferSize];
    if (ReadText(key, name, text) && !wps::ParseMac(text, mac))
        DebugLog("[VQ][Nivex] WPS: %s is not 12 hexadecimal digits, ignored\n", name);
}

void WriteMac(const char* key, const char* name, const uint8_t mac[6])
{
    char text[wps::kMacTextSize];
    wps::FormatMac(mac, text);
    WriteAdapterText(key, name, text);
}

void ReadCredential(const char* key, VdWpsCredential* c)
{
    char text[kSettingBufferSize];
    if (ReadText(key, "SSID", text)) {
        c->SSID.SsidLength = static_cast<ULONG>(strnlen(text, sizeof c->SSID.Ssid));
        memcpy(c->SSID.Ssid, text, c->SSID.SsidLength);
    }
    c->AuthType = static_cast<uint32_t>(ReadNumber(key, "AuthType"));
    c->EncryType = static_cast<uint32_t>(ReadNumber(key, "EncryType"));
    c->KeyIndex = static_cast<uint32_t>(ReadNumber(key, "KeyIndex"));
    c->KeyLength = static_cast<uint32_t>(ReadNumber(key, "KeyLength"));
    c->KeyLength = wps::KeyLength(*c);
    if (ReadText(key, "Key", text))
        memcpy(c->Key, text, strnlen(text, c->KeyLength));
    SecureZeroMemory(text, sizeof text);
    ReadMac(key, "MacAddress", c->MacAddress);
}

void WriteCredential(const char* key, const VdWpsCredential& c)
{
    char text[VD_WPS_MAX_KEY_LENGTH + 1];
    memset(text, 0, sizeof text);
    memcpy(text, c.SSID.Ssid, wps::SsidLength(c.SSID));
    WriteAdapterText(key, "SSID", text);
    WriteAdapterNumber(key, "AuthType", static_cast<int>(c.AuthType));
    WriteAdapterNumber(key, "EncryType", static_cast<int>(c.EncryType));
    WriteAdapterNumber(key, "KeyIndex", static_cast<int>(c.KeyIndex));
    memset(text, 0, sizeof text);
    memcpy(text, c.Key, wps::KeyLength(c));
    WriteAdapterText(key, "Key", text);
    WriteAdapterNumber(key, "KeyLength", static_cast<int>(strlen(text)));
    SecureZeroMemory(text, sizeof text);
    WriteMac(key, "MacAddress", c.MacAddress);
}

}  // namespace

int MS80211::GetWPSProfile(VdWpsConfig* config, VdWpsProfileList* list, const char* subkey, const char*)
{
    if (!config || !list)
        return NIVR_ERROR_FAILURE;
    memset(config, 0, sizeof *config);
    memset(list, 0, sizeof *list);
    char key[kKeyPathSize];
    if (!WscSubkey(subkey, -1, key))
        return NIVR_ERROR_SUCCESS;

    config->ConfigMode = static_cast<uint8_t>(ReadNumber(key, "ConfigMode"));
    char text[kSettingBufferSize];
    if (ReadText(key, "PinCode", text))
        memcpy(config->PinCode, text, strnlen(text, sizeof config->PinCode));
    SecureZeroMemory(text, sizeof text);
    const int channel = ReadNumber(key, "Channel");
    config->Channel = channel >= 0 && channel <= 0xFF ? static_cast<uint8_t>(channel) : 0;
    ReadMac(key, "Bssid", config->Bssid);

    list->Count = ReadCount(key);
    for (uint32_t n = 0; n < list->Count; ++n) {
        char credentialKey[kKeyPathSize];
        if (WscSubkey(subkey, static_cast<int>(n), credentialKey))
            ReadCredential(credentialKey, &list->Credentials[n]);
    }
    return NIVR_ERROR_SUCCESS;
}

int MS80211::WriteWPSProfileToReg(VdWpsConfig config, VdWpsProfileList list, const char* subkey, const char*)
{
    char key[kKeyPathSize];
    if (!WscSubkey(subkey, -1, key))
        return NIVR_ERROR_FAILURE;

    WriteAdapterNumber(key, "ConfigMode", config.ConfigMode);
    char pin[VD_WPS_PIN_LENGTH + 1] = "";
    memcpy(pin, config.PinCode, strnlen(config.PinCode, VD_WPS_PIN_LENGTH));
    WriteAdapterText(key, "PinCode", pin);
    SecureZeroMemory(pin, sizeof pin);
    SecureZeroMemory(config.PinCode, sizeof config.PinCode);

    // The channel of the access point that took part, as the driver knows it.
    uint32_t channel = 0;
    if (!QueryValue(OidForOs(WpsOid::kApChannelQuery), &channel)) {
        DebugLog("[VQ][Nivex] WPS: the access point's channel is not known, 1 stored\n");
        channel = 1;
    }
    WriteAdapterNumber(key, "Channel", static_cast<int>(channel));
    WriteMac(key, "Bssid", config.Bssid);

    const uint32_t count = wps::CredentialCount(list);
    if (count != list.Count)
        DebugLog("[VQ][Nivex] WPS: a list of %lu credentials, the first 8 stored\n",
                 static_cast<unsigned long>(list.Count));
    WriteAdapterNumber(key, "NumberofProfile", static_cast<int>(count));
    for (uint32_t n = 0; n < count; ++n) {
        char credentialKey[kKeyPathSize];
        if (WscSubkey(subkey, static_cast<int>(n), credentialKey))
            WriteCredential(credentialKey, list.Credentials[n]);
    }
    SecureZeroMemory(&list, sizeof list);
    return NIVR_ERROR_SUCCESS;
}

int MS80211::WriteWPSToReg(int flag, const char* subkey, const char*)
{
    WriteAdapterNumber(subkey, "WSC", flag);
    return NIVR_ERROR_SUCCESS;
}

int MS80211::GetWPSFromReg(int* out, const char* subkey, const char*)
{
    int value = 0;
    if (ReadAdapterNumber(subkey, "WSC", &value) == 1 && out)
        *out = value;
    return NIVR_ERROR_SUCCESS;
}

// The WPS settings of the adapter's last exchange that decide how a
// credential is joined.
void ReadWpsJoinSettings(const char* subkey, int* configMode, int* count, int* channel)
{
    char key[kKeyPathSize];
    *configMode = *count = *channel = 0;
    if (!WscSubkey(subkey, -1, key))
        return;
    *configMode = ReadNumber(key, "ConfigMode");
    *count = ReadNumber(key, "NumberofProfile");
    *channel = ReadNumber(key, "Channel");
}
