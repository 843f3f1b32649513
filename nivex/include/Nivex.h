// Nivex.dll's exported interface: every export's prototype. Clients include
// this header and call the exports by these prototypes; the library's own
// definitions are compiled against it, so a definition that differs from its
// prototype here does not build. On 32-bit Windows each export is __stdcall
// and exported by its plain name; a build check compares the decorated names
// these prototypes give (_NIVR_SetSSID@36) with those the library defines.
//
// A new export is declared here, in its group, and defined with the same
// NIVR_API and NIVR_CALL.
#pragma once

#include "NivexTypes.h"

// The calling convention of every export.
#define NIVR_CALL __stdcall

// Clients link to the library by these declarations; the library's export
// files define NIVR_API with dllexport before they include this header.
#ifndef NIVR_API
#define NIVR_API extern "C"
#endif

// Life cycle and adapter selection
NIVR_API int NIVR_CALL NIVR_Initial(const char* callerTag, HWND window);
NIVR_API void NIVR_CALL NIVR_DeInitial();
NIVR_API int NIVR_CALL NIVR_Release();
NIVR_API int NIVR_CALL NIVR_AdapterSelect(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context);
NIVR_API int NIVR_CALL NIVR_IsDeviceExist(const VdAdapterInfo* adapter);

// Adapters: enumeration, the driver file, texts of the adapter key, chip family, DevCon
NIVR_API int NIVR_CALL NIVR_GetAvailableAdapters(VdAdapterList* list, int capacity);
NIVR_API int NIVR_CALL NIVR_DevEnable(const VdAdapterInfo* adapter, int enable);
NIVR_API int NIVR_CALL NIVR_ReadDriverPath(const VdAdapterInfo* adapter, char* path);
NIVR_API int NIVR_CALL NIVR_ReadDriverName(char* name);
NIVR_API int NIVR_CALL NIVR_ReadDriverDesc(char* text);
NIVR_API int NIVR_CALL NIVR_ReadNetCfgInstanceID(char* text);
NIVR_API int NIVR_CALL NIVR_GetCurrentDeviceModel(int* model);
NIVR_API int NIVR_CALL NIVR_IsSupportAPMode();
NIVR_API int NIVR_CALL NIVR_IsWAPISupported();

// Utilities: conversions, the Windows version, the user, Nivex.ini, zero configuration
NIVR_API int NIVR_CALL NIVR_FrequencyToChannel(int kHz);
NIVR_API int NIVR_CALL NIVR_ChannelToFrequency(int channel);
NIVR_API int NIVR_CALL NIVR_StrToIPData(const char* text, unsigned char* address);
NIVR_API int NIVR_CALL NIVR_IPDataToStr(const unsigned char* address, char* text);
NIVR_API int NIVR_CALL NIVR_RssiToPercent(int dBm);
NIVR_API int NIVR_CALL NIVR_GetWinOS();
NIVR_API int NIVR_CALL NIVR_IsWow64();
NIVR_API int NIVR_CALL NIVR_DetectUserAdmin();
NIVR_API int NIVR_CALL NIVR_DetectMoreThanOneUser();
NIVR_API int NIVR_CALL NIVR_IsAllowStandardUserSetProfile();
NIVR_API int NIVR_CALL NIVR_IsAllowStandardUserSetAdvance();
NIVR_API int NIVR_CALL NIVR_IsZeroConfig();
NIVR_API int NIVR_CALL NIVR_CheckMSConfigService();

