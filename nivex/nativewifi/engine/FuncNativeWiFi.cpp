/*
 * Carries out adapter, scan, status, profile and radio requests through the Windows WLAN service
 * by passing them to one CWlanEngine built over wlanapi.dll. The constructor only loads the
 * library and creates the engine; Init then copies the adapter into m_Adapter and opens the engine
 * on it, and later calls read that copy for registry keys. The engine's parts (private OIDs,
 * connector, profile API, IHV control, EAP-FAST module) are reached through accessors tested for
 * null before use, so a missing library or part turns into an error code or a neutral value.
 * Status calls combine service answers with values read from the driver and the registry.
 */
#include "FuncNativeWiFi.h"

#include <string.h>

#include <vector>

#include "AdapterFunc.h"
#include "AdvanceSettings.h"
#include "Convert.h"
#include "DebugLog.h"
#include "DiagTexts.h"
#include "Dot11Util.h"
#include "EapFastModule.h"
#include "Frame.h"
#include "IhvControl.h"
#include "InfoElements.h"
#include "NetConfig.h"
#include "OutsideModule.h"
#include "PrivateOid.h"
#include "ProfileValues.h"
#include "WlanBinding.h"
#include "WlanConnector.h"
#include "WlanEngine.h"
#include "WlanProfileApi.h"

namespace {

// The transmit-setting word of the adapter key as a VdHtPhyMode.
VdHtPhyMode HtPhyModeOfTransmitSetting(uint32_t w)
{
    // Bits 0-3 hold PhyMode, 4-10 Mcs, 11 Bandwidth, 12 ShortGi, 13 Stbc, 14-15 TransmitMode, 16
    // HtMode and 17-18 ExtChannel; higher bits are ignored. For example 0x9872 gives PhyMode 2,
    // Mcs 7, Bandwidth 1, ShortGi 1, Stbc 0, TransmitMode 2, and 0 for the two fields above bit
    // 15.
    VdHtPhyMode mode = {};
    mode.PhyMode = w & 0xF;
    mode.TransmitMode = static_cast<uint8_t>((w >> 14) & 3);
    mode.HtMode = static_cast<uint8_t>((w >> 16) & 1);
    mode.ExtChannel = static_cast<uint8_t>((w >> 17) & 3);
    mode.Mcs = static_cast<uint8_t>((w >> 4) & 0x7F);
    mode.Bandwidth = static_cast<uint8_t>((w >> 11) & 1);
    mode.Stbc = static_cast<uint8_t>((w >> 13) & 1);
    mode.ShortGi = static_cast<uint8_t>((w >> 12) & 1);
    return mode;
}

}  // namespace

// A constructor cannot return an error, so a library that does not load or an allocation that
// fails just leaves m_pWlanEngine null. Init reports that as NIVR_ERROR_NOT_INITIALIZED, and the
// other methods test the pointer themselves.
FuncNativeWiFi::FuncNativeWiFi(HWND notifyWindow, CRegProxy* regProxy, int encryptedPassword)
    : MS80211(regProxy), m_hWlanApi(nullptr), m_nEncryptedPassword(encryptedPassword), m_pWlanEngine(nullptr),
      m_pfnScanDone(nullptr)
{
    DebugLog("[VQ][Nivex] Open FuncNativeWiFi\n");
    m_hWlanApi = LoadSystemModule("wlanapi.dll");
    if (m_hWlanApi)
        m_pWlanEngine = new (std::nothrow) CWlanEngine(notifyWindow, this, m_hWlanApi, regProxy, encryptedPassword);
}

FuncNativeWiFi::~FuncNativeWiFi()
{
    if (m_pWlanEngine) {
        // The notifications end first: a scan-done callback in progress ends
        // before the client object goes, unless it is the one that ended
        // the engine (then nothing of it is touched once it returned).
        m_pWlanEngine->Close();
        delete m_pWlanEngine;
        m_pWlanEngine = nullptr;
    }
    // The engine was given this module handle, so the library may go only after the engine has
    // been closed and deleted.
    if (m_hWlanApi)
        FreeLibrary(m_hWlanApi);
}

