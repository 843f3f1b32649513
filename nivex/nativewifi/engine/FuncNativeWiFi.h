// FuncNativeWiFi: the engine for Windows Vista and later, which works through
// the Windows Native Wi-Fi service (wlanapi.dll, bound at run time) and its
// client object CWlanEngine; readings the service does not give come from
// the driver's own identifiers.
#pragma once

#include "MS80211.h"

// Forward declarations are enough here because the header only stores and returns pointers to
// these classes. A source file that calls through Store(), Hosted() or WlanEngine() has to include
// the full definition itself.
class CWlanEngine;
class CProfileStore;
class CHostedNetwork;

// Profile and hosted network calls fetch their object from the engine at the time of the call and
// forward to it, so no pointer to a store or hosted network is kept here. Without that object the
// profile methods as a rule answer NIVR_ERROR_FAILURE and the hosted network DWORD calls
// kWlanUnbound. The exceptions are HostedNetworkStopUsing, which answers 0, and WriteWPSToReg and
// WPSDisCoonect, which answer success. The signatures must match MS80211 exactly, since override
// makes the compiler reject a mismatch.
class FuncNativeWiFi : public MS80211 {
public:
    FuncNativeWiFi(HWND notifyWindow, CRegProxy* regProxy, int encryptedPassword);
    // The override compiles only because the base destructor is virtual, so deleting the object
    // through an MS80211 pointer runs this destructor as well.
    ~FuncNativeWiFi() override;

