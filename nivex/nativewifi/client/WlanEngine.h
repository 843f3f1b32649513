// CWlanEngine: the Native Wi-Fi client object of the FuncNativeWiFi engine.
// It binds the service's functions, opens a client handle, chooses the
// interface of the selected adapter, keeps the last BSS list (64 KB, guarded
// by a lock: the notification thread rewrites it after every finished scan),
// owns the component objects and applies a profile before a connect.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <vector>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

class FuncNativeWiFi;
class CRegProxy;
class CWlanConnector;
class CPrivateOid;
class CWlanNotify;
class CProfileXml;
class CWlanProfileApi;
class CProfileStore;
class CHostedNetwork;
class CIhvControl;
class CEapFastModule;
class CCertMgrModule;
class CEapFastBlobXml;
class CWapiConfig;

// What the current-connection query gives.
struct WlanConnectionInfo {
    NDIS_802_11_SSID ssid;
    uint8_t bssid[6];
    uint32_t authAlgorithm;
    uint32_t cipherAlgorithm;
    uint32_t bssType;
    uint32_t connectionMode;
    WCHAR profileName[wlan::kMaxNameLength];
    uint32_t oneXEnabled;
};

class CWlanEngine {
public:
    CWlanEngine(HWND window, FuncNativeWiFi* owner, HMODULE wlanApi, CRegProxy* regProxy, int encryptedPassword);
    ~CWlanEngine();
    CWlanEngine(const CWlanEngine&) = delete;
    CWlanEngine& operator=(const CWlanEngine&) = delete;

    // Rebuilds the components for the adapter; 0 when its interface was
    // found, -9 otherwise.
    int Open(const char* name, const char* friendlyName, int chipFamily);
    void Close();
    DWORD OpenHandle();
    int OpenInterface(const char* name, const char* friendlyName);

    // Service wrappers: 87 when a function is missing, else the service's
    // code; the gated ones answer 0 at once during the WAPI window.
    DWORD Scan();
    DWORD GetBssList(NDIS_802_11_BSSID_LIST_EX* out);
    DWORD QueryInterfaceState(int* connected);
    DWORD QueryConnectionStatus(WlanConnectionInfo* out);
    DWORD QueryChannel(int* channel);
    DWORD QueryRadioState(int* on, int* hardware);
    DWORD QueryHWAndSWRadioState(int* hardware, int* software);
    DWORD IsAdhocSupportWPA2AES();
    DWORD SetRadioState(int on);
    DWORD Disconnect();

    // 0 with the flag, 50 when the PHY types cannot be read.
    int Is80211aSupport(int* flag);
    int IsWAPIConnecting() const;
    int GetWAPIProgress() const;
    static void SetConnectTime(int64_t seconds);
    static int ChannelToFrequency(int channel, uint32_t* kHz);
    static int FrequencyToChannel(uint32_t kHz, uint32_t* channel);
    static uint32_t PowerSaveLevel(uint32_t mode);

    // The owner's driver access (the private object identifiers).
    int QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* returned);
    int SetOID(ULONG oid, const void* data, ULONG length);
    int MakeWEPKey(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber);
    int GetStatistics(NDIS_802_11_STATISTICS* out, uint64_t* received);

    // On the notification thread.
    void OnScanComplete();
    void OnConnected();

    // Silences the notifications (CWlanNotify::Silence) until the next Open,
    // which ends them with their handle.
    void StopNotifications();

    // The engine's list: FindBss reads it afresh from the service, the other
    // looks at the last one read.
    int FindBss(NDIS_802_11_SSID ssid);
    void CollectBssByBssid(std::vector<uint32_t>* frequencies, const uint8_t bssid[6]);

    int SetWLANProfile(VdProfile* profile, int wirelessMode, VdHtPhyMode htPhyMode, int is11n);

    FuncNativeWiFi* Owner() const { return m_pOwner; }
    CPrivateOid* PrivateOid() const { return m_pPrivateOid; }
    CWlanProfileApi* ProfileApi() const { return m_pProfileApi; }
    CWlanConnector* Connector() const { return m_pConnector; }
    CWlanNotify* Notify() const { return m_pNotify; }
    CProfileStore* ProfileStore() const { return m_pProfileStore; }
    CHostedNetwork* HostedNetwork() const { return m_pHostedNetwork; }
    CIhvControl* IhvControl() const { return m_pIhvControl; }
    CEapFastModule* EapFast() const { return m_pEapFast; }
    const wlan::WLAN_INTERFACE_INFO& Interface() const { return m_Interface; }

private:
    void DeleteComponents();
    // Ends the notifications, and with closeHandle the client handle (CWlanNotify::Retire).
    void EndNotifications(bool closeHandle);
    // Reads the service's list into the engine's, and into copy when given.
    void RefreshBssList(std::vector<uint8_t>* copy);
    DWORD QueryOpcode(DWORD opcode, void** data, DWORD* size);
    // One interface value, queried outside the WAPI window: read(result,
    // data, bytes) sees the service's answer and gives the answer to return.
    template <class Read>
    DWORD QueryValue(DWORD opcode, Read read);
    void FreeMemory(void* memory);

    uint8_t* m_pBssList;
    CRITICAL_SECTION m_ListLock;  // m_pBssList and the five profile values
    uint32_t m_nFixedBssid, m_nNetworkType, m_nRtsThresh, m_nFragThresh, m_nPsMode;
    HMODULE m_hWlanApi;
    wlan::PfnWlanOpenHandle m_pfnWlanOpenHandle;
    wlan::PfnWlanCloseHandle m_pfnWlanCloseHandle;
    wlan::PfnWlanScan m_pfnWlanScan;
    wlan::PfnWlanEnumInterfaces m_pfnWlanEnumInterfaces;
    wlan::PfnWlanQueryInterface m_pfnWlanQueryInterface;
    wlan::PfnWlanSetInterface m_pfnWlanSetInterface;
    wlan::PfnWlanGetNetworkBssList m_pfnWlanGetNetworkBssList;
    wlan::PfnWlanGetAvailableNetworkList m_pfnWlanGetAvailableNetworkList;
    wlan::PfnWlanDisconnect m_pfnWlanDisconnect;
    wlan::PfnWlanFreeMemory m_pfnWlanFreeMemory;
    HWND m_hNotifyWnd;
    FuncNativeWiFi* m_pOwner;
    CRegProxy* m_pRegProxy;
    int m_nChipFamily;
    int m_nEncryptedPassword;
    HANDLE m_hClient;
    wlan::WLAN_INTERFACE_INFO m_Interface;
    CWlanConnector* m_pConnector;
    CPrivateOid* m_pPrivateOid;
    CWlanNotify* m_pNotify;
    CProfileXml* m_pProfileXml;
    CWlanProfileApi* m_pProfileApi;
    CProfileStore* m_pProfileStore;
    CHostedNetwork* m_pHostedNetwork;
    CIhvControl* m_pIhvControl;
    CEapFastModule* m_pEapFast;
    // The certificate manager the profile documents use (it may be absent),
    // and the builder's doors to it, to the EAP-FAST library and to the WAPI
    // settings.
    HMODULE m_hCertMgr;
    CCertMgrModule* m_pCertMgr;
    CEapFastBlobXml* m_pEapFastXml;
    CWapiConfig* m_pWapiConfig;
};
