/*
 * Maps a WPS credential to the state of an edit panel, checks a typed key and writes the panel's
 * choice back into the credential. WpsPanelSelectorsOf gives the selected items and key rules,
 * WpsPanelKeyError judges a key by its limit, and WriteWpsPanelChoice stores the result. The
 * writer does not check the key's form itself, so a caller that wants a bad key refused must run
 * the check first. Reading and writing share the WEP length table, which keeps both on the same
 * item order.
 */
#include "lumio/wps/WpsPanelRules.h"

#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include "lumio/profiles/KeyChecks.h"
#include "lumio/language/LanguageTable.h"
#include "platform/secure/SecureText.h"
#include "lumio/wps/WpsCredentials.h"

// The WPS_KEY_LENGTH_ITEM values index this table, so its order must follow theirs; true marks
// lengths counted in hexadecimal digits.
const WpsKeyLengthItem kWpsKeyLengthItems[WPS_KEY_LENGTH_ITEM_COUNT] = {{5, false}, {10, true}, {13, false},
                                                                        {26, true}};
// The first index is the family, open then WPA; the second is the encryption item within it.
const char* const kWpsEncryptionItems[2][2] = {{"NONE", "WEP"}, {"TKIP", "AES"}};

namespace {

// An empty text passes, so callers test the length first.
bool AllHex(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// A credential may offer both WPA family members, or both of their ciphers.
constexpr uint32_t kWpsAuthWpaBoth = VD_WPS_AUTH_WPA_PSK | VD_WPS_AUTH_WPA2_PSK;
constexpr uint32_t kWpsEncrTkipAes = VD_WPS_ENCR_TKIP | VD_WPS_ENCR_AES;

bool ShowableAuth(uint32_t a)
{
    return a == VD_WPS_AUTH_OPEN || a == VD_WPS_AUTH_WPA_PSK || a == VD_WPS_AUTH_WPA2_PSK || a == kWpsAuthWpaBoth;
}

} // namespace

WpsPanelSelectors WpsPanelSelectorsOf(const VdWpsCredential& c)
{
    WpsPanelSelectors s;
    const bool open = c.AuthType == VD_WPS_AUTH_OPEN;
    const uint32_t e = c.EncryType;
    const bool wpaCipher = e == VD_WPS_ENCR_TKIP || e == VD_WPS_ENCR_AES || e == kWpsEncrTkipAes;
    const bool openCipher = c.EncryType == VD_WPS_ENCR_NONE || c.EncryType == VD_WPS_ENCR_WEP;
    // The cipher is judged against its own family: open with AES, or WPA-PSK with WEP, is not
    // showable.
    s.showable = ShowableAuth(c.AuthType) && (open ? openCipher : wpaCipher);
    // The WPA-PSK item also stands for the combined WPA types and for types the panel cannot show.
    s.authItem = c.AuthType == VD_WPS_AUTH_WPA2_PSK ? WPS_AUTH_ITEM_WPA2_PSK
                 : open                              ? WPS_AUTH_ITEM_OPEN
                                                     : WPS_AUTH_ITEM_WPA_PSK;
    s.wpaFamily = !open;
    // None and TKIP are each family's first item, WEP and AES its second.
    s.encryptionItem = e == VD_WPS_ENCR_NONE || e == VD_WPS_ENCR_TKIP || e == kWpsEncrTkipAes ? WPS_ENCRYPTION_ITEM_NONE
                                                                                             : WPS_ENCRYPTION_ITEM_WEP;
    if (c.EncryType == VD_WPS_ENCR_WEP) {
        s.wepSelectors = true;
        // A length outside the list falls back to the 5-character item; KeyLength 26 gives limit
        // 26 with keyHex set.
        s.keyLengthItem = c.KeyLength == 10   ? WPS_KEY_LENGTH_ITEM_10
                          : c.KeyLength == 13 ? WPS_KEY_LENGTH_ITEM_13
                          : c.KeyLength == 26 ? WPS_KEY_LENGTH_ITEM_26
                                              : WPS_KEY_LENGTH_ITEM_5;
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
    case VD_WPS_AUTH_OPEN: return "OPEN";
    case VD_WPS_AUTH_WPA_PSK: return "WPA-PSK";
    case VD_WPS_AUTH_SHARED: return "SHARED";
    case VD_WPS_AUTH_WPA: return "WPA";
    case VD_WPS_AUTH_WPA2: return "WPA2";
    case VD_WPS_AUTH_WPA2_PSK: return "WPA2-PSK";
    case kWpsAuthWpaBoth: return "WPA-PSK;WPA2-PSK";
    default: return "";
    }
}

const char* WpsEncryptionText(uint32_t e)
{
    switch (e) {
    case VD_WPS_ENCR_NONE: return "NONE";
    case VD_WPS_ENCR_WEP: return "WEP";
    case VD_WPS_ENCR_TKIP: return "TKIP";
    case VD_WPS_ENCR_AES: return "AES";
    case kWpsEncrTkipAes: return "TKIP;AES";
    default: return "";
    }
}

void WpsWepKeyForms(const CString& key, CString* hex, CString* text)
{
    // Emptied before key is read, so key must not be the same object as either output. Lengths
    // other than 5, 10, 13 and 26 leave both empty.
    hex->Empty();
    text->Empty();
    const int n = key.GetLength();
    if (n == 5 || n == 13) {
        *text = key;
        for (int i = 0; i < n; ++i) {
            CString pair;
            // Without the cast a negative char would widen to an int and print as eight digits;
            // "abcde" gives "6162636465".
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
            // One byte outside 0x20 to 0x7E leaves the text form empty while the hexadecimal form
            // stands.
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
    // A limit other than the four WEP lengths is taken to mean a WPA key.
    default:
        return IsValidWpaPsk(key) ? 0 : IDS_WPS_WPA_ERROR;
    }
}

WpsPanelWrite WriteWpsPanelChoice(const WpsPanelChoice& choice, VdWpsCredential* credential)
{
    // Refused before the first write, so the credential is left as it was.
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
    // Leaving the types alone preserves combinations the panel's items cannot express, such as
    // TKIP with AES.
    if (!choice.typeChanged)
        return WpsPanelWrite::Ok;
    if (choice.authItem == WPS_AUTH_ITEM_OPEN) {
        c.AuthType = VD_WPS_AUTH_OPEN;
        if (choice.encryptionItem == WPS_ENCRYPTION_ITEM_NONE) {
            c.EncryType = VD_WPS_ENCR_NONE;
            SecureZeroMemory(c.Key, sizeof c.Key);
            c.KeyLength = 0;
        } else {
            c.EncryType = VD_WPS_ENCR_WEP;
            // An item out of range would read past the table, so it becomes the 26-digit one.
            const int item = choice.keyLengthItem >= 0 && choice.keyLengthItem < WPS_KEY_LENGTH_ITEM_COUNT
                                 ? choice.keyLengthItem
                                 : WPS_KEY_LENGTH_ITEM_26;
            c.KeyLength = static_cast<uint32_t>(kWpsKeyLengthItems[item].limit);
            // The smaller of limit and key wins: limit 5 with a 13-character key gives 5, limit 26
            // with 10 characters gives 10.
            if (c.KeyLength > static_cast<uint32_t>(keyLength))
                c.KeyLength = static_cast<uint32_t>(keyLength);
            c.KeyIndex = static_cast<uint32_t>(choice.keyIndexItem) & 3u;
        }
    } else {
        c.AuthType = choice.authItem == WPS_AUTH_ITEM_WPA_PSK ? VD_WPS_AUTH_WPA_PSK : VD_WPS_AUTH_WPA2_PSK;
        c.EncryType = choice.encryptionItem == WPS_ENCRYPTION_ITEM_TKIP ? VD_WPS_ENCR_TKIP : VD_WPS_ENCR_AES;
        c.KeyIndex = 0;
    }
    return WpsPanelWrite::Ok;
}
