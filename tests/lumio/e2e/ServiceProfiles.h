// The Windows profiles the simulated Native Wi-Fi service holds, read and
// removed through the wlanapi.dll that Nivex loaded into this process (the
// service lives as long as the process).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "nivex/nativewifi/client/WlanApiTypes.h"

namespace e2e {

template <typename Fn>
Fn ServiceEntry(HMODULE wlan, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(wlan, name)));
}

// A client handle of the service with the entries the tests use; Open()
// is false when the service is not loaded or did not open.
class ServiceClient {
public:
    ServiceClient() : m_wlan(GetModuleHandleA("wlanapi.dll"))
    {
        if (!m_wlan)
            return;
        auto open = ServiceEntry<wlan::PfnWlanOpenHandle>(m_wlan, "WlanOpenHandle");
        m_close = ServiceEntry<wlan::PfnWlanCloseHandle>(m_wlan, "WlanCloseHandle");
        m_interfaces = ServiceEntry<wlan::PfnWlanEnumInterfaces>(m_wlan, "WlanEnumInterfaces");
        m_profiles = ServiceEntry<wlan::PfnWlanGetProfileList>(m_wlan, "WlanGetProfileList");
        m_getProfile = ServiceEntry<wlan::PfnWlanGetProfile>(m_wlan, "WlanGetProfile");
        m_delete = ServiceEntry<wlan::PfnWlanDeleteProfile>(m_wlan, "WlanDeleteProfile");
        m_release = ServiceEntry<wlan::PfnWlanFreeMemory>(m_wlan, "WlanFreeMemory");
        DWORD version = 0;
        if (open && m_close && m_interfaces && m_profiles && m_getProfile && m_delete && m_release &&
            open(2, nullptr, &version, &m_client) != 0)
            m_client = nullptr;
    }
    ~ServiceClient()
    {
        if (m_client)
            m_close(m_client, nullptr);
    }
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    bool Loaded() const { return m_wlan != nullptr; }
    bool Open() const { return m_client != nullptr; }

    std::vector<GUID> Interfaces() const
    {
        std::vector<GUID> found;
        wlan::WLAN_INTERFACE_INFO_LIST* list = nullptr;
        if (!m_client || m_interfaces(m_client, nullptr, &list) != 0 || !list)
            return found;
        for (DWORD i = 0; i < list->dwNumberOfItems; ++i)
            found.push_back(list->InterfaceInfo[i].InterfaceGuid);
        m_release(list);
        return found;
    }

    // The document the service holds for a profile of that name on the
    // first interface that has one; "(no profile)" when none has.
    std::wstring Document(const std::wstring& name) const
    {
        for (const GUID& guid : Interfaces()) {
            LPWSTR xml = nullptr;
            DWORD flags = 0, access = 0;
            if (m_getProfile(m_client, &guid, name.c_str(), nullptr, &xml, &flags, &access) == 0 && xml) {
                std::wstring document = xml;
                m_release(xml);
                return document;
            }
        }
        return L"(no profile)";
    }

    // Every interface's profiles go.
    void DeleteAll() const
    {
        for (const GUID& guid : Interfaces()) {
            wlan::WLAN_PROFILE_INFO_LIST* list = nullptr;
            if (m_profiles(m_client, &guid, nullptr, &list) != 0 || !list)
                continue;
            std::vector<std::wstring> names;
            for (DWORD k = 0; k < list->dwNumberOfItems; ++k)
                names.push_back(list->ProfileInfo[k].strProfileName);
            m_release(list);
            for (const std::wstring& name : names)
                m_delete(m_client, &guid, name.c_str(), nullptr);
        }
    }

private:
    HMODULE m_wlan;
    HANDLE m_client = nullptr;
    wlan::PfnWlanCloseHandle m_close = nullptr;
    wlan::PfnWlanEnumInterfaces m_interfaces = nullptr;
    wlan::PfnWlanGetProfileList m_profiles = nullptr;
    wlan::PfnWlanGetProfile m_getProfile = nullptr;
    wlan::PfnWlanDeleteProfile m_delete = nullptr;
    wlan::PfnWlanFreeMemory m_release = nullptr;
};

}  // namespace e2e