// Driver object identifiers and the values read through them
NIVR_API int NIVR_CALL NIVR_OIDQueryInfo(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned);
NIVR_API int NIVR_CALL NIVR_OIDSetInfo(ULONG oid, const void* data, ULONG length);
NIVR_API int NIVR_CALL NIVR_QueryFWVersion(uint32_t* version);
NIVR_API int NIVR_CALL NIVR_QueryEEPROMVersion(uint32_t* version);
NIVR_API int NIVR_CALL NIVR_QueryCurrAddress(NDIS_802_11_MAC_ADDRESS* address);
NIVR_API int NIVR_CALL NIVR_QueryInitState(uint32_t* state);
NIVR_API int NIVR_CALL NIVR_QueryPrivateMsg(uint32_t* message);
NIVR_API int NIVR_CALL NIVR_QueryAPIPAddress(VdApIpInfo* info);
NIVR_API int NIVR_CALL NIVR_ResetCounter();
NIVR_API int NIVR_CALL NIVR_QueryHWReg(VdHwRegister* reg);

// Link status, TCP/IP configuration, addresses, radio state
NIVR_API int NIVR_CALL NIVR_QueryWLANStatus(VdWlanStatus* status, VdStatusQuery query);
NIVR_API int NIVR_CALL NIVR_ReadNetConfig(const VdAdapterInfo* adapter, VdNetConfig* config);
NIVR_API int NIVR_CALL NIVR_WriteNetConfig(const VdAdapterInfo* adapter, const VdNetConfig* config);
NIVR_API int NIVR_CALL NIVR_QueryMacAddrs(NDIS_802_11_MAC_ADDRESS* address);
NIVR_API int NIVR_CALL NIVR_QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST* list);
NIVR_API int NIVR_CALL NIVR_QueryHWAndSWRadioState(int* hardware, int* software);
NIVR_API int NIVR_CALL NIVR_RenewIPAddr();

// Site survey
NIVR_API int NIVR_CALL NIVR_SiteSurveyScan(VdScanDoneCallback callback);
NIVR_API int NIVR_CALL NIVR_SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX* list, ULONG* size);
NIVR_API int NIVR_CALL NIVR_ParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info);
NIVR_API int NIVR_CALL NIVR_FlushBSSIDList(int currentMode, int newMode);

// Connecting: profile, SSID, BSSID, authentication, WEP keys, disassociation
NIVR_API int NIVR_CALL NIVR_SetWLANProfile(VdProfile* profile);
NIVR_API void NIVR_CALL NIVR_SetSSID(NDIS_802_11_SSID ssid);
NIVR_API int NIVR_CALL NIVR_SetBSSID(const NDIS_802_11_MAC_ADDRESS* bssid);
NIVR_API int NIVR_CALL NIVR_SetAuthMode(ULONG authMode);
NIVR_API int NIVR_CALL NIVR_SetWEPKey(VdProfile* profile);
NIVR_API void NIVR_CALL NIVR_Disassociate();
NIVR_API int NIVR_CALL NIVR_StopAuth();
NIVR_API int NIVR_CALL NIVR_IsWpaCapable();
NIVR_API int NIVR_CALL NIVR_ResetToDefaultConnecctionSetting();