// Comparing with null and exchanging for null never changes the value, which makes this an atomic
// read. It pairs with the exchange in SiteSurveyScan, so a thread asking for the callback sees
// either the old pointer or the new one. The const_cast is needed because the function takes a
// writable address even for a read.
VdScanDoneCallback FuncNativeWiFi::ScanDoneCallback() const
{
    return reinterpret_cast<VdScanDoneCallback>(InterlockedCompareExchangePointer(
        const_cast<void* volatile*>(&m_pfnScanDone), nullptr, nullptr));
}

// An adapter that is not the maker's is refused, as on the driver path, and
// the engine keeps the adapter it had.
int FuncNativeWiFi::Init(const VdAdapterInfo* adapter, VdNotifyCallback, void*)
{
    // The null test has to come first because the vendor check reads DevicePath; both cases give
    // the same error.
    if (!adapter || AdapterFunc::IsVendorAdapter(adapter->DevicePath) != 1)
        return NIVR_ERROR_NOT_VENDOR_ADAPTER;
    // The notification thread reaches the driver through m_Adapter's device
    // path: it stops before the adapter changes (Open starts it again).
    if (m_pWlanEngine)
        m_pWlanEngine->StopNotifications();
    // Ended while the notifications stopped (an answer to a message that a
    // callback sent to the waiting thread, or the callback itself): an
    // ended engine registers nothing anew.
    if (!IsFrameEngine(this))
        return NIVR_ERROR_NOT_INITIALIZED;
    // The copy is made before the engine test, so m_Adapter names the new adapter even when the
    // call then fails for want of an engine.
    memcpy(&m_Adapter, adapter, sizeof m_Adapter);
    if (!m_pWlanEngine)
        return NIVR_ERROR_NOT_INITIALIZED;
    // Each buffer is one byte longer than its field and zeroed, so a name that fills the field
    // without a terminator still ends in a zero when Open reads it.
    char name[sizeof m_Adapter.Name + 1] = {};
    char friendlyName[sizeof m_Adapter.FriendlyName + 1] = {};
    memcpy(name, m_Adapter.Name, sizeof m_Adapter.Name);
    memcpy(friendlyName, m_Adapter.FriendlyName, sizeof m_Adapter.FriendlyName);
    // The particular error of Open is not passed on; a nonzero result of whatever kind becomes
    // NIVR_ERROR_NO_DEVICE.
    return m_pWlanEngine->Open(name, friendlyName, m_Adapter.ChipFamily) == 0 ? NIVR_ERROR_SUCCESS
                                                                               : NIVR_ERROR_NO_DEVICE;
}

// The end needs nothing of the engine's own: once it left the frame no
// callback of the service reaches it (ServiceCallbackScope). The client
// handle and its registration, which an export in flight may still use, go
// with the engine's memory, each once.
int FuncNativeWiFi::Release() { return NIVR_ERROR_SUCCESS; }

// Returns 1 when the engine accepted the scan and 0 otherwise, which says nothing yet about its
// end.
int FuncNativeWiFi::SiteSurveyScan(VdScanDoneCallback callback)
{
    // Stored before the scan starts, so a scan that ends at once already finds the new callback.
    // It replaces the former one even when the scan then fails, and a null removes it.
    InterlockedExchangePointer(&m_pfnScanDone, reinterpret_cast<void*>(callback));
    return m_pWlanEngine && m_pWlanEngine->Scan() == 0 ? 1 : 0;
}

// The list is built apart and copied when it fits the size the caller
// announced; otherwise -10 with the bytes it needs.
int FuncNativeWiFi::SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX* list, ULONG* size)
{
    // The unit of *size changes with the outcome: the caller passes in bytes, success returns the
    // number of entries, a short buffer returns the bytes needed, and a failed list query returns
    // 0. A caller that reuses the variable for its next call must set it to the buffer size again.
    if (!size || !list || !m_pWlanEngine)
        return NIVR_ERROR_OTHER;
    std::vector<uint8_t> buffer(65536);
    auto* built = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    if (m_pWlanEngine->GetBssList(built) != 0) {
        *size = 0;
        return NIVR_ERROR_OTHER;
    }
    // Starting at the offset of the first entry means an empty list still copies its header, and
    // with it the zero count.
    size_t bytes = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
    BssListWalker walker(buffer.data(), buffer.size());
    const NDIS_WLAN_BSSID_EX* entry = nullptr;
    size_t length = 0;
    // Entries vary in length, so the size needed is the end of the last one the walker yields, not
    // a count times a structure size. With Bssid at offset 4 and adjoining entries of 200 and 240
    // bytes, bytes goes from 4 to 204 to 444.
    while (walker.Next(&entry, &length))
        bytes = reinterpret_cast<const uint8_t*>(entry) - buffer.data() + entry->Length;
    // Nothing is written to the caller's list in this case, so the call can be repeated with a
    // larger buffer.
    if (bytes > *size) {
        *size = static_cast<ULONG>(bytes);
        return NIVR_ERROR_BUFFER_TOO_SMALL;
    }
    memcpy(list, buffer.data(), bytes);
    *size = built->NumberOfItems;
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::ParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info)
{
    if (!entry || !info)
        return 0;
    return ParseBssEntry(reinterpret_cast<const uint8_t*>(entry), entry->Length, info, IeParserForm::NativeWiFi);
}

