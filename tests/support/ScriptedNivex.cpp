#include "ScriptedNivex.h"

#include <string.h>

#include "WlanApiDll.h"

NivexScript g_script;

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Every function first answers zero.
#define NIVEX_ZERO_STUB(result, name, params) \
    result __stdcall Zero_##name params { return result(); }
NIVEX_API_LIST(NIVEX_ZERO_STUB)
#undef NIVEX_ZERO_STUB
#pragma GCC diagnostic pop

int __stdcall GetWinOS()
{
    return g_script.winOs;
}
int __stdcall IsZeroConfig()
{
    return g_script.zeroConfig;
}
int __stdcall ReadRadioStatus()
{
    return g_script.radioOn;
}
int __stdcall DetectUserAdmin()
{
    return g_script.userAdmin;
}
int __stdcall ReadWPSFlag(int* flag)
{
    *flag = g_script.wpsFlag;
    return 1;
}
int __stdcall ReadProfileList(VdProfile* list, int* count)
{
    if (!list) {
        *count = static_cast<int>(g_script.stored.size());
        return 1;
    }
    const int n = *count < static_cast<int>(g_script.stored.size()) ? *count : static_cast<int>(g_script.stored.size());
    for (int i = 0; i < n; ++i)
        list[i] = g_script.stored[static_cast<size_t>(i)];
    *count = n;
    return 1;
}
int __stdcall WriteProfile(const char*, const VdProfile* profile)
{
    g_script.written.push_back(*profile);
    return 1;
}
int __stdcall GetNextProfileID(char* id)
{
    strcpy(id, "3");
    return 1;
}
int __stdcall ReadWPSProfile(VdWpsConfig* config, VdWpsProfileList* list)
{
    memset(config, 0, sizeof *config);
    *list = g_script.wps;
    return 1;
}
int __stdcall WriteWPSProfile(VdWpsConfig, VdWpsProfileList list)
{
    g_script.wpsWritten.push_back(list);
    return 1;
}
int __stdcall StopDiagTest()
{
    ++g_script.diagStops;
    return 1;
}
int __stdcall WlanSendClientAbort()
{
    ++g_script.diagStops;
    return 1;
}
int __stdcall SiteSurveyScan(VdScanDoneCallback)
{
    ++g_script.scans;
    return 1;
}
void __stdcall Disassociate()
{
    ++g_script.disassociations;
}

// Link status panel, statistics page, authentication log, diagnostics.
int __stdcall QueryWLANStatus(VdWlanStatus* out, VdStatusQuery query)
{
    g_script.statusQueries.push_back(query);
    const VdWlanStatus& s = g_script.status;
    if (query.QueryExtraInfo)
        out->ExtraInfo = s.ExtraInfo;
    if (query.QueryConnection) {
        out->State = s.State;
        out->Ssid = s.Ssid;
        memcpy(out->Bssid, s.Bssid, sizeof out->Bssid);
        out->InfrastructureMode = s.InfrastructureMode;
        out->Configuration = s.Configuration;
        out->AuthMode = s.AuthMode;
        out->EncryptionStatus = s.EncryptionStatus;
        out->NetConfig = s.NetConfig;
    }
    if (query.QueryRssi) {
        memcpy(&out->Rssi1, &s.Rssi1, offsetof(VdWlanStatus, Configuration) - offsetof(VdWlanStatus, Rssi1));
    }
    if (query.QueryLink) {
        out->LinkStatus = s.LinkStatus;
        out->TxRateMbps = s.TxRateMbps;
        out->RxRateMbps = s.RxRateMbps;
        out->TxPower = s.TxPower;
        out->HtTxRate = s.HtTxRate;
    }
    if (query.QueryStatistics) {
        out->Statistics = s.Statistics;
        out->RxOkCount64 = s.RxOkCount64;
        out->RxOkCount = s.RxOkCount;
        out->RxNoBufferCount = s.RxNoBufferCount;
    }
    return 1;
}
int __stdcall QueryAPIPAddress(VdApIpInfo* info)
{
    *info = g_script.apIp;
    return (info->Address[0] | info->Address[1] | info->Address[2] | info->Address[3]) ? 1 : 0;
}
int __stdcall Is80211NSupport()
{
    return g_script.ht;
}
int __stdcall QueryWirelessMode(int* mode)
{
    *mode = g_script.wirelessMode;
    return 1;
}
int __stdcall GetCurrentDeviceModel(int* model)
{
    *model = g_script.chipFamily;
    return g_script.chipFamily == -1 ? 0 : 1;
}
int __stdcall FrequencyToChannel(int kHz)
{
    if (kHz >= 2412000 && kHz <= 2472000)
        return (kHz - 2407000) / 5000;
    if (kHz >= 5000000 && kHz <= 5900000)
        return (kHz - 5000000) / 5000;
    return -1;
}
int __stdcall OIDQueryInfo(ULONG oid, void* buffer, ULONG length, ULONG* returned)
{
    if ((oid != 0xFF0C0021u && oid != 0x0D71011Cu) || length < 4)
        return 0;
    memcpy(buffer, &g_script.lastTxRate, 4);
    *returned = 4;
    return 1;
}
int __stdcall ReadDriverDesc(char* text)
{
    lstrcpynA(text, g_script.driverDesc.c_str(), 256);
    return g_script.driverDesc.empty() ? 0 : 1;
}
int __stdcall ReadActiveProfileName(char* text)
{
    lstrcpynA(text, g_script.activeProfile.c_str(), 128);
    return 1;
}
int __stdcall ReadDriverName(char* name)
{
    lstrcpynA(name, g_script.driverName.c_str(), MAX_PATH);
    return g_script.driverName.empty() ? 0 : 1;
}
int __stdcall IsDeviceExist(const VdAdapterInfo*)
{
    return g_script.deviceExists;
}
int __stdcall ReadNetConfig(const VdAdapterInfo*, VdNetConfig* config)
{
    *config = g_script.netConfig;
    return 1;
}
int __stdcall ResetCounter()
{
    ++g_script.counterResets;
    return 1;
}
int __stdcall StopAuth()
{
    ++g_script.authStops;
    return 1;
}
void __stdcall SetSSID(NDIS_802_11_SSID ssid)
{
    g_script.ssidsSet.push_back(ssid);
}

} // namespace