// Configuration: wireless and 802.11n modes, station configuration, radio, operation and power-save modes, rates
NIVR_API int NIVR_CALL NIVR_ConvertPhyModeToAdHocMode(int wirelessMode, int* adhocMode);
NIVR_API int NIVR_CALL NIVR_ReadConfigData(VdAdvanceConfig* config);
NIVR_API int NIVR_CALL NIVR_ReadAdvanceCfgData(VdAdvanceConfig* config);
NIVR_API int NIVR_CALL NIVR_WriteAdvanceCfgData(VdAdvanceConfig config);
NIVR_API void NIVR_CALL NIVR_SetAdvanceSetting(VdAdvanceSetting setting);
NIVR_API int NIVR_CALL NIVR_QueryWirelessMode(int* mode);
NIVR_API int NIVR_CALL NIVR_SetPhyMode(uint32_t mode);
NIVR_API int NIVR_CALL NIVR_QueryHTPhyMode(VdHtPhyMode* mode);
NIVR_API int NIVR_CALL NIVR_SetHTPhyMode(VdHtPhyMode mode);
NIVR_API int NIVR_CALL NIVR_QuerySTAConfig(VdStaConfig* config);
NIVR_API int NIVR_CALL NIVR_SetSTAConfig(VdStaConfig config);
NIVR_API int NIVR_CALL NIVR_ReadRadioStatus();
NIVR_API int NIVR_CALL NIVR_Is80211ASupport();
NIVR_API int NIVR_CALL NIVR_Is80211NSupport();
NIVR_API int NIVR_CALL NIVR_ReadOpMode();
NIVR_API int NIVR_CALL NIVR_QueryOPMode();
NIVR_API int NIVR_CALL NIVR_SetAndWriteOPMode(uint32_t mode);
NIVR_API int NIVR_CALL NIVR_ReadPSMode(int* mode);
NIVR_API int NIVR_CALL NIVR_SetDesiredRate(const NDIS_802_11_RATES* rates);
NIVR_API int NIVR_CALL NIVR_SetTXRate(VdSupportedRates rates);
NIVR_API int NIVR_CALL NIVR_SetReloadDefault(uint32_t value);
NIVR_API int NIVR_CALL NIVR_SetLumioConfigMethod(uint32_t method);
NIVR_API int NIVR_CALL NIVR_InitAPSetting();
NIVR_API int NIVR_CALL NIVR_ReadCCX2Cont(uint32_t* control);

// Country regions, channels, the radio, the adapter's switches and the installer's choices
NIVR_API int NIVR_CALL NIVR_QueryCountryRegion(uint32_t* region, int* valid5GHz, int* valid24GHz);
NIVR_API int NIVR_CALL NIVR_SetCountryRegion(uint32_t region);
NIVR_API void NIVR_CALL NIVR_VerifyCountryRegion();
NIVR_API int NIVR_CALL NIVR_GetMaxCountryRegion(int* first, int* second);
NIVR_API void NIVR_CALL NIVR_GetAvailableChannels(int networkType, int wirelessMode, int adhocMode, uint8_t* channels,
                                                 int* count, int filter);
NIVR_API int NIVR_CALL NIVR_SetAndWriteRadioState(int radioOn);
NIVR_API int NIVR_CALL NIVR_CheckIEEE80211H();
NIVR_API int NIVR_CALL NIVR_CheckAdhoc5GDisable();
NIVR_API int NIVR_CALL NIVR_CheckBssidRepositTime();
NIVR_API int NIVR_CALL NIVR_CheckIfAllowBW40InABand();
NIVR_API int NIVR_CALL NIVR_CheckIfAllowBW40InBGBand();
NIVR_API int NIVR_CALL NIVR_RunOnceInitConfigTool(int* tool);
NIVR_API void NIVR_CALL NIVR_RunOnceInitConfigTxBurst();

// WPS: the driver's session, the stored exchange and credentials, joining a credential
NIVR_API int NIVR_CALL NIVR_QueryWPSHwPbc(uint32_t* pressed);
NIVR_API int NIVR_CALL NIVR_SetPreferWPSAPPhyType(uint32_t phyType);
NIVR_API int NIVR_CALL NIVR_SetWPSMode(VdWpsConfig config);
NIVR_API int NIVR_CALL NIVR_SetWPSProfile(VdWpsProfileList list);
NIVR_API int NIVR_CALL NIVR_SetWPSAssociateIE(uint32_t enable);
NIVR_API int NIVR_CALL NIVR_SetWPSProbeReqIE(uint32_t enable);
NIVR_API int NIVR_CALL NIVR_SetWPSAutoSelect(uint32_t enable);
NIVR_API int NIVR_CALL NIVR_QueryWPSStatus(uint32_t* status);
NIVR_API int NIVR_CALL NIVR_QueryWPSProfile(VdWpsProfileList* list);
NIVR_API int NIVR_CALL NIVR_QueryWPSAPChannel(uint32_t* channel);
NIVR_API int NIVR_CALL NIVR_ReadWPSProfile(VdWpsConfig* config, VdWpsProfileList* list);
NIVR_API int NIVR_CALL NIVR_WriteWPSFlag(int flag);
NIVR_API int NIVR_CALL NIVR_ReadWPSFlag(int* flag);
NIVR_API int NIVR_CALL NIVR_WriteWPSProfile(VdWpsConfig config, VdWpsProfileList list);
NIVR_API int NIVR_CALL NIVR_ConnectWPSProfile(VdWpsCredential credential);
NIVR_API int NIVR_CALL NIVR_WPSDisconnect();