// Fills only the parts whose query flag is exactly 1 and leaves the fields of the others as the
// caller passed them. The interface state is read on each call, since the connection and link
// parts depend on it.
int FuncNativeWiFi::GetWLANStatus(VdWlanStatus* status, VdStatusQuery query)
{
    if (!status || !m_pWlanEngine)
        return NIVR_ERROR_FAILURE;
    CWlanEngine& wlan = *m_pWlanEngine;
    // Set before the query so that a failure does not leave an older connected state behind.
    status->State = VdStatus_Disconnected;
    int connected = 0;
    if (wlan.QueryInterfaceState(&connected) != 0)
        return NIVR_ERROR_FAILURE;
    const bool isConnected = connected == 1;
    status->State = isConnected ? VdStatus_Connected : VdStatus_Disconnected;

    if (query.QueryConnection == 1 && isConnected) {
        WlanConnectionInfo info = {};
        // The conversions below run even when QueryConnectionStatus fails, so the structure begins
        // with usable values: 1 is open authentication and an infrastructure network in the
        // Windows DOT11 enumerations.
        info.authAlgorithm = 1;
        info.bssType = 1;
        if (wlan.QueryConnectionStatus(&info) == 0) {
            status->Ssid = info.ssid;
            memcpy(status->Bssid, info.bssid, 6);
            status->ConnectionMode = info.connectionMode;
            // wcsncpy writes just 33 characters, so the whole field is cleared first to remove
            // whatever lay beyond them.
            memset(status->ProfileName, 0, sizeof status->ProfileName);
            wcsncpy(reinterpret_cast<wchar_t*>(status->ProfileName), reinterpret_cast<const wchar_t*>(info.profileName),
                    33);
            status->OneXEnabled = info.oneXEnabled;
        }
        status->IsWapi = IsWapiAlgorithm(info.authAlgorithm) ? 1 : 0;
        int value = 0;
        WlanConvertDot112NdisAuthType(static_cast<int>(info.authAlgorithm), &value);
        status->AuthMode = static_cast<uint32_t>(value);
        WlanConvertDot112NdisEncryptType(static_cast<int>(info.cipherAlgorithm), &value);
        status->EncryptionStatus = static_cast<uint32_t>(value);
        WlanConvertDot112NdisNetworkType(static_cast<int>(info.bssType), &value);
        status->InfrastructureMode = static_cast<uint32_t>(value);
        // DSConfig is in kHz, for example 2437000 for channel 6. It changes only when the channel
        // is both read and converted; otherwise its former value stays.
        int channel = -1;
        uint32_t kHz = 0;
        if (wlan.QueryChannel(&channel) == 0 && CWlanEngine::ChannelToFrequency(channel, &kHz))
            status->Configuration.DSConfig = kHz;
    }

    if (query.QueryStatistics == 1) {
        // The local starts from the current count, so the field keeps its value if GetStatistics
        // does not supply a new one.
        uint64_t received = status->RxOkCount64;
        wlan.GetStatistics(&status->Statistics, &received);
        status->RxOkCount64 = received;
    }

    CPrivateOid* oid = wlan.PrivateOid();
    if (query.QueryRssi == 1 && oid) {
        // kNoRssi marks a missing reading; its percentage is set to 0 directly instead of going
        // through RssiToPercent.
        int32_t rssi = privateoid::kNoRssi;
        oid->QueryRssi0(&rssi);
        status->Rssi1 = rssi;
        status->Rssi1Percent = rssi == privateoid::kNoRssi ? 0 : static_cast<uint32_t>(RssiToPercent(rssi));
        status->Rssi2Valid = oid->QueryRssi1(&rssi);
        status->Rssi2 = rssi;
        status->Rssi2Percent = rssi == privateoid::kNoRssi ? 0 : static_cast<uint32_t>(RssiToPercent(rssi));
        status->Rssi3Valid = oid->QueryRssi2(&rssi);
        status->Rssi3 = rssi;
        status->Rssi3Percent = rssi == privateoid::kNoRssi ? 0 : static_cast<uint32_t>(RssiToPercent(rssi));
    }

    if (query.QueryExtraInfo == 1 && oid) {
        uint32_t extra = status->ExtraInfo;
        oid->QueryExtraInfo(&extra);
        status->ExtraInfo = extra;
    }

    // The link values need a connection. Without one, or when they were not asked for, the call
    // still succeeds here, and NetConfig further down is not read either.
    if (query.QueryLink != 1 || !isConnected)
        return NIVR_ERROR_SUCCESS;

    int32_t snr = 0;
    if (oid) {
        oid->QuerySnr0(&snr);
        status->Snr0 = static_cast<uint32_t>(snr);
        oid->QuerySnr1(&snr);
        status->Snr1 = static_cast<uint32_t>(snr);
    }
    status->TxPower = GetTxPower();
    ULONG rateWord = 0;
    // Has to precede GetNoiseLevel, which takes the rate word filled in here.
    SampleLink(status, &rateWord);
    status->RxRateMbps = GetLastRxRate();
    int noisePercent = status->NoisePercent;
    int noiseDbm = status->NoiseDbm;
    // Works from the RSSI values in status, which are fresh only when QueryRssi was set as well.
    // The noise locals start from the current fields, so values the call leaves alone survive.
    GetNoiseLevel(status->Rssi1, status->Rssi2, status->Rssi3, status->Snr0, status->Snr1, &noisePercent, &noiseDbm,
                  rateWord, status->RxRateMbps);
    status->NoisePercent = noisePercent;
    status->NoiseDbm = noiseDbm;
    status->HtTxRate = 0;
    USHORT htRate = 0;
    GetHTStatus(&htRate);
    status->HtTxRate = htRate;
    AdapterFunc::ReadNetConfig(m_Adapter.NetCfgInstanceId, &status->NetConfig);
    return NIVR_ERROR_SUCCESS;
}

