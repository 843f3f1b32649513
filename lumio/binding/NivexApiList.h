// The functions of Nivex.dll that Lumio binds by name, with their __stdcall
// prototypes: X(result, name, (parameters)), the same as Nivex.h declares
// them (a test compares the two for every export Nivex.h declares). One list makes the typed table
// of CWlanApiDll, the name table its binder walks, and the count the tests
// check. NIVR_QueryHWAndSWRadioState is exported but not bound here; the one
// name Nivex does not export, NIVR_WriteProfileForConnect, is listed apart
// (NIVEX_OPTIONAL_API_LIST): its pointer may stay null and nothing calls it.
#pragma once

#include <windows.h>

#include "NivexTypes.h"

typedef uint32_t u32;
// An argument the interface passes as a plain machine word.
typedef UINT_PTR VdWord;

#define NIVEX_API_LIST(X)                                                                                  \
    /* life cycle and adapter */                                                                          \
    X(int, NIVR_Initial, (const char* callerTag, HWND window))                                            \
    X(void, NIVR_DeInitial, (void))                                                                       \
    X(int, NIVR_Release, (void))                                                                          \
    X(int, NIVR_AdapterSelect, (const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context))  \
    X(int, NIVR_GetAvailableAdapters, (VdAdapterList* list, int capacity))                                \
    X(int, NIVR_IsDeviceExist, (const VdAdapterInfo* adapter))                                            \
    X(int, NIVR_DevEnable, (const VdAdapterInfo* adapter, int enable))                                    \
    X(int, NIVR_ReadDriverPath, (const VdAdapterInfo* adapter, char* path))                               \
    X(int, NIVR_ReadDriverName, (char* name))                                                             \
    X(int, NIVR_ReadDriverDesc, (char* text))                                                             \
    X(int, NIVR_ReadNetCfgInstanceID, (char* text))                                                       \
    X(int, NIVR_GetCurrentDeviceModel, (int* model))                                                      \
    X(int, NIVR_IsSupportAPMode, (void))                                                                  \
    X(int, NIVR_QueryFWVersion, (u32* version))                                                           \
    X(int, NIVR_QueryEEPROMVersion, (u32* version))                                                       \
    X(int, NIVR_QueryCurrAddress, (NDIS_802_11_MAC_ADDRESS* address))                                     \
    X(int, NIVR_QueryMacAddrs, (NDIS_802_11_MAC_ADDRESS* address))                                        \
    X(int, NIVR_QueryInitState, (u32* state))                                                             \
    /* utilities */                                                                                       \
    X(int, NIVR_FrequencyToChannel, (int kHz))                                                            \
    X(int, NIVR_ChannelToFrequency, (int channel))                                                        \
    X(int, NIVR_StrToIPData, (const char* text, unsigned char* address))                                  \
    X(int, NIVR_IPDataToStr, (const unsigned char* address, char* text))                                  \
    X(int, NIVR_RssiToPercent, (int dBm))                                                                 \
    X(int, NIVR_GetWinOS, (void))                                                                         \
    X(int, NIVR_IsWow64, (void))                                                                          \
    X(int, NIVR_DetectUserAdmin, (void))                                                                  \
    X(int, NIVR_DetectMoreThanOneUser, (void))                                                            \
    X(int, NIVR_PasswordHash, (const char* passPhrase, const unsigned char* ssid, int ssidLength,         \
                               unsigned char* key))                                                       \
    X(int, NIVR_ConvertPhyModeToAdHocMode, (int phyMode, int* adHocMode))                                 \
    X(int, NIVR_IsAllowStandardUserSetProfile, (void))                                                    \
    X(int, NIVR_IsAllowStandardUserSetAdvance, (void))                                                    \
    X(int, NIVR_IsZeroConfig, (void))                                                                     \
    X(int, NIVR_CheckMSConfigService, (void))                                                             \
    X(int, NIVR_WriteRegValue, (const char* name, u32 type, const void* data, u32 length))                \
    /* object identifiers, status and scan */                                                             \
    X(int, NIVR_OIDQueryInfo, (ULONG oid, void* buffer, ULONG length, ULONG* returned))                         \
    X(int, NIVR_OIDSetInfo, (ULONG oid, const void* data, ULONG length))                                      \
    X(int, NIVR_QueryWLANStatus, (VdWlanStatus* status, VdStatusQuery query))                             \
    X(int, NIVR_SiteSurveyScan, (VdScanDoneCallback callback))                                            \
    X(int, NIVR_SiteSurveyQuery, (NDIS_802_11_BSSID_LIST_EX* list, ULONG* size))                            \
    X(int, NIVR_ParseInfoElement, (const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info))                      \
    X(int, NIVR_FlushBSSIDList, (int currentPhyMode, int newPhyMode))                                     \
    X(int, NIVR_ReadNetConfig, (const VdAdapterInfo* adapter, VdNetConfig* config))                       \
    X(int, NIVR_WriteNetConfig, (const VdAdapterInfo* adapter, const VdNetConfig* config))                \
    X(int, NIVR_RenewIPAddr, (void))                                                                      \
    X(int, NIVR_QueryNetworkTypeSupport, (NDIS_802_11_NETWORK_TYPE_LIST* list))                           \
    X(int, NIVR_QueryPrivateMsg, (u32* message))                                                          \
    X(int, NIVR_QueryAPIPAddress, (VdApIpInfo* info))                                                     \
    X(int, NIVR_ResetCounter, (void))                                                                     \
    X(int, NIVR_QueryHWReg, (VdHwRegister* reg))                                                          \
    /* connection */                                                                                      \
    X(int, NIVR_SetWLANProfile, (VdProfile* profile))                                                     \
    X(void, NIVR_SetSSID, (NDIS_802_11_SSID ssid))                                                        \
    X(int, NIVR_SetBSSID, (const NDIS_802_11_MAC_ADDRESS* bssid))                                         \
    X(int, NIVR_SetAuthMode, (ULONG mode))                                                                  \
    X(int, NIVR_SetWEPKey, (VdProfile* profile))                                                          \
    X(void, NIVR_Disassociate, (void))                                                                    \
    X(int, NIVR_StopAuth, (void))                                                                         \
    X(int, NIVR_IsWpaCapable, (void))                                                                     \
    X(int, NIVR_ResetToDefaultConnecctionSetting, (void))                                                 \
    /* configuration */                                                                                   \
    X(int, NIVR_ReadConfigData, (VdAdvanceConfig* config))                                                \
    X(int, NIVR_ReadAdvanceCfgData, (VdAdvanceConfig* config))                                            \
    X(int, NIVR_WriteAdvanceCfgData, (VdAdvanceConfig config))                                            \
    X(void, NIVR_SetAdvanceSetting, (VdAdvanceSetting setting))                                           \
    X(int, NIVR_QueryWirelessMode, (int* mode))                                                           \
    X(int, NIVR_SetPhyMode, (u32 mode))                                                                   \
    X(int, NIVR_QueryHTPhyMode, (VdHtPhyMode* mode))                                                      \
    X(int, NIVR_SetHTPhyMode, (VdHtPhyMode mode))                                                         \
    X(int, NIVR_QuerySTAConfig, (VdStaConfig* config))                                                    \
    X(int, NIVR_SetSTAConfig, (VdStaConfig config))                                                       \
    X(int, NIVR_QueryCountryRegion, (u32* region, int* valid5G, int* valid24G))                           \
    X(int, NIVR_SetCountryRegion, (u32 region))                                                           \
    X(void, NIVR_VerifyCountryRegion, (void))                                                             \
    X(int, NIVR_GetMaxCountryRegion, (int* max24G, int* max5G))                                           \
    X(void, NIVR_GetAvailableChannels, (int networkType, int wirelessMode, int adHocMode,                 \
                                        unsigned char* channels, int* count, int filter))                 \
    X(int, NIVR_ReadRadioStatus, (void))                                                                  \
    X(int, NIVR_SetAndWriteRadioState, (int on))                                                          \
    X(int, NIVR_Is80211ASupport, (void))                                                                  \
    X(int, NIVR_Is80211NSupport, (void))                                                                  \
    X(int, NIVR_CheckIEEE80211H, (void))                                                                  \
    X(int, NIVR_CheckAdhoc5GDisable, (void))                                                              \
    X(int, NIVR_CheckBssidRepositTime, (void))                                                            \
    X(int, NIVR_CheckIfAllowBW40InABand, (void))                                                          \
    X(int, NIVR_CheckIfAllowBW40InBGBand, (void))                                                         \
    X(int, NIVR_ReadOpMode, (void))                                                                       \
    X(int, NIVR_QueryOPMode, (void))                                                                      \
    X(int, NIVR_SetAndWriteOPMode, (u32 mode))                                                            \
    X(int, NIVR_ReadPSMode, (int* mode))                                                                  \
    X(int, NIVR_SetDesiredRate, (const NDIS_802_11_RATES* rates))                                         \
    X(int, NIVR_SetTXRate, (VdSupportedRates rates))                                                      \
    X(int, NIVR_SetReloadDefault, (u32 value))                                                            \
    X(int, NIVR_SetLumioConfigMethod, (u32 method))                                                       \
    X(int, NIVR_RunOnceInitConfigTool, (int* value))                                                      \
    X(void, NIVR_RunOnceInitConfigTxBurst, (void))                                                        \
    X(int, NIVR_InitAPSetting, (void))                                                                    \
    X(int, NIVR_BackupStationSetting, (void))                                                             \
    X(int, NIVR_RestoreApSetting, (void))                                                                 \
    /* Block Ack and WMM */                                                                               \
    X(int, NIVR_QueryBACap, (BaCapRecord* cap))                                                           \
    X(int, NIVR_ReadBACap, (u32* word))                                                                  \
    X(int, NIVR_SetBACap, (BaCapRecord cap))                                                              \
    X(int, NIVR_WriteBACap, (u32 packed))                                                                 \
    X(int, NIVR_QueryBATable, (BaTableRecord* table))                                                     \
    X(int, NIVR_AddIMMEBA, (VdAddBaRequest request))                                                      \
    X(int, NIVR_EnableDLSetup, (VdWmmSetting setting))                                                    \
    X(int, NIVR_SetDLSParameter, (VdDlsEntry entry))                                                      \
    X(int, NIVR_QueryDLSParameter, (VdDlsEntry* table))                                                   \
    X(int, NIVR_UpdateWMMEnable, (VdWmmSetting setting))                                                  \
    X(int, NIVR_EnableAPSD, (VdWmmSetting setting))                                                       \
    X(int, NIVR_SetAndWriteAPSDSetting, (VdWmmSetting setting))                                           \
    X(int, NIVR_QueryAndReadWMMCapability, (VdWmmSetting* setting))                                       \
    X(int, NIVR_SetACMCmd, (VdAcmCommand command))                                                        \
    X(int, NIVR_QueryACMCmd, (VdAcmCommand* command))                                                     \
    X(int, NIVR_ReadWMMMacAddr, (char* text))                                                             \
    X(int, NIVR_WriteWMMMacAddr, (const char* text))                                                      \
    /* WPS */                                                                                             \
    X(int, NIVR_QueryWPSHwPbc, (u32* pressed))                                                            \
    X(int, NIVR_SetPreferWPSAPPhyType, (u32 type))                                                        \
    X(int, NIVR_SetWPSMode, (VdWpsConfig config))                                                         \
    X(int, NIVR_SetWPSProfile, (VdWpsProfileList list))                                                   \
    X(int, NIVR_SetWPSAssociateIE, (u32 value))                                                           \
    X(int, NIVR_SetWPSProbeReqIE, (u32 value))                                                            \
    X(int, NIVR_SetWPSAutoSelect, (u32 value))                                                            \
    X(int, NIVR_QueryWPSStatus, (u32* status))                                                            \
    X(int, NIVR_QueryWPSProfile, (VdWpsProfileList* list))                                                \
    X(int, NIVR_QueryWPSAPChannel, (u32* channel))                                                        \
    X(int, NIVR_ReadWPSProfile, (VdWpsConfig* config, VdWpsProfileList* list))                            \
    X(int, NIVR_WriteWPSFlag, (int flag))                                                                 \
    X(int, NIVR_ReadWPSFlag, (int* flag))                                                                 \
    X(int, NIVR_WriteWPSProfile, (VdWpsConfig config, VdWpsProfileList list))                             \
    X(int, NIVR_ConnectWPSProfile, (VdWpsCredential credential))                                          \
    X(int, NIVR_WPSDisconnect, (void))                                                                    \
    /* CCX */                                                                                             \
    X(int, NIVR_ReadCCX2Cont, (u32* control))                                                               \
    X(void, NIVR_SetCCXInfo, (int roamingAllowed, u32 value))                                             \
    X(int, NIVR_QueryCCXInfo, (u32* value))                                                               \
    X(int, NIVR_SetCCXDiagAction, (u32 action))                                                           \
    X(int, NIVR_StartDiagTest, (void))                                                                    \
    X(int, NIVR_StopDiagTest, (void))                                                                     \
    /* Native Wi-Fi */                                                                                    \
    X(int, NIVR_WlanBuildIHVMessage, (int eventCode, char* text))                                         \
    X(int, NIVR_WlanSendS64Start, (const wchar_t* text))                                                  \
    X(int, NIVR_WlanSendClientAbort, (void))                                                              \
    X(int, NIVR_WlanIsCCXDiagnosticProfile, (const char* profileName))                                    \
    X(int, NIVR_WlanConvertDot112NdisAuthType, (int value, int* out))                                     \
    X(int, NIVR_WlanConvertNdis2Dot11AuthType, (int value, int* out))                                     \
    X(int, NIVR_WlanConvertDot112NdisEncryptType, (int value, int* out))                                  \
    X(int, NIVR_WlanConvertNdis2Dot11EncryptType, (int value, int* out))                                  \
    X(int, NIVR_WlanConvertDot112NdisNetworkType, (int value, int* out))                                  \
    X(int, NIVR_WlanConvertNdis2Dot11NetworkType, (int value, int* out))                                  \
    X(int, NIVR_WlanDisconnect, (void))                                                                   \
    X(int, NIVR_WlanConnect, (const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid,             \
                              int connectionType, int authAlgorithm, int cipherAlgorithm))                \
    X(int, NIVR_WlanDeleteAllWindowsProfiles, (void))                                                     \
    X(int, NIVR_WlanDeleteAllVandekWindowsProfiles, (void))                                               \
    X(int, NIVR_WlanDeleteWindowsProfile, (const wchar_t* profileName))                                   \
    X(int, NIVR_WlanQueryRadioState, (int* on))                                                           \
    X(int, NIVR_WlanIsAdhocSupportWPA2AES, (void))                                                        \
    X(int, NIVR_WlanIsWindowsProfileExist, (const char* profileName))                                     \
    X(int, NIVR_IsEapHostInstalled, (void))                                                               \
    X(int, NIVR_StartEapHostPeerInvokeConfigUI, (const char* profileName, ULONG* blobLength, BYTE* blob))  \
    /* profiles */                                                                                        \
    X(int, NIVR_ReadProfileList, (VdProfile* list, int* count))                                                \
    X(int, NIVR_ReadProfileData, (VdProfile* profile, const char* profileName))                           \
    X(int, NIVR_WriteProfile, (const char* profileName, const VdProfile* profile))                        \
    X(int, NIVR_DeleteProfile, (const char* profileName, int flag))                                       \
    X(int, NIVR_CopyProfileToCurrentSetting, (const char* profileName))                                   \
    X(int, NIVR_ExportProfile, (const char* profileName, const char* path))                               \
    X(int, NIVR_ImportProfile, (const char* path))                                                        \
    X(int, NIVR_CheckDuplicatedProfileName, (const char* profileName))                                    \
    X(int, NIVR_ReadActiveProfileName, (char* text))                                                      \
    X(int, NIVR_GetNextProfileID, (char* text))                                                           \
    X(int, NIVR_IsDuplicateProfileID, (int id))                                                           \
    X(int, NIVR_WriteProfileID, (const char* idText, const char* profileName))                            \
    /* 802.1X */                                                                                          \
    X(int, NIVR_WriteIDnPasswd, (const char* identity, const char* password))                             \
    X(int, NIVR_WriteDomainName, (const char* domain))                                                    \
    X(int, NIVR_EnumCert, (const char* store, VdCertEntry* entries, int* count))                          \
    X(int, NIVR_FreeCertArray, (VdCertEntry* entries, int* count))                                        \
    X(int, NIVR_Read8021XCert, (VdCertBlob* blob, const char* profileName))                               \
    X(int, NIVR_FastPacLoad, (char* path, ULONG pathSize, const char* identity, int mode))                \
    X(int, NIVR_FastPacSave, (const VdPacRecord* pac, char* path, const char* baseName))                  \
    X(int, NIVR_ReadPACList, (VdPacListEntry* entries, int* count, const char* profileName))              \
    X(void, NIVR_WritePACList, (const VdPacList* list, const char* profileName))                          \
    /* single sign-on */                                                                                  \
    X(int, NIVR_ReadSSOInfo, (VdSsoInfo* info, const char* profileName))                                  \
    X(int, NIVR_ReadSSOStatus, (VdSsoRecord* record))                                                     \
    X(void, NIVR_ResetSSOFeature, (void))                                                                 \
    X(int, NIVR_ReadSSOCurrProfileName, (char* text))                                                     \
    X(void, NIVR_WriteSSOSetting, (VdSsoRecord record))                                                   \
    X(void, NIVR_WriteSSOReleaseSUP, (void))                                                              \
    X(void, NIVR_WriteSSOSavePassword, (int value))                                                       \
    X(void, NIVR_WriteSSOEnablePersConn, (int value))                                                     \
    X(void, NIVR_WriteSSOProfile, (const char* profileName))                                              \
    /* WAPI */                                                                                            \
    X(int, NIVR_SetWAPIMode, (u32 mode, u32 value))                                                       \
    X(int, NIVR_IsWAPISupported, (void))                                                                  \
    X(int, NIVR_IsWAPIConnecting, (void))                                                                 \
    X(int, NIVR_GetWAPIProgress, (void))                                                                  \
    X(int, NIVR_LoadX509UserCertificate, (const char* path, WapiCertFile* certificate, char* keyBuffer))  \
    X(int, NIVR_LoadX509ASCertificate, (const char* path, WapiCertFile* certificate))                     \
    X(int, NIVR_SetupX509UserCertificate, (const char* path, WapiCertFile* certificate, char* keyBuffer)) \
    X(int, NIVR_SetupX509ASCertificate, (const char* path, WapiCertFile* certificate))                    \
    X(int, NIVR_EnumSystemCertificate, (int* count, WapiCertSlot** slots))                                \
    X(int, NIVR_GetCertificateManagerParam, (const void* reference, char* buffer, WapiCertField* subject, \
                                             WapiCertField* issuer, uint8_t* value, WapiCertField* validFrom, \
                                             WapiCertField* validTo))                                     \
    X(int, NIVR_DeleteCertificate, (int index))                                                           \
    /* extended access point and hosted network */                                                        \
    X(int, NIVR_ReadExtAPConfig, (VdExtApConfig* config))                                                 \
    X(int, NIVR_WriteExtAPConfig, (VdExtApConfig config))                                                 \
    X(int, NIVR_HostedNetworkSetup, (VdExtApConfig config))                                               \
    X(int, NIVR_HostedNetworkStopUsing, (void))                                                           \
    X(int, NIVR_HostedNetworkQuerySettings, (VdHostedNetworkSettings* settings))                          \
    X(int, NIVR_HostedNetworkQueryStatus, (VdHostedNetworkStatus* status))                                \
    X(int, NIVR_HostedNetworkStartICS, (void))                                                            \
    X(int, NIVR_HostedNetworkStopICS, (void))

// Asked for by name but not exported by Nivex: never called.
#define NIVEX_OPTIONAL_API_LIST(X) X(int, NIVR_WriteProfileForConnect, (VdProfile* profile))
