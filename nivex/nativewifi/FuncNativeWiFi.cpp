/*
 * Answers the calls of the MS80211 interface with fixed results, without touching the adapter, the
 * registry or the caller's output arguments. The constructor passes the registry proxy to the base
 * and keeps the window handle and password setting, which no method body here reads. Results come
 * in two families: int methods return NIVR codes, DWORD methods return a Win32 error code, so a
 * caller must test each against its own family. As no call changes any state, a result never
 * depends on what was called before.
 */
#include "FuncNativeWiFi.h"

#include "DebugLog.h"

// The registry proxy goes to the base class, while this class itself stores only the window handle
// and the password setting. Construction reports no failure of its own; a caller learns from the
// result of Init whether the adapter can be used.
FuncNativeWiFi::FuncNativeWiFi(HWND notifyWindow, CRegProxy* regProxy, int encryptedPassword)
    : MS80211(regProxy), m_hNotifyWindow(notifyWindow), m_nEncryptedPassword(encryptedPassword)
{
    DebugLog("[VQ][Nivex] Open FuncNativeWiFi\n");
}

// The constructor acquires nothing that must be closed here, and destroying this object leaves the
// notify window open, since an HWND member is a plain handle.
FuncNativeWiFi::~FuncNativeWiFi() = default;

// The Native Wi-Fi client is not bound yet: the adapter cannot be opened
// through the service, and every operation that needs it fails.
int FuncNativeWiFi::Init(const VdAdapterInfo*, VdNotifyCallback, void*) { return NIVR_ERROR_NOT_INITIALIZED; }
// Succeeds even when Init has failed, because there is nothing to give back, so a caller's
// teardown can run unconditionally and more than once.
int FuncNativeWiFi::Release() { return NIVR_ERROR_SUCCESS; }
// The callback is not invoked, so after this result a caller must not wait for a scan to finish.
int FuncNativeWiFi::SiteSurveyScan(VdScanDoneCallback) { return NIVR_ERROR_FAILURE; }
// Returns a different code from the scan above. Neither the list nor the size is written, so the
// size must not be taken as the length needed for a second try.
int FuncNativeWiFi::SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX*, ULONG*) { return NIVR_ERROR_OTHER; }
int FuncNativeWiFi::ParseInfoElement(const NDIS_WLAN_BSSID_EX*, VdIeInfo*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::GetWLANStatus(VdWlanStatus*, VdStatusQuery) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::SetWLANProfile(VdProfile*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::CheckMSConfigService() { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::SetAndWriteRadioState(int) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::Is80211aSupport() { return NIVR_ERROR_FAILURE; }
void FuncNativeWiFi::ResetDefaultforSSIDInfraModeWep() {}
int FuncNativeWiFi::CheckDuplicatedProfileNameByReg(CString) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::Disassociate() { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::FlushBSSIDList() { return NIVR_ERROR_FAILURE; }
// This conversion and the five after it leave the output integer as it was: a caller that set it
// to 7 still finds 7, so the result must be checked before the value is used.
int FuncNativeWiFi::WlanConvertDot112NdisAuthType(int, int*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanConvertNdis2Dot11AuthType(int, int*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanConvertDot112NdisEncryptType(int, int*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanConvertNdis2Dot11EncryptType(int, int*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanConvertDot112NdisNetworkType(int, int*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanConvertNdis2Dot11NetworkType(int, int*) { return NIVR_ERROR_FAILURE; }
// ERROR_CALL_NOT_IMPLEMENTED is 120 and Win32 success is 0, so a plain non-zero test detects the
// failure.
DWORD FuncNativeWiFi::WlanDisconnect() { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::WlanConnect(const wchar_t*, int, NDIS_802_11_SSID, int, int, int) { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::WlanDeleteAllVandekWindowsProfiles() { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::WlanDeleteAllWindowsProfiles() { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::WlanDeleteWindowsProfile(const wchar_t*) { return ERROR_CALL_NOT_IMPLEMENTED; }
// The result is an error code rather than a yes or no, so it must not be read as a truth value.
int FuncNativeWiFi::WlanIsWindowsProfileExist(CString) { return NIVR_ERROR_FAILURE; }
DWORD FuncNativeWiFi::WlanQueryRadioState(int*) { return ERROR_CALL_NOT_IMPLEMENTED; }
int FuncNativeWiFi::QueryHWAndSWRadioState(int*, int*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanIsAdhocSupportWPA2AES() { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WlanIsCCXDiagnosticProfile(CString) { return NIVR_ERROR_FAILURE; }
DWORD FuncNativeWiFi::WlanSendS64Start(const wchar_t*) { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::WlanSendClientAbort() { return ERROR_CALL_NOT_IMPLEMENTED; }
int FuncNativeWiFi::WlanBuildIHVMessage(int, char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::ReadProfileData(VdProfile*, CString, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::GetActiveProfileName(CString*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::SaveProfile(CString, VdProfile*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::DeleteProfile(CString, const char*, const char*, int) { return NIVR_ERROR_FAILURE; }
// The count is not set, so a loop over the profiles must be entered only after the result has been
// checked.
int FuncNativeWiFi::GetProfileList(VdProfile*, int*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::CopyProfileToRoot(CString, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::ExportProfile(CString, CString, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::ImportProfile(CString, const char*, const char*, int) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::GetWPSProfile(VdWpsConfig*, VdWpsProfileList*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WriteWPSToReg(int, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WriteWPSProfileToReg(VdWpsConfig, VdWpsProfileList, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::ConnectWPSProfile(VdWpsCredential, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WPSDisCoonect(const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::GetWPSFromReg(int*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
void FuncNativeWiFi::StartEapHostPeerInvokeConfigUI(CString, const char*) {}
// With no return value, the arguments are all a caller can inspect, and they stay unchanged: a
// size of 0 beforehand is still 0 afterwards.
void FuncNativeWiFi::InvokeEapHostConfigUI(ULONG*, BYTE*) {}
int FuncNativeWiFi::IsEapHostInstalled() { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::IsWAPIConnecting() { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::GetWAPIProgress() { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::Read8021XCert(VdCertBlob*, const char*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::ReadExtAPConfig(VdExtApConfig*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncNativeWiFi::WriteExtAPConfig(VdExtApConfig, const char*) { return NIVR_ERROR_FAILURE; }
DWORD FuncNativeWiFi::HostedNetworkSetup(VdExtApConfig, const char*) { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::HostedNetworkStopUsing() { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::HostedNetworkQuerySettings(VdHostedNetworkSettings*) { return ERROR_CALL_NOT_IMPLEMENTED; }
DWORD FuncNativeWiFi::HostedNetworkQueryStatus(VdHostedNetworkStatus*) { return ERROR_CALL_NOT_IMPLEMENTED; }
void FuncNativeWiFi::HostedNetworkStartICS(const char*) {}
void FuncNativeWiFi::HostedNetworkStopICS() {}
