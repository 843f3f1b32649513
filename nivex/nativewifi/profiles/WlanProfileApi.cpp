/*
 * Stores, finds, reads and deletes the WLAN profiles of one interface through the Windows WLAN
 * functions bound at construction. Profiles are told apart by a marker kept in their custom user
 * data: MarkOwnProfile writes it, IsOwnProfile checks it, and the deletions by SSID and of all
 * profiles touch only marked ones. A profile must therefore exist before it is marked, and one
 * left unmarked is skipped by those deletions. Several methods do nothing while the engine reports
 * a WAPI connection in progress, and their results then look like success or absence.
 */
#include "WlanProfileApi.h"

#include <string.h>
#include <wchar.h>

#include <vector>

#include "DocumentScan.h"
#include "Secret.h"
#include "ProfileXml.h"
#include "WlanBinding.h"
#include "WlanEngine.h"

// Six bytes without a NUL, compared by exact size and content. With another value, profiles
// already marked would no longer count as own.
const BYTE kOwnProfileMarker[6] = {'N', 'I', 'V', 'E', 'X', 'P'};
const wchar_t kOwnProfileSuffix[] = L" (Nivex)";

// The client handle is kept by address and read at each call, so a handle replaced later is picked
// up; the pointed-to handle and interface must outlive this object. Each bound function is tested
// for null before use.
CWlanProfileApi::CWlanProfileApi(CWlanEngine* engine, const HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface,
                                 HMODULE wlanApi)
    : m_pEngine(engine),
      m_phClient(client),
      m_pInterface(iface),
      m_pfnSetProfile(BindWlanFunction<wlan::PfnWlanSetProfile>(wlanApi, "WlanSetProfile")),
      m_pfnDeleteProfile(BindWlanFunction<wlan::PfnWlanDeleteProfile>(wlanApi, "WlanDeleteProfile")),
      m_pfnGetProfile(BindWlanFunction<wlan::PfnWlanGetProfile>(wlanApi, "WlanGetProfile")),
      m_pfnGetProfileList(BindWlanFunction<wlan::PfnWlanGetProfileList>(wlanApi, "WlanGetProfileList")),
      m_pfnFreeMemory(BindWlanFunction<wlan::PfnWlanFreeMemory>(wlanApi, "WlanFreeMemory")),
      m_pfnSetCustomData(
          BindWlanFunction<wlan::PfnWlanSetProfileCustomUserData>(wlanApi, "WlanSetProfileCustomUserData")),
      m_pfnGetCustomData(
          BindWlanFunction<wlan::PfnWlanGetProfileCustomUserData>(wlanApi, "WlanGetProfileCustomUserData"))
{
}

// Without an engine nothing is held back. SetProfile, MarkOwnProfile and HasProfile do not ask
// this and reach the service even during a WAPI connection.
bool CWlanProfileApi::Gated() const
{
    return m_pEngine && m_pEngine->IsWAPIConnecting();
}

DWORD CWlanProfileApi::SetProfile(const wchar_t* document, DWORD* reason)
{
    DWORD ignored = 0;
    // The service gets a valid place for its reason code even when the caller passes null, and the
    // caller reads 0 when the function is unbound.
    DWORD* reasonOut = reason ? reason : &ignored;
    *reasonOut = 0;
    if (!m_pfnSetProfile)
        return kWlanUnbound;
    return m_pfnSetProfile(*m_phClient, &m_pInterface->InterfaceGuid, 0, document, nullptr, TRUE, nullptr, reasonOut);
}

DWORD CWlanProfileApi::MarkOwnProfile(const wchar_t* name)
{
    if (!m_pfnSetCustomData)
        return kWlanUnbound;
    return m_pfnSetCustomData(*m_phClient, &m_pInterface->InterfaceGuid, name, sizeof kOwnProfileMarker,
                              kOwnProfileMarker, nullptr);
}

// Deletes by name without looking at the marker, so callers that must spare foreign profiles check
// IsOwnProfile first. A result of 0 can also mean that the gate was closed and nothing was
// deleted.
DWORD CWlanProfileApi::DeleteWindowsProfile(const wchar_t* name)
{
    if (!m_pfnDeleteProfile)
        return kWlanUnbound;
    if (Gated())
        return 0;
    return m_pfnDeleteProfile(*m_phClient, &m_pInterface->InterfaceGuid, name, nullptr);
}

DWORD CWlanProfileApi::DeleteWindowsProfileByName(NDIS_802_11_SSID ssid)
{
    if (!m_pfnDeleteProfile)
        return kWlanUnbound;
    // The length is capped at 32, the most an SSID holds, so a bad SsidLength cannot carry the
    // read beyond the SSID bytes.
    const WideText name = CProfileXml::ProfileNameOf(ssid.Ssid, ssid.SsidLength <= 32 ? ssid.SsidLength : 32);
    DWORD result = ERROR_NOT_FOUND;
    // The profile may be stored under the plain name or with the suffix: for "Home" both "Home"
    // and "Home (Nivex)" are tried. A foreign "Home" stays. ERROR_NOT_FOUND remains when neither
    // is own, which is also the answer while gated; when both are deleted, the second result is
    // returned.
    for (const WideText& candidate : {name, name + kOwnProfileSuffix})
        if (IsOwnProfile(candidate.c_str()) == 1)
            result = DeleteWindowsProfile(candidate.c_str());
    return result;
}

