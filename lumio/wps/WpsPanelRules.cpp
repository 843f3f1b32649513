#include "WpsPanelRules.h"

#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include "KeyChecks.h"
#include "LanguageTable.h"
#include "SecureText.h"
#include "WpsCredentials.h"

const WpsKeyLengthItem kWpsKeyLengthItems[4] = {{5, false}, {10, true}, {13, false}, {26, true}};
const char* const kWpsEncryptionItems[2][2] = {{"NONE", "WEP"}, {"TKIP", "AES"}};

namespace {

bool AllHex(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

bool ShowableAuth(uint32_t a)
{
    return a == VD_WPS_AUTH_OPEN || a == VD_WPS_AUTH_WPA_PSK || a == VD_WPS_AUTH_WPA2_PSK || a == 34;
}

} // namespace

WpsPanelSelectors WpsPanelSelectorsOf(const VdWpsCredential& c)
{
    WpsPanelSelectors s;
    const bool open = c.AuthType == VD_WPS_AUTH_OPEN;
    const bool wpaCipher = c.EncryType == VD_WPS_ENCR_TKIP || c.EncryType == VD_WPS_ENCR_AES || c.EncryType == 12;
    const bool openCipher = c.EncryType == VD_WPS_ENCR_NONE || c.EncryType == VD_WPS_ENCR_WEP;
    s.showable = ShowableAuth(c.AuthType) && (open ? openCipher : wpaCipher);
    s.authItem = c.AuthType == VD_WPS_AUTH_WPA2_PSK ? 2 : open ? 0 : 1;
    s.wpaFamily = !open;
    s.encryptionItem = c.EncryType == VD_WPS_ENCR_NONE || c.EncryType == VD_WPS_ENCR_TKIP || c.EncryType == 12 ? 0 : 1;
    if (c.EncryType == VD_WPS_ENCR_WEP) {
        s.wepSelectors = true;
        s.keyLengthItem = c.KeyLength == 10 ? 1 : c.KeyLength == 13 ? 2 : c.KeyLength == 26 ? 3 : 0;
        s.keyLimit = kWpsKeyLengthItems[s.keyLengthItem].limit;
        s.keyHex = kWpsKeyLengthItems[s.keyLengthItem].hex;
        s.keyIndexItem = static_cast<int>(WpsKeyIndex(c));
    }
    s.keyReadOnly = !s.showable || (open && c.EncryType == VD_WPS_ENCR_NONE);
    return s;
}

const char* WpsAuthText(uint32_t a)
{
    switch (a) {
    case 1: return "OPEN";
    case 2: return "WPA-PSK";
    case 4: return "SHARED";
    case 8: return "WPA";
    case 16: return "WPA2";
    case 32: return "WPA2-PSK";
    case 34: return "WPA-PSK;WPA2-PSK";
    default: return "";
    }
}

const char* WpsEncryptionText(uint32_t e)
{
    switch (e) {
    case 1: return "NONE";
    case 2: return "WEP";
    case 4: return "TKIP";
    case 8: return "AES";
    case 12: return "TKIP;AES";
    default: return "";
    }
}

void WpsWepKeyForms(const CString& key, CString* hex, CString* text)
{
    hex->Empty();
    text->Empty();
    const int n = key.GetLength();
    if (n == 5 || n == 13) {
        *text = key;
        for (int i = 0; i < n; ++i) {
            CString pair;
            pair.Format("%02x", static_cast<unsigned char>(key[i]));
            *hex += pair;
        }
    } else if ((n == 10 || n == 26) && AllHex(key)) {
        *hex = key;
        bool printable = true;
        CString bytes;
        for (int i = 0; i < n; i += 2) {
            const char digits[3] = {key[i], key[i + 1], 0};
            const char c = static_cast<char>(strtoul(digits, nullptr, 16));
            printable = printable && c >= 0x20 && c < 0x7F;
            bytes += c;
        }
        if (printable)
            *text = bytes;
        SecureWipe(bytes);
    }
}

int WpsPanelKeyError(int keyLimit, const CString& key)
{
    const int n = key.GetLength();
    switch (keyLimit) {
    case 5:
        return n == 5 ? 0 : IDS_WPS_5LENGTH_ERROR;
    case 10:
        return n == 10 && AllHex(key) ? 0 : IDS_WPS_10LENGTH_ERROR;
    case 13:
        return n == 13 ? 0 : IDS_WPS_13LENGTH_ERROR;
    case 26:
        return n == 26 && AllHex(key) ? 0 : IDS_WPS_26LENGTH_ERROR;
    default:
        return IsValidWpaPsk(key) ? 0 : IDS_WPS_WPA_ERROR;
    }
}

WpsPanelWrite WriteWpsPanelChoice(const WpsPanelChoice& choice, VdWpsCredential* credential)
{
    if (choice.ssid.IsEmpty())
        return WpsPanelWrite::EmptySsid;
    VdWpsCredential& c = *credential;
    const int ssidLength = choice.ssid.GetLength() > 32 ? 32 : choice.ssid.GetLength();
    memset(c.SSID.Ssid, 0, sizeof c.SSID.Ssid);
    memcpy(c.SSID.Ssid, choice.ssid.GetString(), static_cast<size_t>(ssidLength));
    c.SSID.SsidLength = static_cast<ULONG>(ssidLength);
    const int keyLength = choice.key.GetLength() > 64 ? 64 : choice.key.GetLength();
    SecureZeroMemory(c.Key, sizeof c.Key);
    memcpy(c.Key, choice.key.GetString(), static_cast<size_t>(keyLength));
    c.KeyLength = static_cast<uint32_t>(keyLength);
    if (!choice.typeChanged)
        return WpsPanelWrite::Ok;
    if (choice.authItem == 0) {
        c.AuthType = VD_WPS_AUTH_OPEN;
        if (choice.encryptionItem == 0) {
            c.EncryType = VD_WPS_ENCR_NONE;
            SecureZeroMemory(c.Key, sizeof c.Key);
            c.KeyLength = 0;
        } else {
            c.EncryType = VD_WPS_ENCR_WEP;
            const int item = choice.keyLengthItem >= 0 && choice.keyLengthItem < 4 ? choice.keyLengthItem : 3;
            c.KeyLength = static_cast<uint32_t>(kWpsKeyLengthItems[item].limit);
            if (c.KeyLength > static_cast<uint32_t>(keyLength))
                c.KeyLength = static_cast<uint32_t>(keyLength);
            c.KeyIndex = static_cast<uint32_t>(choice.keyIndexItem) & 3u;
        }
    } else {
        c.AuthType = choice.authItem == 1 ? VD_WPS_AUTH_WPA_PSK : VD_WPS_AUTH_WPA2_PSK;
        c.EncryType = choice.encryptionItem == 0 ? VD_WPS_ENCR_TKIP : VD_WPS_ENCR_AES;
        c.KeyIndex = 0;
    }
    return WpsPanelWrite::Ok;
}