// Collects the radio settings stored under the adapter's key, or defaults for them, and hands them
// with the profile to the engine, which does the connecting.
int FuncNativeWiFi::SetWLANProfile(VdProfile* profile, const char* subkey)
{
    if (!profile || !m_pWlanEngine)
        return NIVR_ERROR_FAILURE;
    // Tested before anything else is read, so a refused WAPI profile has no effect. Just this one
    // result refuses; other answers of IsWAPISupported let the profile through.
    if ((profile->AuthMode == VD_AUTH_WAPI_PSK || profile->AuthMode == VD_AUTH_WAPI_CERT) && IsWAPISupported() == NIVR_ERROR_WAPI_NOT_SUPPORTED) {
        DebugLog("[VQ][Nivex] SetWLANProfile: Don't support WAPI feature for the adapter.\n");
        return NIVR_ERROR_WAPI_NOT_SUPPORTED;
    }
    DebugLog("[SetWLANProfile] enter ...\n");
    DebugLog("[SetWLANProfile] NetID = %s\n", subkey ? subkey : "");
    VdHtPhyMode htPhyMode = {};
    const int is11n = Is80211nSupport();
    DebugLog("[SetWLANProfile] Is80211n == %d\n", is11n);
    // At most eight characters are used, and a null subkey becomes an empty string.
    const std::string adapterSubkey = subkey ? std::string(subkey, strnlen(subkey, 8)) : std::string();
    if (is11n == 1) {
        uint32_t word = 0;
        // The stored setting takes precedence; the driver is asked for its present mode only when
        // the value cannot be read. Without 802.11n support neither happens and the mode stays all
        // zero.
        if (ReadAdapterWord(adapterSubkey.c_str(), "TransmitSetting", &word) == 1) {
            htPhyMode = HtPhyModeOfTransmitSetting(word);
        } else {
            ULONG returned = 0;
            QueryOID(privateoid::kQueryHtPhyMode, &htPhyMode, sizeof htPhyMode, &returned);
        }
        // 2484000 kHz is channel 14. The Bandwidth bit is cleared for it whichever source the mode
        // came from.
        if (profile->Channel == 2484000)
            htPhyMode.Bandwidth = 0;
    }
    // 9 applies when the adapter key has no readable WirelessMode.
    int wirelessMode = 9;
    int stored = 0;
    if (ReadAdapterNumber(adapterSubkey.c_str(), "WirelessMode", &stored) == 1)
        wirelessMode = stored;
    // This copy serves the log only; the engine gets the profile itself. An SSID is bytes with a
    // length and no terminator, so at most 32 are copied into 33 zeroed ones. An SSID containing a
    // zero byte appears cut short in the log.
    char ssid[33] = {};
    memcpy(ssid, profile->SSID.Ssid, profile->SSID.SsidLength <= 32 ? profile->SSID.SsidLength : 32);
    DebugLog("[SetWLANProfile] exit and enter Connect...\n");
    DebugLog("[SetWLANProfile] wirelessMode = %d\n", wirelessMode);
    DebugLog("[SetWLANProfile] HTphyMode = %x\n", htPhyMode.PhyMode);
    DebugLog("[SetWLANProfile] SSID = %s\n", ssid);
    return m_pWlanEngine->SetWLANProfile(profile, wirelessMode, htPhyMode, is11n);
}

