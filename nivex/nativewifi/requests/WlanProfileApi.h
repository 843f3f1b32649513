// CWlanProfileApi: the door to the Windows WLAN profiles of the opened
// interface. Profiles that this library stores carry a six-byte marker as
// their custom user data; only those count as its own.
#pragma once

#include <windows.h>

#include <string>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

class CWlanEngine;

extern const BYTE kOwnProfileMarker[6];

class CWlanProfileApi {
public:
    CWlanProfileApi(CWlanEngine* engine, const HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface, HMODULE wlanApi);

    DWORD SetProfile(const wchar_t* document);
    DWORD MarkOwnProfile(const wchar_t* name);
    DWORD DeleteWindowsProfile(const wchar_t* name);
    DWORD DeleteWindowsProfileByName(NDIS_802_11_SSID ssid);
    void DeleteAllWindowsProfiles();
    void DeleteAllVandekWindowsProfiles();
    int IsOwnProfile(const wchar_t* name);
    // 1 found, 0 not found (or a name that is not text of at most 40
    // characters), 87 when the list function is missing.
    int IsWindowsProfileExist(const char* name);
    DWORD GetProfileXml(const wchar_t* name, std::wstring* out);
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
