#include "EapCheck.h"

#include "WlanApiTypes.h"
#include "XmlQuery.h"

namespace {

// COM for the calling thread while a check runs (the connect outcome runs
// on the notification thread).
struct ComScope {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope()
    {
        if (result == S_OK || result == S_FALSE)
            CoUninitialize();
    }
};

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
    const wchar_t kConfig[] = L"//*[local-name()='EAPConfig']/*[local-name()='EapHostConfig']";
    if (!doc.Number((std::wstring(kConfig) + L"/*[local-name()='EapMethod']/*[local-name()='Type']").c_str(), outer))
        return false;
    *inner = 0;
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
    if (!doc.Number((std::wstring(kPeap) + L"/*[local-name()='Type']").c_str(), &outer) || outer != 25 ||
        !doc.Number((mschap + L"/*[local-name()='Type']").c_str(), &inner) || inner != 26 ||
        !doc.Text((mschap + L"/*[local-name()='EapType']/*[local-name()='Username']").c_str(), &user) ||
        !doc.Text((mschap + L"/*[local-name()='EapType']/*[local-name()='Password']").c_str(), &pass))
        return false;
    *username = Narrow(user);
    *password = Narrow(pass);
    return true;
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
    if (nul == std::string::npos || key.substr(0, nul) != username || key.substr(nul + 1) != password)
        return wlan::kReasonSecurityFailure;
    return 0;
}
