/*
 * Decides whether a profile and its user data get into a simulated enterprise network. Both Admits
 * functions first read the EAP method from the profile and answer kReasonProfileNotCompatible if
 * it is the wrong one, then compare the credentials with the network's key and answer
 * kReasonSecurityFailure if they differ; 0 means admitted. The functions that read XML hold a
 * ComScope, which must be declared before the XmlQuery so that the document is gone before COM is
 * closed.
 */
#include "EapCheck.h"

#include <string.h>

#include "WlanApiTypes.h"
#include "XmlQuery.h"

namespace {

// COM for the calling thread while a check runs (the connect outcome runs
// on the notification thread).
struct ComScope {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope()
    {
        // S_FALSE means COM was already up on this thread, but it still counts and needs its own
        // CoUninitialize. A failure such as RPC_E_CHANGED_MODE took no count and must not be
        // balanced.
        if (result == S_OK || result == S_FALSE)
            CoUninitialize();
    }
};

// Each unit outside ASCII becomes one '?', so a character stored as a surrogate pair gives two.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

bool EapMethodOfProfile(const std::wstring& profileXml, DWORD* outer, DWORD* inner)
{
    ComScope com;
    XmlQuery doc(profileXml);
    // Matching by local-name() finds the elements whatever namespace or prefix the profile gives
    // them.
    const wchar_t kConfig[] = L"//*[local-name()='EAPConfig']/*[local-name()='EapHostConfig']";
    if (!doc.Number((std::wstring(kConfig) + L"/*[local-name()='EapMethod']/*[local-name()='Type']").c_str(), outer))
        return false;
    *inner = 0;
    // The result is ignored on purpose: a method without an inner one, such as EAP-TLS, is still a
    // valid answer. Only a missing outer type makes the function fail.
    doc.Number((std::wstring(kConfig) +
                L"/*[local-name()='Config']/*[local-name()='Eap']/*[local-name()='EapType']"
                L"/*[local-name()='Eap']/*[local-name()='Type']")
                   .c_str(),
               inner);
    return true;
}

bool PeapMschapV2Credentials(const std::wstring& userData, std::string* username, std::string* password)
{
    ComScope com;
    XmlQuery doc(userData);
    DWORD outer = 0, inner = 0;
    const wchar_t kPeap[] = L"/*[local-name()='EapHostUserCredentials']/*[local-name()='Credentials']"
                            L"/*[local-name()='Eap']";
    const std::wstring mschap = std::wstring(kPeap) + L"/*[local-name()='EapType']/*[local-name()='Eap']";
    std::wstring user, pass;
    // Outer type 25 is PEAP and inner type 26 is MSCHAPv2. The types are checked before the name
    // and password are looked up, and the caller's strings are written only when all four were
    // found.
    if (!doc.Number((std::wstring(kPeap) + L"/*[local-name()='Type']").c_str(), &outer) || outer != 25 ||
        !doc.Number((mschap + L"/*[local-name()='Type']").c_str(), &inner) || inner != 26 ||
        !doc.Text((mschap + L"/*[local-name()='EapType']/*[local-name()='Username']").c_str(), &user) ||
        !doc.Text((mschap + L"/*[local-name()='EapType']/*[local-name()='Password']").c_str(), &pass))
        return false;
    *username = Narrow(user);
    *password = Narrow(pass);
    return true;
}

// Reads pairs of hex digits in either case: "a1 B2" gives the bytes A1 and B2, while "a 1", an odd
// digit at the end and a text of blanks alone are refused. The caller's vector changes only on
// success.
bool ParseThumbprint(const std::wstring& text, std::vector<uint8_t>* bytes)
{
    const size_t kMaxBytes = 64;
    std::vector<uint8_t> out;
    // The first digit of a byte that waits for its second, or -1 between bytes.
    int high = -1;
    for (wchar_t c : text) {
        int digit = c >= L'0' && c <= L'9'   ? c - L'0'
                    : c >= L'a' && c <= L'f' ? c - L'a' + 10
                    : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                             : -1;
        if (digit < 0) {
            // A blank only between whole bytes.
            if ((c != L' ' && c != L'\t') || high >= 0)
                return false;
            continue;
        }
        if (high < 0) {
            high = digit;
            continue;
        }
        // Checked when a byte is complete, so 64 bytes pass and the last digit of a 65th fails.
        if (out.size() == kMaxBytes)
            return false;
        out.push_back(static_cast<uint8_t>(high << 4 | digit));
        high = -1;
    }
    if (high >= 0 || out.empty())
        return false;
    *bytes = out;
    return true;
}

bool EapTlsUserCertificate(const std::wstring& userData, std::vector<uint8_t>* thumbprint)
{
    ComScope com;
    XmlQuery doc(userData);
    const wchar_t kTls[] = L"/*[local-name()='EapHostUserCredentials']/*[local-name()='Credentials']"
                           L"/*[local-name()='Eap']";
    DWORD type = 0;
    std::wstring cert;
    // Type 13 is EAP-TLS, which has no inner method here: the certificate stands directly under
    // the outer type.
    if (!doc.Number((std::wstring(kTls) + L"/*[local-name()='Type']").c_str(), &type) || type != 13 ||
        !doc.Text((std::wstring(kTls) + L"/*[local-name()='EapType']/*[local-name()='UserCert']").c_str(), &cert))
        return false;
    return ParseThumbprint(cert, thumbprint);
}

DWORD AdmitsPeapMschapV2(const std::wstring& profileXml, const std::wstring& userData, const SimWlanNetwork& n)
{
    DWORD outer = 0, inner = 0;
    if (!EapMethodOfProfile(profileXml, &outer, &inner) || outer != 25 || inner != 26)
        return wlan::kReasonProfileNotCompatible;
    std::string username, password;
    if (userData.empty() || !PeapMschapV2Credentials(userData, &username, &password))
        return wlan::kReasonSecurityFailure;
    const std::string key(reinterpret_cast<const char*>(n.Key), n.KeyLength < sizeof n.Key ? n.KeyLength : sizeof n.Key);
    const size_t nul = key.find('\0');
    // The key is the name, a zero byte and the password, as DemoWlanNetwork lays it down. A key
    // without the zero byte admits nobody. Both parts are compared exactly, with case.
    if (nul == std::string::npos || key.substr(0, nul) != username || key.substr(nul + 1) != password)
        return wlan::kReasonSecurityFailure;
    return 0;
}

DWORD AdmitsEapTls(const std::wstring& profileXml, const std::wstring& userData, const SimWlanNetwork& n)
{
    DWORD outer = 0, inner = 0;
    if (!EapMethodOfProfile(profileXml, &outer, &inner) || outer != 13)
        return wlan::kReasonProfileNotCompatible;
    std::vector<uint8_t> thumbprint;
    if (userData.empty() || !EapTlsUserCertificate(userData, &thumbprint))
        return wlan::kReasonSecurityFailure;
    const size_t expected = n.KeyLength < sizeof n.Key ? n.KeyLength : sizeof n.Key;
    // An empty key admits no certificate. The sizes are compared before the bytes, so that memcmp
    // doesn't read past a shorter thumbprint.
    if (expected == 0 || thumbprint.size() != expected || memcmp(thumbprint.data(), n.Key, expected) != 0)
        return wlan::kReasonSecurityFailure;
    return 0;
}
