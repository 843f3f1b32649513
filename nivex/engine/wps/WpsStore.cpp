// WPS on the driver path: the last exchange's settings and credentials under
// "WscProfile" of the adapter key, and the WPS flag "WSC".
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "DataProtection.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "WpsOids.h"
#include "WpsRecords.h"

namespace {

// Counts the terminator: "\WscProfile\Profile7" takes 20 characters, which leaves 43 for the
// adapter subkey.
constexpr size_t kKeyPathSize = 64;

// The adapter subkey followed by "\WscProfile" and, for a credential (n >= 0),
// "\Profile<n>"; false when it does not fit.
bool WscSubkey(const char* subkey, int credential, char (&out)[kKeyPathSize])
{
    const int n = credential < 0 ? snprintf(out, sizeof out, "%s\\WscProfile", subkey)
                                 : snprintf(out, sizeof out, "%s\\WscProfile\\Profile%d", subkey, credential);
    // snprintf returns the length the whole text needs, so 64 or more means it was cut. Such a
    // path is refused, because a shortened one would name a different key.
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
    // The limit keeps the loop in GetWPSProfile inside the credential list: a stored -1 gives 0
    // and a stored 20 gives 8.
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

// Room for a protected key's text (the tag and two digits a byte of the
// protected blob).
constexpr DWORD kSecretTextRoom = 4096;

// The WPS key and PIN are kept protected for the machine, as the profile
// store keeps its secrets; an older clear value reads as it is.
bool ReadSecret(const char* key, const char* name, Secret* out)
{
    // Cleared first, so a return before the value is decoded leaves an empty secret and not the
    // one from an earlier read.
    out->Clear();
    const std::string path = AdapterKey::FromSubkey(key).Path();
    if (path.empty())
        return false;
    char text[kSecretTextRoom];
    memset(text, 0, sizeof text);
    DWORD type = REG_NONE;
    // One byte less than the zeroed buffer: registry text may be stored without its terminator,
    // and the last byte then still ends it.
    DWORD length = sizeof text - 1;
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, path.c_str(), name, &type, text, &length) != 1 ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        SecureZeroMemory(text, sizeof text);
        return false;
    }
    const std::string stored(text, strnlen(text, sizeof text));
    SecureZeroMemory(text, sizeof text);
    bool read = true;
    // The tag at the start decides how the text is taken: with it the text goes through
    // UnprotectText, without it the characters themselves are the secret.
    if (stored.compare(0, sizeof kProtectedTextTag - 1, kProtectedTextTag) == 0)
        read = UnprotectText(stored, out);
    else
        out->Assign(stored.data(), stored.size());
    if (!stored.empty())
        SecureZeroMemory(const_cast<char*>(stored.data()), stored.size());
    if (!read)
        DebugLog("[VQ][Nivex] WPS: %s does not unprotect on this machine, ignored\n", name);
    return read;
}

// The secret's text (to its first NUL) into at most room bytes.
void CopySecretText(const Secret& secret, void* out, size_t room)
{
    // No terminator is added, and a secret longer than the room is cut. The end shows only through
    // the zeros already in the field or through a length kept beside it, so a field filled to its
    // last byte must be read with a bound.
    const size_t length = strnlen(secret.Text(), secret.Size());
    memcpy(out, secret.Bytes(), length < room ? length : room);
}

bool WriteSecret(const char* key, const char* name, const void* data, size_t size)
{
    std::string protectedText;
    // Empty data skips the protection and is stored as an empty text. When protecting fails, the
    // return comes before the write, so this call does not touch the value already in the
    // registry.
    if (size > 0 && !ProtectToText(data, size, &protectedText))
        return false;  // never written in the clear
    const bool written = WriteAdapterText(key, name, protectedText.c_str()) == 1;
    if (!protectedText.empty())
        SecureZeroMemory(&protectedText[0], protectedText.size());
    return written;
}