// Takes a readable interface state as the sign that the service works: 2 when the query succeeds,
// connected or not, and 0 otherwise.
int FuncNativeWiFi::CheckMSConfigService()
{
    int connected = 0;
    return m_pWlanEngine && m_pWlanEngine->QueryInterfaceState(&connected) == 0 ? 2 : 0;
}

// "Radio" 0 is the radio on; it follows the service only when the service
// took the switch.
int FuncNativeWiFi::SetAndWriteRadioState(int radioOn)
{
    if (!m_pWlanEngine || m_pWlanEngine->SetRadioState(radioOn) != 0)
        return NIVR_ERROR_FAILURE;
    // The stored value is the inverse of the argument: radioOn 1 writes 0, and radioOn 0 writes 1.
    // The result of the write does not affect the return value.
    WriteAdapterNumber(AdapterKey(m_Adapter.DriverInstance).c_str(), "Radio", radioOn ? 0 : 1, "%2d");
    return NIVR_ERROR_SUCCESS;
}

// 0 stands both for no 802.11a support and for a query that failed.
int FuncNativeWiFi::Is80211aSupport()
{
    int flag = 0;
    return m_pWlanEngine && m_pWlanEngine->Is80211aSupport(&flag) == 0 ? flag : 0;
}

// Goes to the driver through the private OIDs, unlike WlanDisconnect, which asks the engine to
// disconnect.
int FuncNativeWiFi::Disassociate()
{
    return m_pWlanEngine && m_pWlanEngine->PrivateOid() ? m_pWlanEngine->PrivateOid()->Disassociate() : 0;
}

int FuncNativeWiFi::FlushBSSIDList()
{
    return m_pWlanEngine && m_pWlanEngine->PrivateOid() ? m_pWlanEngine->PrivateOid()->FlushBssList() : 0;
}

