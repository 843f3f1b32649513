// CWlanProfileApi: the door to the Windows WLAN profiles of the opened
// interface. Profiles that this library stores carry a six-byte marker as
// their custom user data; only those count as its own, and only those are
// ever deleted in bulk: other programs' and the user's profiles stay.
#pragma once

#include <windows.h>

#include <string>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

class CWlanEngine;

extern const BYTE kOwnProfileMarker[6];
// The suffix of the name a profile is stored under when another program's
// profile already has its SSID's name.
extern const wchar_t kOwnProfileSuffix[];

class CWlanProfileApi {
public:
    // The most characters of a profile document read back, its NUL included.
    static constexpr size_t kDocumentRoom = 5000;

    CWlanProfileApi(CWlanEngine* engine, const HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface, HMODULE wlanApi);

    // Stores the document, overwriting a profile of its name; the service's
    // error, and its reason code in *reason when given.
    DWORD SetProfile(const wchar_t* document, DWORD* reason = nullptr);
    DWORD MarkOwnProfile(const wchar_t* name);
    DWORD DeleteWindowsProfile(const wchar_t* name);
    // Deletes this library's own profile of the SSID (under the name the
    // profile documents give it, or that name with the suffix of a profile
    // stored beside another program's); ERROR_NOT_FOUND when there is none.
    DWORD DeleteWindowsProfileByName(NDIS_802_11_SSID ssid);
    // Both delete only the interface's profiles that this library marked as
    // its own.
    void DeleteAllWindowsProfiles();
    // keep: one of ours that stays (the profile just stored for a connect).
    void DeleteAllVandekWindowsProfiles(const wchar_t* keep = nullptr);
    int IsOwnProfile(const wchar_t* name);
    // 1 found, 0 not found (or a name that is not text of at most 40
    // characters), 87 when the list function is missing.
    int IsWindowsProfileExist(const char* name);
    // The stored document into out, at most room characters with its NUL;
    // ERROR_INSUFFICIENT_BUFFER (out emptied) for a longer one, which is
    // never cut.
    DWORD GetProfileXml(const wchar_t* name, std::wstring* out, size_t room = kDocumentRoom);
    // 1 when the profile (a name of at most 32 characters) is a CCX
    // diagnostic profile; 0 when it is not, cannot be read or is too long.
    int IsCCXDiagnosticProfile(const char* name);
    // Whether the interface has a profile of that name (never held back).
    bool HasProfile(const wchar_t* name);

private:
    bool Gated() const;
    CWlanEngine* m_pEngine;
    const HANDLE* m_phClient;
    const wlan::WLAN_INTERFACE_INFO* m_pInterface;
    wlan::PfnWlanSetProfile m_pfnSetProfile;
    wlan::PfnWlanDeleteProfile m_pfnDeleteProfile;
    wlan::PfnWlanGetProfile m_pfnGetProfile;
    wlan::PfnWlanGetProfileList m_pfnGetProfileList;
    wlan::PfnWlanFreeMemory m_pfnFreeMemory;
    wlan::PfnWlanSetProfileCustomUserData m_pfnSetCustomData;
    wlan::PfnWlanGetProfileCustomUserData m_pfnGetCustomData;
};