namespace {

// The names of the interface's profiles; false when the list did not come.
// The walk is bounded by the list's count and each name by its field.
bool ListNames(wlan::PfnWlanGetProfileList list, wlan::PfnWlanFreeMemory freeMemory, HANDLE client,
               const GUID* guid, std::vector<std::wstring>* names)
{
    wlan::WLAN_PROFILE_INFO_LIST* profiles = nullptr;
    if (!list || list(client, guid, nullptr, &profiles) != 0 || !profiles)
        return false;
    for (DWORD i = 0; i < profiles->dwNumberOfItems; ++i) {
        const WCHAR* name = profiles->ProfileInfo[i].strProfileName;
        // Each name is copied because the list it lies in is freed below; wcsnlen also copes with
        // a name that fills its field without a NUL.
        names->push_back(std::wstring(name, wcsnlen(name, wlan::kMaxNameLength)));
    }
    if (freeMemory)
        freeMemory(profiles);
    return true;
}

}  // namespace

// Despite the name, profiles without the marker stay.
void CWlanProfileApi::DeleteAllWindowsProfiles()
{
    DeleteAllVandekWindowsProfiles();
}

void CWlanProfileApi::DeleteAllVandekWindowsProfiles(const wchar_t* keep)
{
    if (Gated())
        return;
    // The names are collected before the first deletion, so the loop does not depend on a list
    // that changes under it. The match with keep is exact, including case.
    std::vector<std::wstring> names;
    if (ListNames(m_pfnGetProfileList, m_pfnFreeMemory, *m_phClient, &m_pInterface->InterfaceGuid, &names))
        for (const std::wstring& name : names)
            if ((!keep || name != keep) && IsOwnProfile(name.c_str()) == 1)
                DeleteWindowsProfile(name.c_str());
}

int CWlanProfileApi::IsOwnProfile(const wchar_t* name)
{
    if (Gated() || !m_pfnGetCustomData)
        return 0;
    DWORD size = 0;
    BYTE* data = nullptr;
    int own = 0;
    // The size is compared before the bytes, so memcmp reads no more than was returned; longer
    // data that merely begins with the marker is not own.
    if (m_pfnGetCustomData(*m_phClient, &m_pInterface->InterfaceGuid, name, nullptr, &size, &data) == 0)
        own = data && size == sizeof kOwnProfileMarker && memcmp(data, kOwnProfileMarker, size) == 0 ? 1 : 0;
    if (data && m_pfnFreeMemory)
        m_pfnFreeMemory(data);
    return own;
}

// Gives kWlanUnbound when the list function is missing, otherwise 1 or 0, so a caller should test
// for 1 rather than non-zero. 0 also covers a closed gate, a null name and a list that did not
// come.
int CWlanProfileApi::IsWindowsProfileExist(const char* name)
{
    if (!m_pfnGetProfileList)
        return static_cast<int>(kWlanUnbound);
    if (Gated() || !name)
        return 0;
    // Room for the longest name the service gives (its name field); a
    // longer one is no profile's.
    wchar_t wide[wlan::kMaxNameLength] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, name, -1, wide, wlan::kMaxNameLength))
        return 0;
    std::vector<std::wstring> names;
    if (!ListNames(m_pfnGetProfileList, m_pfnFreeMemory, *m_phClient, &m_pInterface->InterfaceGuid, &names))
        return 0;
    for (const std::wstring& listed : names)
        if (listed == wide)
            return 1;
    return 0;
}

// While gated this returns 0 with an empty document, so success alone does not mean there is text
// to read.
DWORD CWlanProfileApi::GetProfileXml(const wchar_t* name, std::wstring* out, size_t room)
{
    if (out)
        out->clear();
    if (!m_pfnGetProfile)
        return kWlanUnbound;
    if (Gated())
        return 0;
    LPWSTR xml = nullptr;
    DWORD flags = 0, access = 0;
    DWORD result = m_pfnGetProfile(*m_phClient, &m_pInterface->InterfaceGuid, name, nullptr, &xml, &flags, &access);
    if (result == 0 && xml && out) {
        // Read no further than the room: a document that does not end
        // inside it is refused.
        const size_t length = wcsnlen(xml, room);
        // wcsnlen gives room itself when no NUL was met: with room 4, "abc" is accepted and "abcd"
        // refused, leaving out empty.
        if (length >= room)
            result = ERROR_INSUFFICIENT_BUFFER;
        else
            out->assign(xml, length);
    }
    if (xml && m_pfnFreeMemory)
        m_pfnFreeMemory(xml);
    return result;
}

int CWlanProfileApi::IsCCXDiagnosticProfile(const char* name)
{
    wchar_t wide[wlan::kMaxNameLength] = {};
    if (!name || !MultiByteToWideChar(CP_ACP, 0, name, -1, wide, wlan::kMaxNameLength))
        return 0;
    std::wstring document;
    const int diagnostic = GetProfileXml(wide, &document) == 0 && IsCCXDiagnosticXml(document) ? 1 : 0;
    // A profile document can hold key material, so the copy is overwritten before its memory is
    // released; the size is in bytes, not characters.
    if (!document.empty())
        SecureWipe(&document[0], document.size() * sizeof(wchar_t));
    return diagnostic;
}

// Fetches the document only for the result code, and any error counts as absent. It does not go
// through GetProfileXml, whose 0 while gated would read as an existing profile.
bool CWlanProfileApi::HasProfile(const wchar_t* name)
{
    if (!m_pfnGetProfile)
        return false;
    LPWSTR xml = nullptr;
    DWORD flags = 0, access = 0;
    DWORD result = m_pfnGetProfile(*m_phClient, &m_pInterface->InterfaceGuid, name, nullptr, &xml, &flags, &access);
    if (xml) {
        // Wiped before it is freed, since the length can no longer be taken afterwards.
        SecureZeroMemory(xml, wcslen(xml) * sizeof(wchar_t));
        if (m_pfnFreeMemory)
            m_pfnFreeMemory(xml);
    }
    return result == 0;
}
