/*
 * Turns a profile's authentication and cipher modes into vendor security XML, appended piece by
 * piece to the caller's writer. BuildIhv decides which parts apply, writes the shared OUI header
 * once and hands the WAPI modes to WapiPsk or WapiCert. Those two install first, then store the
 * outcome in the settings and write it out as numbered parameters. A false result comes only from
 * the settings; a failed installation leaves an empty key and does not change the result.
 */
#include "CcxXml.h"

#include "ProfileValues.h"
#include "XmlNamespaces.h"

namespace {

const wchar_t kOuiHeader[] = L"<OUIHeader><OUI>004096</OUI><type>00</type></OUIHeader>";

void StartWithNamespace(XmlWriter& w, const wchar_t* tag, const wchar_t* uri)
{
    w += L"<";
    w += tag;
    w += L" xmlns=\"";
    w += uri;
    w += L"\">";
}

// A parameter element, written even when its content is empty.
void Param(XmlWriter& w, int number, std::wstring_view content)
{
    // One character holds the number, so only 0 to 9 give a digit; the callers use 1 to 7.
    const wchar_t digit[2] = {static_cast<wchar_t>(L'0' + number), 0};
    w += L"<IHVSecurityParam";
    w += digit;
    w += L">";
    w += content;
    w += L"</IHVSecurityParam";
    w += digit;
    w += L">";
}

WideText EscapedWide(std::string_view bytes)
{
    AnsiText escaped = EscapeXml(bytes);
    return WidenAnsi(std::string_view(escaped.data(), escaped.size()));
}

// A path field as a terminated text.
AnsiText PathOf(const char* field, size_t size)
{
    return FieldText(field, size);
}

}  // namespace

bool CCcxXml::BuildIhv(const VdProfile& p, std::string_view wapiPassPhrase, XmlWriter& w) const
{
    if (p.NetworkType != VD_NETWORK_INFRASTRUCTURE)
        return true;
    // Set once the OUI header is out: a diagnostic profile that also has CCX or WAPI security gets
    // one header, and a profile with none of these leaves the writer untouched.
    bool header = false;
    if (p.UseDiagnostic != 0) {
        w += kOuiHeader;
        header = true;
        w += L"<connectivity>";
        StartWithNamespace(w, L"CCX", xmlns::kCiscoCcx);
        w += L"<Diagnostics><AuthorizedProfile>true</AuthorizedProfile><Channel><SSID>Diagnostic Channel</SSID>"
             L"<EnableClientReporting>true</EnableClientReporting></Channel></Diagnostics></CCX></connectivity>";
    }
    const uint32_t auth = p.AuthMode, cipher = p.CipherMode;
    const bool wpa2Ccx =
        auth == VD_AUTH_WPA2 && (cipher == VD_CIPHER_SMS4 || cipher == VD_CIPHER_TKIP_MFP || cipher == VD_CIPHER_AES_MFP);
    const bool ccx = auth == VD_AUTH_CCKM || auth == VD_AUTH_CCX || wpa2Ccx;
    const bool wapi = auth == VD_AUTH_WAPI_PSK || auth == VD_AUTH_WAPI_CERT;
    if (!ccx && !wapi)
        return true;
    if (!header)
        w += kOuiHeader;
    if (ccx) {
        w += L"<security>";
        StartWithNamespace(w, L"CCX", xmlns::kCiscoCcx);
        if (auth == VD_AUTH_CCKM) {
            w += L"<authenticatingNetwork><cckm><encryption>";
            // A CCKM cipher other than TKIP or AES ends up as WEP.
            w += cipher == VD_CIPHER_TKIP ? L"TKIP" : cipher == VD_CIPHER_AES ? L"AES" : L"WEP";
            w += L"</encryption></cckm></authenticatingNetwork>";
        } else if (auth == VD_AUTH_CCX) {
            w += L"<openNetwork />";
        } else {
            w += L"<authenticatingNetwork><wpa2><encryption>";
            w += cipher == VD_CIPHER_TKIP_MFP ? L"TKIP" : cipher == VD_CIPHER_AES_MFP ? L"AES" : L"";
            w += L"</encryption></wpa2></authenticatingNetwork>";
        }
        w += L"</CCX></security><useMSOneX>true</useMSOneX>";
        return true;
    }
    w += L"<security>";
    StartWithNamespace(w, L"IhvSecurity", xmlns::kWapiIhvSecurity);
    w += L"<IHVUsesFullSecurity>TRUE</IHVUsesFullSecurity><IHVAuthentication>IWNAuthV1</IHVAuthentication>"
         L"<IHVEncryption>WPISMS4</IHVEncryption>";
    // The result is held back until the end tags are written, so the XML stays balanced even when
    // the settings were not kept.
    const bool kept = auth == VD_AUTH_WAPI_PSK ? WapiPsk(p, wapiPassPhrase, w) : WapiCert(p, w);
    w += L"</IhvSecurity></security>";
    return kept;
}

bool CCcxXml::WapiPsk(const VdProfile& p, std::string_view passPhrase, XmlWriter& w) const
{
    WapiKeyResult key = {};
    WipeOnExit<WapiKeyResult> wipeKey(key);
    Param(w, 1, L"2");
    // Other key types skip parameter 2 and the installation, but the empty key is still saved and
    // parameters 3 to 7 still follow.
    if (p.WAPIPSK_KEYTYPE == 0 || p.WAPIPSK_KEYTYPE == 1) {
        Param(w, 2, p.WAPIPSK_KEYTYPE == 0 ? L"0" : L"1");
        // The pass phrase is a view with no promised NUL, while InstallPsk takes a C string, hence
        // the copy.
        AnsiText text(passPhrase.data(), passPhrase.size());
        // A failed call may have filled part of the result; clearing it keeps that out of both
        // settings and document.
        if (m_pCertificates && !m_pCertificates->InstallPsk(p.WAPIPSK_KEYTYPE, text.c_str(), &key))
            key = WapiKeyResult{};
    }
    const bool kept = !m_pSettings || m_pSettings->SavePsk(key);
    // Lengths are cut to their areas before reading: a claimed valueLength of 200 still reads 128
    // bytes.
    Param(w, 3, ViewOf(HexText(key.value, key.valueLength < key.kValueSize ? key.valueLength : key.kValueSize)));
    Param(w, 4, ViewOf(HexText(key.check, key.checkLength < key.kCheckSize ? key.checkLength : key.kCheckSize)));
    Param(w, 5, ViewOf(EscapedWide(passPhrase)));
    Param(w, 6, L"");
    Param(w, 7, L"");
    return kept;
}

bool CCcxXml::WapiCert(const VdProfile& p, XmlWriter& w) const
{
    WapiKeyResult key = {};
    WipeOnExit<WapiKeyResult> wipeKey(key);
    for (int n = 1; n <= 5; ++n)
        Param(w, n, n == 1 ? L"1" : L"");
    // The raw paths go to the installer and the settings; only the document gets them escaped.
    const AnsiText user = PathOf(p.UserCertPath, sizeof p.UserCertPath);
    const AnsiText as = PathOf(p.ASCertPath, sizeof p.ASCertPath);
    if (m_pCertificates && !m_pCertificates->InstallCert(user.c_str(), as.c_str(), &key))
        key = WapiKeyResult{};
    const bool kept = !m_pSettings || m_pSettings->SaveCert(user.c_str(), as.c_str(), key);
    Param(w, 6, ViewOf(EscapedWide(std::string_view(user.data(), user.size()))));
    Param(w, 7, ViewOf(EscapedWide(std::string_view(as.data(), as.size()))));
    return kept;
}
