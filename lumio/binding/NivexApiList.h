// The functions of Nivex.dll that Lumio binds by name: X(name). Each one's
// type is the prototype Nivex.h declares (decltype(&::name)), so the table
// is never retyped; Nivex.dll itself is still loaded at run time and every
// function found by GetProcAddress. One list makes the typed table of
// CWlanApiDll, the name table its binder walks, and the count the tests
// check. NIVR_QueryHWAndSWRadioState is exported but not bound here; the one
// name Nivex does not export, NIVR_WriteProfileForConnect, is listed apart
// (NIVEX_OPTIONAL_API_LIST) with the one prototype Lumio writes itself: its
// pointer may stay null and nothing calls it.
#pragma once

#include <windows.h>

#include "nivex/include/Nivex.h"

typedef uint32_t u32;

// The entries have no separators, so the X passed in must bring its own comma or semicolon. An X
// that writes decltype(&::name) name; turns the first entry into a typed pointer called
// NIVR_Initial, one that writes #name, yields the string for GetProcAddress, and one that writes +
// 1 counts the entries. That lookup needs the exact exported spelling, so
// NIVR_ResetToDefaultConnecctionSetting must stay as it is. Every line but the last ends in a
// backslash. Group titles must be block comments, because a line comment would swallow the rest of
// the joined list.
#define NIVEX_API_LIST(X)                                                                             \
    /* life cycle and adapter */                                                                      \
    X(NIVR_Initial) X(NIVR_DeInitial) X(NIVR_Release) X(NIVR_AdapterSelect)                           \
    X(NIVR_GetAvailableAdapters) X(NIVR_IsDeviceExist) X(NIVR_DevEnable) X(NIVR_ReadDriverPath)       \
    X(NIVR_ReadDriverName) X(NIVR_ReadDriverDesc) X(NIVR_ReadNetCfgInstanceID)                        \
    X(NIVR_GetCurrentDeviceModel) X(NIVR_IsSupportAPMode) X(NIVR_QueryFWVersion)                      \
    X(NIVR_QueryEEPROMVersion) X(NIVR_QueryCurrAddress) X(NIVR_QueryMacAddrs) X(NIVR_QueryInitState)  \
    /* utilities */                                                                                   \
    X(NIVR_FrequencyToChannel) X(NIVR_ChannelToFrequency) X(NIVR_StrToIPData) X(NIVR_IPDataToStr)     \
    X(NIVR_RssiToPercent) X(NIVR_GetWinOS) X(NIVR_IsWow64) X(NIVR_DetectUserAdmin)                    \
    X(NIVR_DetectMoreThanOneUser) X(NIVR_PasswordHash) X(NIVR_ConvertPhyModeToAdHocMode)              \
    X(NIVR_IsAllowStandardUserSetProfile) X(NIVR_IsAllowStandardUserSetAdvance) X(NIVR_IsZeroConfig)  \
    X(NIVR_CheckMSConfigService) X(NIVR_WriteRegValue)                                                \
    /* object identifiers, status and scan */                                                         \
    X(NIVR_OIDQueryInfo) X(NIVR_OIDSetInfo) X(NIVR_QueryWLANStatus) X(NIVR_SiteSurveyScan)            \
    X(NIVR_SiteSurveyQuery) X(NIVR_ParseInfoElement) X(NIVR_FlushBSSIDList) X(NIVR_ReadNetConfig)     \
    X(NIVR_WriteNetConfig) X(NIVR_RenewIPAddr) X(NIVR_QueryNetworkTypeSupport)                        \
    X(NIVR_QueryPrivateMsg) X(NIVR_QueryAPIPAddress) X(NIVR_ResetCounter) X(NIVR_QueryHWReg)          \
    /* connection */                                                                                  \
    X(NIVR_SetWLANProfile) X(NIVR_SetSSID) X(NIVR_SetBSSID) X(NIVR_SetAuthMode) X(NIVR_SetWEPKey)     \
    X(NIVR_Disassociate) X(NIVR_StopAuth) X(NIVR_IsWpaCapable)                                        \
    X(NIVR_ResetToDefaultConnecctionSetting)                                                          \
    /* configuration */                                                                               \
    X(NIVR_ReadConfigData) X(NIVR_ReadAdvanceCfgData) X(NIVR_WriteAdvanceCfgData)                     \
    X(NIVR_SetAdvanceSetting) X(NIVR_QueryWirelessMode) X(NIVR_SetPhyMode) X(NIVR_QueryHTPhyMode)     \
    X(NIVR_SetHTPhyMode) X(NIVR_QuerySTAConfig) X(NIVR_SetSTAConfig) X(NIVR_QueryCountryRegion)       \
    X(NIVR_SetCountryRegion) X(NIVR_VerifyCountryRegion) X(NIVR_GetMaxCountryRegion)                  \
    X(NIVR_GetAvailableChannels) X(NIVR_ReadRadioStatus) X(NIVR_SetAndWriteRadioState)                \
    X(NIVR_Is80211ASupport) X(NIVR_Is80211NSupport) X(NIVR_CheckIEEE80211H)                           \
    X(NIVR_CheckAdhoc5GDisable) X(NIVR_CheckBssidRepositTime) X(NIVR_CheckIfAllowBW40InABand)         \
    X(NIVR_CheckIfAllowBW40InBGBand) X(NIVR_ReadOpMode) X(NIVR_QueryOPMode)                           \
    X(NIVR_SetAndWriteOPMode) X(NIVR_ReadPSMode) X(NIVR_SetDesiredRate) X(NIVR_SetTXRate)             \
    X(NIVR_SetReloadDefault) X(NIVR_SetLumioConfigMethod) X(NIVR_RunOnceInitConfigTool)               \
    X(NIVR_RunOnceInitConfigTxBurst) X(NIVR_InitAPSetting) X(NIVR_BackupStationSetting)               \
    X(NIVR_RestoreApSetting)                                                                          \
    /* Block Ack and WMM */                                                                           \
    X(NIVR_QueryBACap) X(NIVR_ReadBACap) X(NIVR_SetBACap) X(NIVR_WriteBACap) X(NIVR_QueryBATable)     \
    X(NIVR_AddIMMEBA) X(NIVR_EnableDLSetup) X(NIVR_SetDLSParameter) X(NIVR_QueryDLSParameter)         \
    X(NIVR_UpdateWMMEnable) X(NIVR_EnableAPSD) X(NIVR_SetAndWriteAPSDSetting)                         \
    X(NIVR_QueryAndReadWMMCapability) X(NIVR_SetACMCmd) X(NIVR_QueryACMCmd) X(NIVR_ReadWMMMacAddr)    \
    X(NIVR_WriteWMMMacAddr)                                                                           \
    /* WPS */                                                                                         \
    X(NIVR_QueryWPSHwPbc) X(NIVR_SetPreferWPSAPPhyType) X(NIVR_SetWPSMode) X(NIVR_SetWPSProfile)      \
    X(NIVR_SetWPSAssociateIE) X(NIVR_SetWPSProbeReqIE) X(NIVR_SetWPSAutoSelect)                       \
    X(NIVR_QueryWPSStatus) X(NIVR_QueryWPSProfile) X(NIVR_QueryWPSAPChannel) X(NIVR_ReadWPSProfile)   \
    X(NIVR_WriteWPSFlag) X(NIVR_ReadWPSFlag) X(NIVR_WriteWPSProfile) X(NIVR_ConnectWPSProfile)        \
    X(NIVR_WPSDisconnect)                                                                             \
    /* CCX */                                                                                         \
    X(NIVR_ReadCCX2Cont) X(NIVR_SetCCXInfo) X(NIVR_QueryCCXInfo) X(NIVR_SetCCXDiagAction)             \
    X(NIVR_StartDiagTest) X(NIVR_StopDiagTest)                                                        \
    /* Native Wi-Fi */                                                                                \
    X(NIVR_WlanBuildIHVMessage) X(NIVR_WlanSendS64Start) X(NIVR_WlanSendClientAbort)                  \
    X(NIVR_WlanIsCCXDiagnosticProfile) X(NIVR_WlanConvertDot112NdisAuthType)                          \
    X(NIVR_WlanConvertNdis2Dot11AuthType) X(NIVR_WlanConvertDot112NdisEncryptType)                    \
    X(NIVR_WlanConvertNdis2Dot11EncryptType) X(NIVR_WlanConvertDot112NdisNetworkType)                 \
    X(NIVR_WlanConvertNdis2Dot11NetworkType) X(NIVR_WlanDisconnect) X(NIVR_WlanConnect)               \
    X(NIVR_WlanDeleteAllWindowsProfiles) X(NIVR_WlanDeleteAllVandekWindowsProfiles)                   \
    X(NIVR_WlanDeleteWindowsProfile) X(NIVR_WlanQueryRadioState) X(NIVR_WlanIsAdhocSupportWPA2AES)    \
    X(NIVR_WlanIsWindowsProfileExist) X(NIVR_IsEapHostInstalled)                                      \
    X(NIVR_StartEapHostPeerInvokeConfigUI)                                                            \
    /* profiles */                                                                                    \
    X(NIVR_ReadProfileList) X(NIVR_ReadProfileData) X(NIVR_WriteProfile) X(NIVR_DeleteProfile)        \
    X(NIVR_CopyProfileToCurrentSetting) X(NIVR_ExportProfile) X(NIVR_ImportProfile)                   \
    X(NIVR_CheckDuplicatedProfileName) X(NIVR_ReadActiveProfileName) X(NIVR_GetNextProfileID)         \
    X(NIVR_IsDuplicateProfileID) X(NIVR_WriteProfileID)                                               \
    /* 802.1X */                                                                                      \
    X(NIVR_WriteIDnPasswd) X(NIVR_WriteDomainName) X(NIVR_EnumCert) X(NIVR_FreeCertArray)             \
    X(NIVR_Read8021XCert) X(NIVR_FastPacLoad) X(NIVR_FastPacSave) X(NIVR_ReadPACList)                 \
    X(NIVR_WritePACList)                                                                              \
    /* single sign-on */                                                                              \
    X(NIVR_ReadSSOInfo) X(NIVR_ReadSSOStatus) X(NIVR_ResetSSOFeature) X(NIVR_ReadSSOCurrProfileName)  \
    X(NIVR_WriteSSOSetting) X(NIVR_WriteSSOReleaseSUP) X(NIVR_WriteSSOSavePassword)                   \
    X(NIVR_WriteSSOEnablePersConn) X(NIVR_WriteSSOProfile)                                            \
    /* WAPI */                                                                                        \
    X(NIVR_SetWAPIMode) X(NIVR_IsWAPISupported) X(NIVR_IsWAPIConnecting) X(NIVR_GetWAPIProgress)      \
    X(NIVR_LoadX509UserCertificate) X(NIVR_LoadX509ASCertificate) X(NIVR_SetupX509UserCertificate)    \
    X(NIVR_SetupX509ASCertificate) X(NIVR_EnumSystemCertificate) X(NIVR_GetCertificateManagerParam)   \
    X(NIVR_DeleteCertificate)                                                                         \
    /* extended access point and hosted network */                                                    \
    X(NIVR_ReadExtAPConfig) X(NIVR_WriteExtAPConfig) X(NIVR_HostedNetworkSetup)                       \
    X(NIVR_HostedNetworkStopUsing) X(NIVR_HostedNetworkQuerySettings)                                 \
    X(NIVR_HostedNetworkQueryStatus) X(NIVR_HostedNetworkStartICS) X(NIVR_HostedNetworkStopICS)

// Asked for by name but neither declared in Nivex.h nor exported by Nivex:
// never called. X(name, pointer type).
typedef int(__stdcall* NivexWriteProfileForConnectFn)(VdProfile* profile);
// X takes two arguments here, so an X written for NIVEX_API_LIST cannot be reused. The pointer
// type is spelled out because decltype has no declaration to read. Its __stdcall is part of the
// type: on 32-bit x86 the called function removes the arguments from the stack, and a pointer with
// another convention would leave the stack unbalanced. GetProcAddress returns null for a name the
// library does not export, so code that wants to call this one has to test the pointer first. A
// count made from NIVEX_API_LIST does not include it.
#define NIVEX_OPTIONAL_API_LIST(X) X(NIVR_WriteProfileForConnect, NivexWriteProfileForConnectFn)