// Block Ack, direct link, WMM and admission control
NIVR_API int NIVR_CALL NIVR_QueryBACap(BaCapRecord* capability);
NIVR_API int NIVR_CALL NIVR_ReadBACap(uint32_t* word);
NIVR_API int NIVR_CALL NIVR_SetBACap(BaCapRecord capability);
NIVR_API int NIVR_CALL NIVR_WriteBACap(uint32_t word);
NIVR_API int NIVR_CALL NIVR_QueryBATable(BaTableRecord* table);
NIVR_API int NIVR_CALL NIVR_AddIMMEBA(VdAddBaRequest request);
NIVR_API int NIVR_CALL NIVR_EnableDLSetup(VdWmmSetting setting);
NIVR_API int NIVR_CALL NIVR_SetDLSParameter(VdDlsEntry entry);
NIVR_API int NIVR_CALL NIVR_QueryDLSParameter(VdDlsEntry* table);
NIVR_API int NIVR_CALL NIVR_UpdateWMMEnable(VdWmmSetting setting);
NIVR_API int NIVR_CALL NIVR_EnableAPSD(VdWmmSetting setting);
NIVR_API int NIVR_CALL NIVR_SetAndWriteAPSDSetting(VdWmmSetting setting);
NIVR_API int NIVR_CALL NIVR_QueryAndReadWMMCapability(VdWmmSetting* setting);
NIVR_API int NIVR_CALL NIVR_SetACMCmd(VdAcmCommand command);
NIVR_API int NIVR_CALL NIVR_QueryACMCmd(VdAcmCommand* command);
NIVR_API int NIVR_CALL NIVR_ReadWMMMacAddr(char* text);
NIVR_API int NIVR_CALL NIVR_WriteWMMMacAddr(const char* text);

// Station profiles, their identifiers, credentials and PAC lists; station and access-point settings
NIVR_API int NIVR_CALL NIVR_ReadProfileList(VdProfile* list, int* count);
NIVR_API int NIVR_CALL NIVR_ReadProfileData(VdProfile* profile, const char* profileName);
NIVR_API int NIVR_CALL NIVR_WriteProfile(const char* profileName, const VdProfile* profile);
NIVR_API int NIVR_CALL NIVR_DeleteProfile(const char* profileName, int flag);
NIVR_API int NIVR_CALL NIVR_CopyProfileToCurrentSetting(const char* profileName);
NIVR_API int NIVR_CALL NIVR_CheckDuplicatedProfileName(const char* profileName);
NIVR_API int NIVR_CALL NIVR_ReadActiveProfileName(char* name);
NIVR_API int NIVR_CALL NIVR_GetNextProfileID(char* idText);
NIVR_API int NIVR_CALL NIVR_IsDuplicateProfileID(int profileId);
NIVR_API int NIVR_CALL NIVR_WriteProfileID(const char* idText, const char* profileName);
NIVR_API int NIVR_CALL NIVR_ExportProfile(const char* profileName, const char* filePath);
NIVR_API int NIVR_CALL NIVR_ImportProfile(const char* filePath);
NIVR_API int NIVR_CALL NIVR_WriteIDnPasswd(const char* identity, const char* password);
NIVR_API int NIVR_CALL NIVR_WriteDomainName(const char* domainName);
NIVR_API int NIVR_CALL NIVR_ReadPACList(VdPacListEntry* list, int* count, const char* profileName);
NIVR_API void NIVR_CALL NIVR_WritePACList(const VdPacList* list, const char* profileName);
NIVR_API int NIVR_CALL NIVR_WlanIsCCXDiagnosticProfile(const char* profileName);
NIVR_API int NIVR_CALL NIVR_BackupStationSetting();
NIVR_API int NIVR_CALL NIVR_RestoreApSetting();