// Leaves mac as the caller set it when the value is absent or malformed. GetWPSProfile clears its
// records first, so there the address then reads as six zero bytes.
void ReadMac(const char* key, const char* name, uint8_t mac[6])
{
    char text[kSettingBufferSize];
    if (ReadText(key, name, text) && !wps::ParseMac(text, mac))
        DebugLog("[VQ][Nivex] WPS: %s is not 12 hexadecimal digits, ignored\n", name);
}

// Writes the form ParseMac accepts: the bytes 00 1A 2B 3C 4D 5E become "001A2B3C4D5E".
bool WriteMac(const char* key, const char* name, const uint8_t mac[6])
{
    char text[wps::kMacTextSize];
    wps::FormatMac(mac, text);
    return WriteAdapterText(key, name, text) == 1;
}

// Expects a cleared credential: an SSID, key or address that does not read is left as it was,
// while the numbers become 0.
void ReadCredential(const char* key, VdWpsCredential* c)
{
    char text[kSettingBufferSize];
    if (ReadText(key, "SSID", text)) {
        // The field holds 32 bytes and no terminator, so the length is what marks the end: a
        // stored text of 40 characters gives 32.
        c->SSID.SsidLength = static_cast<ULONG>(strnlen(text, sizeof c->SSID.Ssid));
        memcpy(c->SSID.Ssid, text, c->SSID.SsidLength);
    }
    c->AuthType = static_cast<uint32_t>(ReadNumber(key, "AuthType"));
    c->EncryType = static_cast<uint32_t>(ReadNumber(key, "EncryType"));
    c->KeyIndex = static_cast<uint32_t>(ReadNumber(key, "KeyIndex"));
    c->KeyLength = static_cast<uint32_t>(ReadNumber(key, "KeyLength"));
    // Must come before the key is copied, because the clamped length is the room handed to
    // CopySecretText. With a stored length of 5 and a key text of 10 characters, 5 are copied.
    c->KeyLength = wps::KeyLength(*c);
    SecureZeroMemory(text, sizeof text);
    Secret secret;
    if (ReadSecret(key, "Key", &secret))
        CopySecretText(secret, c->Key, c->KeyLength);
    ReadMac(key, "MacAddress", c->MacAddress);
}

// True when every value was written.
bool WriteCredential(const char* key, const VdWpsCredential& c)
{
    // One byte longer than the longest key, so that after each clearing a key of full length still
    // ends in a zero for strlen below.
    char text[VD_WPS_MAX_KEY_LENGTH + 1];
    memset(text, 0, sizeof text);
    memcpy(text, c.SSID.Ssid, wps::SsidLength(c.SSID));
    bool written = WriteAdapterText(key, "SSID", text) == 1;
    // The write stands to the left of "&& written", so it runs even after an earlier value failed;
    // the other way round, the first failure would skip the remaining values.
    written = WriteAdapterNumber(key, "AuthType", static_cast<int>(c.AuthType)) == 1 && written;
    written = WriteAdapterNumber(key, "EncryType", static_cast<int>(c.EncryType)) == 1 && written;
    written = WriteAdapterNumber(key, "KeyIndex", static_cast<int>(c.KeyIndex)) == 1 && written;
    memset(text, 0, sizeof text);
    memcpy(text, c.Key, wps::KeyLength(c));
    // Measured to the first NUL and stored in place of the credential's own length, so that the
    // number matches the text: a key given as 10 bytes with a NUL after the fifth is stored with
    // length 5.
    const size_t keyLength = strlen(text);
    written = WriteSecret(key, "Key", text, keyLength) && written;
    written = WriteAdapterNumber(key, "KeyLength", static_cast<int>(keyLength)) == 1 && written;
    SecureZeroMemory(text, sizeof text);
    return WriteMac(key, "MacAddress", c.MacAddress) && written;
}

}  // namespace

