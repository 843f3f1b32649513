// MS80211: the engine behind Nivex's exports. Its eighty virtual operations,
// in this order, are the interface that the subclasses FuncParmis (Windows
// before Vista) and FuncNativeWiFi (Vista and later) override in part.
#pragma once

#include <windows.h>

#include "ChannelPlan.h"
#include "HTTable.h"
#include "NetConfig.h"
#include "NivexTypes.h"
#include "ScanDone.h"
#include "afxstr.h"

class CRegProxy;

class MS80211 {
public:
    explicit MS80211(CRegProxy* regProxy);
    MS80211(const MS80211&) = delete;
    MS80211& operator=(const MS80211&) = delete;

    /*  0 */ virtual ~MS80211();
    /*  1 */ virtual int Init(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context);
    /*  2 */ virtual int Release();
    /*  3 */ virtual int QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned);
    /*  4 */ virtual int SetOID(ULONG oid, const void* data, ULONG length);
    /*  5 */ virtual int SiteSurveyScan(VdScanDoneCallback callback);
    /*  6 */ virtual int SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX* list, ULONG* size);
    /*  7 */ virtual int ParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info);
    /*  8 */ virtual int GetWLANStatus(VdWlanStatus* status, VdStatusQuery query);
    /*  9 */ virtual int SetWLANProfile(VdProfile* profile, const char* subkey);
    /* 10 */ virtual int MakeWEPKey(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber,
                                    int transmitKeyNumber);
    /* 11 */ virtual void EnumCert(const char* storeName, VdCertEntry* entries, int* count);
    /* 12 */ virtual int GetCertExpiryDate(VdCertEntry* out, PCCERT_CONTEXT certificate, int notMy);
    /* 13 */ virtual int GetCertName(PCCERT_CONTEXT certificate, int issuer, char* out);
    /* 14 */ virtual void AdvanceSetOID(VdAdvanceSetting setting);
    /* 15 */ virtual int ReadRadioStatus();
    /* 16 */ virtual int CheckMSConfigService();
    /* 17 */ virtual void VerifyCountryRegion();
    /* 18 */ virtual int SetAndWriteRadioState(int radioOn);
    /* 19 */ virtual int Is80211aSupport();
    /* 20 */ virtual void ResetDefaultforSSIDInfraModeWep();
    /* 21 */ virtual int CheckDuplicatedProfileNameByReg(CString profileName);
    /* 22 */ virtual int Disassociate();
    /* 23 */ virtual int FlushBSSIDList();
    /* 24 */ virtual int WlanConvertDot112NdisAuthType(int value, int* out);
    /* 25 */ virtual int WlanConvertNdis2Dot11AuthType(int value, int* out);
    /* 26 */ virtual int WlanConvertDot112NdisEncryptType(int value, int* out);
    /* 27 */ virtual int WlanConvertNdis2Dot11EncryptType(int value, int* out);
    /* 28 */ virtual int WlanConvertDot112NdisNetworkType(int value, int* out);
    /* 29 */ virtual int WlanConvertNdis2Dot11NetworkType(int value, int* out);
    /* 30 */ virtual DWORD WlanDisconnect();
    /* 31 */ virtual DWORD WlanConnect(const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid,
                                       int connectionMode, int authAlgorithm, int cipherAlgorithm);
    /* 32 */ virtual DWORD WlanDeleteAllVandekWindowsProfiles();
    /* 33 */ virtual DWORD WlanDeleteAllWindowsProfiles();
    /* 34 */ virtual DWORD WlanDeleteWindowsProfile(const wchar_t* profileName);
    /* 35 */ virtual int WlanIsWindowsProfileExist(CString profileName);
    /* 36 */ virtual DWORD WlanQueryRadioState(int* state);
    /* 37 */ virtual int QueryHWAndSWRadioState(int* hardware, int* software);
    /* 38 */ virtual int WlanIsAdhocSupportWPA2AES();
    /* 39 */ virtual int WlanIsCCXDiagnosticProfile(CString profileName);
    /* 40 */ virtual DWORD WlanSendS64Start(const wchar_t* text);
    /* 41 */ virtual DWORD WlanSendClientAbort();
    /* 42 */ virtual int WlanBuildIHVMessage(int eventCode, char* text);
    /* 43 */ virtual int QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST* list);
    /* 44 */ virtual int ReadProfileData(VdProfile* out, CString profileName, const char* subkey,
                                         const char* devicePath);
    /* 45 */ virtual int GetActiveProfileName(CString* out, const char* subkey, const char* devicePath);
    /* 46 */ virtual int SaveProfile(CString profileName, VdProfile* profile, const char* subkey,
                                     const char* devicePath);
    /* 47 */ virtual int DeleteProfile(CString profileName, const char* subkey, const char* devicePath, int flag);
    /* 48 */ virtual int GetProfileList(VdProfile* list, int* count, const char* subkey, const char* devicePath);
    /* 49 */ virtual int CopyProfileToRoot(CString profileName, const char* subkey, const char* devicePath);
    /* 50 */ virtual int ExportProfile(CString first, CString second, const char* subkey, const char* devicePath);
    /* 51 */ virtual int ImportProfile(CString file, const char* subkey, const char* devicePath,
                                       int allowStandardUserSetProfile);
    /* 52 */ virtual int SetRegForConnect(VdProfile* profile, const char* profileName);
    /* 53 */ virtual int StopAuth();
    /* 54 */ virtual int GetWPSProfile(VdWpsConfig* config, VdWpsProfileList* list, const char* subkey,
                                       const char* devicePath);
    /* 55 */ virtual int WriteWPSToReg(int flag, const char* subkey, const char* devicePath);
    /* 56 */ virtual int WriteWPSProfileToReg(VdWpsConfig config, VdWpsProfileList list, const char* subkey,
                                              const char* devicePath);
    /* 57 */ virtual int ConnectWPSProfile(VdWpsCredential credential, const char* subkey, const char* devicePath);
    /* 58 */ virtual int WPSDisCoonect(const char* subkey, const char* devicePath);
    /* 59 */ virtual int GetWPSFromReg(int* out, const char* subkey, const char* devicePath);
    /* 60 */ virtual int IsWpaCapable();
    /* 61 */ virtual int FastPacLoad(char* path, ULONG pathSize, const char* identity, int mode);
    /* 62 */ virtual int FastPacSave(const VdPacRecord* pac, char* path, const char* baseName);
    // 63, 64: 1 when a configuration dialog started, else 0.
    /* 63 */ virtual int StartEapHostPeerInvokeConfigUI(CString profileName, const char* devicePath);
    /* 64 */ virtual int InvokeEapHostConfigUI(ULONG* blobLength, BYTE* blob);
    /* 65 */ virtual void FreeCertArray(VdCertEntry* entries, int* count);
    /* 66 */ virtual int IsEapHostInstalled();
    /* 67 */ virtual int IsWAPIConnecting();
    /* 68 */ virtual int GetWAPIProgress();
    /* 69 */ virtual int StartDiagTest();
    /* 70 */ virtual int StopDiagTest();
    /* 71 */ virtual int Read8021XCert(VdCertBlob* out, const char* profileName, const char* subkey,
                                       const char* devicePath);
    /* 72 */ virtual int ReadExtAPConfig(VdExtApConfig* out, const char* subkey);
    /* 73 */ virtual int WriteExtAPConfig(VdExtApConfig config, const char* subkey);
    /* 74 */ virtual DWORD HostedNetworkSetup(VdExtApConfig config, const char* hardwareId);
    /* 75 */ virtual DWORD HostedNetworkStopUsing();
    /* 76 */ virtual DWORD HostedNetworkQuerySettings(VdHostedNetworkSettings* settings);
    /* 77 */ virtual DWORD HostedNetworkQueryStatus(VdHostedNetworkStatus* status);
    /* 78 */ virtual void HostedNetworkStartICS(const char* hardwareId);
    /* 79 */ virtual void HostedNetworkStopICS();

    // Non-virtual operations the exports call directly.
    // A query through the engine's QueryOID that fails unless the driver
    // answered at least needed bytes (the whole buffer when needed is
    // omitted); the buffer starts zeroed and is zeroed again on failure.
    int QueryChecked(ULONG oid, void* buffer, ULONG length, ULONG needed);
    int QueryChecked(ULONG oid, void* buffer, ULONG length) { return QueryChecked(oid, buffer, length, length); }
    template <typename T>
    int QueryValue(ULONG oid, T* out)
    {
        return QueryChecked(oid, out, sizeof *out);
    }
    // Releases and renews the adapter's DHCP address: 1 after the attempts,
    // 0 when the adapter's interface identifier cannot be read.
    int RenewIPAddr();
    // Fits a wireless mode (VdPhyMode) to what the adapter offers: 5 GHz
    // (Is80211aSupport) and 802.11n (Is80211nSupport).
    void GetCompensativeWirelessMode(int* mode);
    // 1 when the adapter's family and country allow 802.11n, else 0.
    int Is80211nSupport();
    // The adapter's "PSMode" value as a number (0 when missing); 1 when read.
    int ReadPSMode(int* mode);
    // The rate sets of a wireless mode, with the stored "TransRate" as the
    // rate index, sent to the driver; the result of the last set.
    int AdvanceSetOIDRates(int wirelessMode, int mcs);
    // The first four bytes of the adapter's "CountryWirelessMode"; 1 when read.
    int GetCountryWirelessModeInfoFromReg(uint32_t* out);
    // Hands a whole profile to the driver (the connect sequence); 1.
    int SetOIDForConnect(VdProfile* profile);
    // Adds the profile's WEP keys and removes its empty key slots; 1 when
    // every set succeeded, else 0.
    int SetWEPKey(VdProfile* profile);
    int IsWAPISupported();
    // The adapter the engine serves.
    const VdAdapterInfo& Adapter() const { return m_Adapter; }

    // Country regions and channel plans.
    // The driver's country-region word (0 when the query fails).
    uint32_t ReadCountryRegionWord();
    // The driver's own channel lists from its channel masks (empty when the
    // masks or the region do not read).
    regions::DriverLists GetDriverChannelLists();
    // The channels a profile may use, 2.4 GHz first, into out (room for
    // regions::kMaxChannels); *count gets their number.
    void GetAvailableChannels(int networkType, int wirelessMode, int adhocMode, uint8_t* out, int* count,
                              int filter);
    // Whether the adapter value of that name is on (text "1"): 1 or 0.
    int CheckIEEE80211H();
    int CheckAdhoc5GDisable();
    int CheckBssidRepositTime();
    // Applies the installer's choice of configuration tool once: 1 when it
    // was applied before, else the read failure of the marker after applying.
    int RunOnceInitConfigTool(int* tool);
    // Applies the installer's TX burst choice to the driver once.
    void RunOnceInitConfigTxBurst();

    // WPS: a credential as a station profile (cleared first).
    static void WpsCredentialToProfile(VdProfile* out, const VdWpsCredential& credential, int powerSaveMode);

    // Station profiles in the registry (the adapter key for an empty name).
    // Clears the record and reads every stored value of the profile; 1.
    int SetProfileFromReg(VdProfile* out, const char* profileName);
    // The smallest profile number 1..255 that no stored profile uses, as
    // text ("" when all are taken); 1, or 0 when the station key does not
    // open. A profile key that does not open is skipped.
    int GetNextProfileID(char* out, size_t size);
    // 0 a stored profile has the number; 1 none has; 3 none of 256
    // enumerated has; 2 the station key does not open.
    int IsDuplicateProfileID(int profileId);
    // Writes "ProfileID" of the profile; 1, or 0 when it is not written.
    int SetProfileIDReg(const char* idText, const char* profileName);
    // The profile's PAC list. With a list, *count is its capacity on entry;
    // *count gets the number stored, entries beyond the capacity are not
    // written. 1.
    int GetPACListFromReg(VdPacListEntry* list, int* count, const char* profileName);
    // Stores the list as the profile's "PACFileList"; an empty list writes
    // nothing. 1 written (or nothing to write), 0 not written.
    int SetPACListReg(const VdPacListEntry* list, int count, const char* profileName);
    // Copies the adapter key's values into its "Default" subkey, and the
    // access-point defaults ("ApDefault") back onto the adapter key.
    void BackupStationSetting();
    void RestoreApSetting();
    // The driver file name of the engine's adapter with its folder prefix
    // ("\drivers\netvk30u.sys"); the length written, 0 when nothing was.
    int ReadDriverName(char* out);

    // Link-status readers (also used by the Native Wi-Fi engine).
    int GetLinkStatus(VdLinkStatus* out);
    // Fills the status's link record, transmit rate and throughputs from one
    // link-status query; false (nothing changed) when the driver gave none.
    bool SampleLink(VdWlanStatus* status, ULONG* rateWord);
    double GetLastTxRate(const VdLinkStatus& link, ULONG* rateWord);
    double GetLastRxRate();
    double GetLastTxRatefor11n(ULONG oid, ULONG* rateWord);
    double GetLastTxRateforLegacy(const VdLinkStatus& link);
    double GetLastRxRateforLegacy();
    double GetTxThroughput(int firstSample, const VdLinkStatus& link);
    double GetRxThroughput(int firstSample, const VdLinkStatus& link);
    void GetSNR(ULONG* snr0, ULONG* snr1);
    void GetNoiseLevel(int rssi1, int rssi2, int rssi3, ULONG snr0, ULONG snr1, int* percent, int* dBm,
                       ULONG rateWord, double rxRateMbps);
    ULONG GetTxPower();
    void GetHTStatus(USHORT* out);

    // The TCP/IP settings that the status query reports, kept between polls;
    // forgotten after the library changes them.
    NetConfigCache& NetConfigCopy() { return m_netConfig; }

protected:
    VdAdapterInfo m_Adapter;
    int m_bFirstSample;
    ULONG m_nLastTxBytes;
    ULONG m_nLastRxBytes;
    ULONG m_nLastLinkQuality;
    ULONG m_nLastRssiPercent;
    CRegProxy* m_pRegProxy;
    CHTTable m_HtTable;
    NetConfigCache m_netConfig;
};

// The Windows error code of a Native Wi-Fi operation that the driver path
// does not offer.
constexpr DWORD kWlanAccessDenied = ERROR_ACCESS_DENIED;
