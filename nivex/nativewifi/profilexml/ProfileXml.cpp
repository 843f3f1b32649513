/*
 * Turns one VdProfile into the text of a WLAN profile, its Windows name and, for 802.1X, a
 * user-credential text. BuildProfileXml first fills local strings, leaving empty what does not
 * apply, then nests them with Wrap, which drops empty elements; what was filled thus decides which
 * elements appear. EAP and IHV content is collected in XmlWriters of limited capacity, whose
 * overflow is checked before the text is handed out. Every refusal goes through one lambda that
 * resets the result and leaves only the error.
 */
#include "ProfileXml.h"

#include <string.h>

#include "PasswordHash.h"
#include "ProfileValues.h"
#include "Secret.h"
#include "WepKey.h"
#include "XmlNamespaces.h"

namespace {

// "<tag attribute>content</tag>", nothing when content is empty.
WideText Wrap(const wchar_t* tag, std::wstring_view content, const wchar_t* attribute = nullptr)
{
    WideText out;
    // Dropping empty elements cascades: without a key, keyType, protected and keyMaterial are all
    // empty, so the sharedKey around them vanishes too. Content goes in as it stands, so callers
    // must escape it first.
    if (content.empty())
        return out;
    out += L"<";
    out += tag;
    if (attribute) {
        out += L" ";
        out += attribute;
    }
    out += L">";
    out.append(content.data(), content.size());
    out += L"</";
    out += tag;
    out += L">";
    return out;
}

WideText WideOf(const AnsiText& text)
{
    return WidenAnsi(std::string_view(text.data(), text.size()));
}

// Only a to f are shifted: byte 0x3c arrives from HexText as "3c" and leaves as "3C".
WideText UpperHex(const uint8_t* bytes, size_t length)
{
    WideText out = HexText(bytes, length);
    for (wchar_t& c : out)
        if (c >= L'a' && c <= L'f')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

// An empty text passes; the one caller has already established 64 characters.
bool IsHexText(std::string_view text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// The shared-key values of a profile without 802.1X.
struct SharedKey {
    // Only WEP sets keyIndex, which is written beside sharedKey, not inside it. A protectedText of
    // "false" declares that keyMaterial is not encrypted.
    WideText keyType, protectedText, keyMaterial, keyIndex;
};

}  // namespace

const char* ProfileXmlErrorText(ProfileXmlError error)
{
    switch (error) {
    case ProfileXmlError::None: return "built";
    case ProfileXmlError::TooLong: return "a document would not fit its buffer";
    case ProfileXmlError::UndefinedKey: return "the pre-shared key stands for no key";
    case ProfileXmlError::WapiSettingsNotKept: return "the WAPI settings were not written";
    }
    // Reached only by a value outside the enumeration, as the switch has no default.
    return "refused";
}

// Leaves profileName, bssType and error alone, so they can still be read once the texts with keys
// are gone.
void ProfileXmlResult::Wipe()
{
    WipeText(document);
    WipeText(userCredentials);
}

// Widens the bytes through the system code page and converts them back; only an identical round
// trip counts as text. The answer can therefore differ between machines with different code pages.
// An empty SSID counts as text.
bool CProfileXml::SsidIsText(const uint8_t* ssid, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (ssid[i] < 0x20)
            return false;
    const std::string_view bytes(reinterpret_cast<const char*>(ssid), length);
    WideText wide = WidenAnsi(bytes);
    // WidenAnsi reports failure as an empty text, which is right only for empty input.
    if (wide.empty() != bytes.empty())
        return false;
    // XML has no characters U+FFFE and U+FFFF; surrogates are turned down even when they form a
    // valid pair.
    for (wchar_t c : wide)
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            return false;
    // Room for 32 wide characters of up to four bytes each. If the result does not fit, the
    // conversion returns 0 and the length comparison below fails.
    char back[4 * 32 + 1] = {};
    BOOL lossy = FALSE;
    const int n = wide.empty() ? 0
                               : WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                                     static_cast<int>(wide.size()), back, sizeof back, nullptr, &lossy);
    return !lossy && static_cast<size_t>(n) == length && memcmp(back, ssid, length) == 0;
}

// With the length capped at 32 the hexadecimal form has at most 64 characters; the bytes 01 41
// become "0141".
WideText CProfileXml::ProfileNameOf(const uint8_t* ssid, size_t length)
{
    if (length > 32)
        length = 32;
    return SsidIsText(ssid, length) ? WidenAnsi(std::string_view(reinterpret_cast<const char*>(ssid), length))
                                    : HexText(ssid, length);
}

// For "a]]>b" the first section takes "a]]" and the second starts at ">b", so a parser joins them
// back into the original name. The result is never empty, so Wrap always writes the name element.
WideText CProfileXml::CdataOf(std::wstring_view name)
{
    WideText out = L"<![CDATA[";
    for (size_t at = 0;;) {
        const size_t end = name.find(L"]]>", at);
        if (end == std::wstring_view::npos) {
            out.append(name.data() + at, name.size() - at);
            break;
        }
        // "]]" closes this section; ">" opens the next one.
        out.append(name.data() + at, end + 2 - at);
        out += L"]]><![CDATA[";
        at = end + 2;
    }
    out += L"]]>";
    return out;
}

// Modes without a case, VD_AUTH_WAPI_PSK among them, come out as "open"; the WAPI pass phrase
// travels in the IHV part instead.
const wchar_t* CProfileXml::AuthenticationText(const VdProfile& p)
{
    switch (p.AuthMode) {
    case VD_AUTH_SHARED: return L"shared";
    case VD_AUTH_WPA: case VD_AUTH_CCX: return L"WPA";
    case VD_AUTH_WPA_PSK: case VD_AUTH_WPA_NONE: return L"WPAPSK";
    case VD_AUTH_WPA2: return L"WPA2";
    case VD_AUTH_WPA2_PSK: return L"WPA2PSK";
    case VD_AUTH_CCKM:
        return p.CipherMode == VD_CIPHER_TKIP ? L"WPA" : p.CipherMode == VD_CIPHER_AES ? L"WPA2" : L"open";
    default: return L"open";
    }
}

// BuildProfileXml compares this result with "WEP", "TKIP" and "AES" to choose the form of the key,
// so changing a string here also changes sharedKey. CCX gives TKIP whatever the cipher.
const wchar_t* CProfileXml::EncryptionText(const VdProfile& p)
{
    const uint32_t c = p.CipherMode;
    switch (p.AuthMode) {
    case VD_AUTH_OPEN: case VD_AUTH_SHARED:
        return c == VD_CIPHER_WEP ? L"WEP" : c == VD_CIPHER_TKIP ? L"TKIP" : c == VD_CIPHER_AES ? L"AES" : L"none";
    case VD_AUTH_WPA: case VD_AUTH_WPA2: case VD_AUTH_CCKM:
        return c == VD_CIPHER_WEP                               ? L"WEP"
               : c == VD_CIPHER_TKIP || c == VD_CIPHER_TKIP_MFP ? L"TKIP"
               : c == VD_CIPHER_AES || c == VD_CIPHER_AES_MFP   ? L"AES"
                                                                : L"none";
    case VD_AUTH_WPA_PSK: case VD_AUTH_WPA_NONE: case VD_AUTH_WPA2_PSK:
        return c == VD_CIPHER_TKIP ? L"TKIP" : c == VD_CIPHER_AES ? L"AES" : L"none";
    case VD_AUTH_CCX:
        return L"TKIP";
    default:
        return L"none";
    }
}

bool CProfileXml::BuildProfileXml(const VdProfile& p, ProfileXmlResult* out, std::wstring_view profileName) const
{
    *out = ProfileXmlResult();
    // The profile name and bssType are set early, so a late refusal has to clear them as well.
    auto refuse = [out](ProfileXmlError error) {
        *out = ProfileXmlResult();
        out->error = error;
        return false;
    };
    // Both lengths come from the record and are cut to their arrays before any byte is read.
    const uint32_t ssidLength = p.SSID.SsidLength <= 32 ? p.SSID.SsidLength : 32;
    const std::string_view ssid(reinterpret_cast<const char*>(p.SSID.Ssid), ssidLength);
    const uint32_t pskLength = p.WPAPSKLen <= sizeof p.WPAPSK ? p.WPAPSKLen : sizeof p.WPAPSK;
    const AnsiText passPhrase(reinterpret_cast<const char*>(p.WPAPSK), pskLength);

    WideText ssidName, ssidHex, connectionType, connectionMode, auth, enc, oneX, pmk, oneXContent, ihv;
    SharedKey key;
    XmlWriter eap(kDocumentCapacity), credentials(kDocumentCapacity);
    // Without an SSID the strings below stay empty, and the document shrinks to an empty name and
    // autoSwitch.
    if (ssidLength) {
        out->profileName = profileName.empty() ? ProfileNameOf(p.SSID.Ssid, ssidLength)
                                               : WideText(profileName.data(), profileName.size());
        out->bssType = p.NetworkType == VD_NETWORK_ADHOC ? 2 : p.NetworkType == VD_NETWORK_INFRASTRUCTURE ? 1 : 3;
        // The hex form is written for every SSID; the readable name joins it only if it survives
        // the round trip.
        if (SsidIsText(p.SSID.Ssid, ssidLength))
            ssidName = WideOf(EscapeXml(ssid));
        ssidHex = HexText(p.SSID.Ssid, ssidLength);
        connectionType = p.NetworkType == VD_NETWORK_ADHOC ? L"IBSS" : L"ESS";
        connectionMode = p.NetworkType != VD_NETWORK_ADHOC && p.UseDiagnostic != 1 ? L"auto" : L"manual";
        auth = AuthenticationText(p);
        enc = EncryptionText(p);
        oneX = p.Use8021X == 1 ? L"true" : L"false";

        if (p.Use8021X == 0) {
            const bool wep = enc == L"WEP";
            const bool wpa = enc == L"TKIP" || enc == L"AES";
            // A blank at either end decides how the key is written: such a pass phrase is stored
            // as a computed key, not as text.
            const bool blankEdge = !passPhrase.empty() && (passPhrase.front() == ' ' || passPhrase.back() == ' ');
            if (wep) {
                key.keyType = L"networkKey";
                if (p.WEPKeyUse >= 1 && p.WEPKeyUse <= 4) {
                    // WEPKeyUse counts from 1, the array from 0.
                    const VdWepKeyEntry& entry = p.WEPKey[p.WEPKeyUse - 1];
                    // One byte more than the field, so a key that fills it is still NUL-terminated
                    // for makeWepKey.
                    char text[sizeof entry.Key + 1] = {};
                    WipeOnExit<decltype(text)> wipeText(text);
                    memcpy(text, entry.Key, sizeof entry.Key);
                    // The buffer is accessed as an NDIS_802_11_KEY, so it needs that structure's
                    // alignment and not just that of bytes.
                    alignas(8) uint8_t record[kWepKeyRecordSize] = {};
                    WipeOnExit<decltype(record)> wipeRecord(record);
                    auto* ndisKey = reinterpret_cast<NDIS_802_11_KEY*>(record);
                    // The callback may be absent or fail, and its KeyLength is checked before it
                    // sizes the read from record. In those cases keyMaterial and keyIndex are left
                    // out and the build goes on.
                    if (m_services.makeWepKey &&
                        m_services.makeWepKey(ndisKey, text, static_cast<int>(entry.KeyType),
                                              static_cast<int>(p.WEPKeyUse)) == 1 &&
                        ndisKey->KeyLength <= kMaxWepKeyBytes) {
                        key.keyMaterial = UpperHex(record + kKeyMaterialOffset, ndisKey->KeyLength);
                        // The profile counts key indexes from 0: WEPKeyUse 1 gives "0" and 4 gives
                        // "3".
                        key.keyIndex = WideText(1, static_cast<wchar_t>(L'0' + p.WEPKeyUse - 1));
                    }
                }
            } else if (wpa) {
                // 64 characters are the hexadecimal form of a 256-bit key, which the schema calls
                // networkKey; shorter texts are passPhrase unless hashed below.
                key.keyType = pskLength == 64 || blankEdge ? L"networkKey" : L"passPhrase";
                if (blankEdge) {
                    // The key is hashed here: the service would cut the blanks.
                    uint8_t hash[AdapterFunc::kPasswordHashSize] = {};
                    WipeOnExit<decltype(hash)> wipeHash(hash);
                    // A 64-character key has to be all hexadecimal, which a blank at its edge
                    // rules out, so it is refused before hashing. Otherwise the SSID enters the
                    // hash, and the result holds for this network name only.
                    if (pskLength == 64 || !AdapterFunc::PasswordHash(passPhrase.c_str(), p.SSID.Ssid,
                                                                      static_cast<int>(ssidLength), hash))
                        return refuse(ProfileXmlError::UndefinedKey);
                    key.keyMaterial = HexText(hash, 32);
                } else {
                    if (pskLength == 64 && !IsHexText(std::string_view(passPhrase.data(), passPhrase.size())))
                        return refuse(ProfileXmlError::UndefinedKey);
                    // Escaping comes before widening, since EscapeXml works on ANSI bytes. Inner
                    // blanks become character references.
                    key.keyMaterial = WideOf(EscapeXml(std::string_view(passPhrase.data(), passPhrase.size())));
                }
            }
            if (wep || wpa)
                key.protectedText = L"false";
        }
        // Written for WPA2 with 802.1X authentication, not for WPA2_PSK. The lifetime of 720 is in
        // minutes.
        if (p.AuthMode == VD_AUTH_WPA2)
            pmk = WideText(L"<PMKCacheMode>enabled</PMKCacheMode><PMKCacheTTL>720</PMKCacheTTL>"
                           L"<PMKCacheSize>128</PMKCacheSize><preAuthMode>enabled</preAuthMode>"
                           L"<preAuthThrottle>3</preAuthThrottle>");
        // Bit 1 turns single sign-on on, bit 2 chooses machineOrUser, bit 4 postLogon. A value of
        // 5 thus gives user and postLogon, 3 gives machineOrUser and preLogon.
        if (p.Use8021X != 0 && (p.SSOInfoInProf & 1)) {
            oneXContent = L"<cacheUserData>true</cacheUserData><maxAuthFailures>3</maxAuthFailures>";
            oneXContent += Wrap(L"authMode", (p.SSOInfoInProf & 2) ? L"machineOrUser" : L"user");
            oneXContent += Wrap(L"singleSignOn", Wrap(L"type", (p.SSOInfoInProf & 4) ? L"postLogon" : L"preLogon") +
                                                     L"<maxDelay>10</maxDelay>");
        }
        if (p.Use8021X == 1) {
            // The single sign-on block has already written cacheUserData and authMode, so they
            // must not appear twice.
            if (!(p.SSOInfoInProf & 1))
                oneXContent += WideText(p.CacheUserInfo ? L"<cacheUserData>true</cacheUserData>"
                                                        : L"<cacheUserData>false</cacheUserData>") +
                               L"<authMode>user</authMode>";
            if (!BuildEapPart(p, m_services.eapFast, eap, credentials))
                return refuse(ProfileXmlError::TooLong);
            // The EAP configuration goes last because the OneX schema fixes the order of its
            // elements.
            oneXContent += eap.Text();
        }
        if (p.NetworkType == VD_NETWORK_INFRASTRUCTURE) {
            XmlWriter ihvWriter(kDocumentCapacity);
            const bool wapiPsk = p.AuthMode == VD_AUTH_WAPI_PSK;
            // The pass phrase is handed over only for VD_AUTH_WAPI_PSK; other modes pass an empty
            // view.
            const bool kept =
                CCcxXml(m_services.certificates, m_services.wapiSettings)
                    .BuildIhv(p, wapiPsk ? std::string_view(passPhrase.data(), passPhrase.size()) : std::string_view(),
                              ihvWriter);
            if (!kept)
                return refuse(ProfileXmlError::WapiSettingsNotKept);
            if (!ihvWriter.Fits())
                return refuse(ProfileXmlError::TooLong);
            ihv = ihvWriter.Text();
        }
    }

    const WideText oneXAttribute = WideText(L"xmlns=\"") + xmlns::kOneX + L"\"";
    const WideText rootAttribute = WideText(L"xmlns=\"") + xmlns::kWlanProfile + L"\"";
    // The schema expects these elements in sequence: authEncryption, sharedKey, keyIndex, the PMK
    // cache settings, then OneX. Keep the order when adding one.
    const WideText security =
        Wrap(L"authEncryption", Wrap(L"authentication", auth) + Wrap(L"encryption", enc) + Wrap(L"useOneX", oneX)) +
        Wrap(L"sharedKey", Wrap(L"keyType", key.keyType) + Wrap(L"protected", key.protectedText) +
                               Wrap(L"keyMaterial", key.keyMaterial)) +
        Wrap(L"keyIndex", key.keyIndex) + pmk + Wrap(L"OneX", oneXContent, oneXAttribute.c_str());
    const WideText body =
        Wrap(L"name", CdataOf(ViewOf(out->profileName))) +
        Wrap(L"SSIDConfig", Wrap(L"SSID", Wrap(L"hex", ssidHex) + Wrap(L"name", ssidName)) +
                                (connectionType == L"ESS" ? WideText(L"<nonBroadcast>true</nonBroadcast>") : WideText())) +
        Wrap(L"connectionType", connectionType) + Wrap(L"connectionMode", connectionMode) +
        L"<autoSwitch>false</autoSwitch>" + Wrap(L"MSM", Wrap(L"security", security)) + Wrap(L"IHV", ihv);

    XmlWriter document(kDocumentCapacity);
    document += L"<?xml version=\"1.0\"?>";
    document.Element(L"WLANProfile", ViewOf(body), rootAttribute.c_str());
    // Overflow is sticky in XmlWriter, so one test after the last append covers the whole
    // document. The name needs room for its NUL: 249 characters pass, 250 are refused.
    if (!document.Fits() || !credentials.Fits() || out->profileName.size() + 1 > kNameCapacity)
        return refuse(ProfileXmlError::TooLong);
    out->document = document.Text();
    out->userCredentials = credentials.Text();
    return true;
}