    /*  1 */ int Init(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context) override;
    /*  2 */ int Release() override;
    /*  5 */ int SiteSurveyScan(VdScanDoneCallback callback) override;
    /*  6 */ int SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX* list, ULONG* size) override;
    /*  7 */ int ParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info) override;
    /*  8 */ int GetWLANStatus(VdWlanStatus* status, VdStatusQuery query) override;
    /*  9 */ int SetWLANProfile(VdProfile* profile, const char* subkey) override;
    /* 16 */ int CheckMSConfigService() override;
    /* 18 */ int SetAndWriteRadioState(int radioOn) override;
    /* 19 */ int Is80211aSupport() override;
    /* 20 */ void ResetDefaultforSSIDInfraModeWep() override;
    /* 21 */ int CheckDuplicatedProfileNameByReg(CString profileName) override;
    /* 22 */ int Disassociate() override;
    /* 23 */ int FlushBSSIDList() override;
    /* 24 */ int WlanConvertDot112NdisAuthType(int value, int* out) override;
    /* 25 */ int WlanConvertNdis2Dot11AuthType(int value, int* out) override;
    /* 26 */ int WlanConvertDot112NdisEncryptType(int value, int* out) override;
    /* 27 */ int WlanConvertNdis2Dot11EncryptType(int value, int* out) override;
    /* 28 */ int WlanConvertDot112NdisNetworkType(int value, int* out) override;
    /* 29 */ int WlanConvertNdis2Dot11NetworkType(int value, int* out) override;
    /* 30 */ DWORD WlanDisconnect() override;
    /* 31 */ DWORD WlanConnect(const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid, int connectionMode, int authAlgorithm, int cipherAlgorithm) override;
    /* 32 */ DWORD WlanDeleteAllVandekWindowsProfiles() override;
    /* 33 */ DWORD WlanDeleteAllWindowsProfiles() override;
    /* 34 */ DWORD WlanDeleteWindowsProfile(const wchar_t* profileName) override;
    /* 35 */ int WlanIsWindowsProfileExist(CString profileName) override;
    /* 36 */ DWORD WlanQueryRadioState(int* state) override;
    /* 37 */ int QueryHWAndSWRadioState(int* hardware, int* software) override;
    /* 38 */ int WlanIsAdhocSupportWPA2AES() override;
    /* 39 */ int WlanIsCCXDiagnosticProfile(CString profileName) override;
    /* 40 */ DWORD WlanSendS64Start(const wchar_t* text) override;
    /* 41 */ DWORD WlanSendClientAbort() override;
    /* 42 */ int WlanBuildIHVMessage(int eventCode, char* text) override;
    /* 43 */ int QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST* list) override;
    /* 44 */ int ReadProfileData(VdProfile* out, CString profileName, const char* subkey, const char* devicePath) override;
    /* 45 */ int GetActiveProfileName(CString* out, const char* subkey, const char* devicePath) override;
    /* 46 */ int SaveProfile(CString profileName, VdProfile* profile, const char* subkey, const char* devicePath) override;
    /* 47 */ int DeleteProfile(CString profileName, const char* subkey, const char* devicePath, int flag) override;
    /* 48 */ int GetProfileList(VdProfile* list, int* count, const char* subkey, const char* devicePath) override;
    /* 49 */ int CopyProfileToRoot(CString profileName, const char* subkey, const char* devicePath) override;
    /* 50 */ int ExportProfile(CString first, CString second, const char* subkey, const char* devicePath) override;
    /* 51 */ int ImportProfile(CString file, const char* subkey, const char* devicePath, int allowStandardUserSetProfile) override;
    /* 54 */ int GetWPSProfile(VdWpsConfig* config, VdWpsProfileList* list, const char* subkey, const char* devicePath) override;
    /* 55 */ int WriteWPSToReg(int flag, const char* subkey, const char* devicePath) override;
    /* 56 */ int WriteWPSProfileToReg(VdWpsConfig config, VdWpsProfileList list, const char* subkey, const char* devicePath) override;
    /* 57 */ int ConnectWPSProfile(VdWpsCredential credential, const char* subkey, const char* devicePath) override;
    /* 58 */ int WPSDisCoonect(const char* subkey, const char* devicePath) override;
    /* 59 */ int GetWPSFromReg(int* out, const char* subkey, const char* devicePath) override;
    /* 63 */ int StartEapHostPeerInvokeConfigUI(CString profileName, const char* devicePath) override;
    /* 64 */ int InvokeEapHostConfigUI(ULONG* blobLength, BYTE* blob) override;
    /* 66 */ int IsEapHostInstalled() override;
    /* 67 */ int IsWAPIConnecting() override;
    /* 68 */ int GetWAPIProgress() override;
    /* 71 */ int Read8021XCert(VdCertBlob* out, const char* profileName, const char* subkey, const char* devicePath) override;
    /* 72 */ int ReadExtAPConfig(VdExtApConfig* out, const char* subkey) override;
    /* 73 */ int WriteExtAPConfig(VdExtApConfig config, const char* subkey) override;
    /* 74 */ DWORD HostedNetworkSetup(VdExtApConfig config, const char* hardwareId) override;
    /* 75 */ DWORD HostedNetworkStopUsing() override;
    /* 76 */ DWORD HostedNetworkQuerySettings(VdHostedNetworkSettings* settings) override;
    /* 77 */ DWORD HostedNetworkQueryStatus(VdHostedNetworkStatus* status) override;
    /* 78 */ void HostedNetworkStartICS(const char* hardwareId) override;
    /* 79 */ void HostedNetworkStopICS() override;

    // The callback of the last SiteSurveyScan (read on the notification thread).
    VdScanDoneCallback ScanDoneCallback() const;
    // Hands out the pointer without giving up the object, and it can be null. Callers must test it
    // as Store() and Hosted() do, and should not keep it for later.
    CWlanEngine* WlanEngine() const { return m_pWlanEngine; }

private:
    // The profile store of the open interface, or null.
    CProfileStore* Store() const;
    // The hosted network of the open interface, or null.
    CHostedNetwork* Hosted() const;

    // An address looked up in a module is valid only while that module stays loaded, so this
    // handle must not be freed before the objects that call through it are finished.
    HMODULE m_hWlanApi;
    int m_nEncryptedPassword;
    // Root of the per-interface objects: the profile store, hosted network, private OID and
    // profile API are all reached through it, and the code tests them for null separately. A
    // non-null Store() proves that this pointer is set, which DeleteProfile, WriteWPSProfileToReg
    // and ConnectWPSProfile rely on when they use it without a test.
    CWlanEngine* m_pWlanEngine;
    // Kept as a plain pointer, so ScanDoneCallback() has to turn it back into the callback type;
    // this is also the operand type of InterlockedExchangePointer. The value can change between
    // two reads on the notification thread, so a reader should take one copy, test that copy and
    // call that copy.
    void* volatile m_pfnScanDone;
};
