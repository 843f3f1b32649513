// CWlanConnector: a connect request of the Native Wi-Fi path turned into the
// service's connection parameters, and the profile apply step's store-and-
// connect: build the profile document, store it as a Windows profile marked
// as this library's own, hand over EAP credentials and connect by name.
#pragma once

#include <windows.h>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

class CWlanEngine;
class CProfileXml;
class CWlanProfileApi;

// The connection parameters of one request (pure; the SSID record lives in
// the caller's storage).
struct ConnectRequest {
    const wchar_t* profileName;
    const wchar_t* document;
    DWORD bssType;
    NDIS_802_11_SSID ssid;
    int type;  // VdWlanConnectionMode
    int hidden;
    int joinOnly;
};
void BuildConnectionParameters(const ConnectRequest& request, wlan::DOT11_SSID* ssidStorage,
                               wlan::WLAN_CONNECTION_PARAMETERS* params);

class CWlanConnector {
public:
    CWlanConnector(CWlanEngine* engine, const HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface,
                   CProfileXml* profileXml, CWlanProfileApi* profileApi, HMODULE wlanApi);

    // The service's code: 87 when "WlanConnect" is missing, else its result.
    DWORD Connect(const wchar_t* profileName, const wchar_t* document, DWORD bssType, NDIS_802_11_SSID ssid,
                  int type, int hidden, int joinOnly, int wapi);
    // Builds, stores and connects one station profile. ERROR_BAD_PROFILE
    // when the profile document cannot be built.
    DWORD ConnectProfile(const VdProfile* profile, int joinOnly);

private:
    CWlanEngine* m_pEngine;
    const HANDLE* m_phClient;
    const wlan::WLAN_INTERFACE_INFO* m_pInterface;
    CProfileXml* m_pProfileXml;
    CWlanProfileApi* m_pProfileApi;
    wlan::PfnWlanConnect m_pfnWlanConnect;
    wlan::PfnWlanSetProfileEapXmlUserData m_pfnWlanSetProfileEapXmlUserData;
    wlan::WLAN_CONNECTION_PARAMETERS m_Params;
};
