// CHostedNetwork: the extended access point on Windows 7, through the
// service's hosted network. Its settings live in the adapter's registry key
// (the key protected for the machine); setting up applies them to the
// hosted network and starts it; the status lists its stations. The hosted
// network functions are bound by name and missing before Windows 7: the
// operations then answer 87.
#pragma once

#include <windows.h>

#include <vector>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

class CWlanEngine;

class CHostedNetwork {
public:
    CHostedNetwork(CWlanEngine* engine, HANDLE* client, HMODULE wlanApi);
    // Waits for the stop threads: they use the client handle and the
    // service's entry point, which the engine closes and frees after.
    ~CHostedNetwork();
    CHostedNetwork(const CHostedNetwork&) = delete;
    CHostedNetwork& operator=(const CHostedNetwork&) = delete;

    // 1, or 0 when "ExtAPChannel" is not stored (only NetConfig is filled).
    int ReadExtAPConfig(VdExtApConfig* out, const char* subkey);
    // 1; -1 for a record with an SSID longer than 32 bytes or a key the
    // hosted network does not take (nothing is written); -6 when a value
    // was not written.
    int WriteExtAPConfig(const VdExtApConfig& config, const char* subkey);
    // Sets the SSID and station limit, the key and the channel, then starts
    // the hosted network: 0, or the code of the first step that failed.
    DWORD Setup(const VdExtApConfig& config);
    // Forces the hosted network down on a worker thread; 0, or the code of
    // a thread that did not start.
    DWORD StopUsing();
    DWORD QuerySettings(VdHostedNetworkSettings* out);
    DWORD QueryStatus(VdHostedNetworkStatus* out);

private:
    DWORD QueryProperty(DWORD opcode, void* out, DWORD size);
    DWORD SetProperty(const wlan::WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS& settings);
    DWORD SetSecondaryKey(const uint8_t* key, uint32_t length);
    DWORD SetChannel(uint32_t channel);
    DWORD StartUsing();

    CWlanEngine* m_pEngine;
    HANDLE* m_phClient;
    HMODULE m_hWlanApi;
    wlan::PfnWlanHostedNetworkStartUsing m_pfnStartUsing;
    wlan::PfnWlanHostedNetworkStopUsing m_pfnStopUsing;
    wlan::PfnWlanHostedNetworkQueryProperty m_pfnQueryProperty;
    wlan::PfnWlanHostedNetworkSetProperty m_pfnSetProperty;
    wlan::PfnWlanHostedNetworkQueryStatus m_pfnQueryStatus;
    wlan::PfnWlanHostedNetworkSetSecondaryKey m_pfnSetSecondaryKey;
    wlan::PfnWlanHostedNetworkForceStop m_pfnForceStop;
    wlan::PfnWlanFreeMemory m_pfnFreeMemory;
    std::vector<HANDLE> m_stopThreads;  // joined by the destructor
};