// The adapter key
NIVR_API int NIVR_CALL NIVR_WriteRegValue(const char* valueName, uint32_t type, const void* data, uint32_t length);

// The WPA pass-phrase hash
NIVR_API int NIVR_CALL NIVR_PasswordHash(const char* passPhrase, const unsigned char* ssid, int ssidLength, unsigned char* key);

// EAP-FAST PAC files
NIVR_API int NIVR_CALL NIVR_FastPacLoad(char* path, ULONG pathSize, const char* identity, int mode);
NIVR_API int NIVR_CALL NIVR_FastPacSave(const VdPacRecord* pac, char* path, const char* baseName);

// Certificates of the Windows stores and a profile's client certificate
NIVR_API int NIVR_CALL NIVR_EnumCert(const char* storeName, VdCertEntry* entries, int* count);
NIVR_API int NIVR_CALL NIVR_FreeCertArray(VdCertEntry* entries, int* count);
NIVR_API int NIVR_CALL NIVR_Read8021XCert(VdCertBlob* blob, const char* profileName);

// Single sign-on
NIVR_API int NIVR_CALL NIVR_ReadSSOInfo(VdSsoInfo* info, const char* profileName);
NIVR_API int NIVR_CALL NIVR_ReadSSOStatus(VdSsoRecord* record);
NIVR_API void NIVR_CALL NIVR_ResetSSOFeature();
NIVR_API int NIVR_CALL NIVR_ReadSSOCurrProfileName(char* name);
NIVR_API void NIVR_CALL NIVR_WriteSSOSetting(VdSsoRecord record);
NIVR_API void NIVR_CALL NIVR_WriteSSOReleaseSUP();
NIVR_API void NIVR_CALL NIVR_WriteSSOSavePassword(int value);
NIVR_API void NIVR_CALL NIVR_WriteSSOEnablePersConn(int value);
NIVR_API void NIVR_CALL NIVR_WriteSSOProfile(const char* profileName);

// Native Wi-Fi: conversions between NDIS and Native Wi-Fi terms, connect and disconnect through the
// service, Windows profiles, the radio, IHV texts, EapHost and the WAPI connect window
NIVR_API int NIVR_CALL NIVR_WlanConvertDot112NdisAuthType(int value, int* out);
NIVR_API int NIVR_CALL NIVR_WlanConvertNdis2Dot11AuthType(int value, int* out);
NIVR_API int NIVR_CALL NIVR_WlanConvertDot112NdisEncryptType(int value, int* out);
NIVR_API int NIVR_CALL NIVR_WlanConvertNdis2Dot11EncryptType(int value, int* out);
NIVR_API int NIVR_CALL NIVR_WlanConvertDot112NdisNetworkType(int value, int* out);
NIVR_API int NIVR_CALL NIVR_WlanConvertNdis2Dot11NetworkType(int value, int* out);
NIVR_API int NIVR_CALL NIVR_WlanDisconnect();
NIVR_API int NIVR_CALL NIVR_WlanConnect(const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid, int connectionType,
                                        int authAlgorithm, int cipherAlgorithm);
