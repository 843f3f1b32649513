/*
 * Turns one station profile into the XML document that the Native Wi-Fi service stores, together
 * with the name and BSS type for the connect call. BuildProfileXml collects each value as text,
 * then nests the values through Element, which drops any element whose content is empty; a value
 * left empty is therefore how an optional part is omitted. User text passes through Escape while
 * still narrow, and Widen follows. Key material passes through several temporary strings and
 * buffers, which are overwritten along the way, while the finished document keeps the key until
 * its holder calls Wipe.
 */
#include "ProfileXml.h"

#include <string.h>

#include "PasswordHash.h"
#include "WepKey.h"

const wchar_t kWlanProfileNamespace[] = L"http://www.microsoft.com/networking/WLAN/profile/v1";
const wchar_t kOneXNamespace[] = L"http://www.microsoft.com/networking/OneX/v1";

namespace {

// The characters are overwritten before clear(), which only resets the length and would leave the
// key text in memory. SecureZeroMemory is used because the compiler may drop an ordinary memset on
// data that is not read again.
void WipeWide(std::wstring& text)
{
    if (!text.empty())
        SecureZeroMemory(&text[0], text.size() * sizeof(wchar_t));
    text.clear();
}

void WipeNarrow(std::string& text)
{
    if (!text.empty())
        SecureZeroMemory(&text[0], text.size());
    text.clear();
}

// Emits the high four bits first, so 0x2F becomes "2f", or "2F" with upper set. The builder asks
// for upper case for WEP keys and lower case for the SSID and the hashed passphrase.
std::string HexOf(const uint8_t* bytes, size_t n, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

// The two names keep their text, so they can still be read after the wipe.
void ProfileXmlResult::Wipe()
{
    WipeWide(document);
    WipeWide(userCredentials);
}

// Content goes in as it is, so that elements can be nested; plain text must have been through
// Escape first. The attribute is the complete name="value" text. Empty content yields no element
// at all, not an empty tag pair.
std::wstring CProfileXml::Element(const wchar_t* tag, const std::wstring& content, const wchar_t* attribute)
{
    if (content.empty())
        return std::wstring();
    std::wstring out = L"<";
    out += tag;
    if (attribute) {
        out += L" ";
        out += attribute;
    }
    out += L">" + content + L"</" + tag + L">";
    return out;
}

std::string CProfileXml::Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case ' ': out += "&#32;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::wstring CProfileXml::Widen(const std::string& ansi)
{
    if (ansi.empty())
        return std::wstring();
    // The first call only measures. The length is passed explicitly, so no NUL is counted or
    // written, and a failed conversion ends as an empty string.
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring out(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &out[0], n);
    return out;
}

// Returns string literals, so the caller frees nothing. Mode 13 has no fixed answer: cipher 4
// makes it WPA, cipher 6 WPA2, anything else open.
const wchar_t* CProfileXml::AuthenticationText(const VdProfile& p)
{
    switch (p.AuthMode) {
    case 1: return L"shared";
    case 3: case 14: return L"WPA";
    case 4: case 5: return L"WPAPSK";
    case 6: return L"WPA2";
    case 7: return L"WPA2PSK";
    case 13: return p.CipherMode == 4 ? L"WPA" : p.CipherMode == 6 ? L"WPA2" : L"open";
    default: return L"open";
    }
}

// The same cipher number can give different texts: 0 is WEP for modes 0, 1, 3, 6 and 13 but none
// for 4, 5 and 7, and mode 14 ignores it. BuildProfileXml compares this text to choose its key
// branch, so a changed spelling here would silently drop the key.
const wchar_t* CProfileXml::EncryptionText(const VdProfile& p)
{
    const uint32_t c = p.CipherMode;
    switch (p.AuthMode) {
    case 0: case 1:
        return c == 0 ? L"WEP" : c == 4 ? L"TKIP" : c == 6 ? L"AES" : L"none";
    case 3: case 6: case 13:
        return c == 0 ? L"WEP" : c == 4 || c == 10 ? L"TKIP" : c == 6 || c == 11 ? L"AES" : L"none";
    case 4: case 5: case 7:
        return c == 4 ? L"TKIP" : c == 6 ? L"AES" : L"none";
    case 14:
        return L"TKIP";
    default:
        return L"none";
    }
}

bool CProfileXml::BuildProfileXml(const VdProfile& p, ProfileXmlResult* out, const std::wstring& profileName) const
{
    *out = ProfileXmlResult();
    // The stored length is held to 32, the longest SSID 802.11 allows, before it is used to read
    // the array.
    const uint32_t ssidLength = p.SSID.SsidLength <= 32 ? p.SSID.SsidLength : 32;
    const std::string ssid(reinterpret_cast<const char*>(p.SSID.Ssid), ssidLength);
    // An SSID with this sequence is refused even when the caller supplies another profile name.
    // The name finally chosen is tested again below, since it may come from the caller.
    if (ssid.find("]]>") != std::string::npos)
        return false;

    std::wstring ssidName, ssidHex, connectionType, connectionMode, auth, enc, oneX;
    std::wstring keyType, protectedText, keyMaterial, keyIndex, pmk, ssoOneX;
    if (ssidLength) {
        out->profileName = profileName.empty() ? Widen(ssid) : profileName;
        if (out->profileName.find(L"]]>") != std::wstring::npos) {
            *out = ProfileXmlResult();
            return false;
        }
        out->cdataName = out->profileName;
        out->bssType = p.NetworkType == 0 ? 2 : p.NetworkType == 1 ? 1 : 3;
        ssidName = Widen(Escape(ssid));
        ssidHex = Widen(HexOf(p.SSID.Ssid, ssidLength, false));
        connectionType = p.NetworkType == 0 ? L"IBSS" : L"ESS";
        connectionMode = p.NetworkType != 0 && p.UseDiagnostic != 1 ? L"auto" : L"manual";
        auth = AuthenticationText(p);
        enc = EncryptionText(p);
        oneX = p.Use8021X == 1 ? L"true" : L"false";

        if (p.Use8021X == 0) {
            const bool wep = enc == L"WEP";
            const bool wpa = enc == L"TKIP" || enc == L"AES";
            // The length is held to the array size, because the string is built from a counted
            // range and not from NUL-terminated text.
            const uint32_t pskLength = p.WPAPSKLen <= sizeof p.WPAPSK ? p.WPAPSKLen : sizeof p.WPAPSK;
            std::string passPhrase(reinterpret_cast<const char*>(p.WPAPSK), pskLength);
            // A passphrase that begins or ends with a space is not written as text; further down
            // it is hashed with the SSID and sent as a finished key.
            const bool blankEdge = !passPhrase.empty() && (passPhrase.front() == ' ' || passPhrase.back() == ' ');
            if (wep) {
                keyType = L"networkKey";
                // WEPKeyUse counts from 1 but both the array and the keyIndex element count from
                // 0: key 2 reads WEPKey[1] and writes "1". Any other number leaves out the key and
                // its index.
                if (p.WEPKeyUse >= 1 && p.WEPKeyUse <= 4) {
                    const VdWepKeyEntry& entry = p.WEPKey[p.WEPKeyUse - 1];
                    // One byte longer than the entry, so the text stays NUL-terminated even when
                    // the key fills its field.
                    char key[sizeof entry.Key + 1] = {};
                    memcpy(key, entry.Key, sizeof entry.Key);
                    // The record is longer than its declared structure because the key bytes trail
                    // it, hence a raw buffer, aligned so that it can be viewed as NDIS_802_11_KEY.
                    alignas(8) uint8_t buffer[kWepKeyRecordSize] = {};
                    auto* record = reinterpret_cast<NDIS_802_11_KEY*>(buffer);
                    // The returned KeyLength is checked before it decides how many bytes are read
                    // out of the buffer.
                    if (m_makeWepKey && m_makeWepKey(record, key, static_cast<int>(entry.KeyType),
                                                     static_cast<int>(p.WEPKeyUse)) == 1 &&
                        record->KeyLength <= kMaxWepKeyBytes) {
                        std::string hex = HexOf(buffer + kKeyMaterialOffset, record->KeyLength, true);
                        keyMaterial = Widen(hex);
                        keyIndex = std::wstring(1, static_cast<wchar_t>(L'0' + p.WEPKeyUse - 1));
                        WipeNarrow(hex);
                    }
                    SecureZeroMemory(buffer, sizeof buffer);
                    SecureZeroMemory(key, sizeof key);
                }
            } else if (wpa) {
                // A 64-character entry is taken as the hexadecimal form of a 256-bit key, which
                // the schema calls networkKey. Shorter text is a passPhrase unless a blank edge
                // forces the hash, whose 32 bytes also give 64 digits.
                keyType = pskLength == 64 || blankEdge ? L"networkKey" : L"passPhrase";
                if (blankEdge) {
                    uint8_t hash[AdapterFunc::kPasswordHashSize] = {};
                    if (AdapterFunc::PasswordHash(passPhrase.c_str(), p.SSID.Ssid, static_cast<int>(ssidLength), hash)) {
                        std::string hex = HexOf(hash, 32, false);
                        keyMaterial = Widen(hex);
                        WipeNarrow(hex);
                    }
                    SecureZeroMemory(hash, sizeof hash);
                } else {
                    std::string escaped = Escape(passPhrase);
                    keyMaterial = Widen(escaped);
                    WipeNarrow(escaped);
                }
            }
            WipeNarrow(passPhrase);
            // Tells the service that keyMaterial is in clear text and not encrypted.
            if (wep || wpa)
                protectedText = L"false";
        }
        if (p.AuthMode == 6)
            pmk = Element(L"PMKCacheMode", L"enabled") + Element(L"PMKCacheTTL", L"720") +
                  Element(L"PMKCacheSize", L"128") + Element(L"preAuthMode", L"enabled") +
                  Element(L"preAuthThrottle", L"3");
        // Bit 0 of SSOInfoInProf switches single sign-on on, bit 1 selects machineOrUser and bit 2
        // postLogon. A value of 5 (1 + 4) thus gives authMode user with postLogon.
        if (p.Use8021X != 0 && (p.SSOInfoInProf & 1)) {
            ssoOneX = Element(L"cacheUserData", L"true") + Element(L"maxAuthFailures", L"3") +
                      Element(L"authMode", (p.SSOInfoInProf & 2) ? L"machineOrUser" : L"user") +
                      Element(L"singleSignOn", Element(L"type", (p.SSOInfoInProf & 4) ? L"postLogon" : L"preLogon") +
                                                   Element(L"maxDelay", L"10"));
        }
        // Needs bit 0 clear, so it cannot add to the block above and ssoOneX is still empty here.
        if (p.Use8021X == 1 && !(p.SSOInfoInProf & 1))
            ssoOneX += std::wstring(p.CacheUserInfo ? L"<cacheUserData>true</cacheUserData>"
                                                    : L"<cacheUserData>false</cacheUserData>") +
                       L"<authMode>user</authMode>";
    }

    std::wstring oneXAttribute = std::wstring(L"xmlns=\"") + kOneXNamespace + L"\"";
    // The profile schema defines these elements as a sequence, so their order matters here and in
    // the body below.
    std::wstring security =
        Element(L"authEncryption", Element(L"authentication", auth) + Element(L"encryption", enc) +
                                       Element(L"useOneX", oneX)) +
        Element(L"sharedKey", Element(L"keyType", keyType) + Element(L"protected", protectedText) +
                                  Element(L"keyMaterial", keyMaterial)) +
        Element(L"keyIndex", keyIndex) + pmk + Element(L"OneX", ssoOneX, oneXAttribute.c_str());
    // The name sits in a CDATA section and is therefore not escaped, unlike the SSID name, which
    // was. Only ESS profiles get nonBroadcast, which lets the service look for networks that hide
    // their SSID.
    std::wstring body =
        Element(L"name", L"<![CDATA[" + out->cdataName + L"]]>") +
        Element(L"SSIDConfig", Element(L"SSID", Element(L"hex", ssidHex) + Element(L"name", ssidName)) +
                                   (connectionType == L"ESS" ? Element(L"nonBroadcast", L"true") : std::wstring())) +
        Element(L"connectionType", connectionType) + Element(L"connectionMode", connectionMode) +
        Element(L"autoSwitch", L"false") + Element(L"MSM", Element(L"security", security));
    std::wstring rootAttribute = std::wstring(L"xmlns=\"") + kWlanProfileNamespace + L"\"";
    out->document = L"<?xml version=\"1.0\"?>" + Element(L"WLANProfile", body, rootAttribute.c_str());
    WipeWide(keyMaterial);
    WipeWide(security);
    WipeWide(body);
    // The added 1 is the terminating NUL: a document of 4999 characters fits, one of 5000 is
    // refused.
    if (out->document.size() + 1 > kDocumentCapacity || out->profileName.size() + 1 > kNameCapacity ||
        out->userCredentials.size() + 1 > kDocumentCapacity) {
        *out = ProfileXmlResult();
        return false;
    }
    return true;
}