void BindScriptedNivex()
{
    g_script = NivexScript();
    CWlanApiDll& api = g_WlanApi;
#define NIVEX_BIND_ZERO(result, name, params) api.name = Zero_##name;
    NIVEX_API_LIST(NIVEX_BIND_ZERO)
#undef NIVEX_BIND_ZERO
    api.NIVR_GetWinOS = GetWinOS;
    api.NIVR_IsZeroConfig = IsZeroConfig;
    api.NIVR_ReadRadioStatus = ReadRadioStatus;
    api.NIVR_DetectUserAdmin = DetectUserAdmin;
    api.NIVR_ReadWPSFlag = ReadWPSFlag;
    api.NIVR_ReadProfileList = ReadProfileList;
    api.NIVR_WriteProfile = WriteProfile;
    api.NIVR_GetNextProfileID = GetNextProfileID;
    api.NIVR_ReadWPSProfile = ReadWPSProfile;
    api.NIVR_WriteWPSProfile = WriteWPSProfile;
    api.NIVR_StopDiagTest = StopDiagTest;
    api.NIVR_WlanSendClientAbort = WlanSendClientAbort;
    api.NIVR_SiteSurveyScan = SiteSurveyScan;
    api.NIVR_Disassociate = Disassociate;
    // Link status panel, statistics page, authentication log, diagnostics.
    api.NIVR_QueryWLANStatus = QueryWLANStatus;
    api.NIVR_QueryAPIPAddress = QueryAPIPAddress;
    api.NIVR_Is80211NSupport = Is80211NSupport;
    api.NIVR_QueryWirelessMode = QueryWirelessMode;
    api.NIVR_GetCurrentDeviceModel = GetCurrentDeviceModel;
    api.NIVR_FrequencyToChannel = FrequencyToChannel;
    api.NIVR_OIDQueryInfo = OIDQueryInfo;
    api.NIVR_ReadDriverDesc = ReadDriverDesc;
    api.NIVR_ReadActiveProfileName = ReadActiveProfileName;
    api.NIVR_ReadDriverName = ReadDriverName;
    api.NIVR_IsDeviceExist = IsDeviceExist;
    api.NIVR_ReadNetConfig = ReadNetConfig;
    api.NIVR_ResetCounter = ResetCounter;
    api.NIVR_StopAuth = StopAuth;
    api.NIVR_SetSSID = SetSSID;
    // Every page code, in order.
    api.m_nButtonCount = PAGE_COUNT;
    for (int i = 0; i < PAGE_COUNT; ++i)
        api.m_nButtonOrder[i] = i;
}