// This and the five conversions after it return success even for a null out, so the return value
// says nothing about the conversion. The cast to uint32_t restores DOT11 values above the int
// range: 0x80000000, where the vendor algorithms begin, arrives as a negative int and turns back
// into the same bits.
int FuncNativeWiFi::WlanConvertDot112NdisAuthType(int value, int* out)
{
    if (out)
        *out = CDot11Util::ConvertDot112NdisAuthType(static_cast<uint32_t>(value));
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::WlanConvertNdis2Dot11AuthType(int value, int* out)
{
    if (out)
        *out = static_cast<int>(CDot11Util::ConvertNdis2Dot11AuthType(value));
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::WlanConvertDot112NdisEncryptType(int value, int* out)
{
    if (out)
        *out = CDot11Util::ConvertDot112NdisEncryptType(static_cast<uint32_t>(value));
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::WlanConvertNdis2Dot11EncryptType(int value, int* out)
{
    if (out)
        *out = static_cast<int>(CDot11Util::ConvertNdis2Dot11EncryptType(value));
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::WlanConvertDot112NdisNetworkType(int value, int* out)
{
    if (out)
        *out = CDot11Util::ConvertDot112NdisNetworkType(static_cast<uint32_t>(value));
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::WlanConvertNdis2Dot11NetworkType(int value, int* out)
{
    if (out)
        *out = static_cast<int>(CDot11Util::ConvertNdis2Dot11NetworkType(value));
    return NIVR_ERROR_SUCCESS;
}

// Without an engine this gives kWlanAccessDenied, where WlanConnect gives ERROR_INVALID_PARAMETER.
DWORD FuncNativeWiFi::WlanDisconnect()
{
    return m_pWlanEngine ? m_pWlanEngine->Disconnect() : kWlanAccessDenied;
}

DWORD FuncNativeWiFi::WlanConnect(const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid, int connectionMode,
                                  int authAlgorithm, int)
{
    if (!m_pWlanEngine || !m_pWlanEngine->Connector())
        return ERROR_INVALID_PARAMETER;
    // The algorithm serves only to derive this flag; it is not passed to the connector. The last,
    // unnamed parameter is ignored.
    const int wapi = IsWapiAlgorithm(static_cast<uint32_t>(authAlgorithm)) ? 1 : 0;
    // A request for an infrastructure network joins an ad hoc network of
    // that SSID only, when the list shows one.
    const int joinOnly = bssType == 1 ? m_pWlanEngine->FindBss(ssid) : 0;
    return m_pWlanEngine->Connector()->Connect(profileName, nullptr, static_cast<DWORD>(bssType), ssid, connectionMode,
                                               0, joinOnly, wapi);
}

// The outcome of the deletion is not reported: success is returned even when there was no engine
// to ask. The same holds for WlanDeleteAllWindowsProfiles, while WlanDeleteWindowsProfile returns
// the result of its call.
DWORD FuncNativeWiFi::WlanDeleteAllVandekWindowsProfiles()
{
    if (m_pWlanEngine && m_pWlanEngine->ProfileApi())
        m_pWlanEngine->ProfileApi()->DeleteAllVandekWindowsProfiles();
    return NIVR_ERROR_SUCCESS;
}

DWORD FuncNativeWiFi::WlanDeleteAllWindowsProfiles()
{
    if (m_pWlanEngine && m_pWlanEngine->ProfileApi())
        m_pWlanEngine->ProfileApi()->DeleteAllWindowsProfiles();
    return NIVR_ERROR_SUCCESS;
}

DWORD FuncNativeWiFi::WlanDeleteWindowsProfile(const wchar_t* profileName)
{
    if (!m_pWlanEngine || !m_pWlanEngine->ProfileApi())
        return ERROR_INVALID_PARAMETER;
    return m_pWlanEngine->ProfileApi()->DeleteWindowsProfile(profileName);
}

// 0 can also mean that there was no engine or profile API to ask.
int FuncNativeWiFi::WlanIsWindowsProfileExist(CString profileName)
{
    if (!m_pWlanEngine || !m_pWlanEngine->ProfileApi())
        return 0;
    return m_pWlanEngine->ProfileApi()->IsWindowsProfileExist(profileName.GetString());
}

DWORD FuncNativeWiFi::WlanQueryRadioState(int* state)
{
    int on = 0, hardware = 0;
    if (!m_pWlanEngine)
        return ERROR_INVALID_PARAMETER;
    // The hardware state is read too but dropped here; QueryHWAndSWRadioState returns both. *state
    // is written even when the query fails, so the result must be checked before it is used.
    DWORD result = m_pWlanEngine->QueryRadioState(&on, &hardware);
    if (state)
        *state = on;
    return result;
}

// Either pointer may be null when the caller wants one state only. Without an engine neither is
// written.
int FuncNativeWiFi::QueryHWAndSWRadioState(int* hardware, int* software)
{
    int hw = 0, sw = 0;
    if (!m_pWlanEngine)
        return ERROR_INVALID_PARAMETER;
    DWORD result = m_pWlanEngine->QueryHWAndSWRadioState(&hw, &sw);
    if (hardware)
        *hardware = hw;
    if (software)
        *software = sw;
    return static_cast<int>(result);
}

int FuncNativeWiFi::WlanIsAdhocSupportWPA2AES()
{
    return m_pWlanEngine ? static_cast<int>(m_pWlanEngine->IsAdhocSupportWPA2AES()) : 0;
}

// Needs no engine, so the text is available before Init too.
int FuncNativeWiFi::WlanBuildIHVMessage(int eventCode, char* text)
{
    return diagtexts::DiagServ(static_cast<uint32_t>(eventCode), text);
}

int FuncNativeWiFi::QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST* list)
{
    if (!list || !m_pWlanEngine || !m_pWlanEngine->PrivateOid())
        return 0;
    uint32_t phys[privateoid::kMaxPhyTypes];
    uint32_t count = 0;
    int result = m_pWlanEngine->PrivateOid()->QueryNetworkTypeSupport(phys, &count);
    // The list is filled only on result 1; on other results the caller's memory is left as it was.
    if (result == 1)
        privateoid::FillNetworkTypeList(phys, count, reinterpret_cast<uint8_t*>(list));
    return result;
}


int FuncNativeWiFi::IsWAPIConnecting() { return m_pWlanEngine ? m_pWlanEngine->IsWAPIConnecting() : 0; }
// Without an engine this reads 100 while IsWAPIConnecting reads 0, so a caller that polls does not
// wait for a connection that cannot come.
int FuncNativeWiFi::GetWAPIProgress() { return m_pWlanEngine ? m_pWlanEngine->GetWAPIProgress() : 100; }
int FuncNativeWiFi::IsEapHostInstalled() { return CDot11Util::IsEapHostInstalled(); }

// The IHV control channel of the open interface carries the CCX diagnostic
// requests.
DWORD FuncNativeWiFi::WlanSendS64Start(const wchar_t* text)
{
    if (!m_pWlanEngine || !m_pWlanEngine->IhvControl())
        return kWlanUnbound;
    return m_pWlanEngine->IhvControl()->SendS64Start(text);
}

DWORD FuncNativeWiFi::WlanSendClientAbort()
{
    if (!m_pWlanEngine || !m_pWlanEngine->IhvControl())
        return kWlanUnbound;
    return m_pWlanEngine->IhvControl()->SendClientAbort();
}

// The EAP-FAST configuration dialog on a worker thread; its end is posted
// to the window given to NIVR_Initial. A start while a dialog runs starts
// nothing (0): that dialog's end re-enables the host.
int FuncNativeWiFi::StartEapHostPeerInvokeConfigUI(CString profileName, const char* devicePath)
{
    // Success means only that the thread started; the configuration reaches the INI store when the
    // dialog ends. Failure also covers a device path that yields no store name and a profile name
    // that cannot be stored.
    return m_pWlanEngine && m_pWlanEngine->EapFast() &&
                   m_pWlanEngine->EapFast()->StartEapBlobThread(std::string(profileName.GetString()), devicePath)
               ? NIVR_ERROR_SUCCESS
               : NIVR_ERROR_FAILURE;
}

// The worker keeps both pointers and writes through them after this call has returned, so they
// must stay valid until NIVRM_EAP_UI_DONE arrives. The area must hold kMaxEapBlobLength bytes
// whatever *blobLength says, since a returned configuration may be that long. An empty or
// oversized one leaves both unchanged.
int FuncNativeWiFi::InvokeEapHostConfigUI(ULONG* blobLength, BYTE* blob)
{
    return m_pWlanEngine && m_pWlanEngine->EapFast() && m_pWlanEngine->EapFast()->StartEapConfigThread(blobLength, blob)
               ? NIVR_ERROR_SUCCESS
               : NIVR_ERROR_FAILURE;
}

// Whether the stored Windows profile of that name is a CCX diagnostic one.
int FuncNativeWiFi::WlanIsCCXDiagnosticProfile(CString profileName)
{
    if (!m_pWlanEngine || !m_pWlanEngine->ProfileApi())
        return 0;
    return m_pWlanEngine->ProfileApi()->IsCCXDiagnosticProfile(profileName.GetString());
}