// Clears both records, then fills them from the adapter's "WscProfile" key and one "Profile<n>"
// key below it for each credential. Values that do not read stay 0, so a success code alone does
// not say that an exchange was stored; Count tells how many credentials were looked for.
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
    Secret pin;
    if (ReadSecret(key, "PinCode", &pin))
        CopySecretText(pin, config->PinCode, sizeof config->PinCode);
    const int channel = ReadNumber(key, "Channel");
    // Checked before narrowing to a byte: a plain cast would turn 300 into 44, while here it
    // becomes 0.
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

// Stores one exchange in the layout GetWPSProfile reads. A value that fails does not stop the
// later ones and nothing is rolled back, so a failure result can leave new values beside old ones.
int MS80211::WriteWPSProfileToReg(VdWpsConfig config, VdWpsProfileList list, const char* subkey, const char*)
{
    char key[kKeyPathSize];
    if (!WscSubkey(subkey, -1, key))
        return NIVR_ERROR_FAILURE;

    // The records arrive by value, so these guards concern this method's own copies of the PIN and
    // keys; the caller's records remain the caller's to clear.
    WipeOnExit<VdWpsConfig> wipeConfig(config);
    WipeOnExit<VdWpsProfileList> wipeList(list);
    bool written = WriteAdapterNumber(key, "ConfigMode", config.ConfigMode) == 1;
    written = WriteSecret(key, "PinCode", config.PinCode, strnlen(config.PinCode, VD_WPS_PIN_LENGTH)) && written;

    // The channel of the access point that took part, as the driver knows it.
    uint32_t channel = 0;
    // The stored channel comes from this query and not from config.Channel, which is not used
    // here.
    if (!QueryValue(OidForOs(WpsOid::kApChannelQuery), &channel)) {
        DebugLog("[VQ][Nivex] WPS: the access point's channel is not known, 1 stored\n");
        channel = 1;
    }
    written = WriteAdapterNumber(key, "Channel", static_cast<int>(channel)) == 1 && written;
    written = WriteMac(key, "Bssid", config.Bssid) && written;

    const uint32_t count = wps::CredentialCount(list);
    if (count != list.Count)
        DebugLog("[VQ][Nivex] WPS: a list of %lu credentials, the first 8 stored\n",
                 static_cast<unsigned long>(list.Count));
    // GetWPSProfile goes by this number when it decides how many "Profile<n>" keys to read, so it
    // has to be the limited count and not list.Count.
    written = WriteAdapterNumber(key, "NumberofProfile", static_cast<int>(count)) == 1 && written;
    for (uint32_t n = 0; n < count; ++n) {
        char credentialKey[kKeyPathSize];
        // A path that does not fit skips the credential and makes the result a failure. The
        // earlier result is tested last, so one bad credential does not keep the next from being
        // written.
        written = WscSubkey(subkey, static_cast<int>(n), credentialKey) &&
                  WriteCredential(credentialKey, list.Credentials[n]) && written;
    }
    if (!written)
        DebugLog("[VQ][Nivex] WPS: the result was not stored whole\n");
    return written ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}

// The flag lies directly in the adapter key, not under "WscProfile", so it is independent of the
// stored exchange and of the path limit above.
int MS80211::WriteWPSToReg(int flag, const char* subkey, const char*)
{
    WriteAdapterNumber(subkey, "WSC", flag);
    return NIVR_ERROR_SUCCESS;
}

// Success is returned whether or not the flag reads, and *out changes only when it does, so a
// caller must set its default beforehand. A null out is skipped.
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
    // On this return all three stay 0. ConnectWPSProfile takes a count of 0 like a single
    // credential and joins by BSSID if the credential names one.
    if (!WscSubkey(subkey, -1, key))
        return;
    *configMode = ReadNumber(key, "ConfigMode");
    *count = ReadNumber(key, "NumberofProfile");
    *channel = ReadNumber(key, "Channel");
}