// Both delete only the Windows profiles of the selected adapter's interface
// that Nivex stored and marked as its own; the profiles of other programs
// and the user's own stay. Both report 1.
NIVR_API int NIVR_CALL NIVR_WlanDeleteAllWindowsProfiles();
NIVR_API int NIVR_CALL NIVR_WlanDeleteAllVandekWindowsProfiles();
NIVR_API int NIVR_CALL NIVR_WlanDeleteWindowsProfile(const wchar_t* profileName);
NIVR_API int NIVR_CALL NIVR_WlanQueryRadioState(int* state);
NIVR_API int NIVR_CALL NIVR_WlanIsAdhocSupportWPA2AES();
NIVR_API int NIVR_CALL NIVR_WlanIsWindowsProfileExist(const char* profileName);
NIVR_API int NIVR_CALL NIVR_WlanBuildIHVMessage(int eventCode, char* text);
NIVR_API int NIVR_CALL NIVR_IsEapHostInstalled();
NIVR_API int NIVR_CALL NIVR_StartEapHostPeerInvokeConfigUI(const char* profileName, ULONG* blobLength, BYTE* blob);
NIVR_API int NIVR_CALL NIVR_IsWAPIConnecting();
NIVR_API int NIVR_CALL NIVR_GetWAPIProgress();

// CCX and diagnostics
NIVR_API void NIVR_CALL NIVR_SetCCXInfo(int roamingAllowed, uint32_t value);
NIVR_API int NIVR_CALL NIVR_QueryCCXInfo(uint32_t* info);
NIVR_API int NIVR_CALL NIVR_SetCCXDiagAction(uint32_t action);
NIVR_API int NIVR_CALL NIVR_StartDiagTest();
NIVR_API int NIVR_CALL NIVR_StopDiagTest();
NIVR_API int NIVR_CALL NIVR_WlanSendS64Start(const wchar_t* text);
NIVR_API int NIVR_CALL NIVR_WlanSendClientAbort();

// WAPI: the driver's mode, the connection's progress, and the certificates of the WAPI module
NIVR_API int NIVR_CALL NIVR_SetWAPIMode(uint32_t first, uint32_t second);
NIVR_API int NIVR_CALL NIVR_LoadX509UserCertificate(const char* path, WapiCertFile* certificate, char* keyBuffer);
NIVR_API int NIVR_CALL NIVR_LoadX509ASCertificate(const char* path, WapiCertFile* certificate);
NIVR_API int NIVR_CALL NIVR_SetupX509UserCertificate(const char* path, WapiCertFile* certificate, char* keyBuffer);
NIVR_API int NIVR_CALL NIVR_SetupX509ASCertificate(const char* path, WapiCertFile* certificate);
NIVR_API int NIVR_CALL NIVR_EnumSystemCertificate(int* count, WapiCertSlot** slots);
NIVR_API int NIVR_CALL NIVR_GetCertificateManagerParam(const void* reference, char* buffer, WapiCertField* subject,
                                                       WapiCertField* issuer, uint8_t* value, WapiCertField* validFrom,
                                                       WapiCertField* validTo);
NIVR_API int NIVR_CALL NIVR_DeleteCertificate(int index);

// Extended access point and hosted network (Windows 7): the settings kept in
// the adapter key, the hosted network's start, stop, settings and stations,
// and the connection sharing started through Hoskel.exe
NIVR_API int NIVR_CALL NIVR_ReadExtAPConfig(VdExtApConfig* config);
NIVR_API int NIVR_CALL NIVR_WriteExtAPConfig(VdExtApConfig config);
NIVR_API int NIVR_CALL NIVR_HostedNetworkSetup(VdExtApConfig config);
NIVR_API int NIVR_CALL NIVR_HostedNetworkStopUsing();
NIVR_API int NIVR_CALL NIVR_HostedNetworkQuerySettings(VdHostedNetworkSettings* settings);
NIVR_API int NIVR_CALL NIVR_HostedNetworkQueryStatus(VdHostedNetworkStatus* status);
NIVR_API int NIVR_CALL NIVR_HostedNetworkStartICS();
NIVR_API int NIVR_CALL NIVR_HostedNetworkStopICS();
