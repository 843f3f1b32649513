// The engine's life cycle and the fixed answers of the operations that the
// driver path does not offer.
#include "MS80211.h"

#include <string.h>

#include "DebugLog.h"

// Sampling starts with the first-sample flag set and the counters at zero. The registry proxy is
// kept as a plain pointer, and the destructor does not free it.
MS80211::MS80211(CRegProxy* regProxy)
    : m_bFirstSample(1),
      m_nLastTxBytes(0),
      m_nLastRxBytes(0),
      m_nLastLinkQuality(0),
      m_nLastRssiPercent(0),
      m_pRegProxy(regProxy)
{
    // Gives the adapter record defined, empty contents until Init fills it.
    memset(&m_Adapter, 0, sizeof m_Adapter);
    DebugLog("[VQ][Nivex] Open MS80211\n");
}

// The pending scan-done callbacks end with the engine's end (EndEngine), not
// with its memory.
MS80211::~MS80211() {}

// Copies the record, so the caller's need not outlive the call. A null adapter fails and leaves
// the current one in place. The callback and context are not used here.
int MS80211::Init(const VdAdapterInfo* adapter, VdNotifyCallback, void*)
{
    if (!adapter)
        return NIVR_ERROR_FAILURE;
    memcpy(&m_Adapter, adapter, sizeof m_Adapter);
    return NIVR_ERROR_SUCCESS;
}

// The engine and the library stay: so do the pending scan-done callbacks.
int MS80211::Release()
{
    return NIVR_ERROR_SUCCESS;
}

int MS80211::StopAuth()
{
    // A virtual call, so a subclass's own Disassociate runs. Its result is dropped, and stopping
    // reports success either way.
    Disassociate();
    return NIVR_ERROR_SUCCESS;
}

// Fixed answers: no driver access, no log line.
int MS80211::WlanConvertDot112NdisAuthType(int, int*) { return 0; }
// The converters return 0 without writing the output, so a caller must not read it afterwards.
int MS80211::WlanConvertNdis2Dot11AuthType(int, int*) { return 0; }
int MS80211::WlanConvertDot112NdisEncryptType(int, int*) { return 0; }
int MS80211::WlanConvertNdis2Dot11EncryptType(int, int*) { return 0; }
int MS80211::WlanConvertDot112NdisNetworkType(int, int*) { return 0; }
int MS80211::WlanConvertNdis2Dot11NetworkType(int, int*) { return 0; }
// The operations that return a Windows error code answer with a non-zero one here, whereas the int
// queries answer 0.
DWORD MS80211::WlanDisconnect() { return kWlanAccessDenied; }
DWORD MS80211::WlanConnect(const wchar_t*, int, NDIS_802_11_SSID, int, int, int) { return kWlanAccessDenied; }
DWORD MS80211::WlanDeleteAllVandekWindowsProfiles() { return kWlanAccessDenied; }
DWORD MS80211::WlanDeleteAllWindowsProfiles() { return kWlanAccessDenied; }
DWORD MS80211::WlanDeleteWindowsProfile(const wchar_t*) { return kWlanAccessDenied; }
int MS80211::WlanIsWindowsProfileExist(CString) { return 0; }
// The state is not written; the error code is the whole answer.
DWORD MS80211::WlanQueryRadioState(int*) { return kWlanAccessDenied; }
int MS80211::WlanIsAdhocSupportWPA2AES() { return 0; }
DWORD MS80211::WlanSendS64Start(const wchar_t*) { return kWlanAccessDenied; }
DWORD MS80211::WlanSendClientAbort() { return kWlanAccessDenied; }
// The text buffer is left as the caller passed it.
int MS80211::WlanBuildIHVMessage(int, char*) { return 0; }
int MS80211::IsWpaCapable() { return 0; }
int MS80211::StartEapHostPeerInvokeConfigUI(CString, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::InvokeEapHostConfigUI(ULONG*, BYTE*) { return NIVR_ERROR_FAILURE; }
int MS80211::IsEapHostInstalled() { return 0; }
int MS80211::IsWAPIConnecting() { return 0; }
// Agrees with IsWAPIConnecting, which reports that nothing is in progress.
int MS80211::GetWAPIProgress() { return 100; }  // finished
int MS80211::StartDiagTest() { return 0; }
int MS80211::StopDiagTest() { return 0; }
int MS80211::ReadExtAPConfig(VdExtApConfig*, const char*) { return 0; }
int MS80211::WriteExtAPConfig(VdExtApConfig, const char*) { return 0; }
DWORD MS80211::HostedNetworkSetup(VdExtApConfig, const char*) { return 0; }
DWORD MS80211::HostedNetworkStopUsing() { return 0; }
// Returns 0 but leaves the settings record untouched, as the status query below does with its own.
DWORD MS80211::HostedNetworkQuerySettings(VdHostedNetworkSettings*) { return 0; }
DWORD MS80211::HostedNetworkQueryStatus(VdHostedNetworkStatus*) { return 0; }
void MS80211::HostedNetworkStartICS(const char*) {}
void MS80211::HostedNetworkStopICS() {}
