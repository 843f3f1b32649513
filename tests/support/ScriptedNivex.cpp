/*
 * Replaces the bound library functions with stubs that take their answers from one global script
 * and record there what they were given. BindScriptedNivex resets the script, points every listed
 * function at a zero stub and then puts the scripted ones over those. A test binds first, then
 * sets the script's fields, runs the code under test and looks at the recorded calls. Some writes
 * feed later reads, while others are only recorded, so a test that expects a value to come back
 * must know which kind it uses.
 */
#include "ScriptedNivex.h"

#include <stdio.h>
#include <string.h>

#include "lumio/binding/WlanApiDll.h"

// The stubs read it at the moment of each call, so a test can change an answer between two calls
// without binding again.
NivexScript g_script;

namespace {

// Every function first answers zero: a stub of each bound prototype.
template <typename Function>
struct ZeroAnswer;
// Matches a __stdcall function pointer and takes its result and argument types from it, so the
// stub has exactly the bound signature and calling convention.
template <typename Result, typename... Args>
struct ZeroAnswer<Result(__stdcall*)(Args...)> {
    // Result() is 0 for numbers, null for pointers and nothing for void. Output arguments are left
    // as the caller had them.
    static Result __stdcall Call(Args...) { return Result(); }
};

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
    // A null list asks for the number only; the caller then allocates and calls again.
    if (!list) {
        *count = static_cast<int>(g_script.stored.size());
        return 1;
    }
    // The caller's count is the capacity of its list: with 3 stored and room for 2, two are copied
    // and the count comes back as 2.
    const int n = *count < static_cast<int>(g_script.stored.size()) ? *count : static_cast<int>(g_script.stored.size());
    for (int i = 0; i < n; ++i)
        list[i] = g_script.stored[static_cast<size_t>(i)];
    *count = n;
    return 1;
}
int __stdcall WriteProfile(const char*, const VdProfile* profile)
{
    // Recorded only: the profile does not join the stored ones, so ReadProfileList does not return
    // it.
    g_script.written.push_back(*profile);
    return 1;
}
int __stdcall GetNextProfileID(char* id)
{
    // The next name is the largest stored ProfileID plus one, padded to four digits: 7 gives
    // "0008", and an empty store gives "0001". Without the flag the answer is the fixed "3".
    if (g_script.namesFromStored) {
        uint32_t largest = 0;
        for (const VdProfile& p : g_script.stored)
            largest = p.ProfileID > largest ? p.ProfileID : largest;
        sprintf(id, "%04u", static_cast<unsigned>(largest + 1));
        return 1;
    }
    strcpy(id, "3");
    return 1;
}
int __stdcall ReadWPSProfile(VdWpsConfig* config, VdWpsProfileList* list)
{
    *config = g_script.wpsConfig;
    *list = g_script.wps;
    return 1;
}
int __stdcall WriteWPSProfile(VdWpsConfig config, VdWpsProfileList list)
{
    // Both arguments are recorded on every call, but a later ReadWPSProfile returns them only when
    // wpsKeepWritten is set.
    g_script.wpsWritten.push_back(list);
    g_script.wpsConfigsWritten.push_back(config);
    if (g_script.wpsKeepWritten) {
        g_script.wpsConfig = config;
        g_script.wps = list;
    }
    return 1;
}
int __stdcall StopDiagTest()
{
    ++g_script.diagStops;
    return 1;
}
int __stdcall WlanSendClientAbort()
{
    // Shares its counter with StopDiagTest, so a test sees the total of both kinds of stop.
    ++g_script.diagStops;
    return 1;
}
int __stdcall SiteSurveyScan(VdScanDoneCallback)
{
    // The callback is not called; a test that needs the scan's completion has to bring it about
    // itself.
    ++g_script.scans;
    return g_script.surveyScanAnswer;
}
void __stdcall Disassociate()
{
    ++g_script.disassociations;
}

// Link status panel, statistics page, authentication log, diagnostics.
int __stdcall QueryWLANStatus(VdWlanStatus* out, VdStatusQuery query)
{
    // The query is recorded first, then only the groups it asks for are written. Fields of the
    // other groups keep what the caller had in them, apart from State, which is filled in every
    // time.
    g_script.statusQueries.push_back(query);
    const VdWlanStatus& s = g_script.status;
    if (query.QueryExtraInfo)
        out->ExtraInfo = s.ExtraInfo;
    out->State = s.State;
    if (query.QueryConnection) {
        out->Ssid = s.Ssid;
        memcpy(out->Bssid, s.Bssid, sizeof out->Bssid);
        out->InfrastructureMode = s.InfrastructureMode;
        out->Configuration = s.Configuration;
        out->AuthMode = s.AuthMode;
        out->EncryptionStatus = s.EncryptionStatus;
        out->NetConfig = s.NetConfig;
        out->ConnectionMode = s.ConnectionMode;
        memcpy(out->ProfileName, s.ProfileName, sizeof out->ProfileName);
        out->OneXEnabled = s.OneXEnabled;
        out->IsWapi = s.IsWapi;
    }
    if (query.QueryRssi) {
        // Copies every field from Rssi1 up to, but not including, Configuration in one block. This
        // relies on the declaration order in VdWlanStatus: a field moved into or out of that span
        // changes what a signal query returns.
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
    // A family of -1 scripts a failed read, though the value is written to the caller all the
    // same.
    return g_script.chipFamily == -1 ? 0 : 1;
}
// Like Nivex, a frequency of no channel gives 1.
int __stdcall FrequencyToChannel(int kHz)
{
    // Channel 14 lies off the 5 MHz raster of channels 1 to 13, so the formula below cannot give
    // it.
    if (kHz == 2484000)
        return 14;
    // 2437000 gives 30000 / 5000 = 6. The remainder test turns away frequencies between channels,
    // such as 2414000, which end at the final answer of 1.
    if (kHz >= 2412000 && kHz <= 2472000 && (kHz - 2407000) % 5000 == 0)
        return (kHz - 2407000) / 5000;
    // The same raster counted from 5 GHz: 5180000 gives 36, and the limits stand for channels 34
    // and 165.
    if (kHz >= 5170000 && kHz <= 5825000 && (kHz - 5000000) % 5000 == 0)
        return (kHz - 5000000) / 5000;
    return 1;
}
int __stdcall OIDQueryInfo(ULONG oid, void* buffer, ULONG length, ULONG* returned)
{
    // Only these two identifiers are answered, both with the last transmit rate. For others, or a
    // buffer under 4 bytes, neither the buffer nor the returned count is touched.
    if ((oid != 0xFF0C0021u && oid != 0x0D71011Cu) || length < 4)
        return 0;
    memcpy(buffer, &g_script.lastTxRate, 4);
    *returned = 4;
    return 1;
}
int __stdcall ReadDriverDesc(char* text)
{
    // At most 255 characters and a NUL are written, so the caller's buffer must hold 256. An empty
    // description still writes an empty string, but answers 0.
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

// The advanced, about, WMM and 802.11n pages and the Block Ack panels.
int __stdcall FeatureReadBACap(uint32_t* word)
{
    // A scripted failure leaves the caller's word as it was.
    if (!g_script.featureBaCapRead)
        return 0;
    *word = g_script.featureBaCapWord;
    return 1;
}
int __stdcall FeatureSetBACap(BaCapRecord record)
{
    g_script.featureBaCapSet.push_back(record);
    return 1;
}
int __stdcall FeatureWriteBACap(uint32_t word)
{
    // Recorded apart from featureBaCapWord, so a later FeatureReadBACap still gives the scripted
    // word.
    g_script.featureBaCapWritten.push_back(word);
    return 1;
}
int __stdcall FeatureQueryBATable(BaTableRecord* table)
{
    // No more than 32 originators are copied and the count follows: 40 scripted ones are reported
    // as 32.
    const size_t n = g_script.featureBaOriginators.size() < 32 ? g_script.featureBaOriginators.size() : 32;
    for (size_t i = 0; i < n; ++i)
        table->Originator[i] = g_script.featureBaOriginators[i];
    table->OriginatorCount = static_cast<uint8_t>(n);
    return 1;
}
int __stdcall FeatureAddIMMEBA(VdAddBaRequest request)
{
    g_script.featureBaRequests.push_back(request);
    return 1;
}
int __stdcall FeatureWlanConnect(const wchar_t* profileName, int, NDIS_802_11_SSID, int, int, int)
{
    // Only the profile name is kept; the remaining arguments are ignored.
    g_script.featureConnects.push_back(profileName);
    return 1;
}
int __stdcall FeatureWlanDisconnect()
{
    ++g_script.featureWlanDisconnects;
    return 1;
}

int __stdcall FeatureQueryEEPROMVersion(uint32_t* version)
{
    *version = g_script.featureEeprom;
    // Value and result are scripted separately, so a test can report a failure while a version is
    // still written.
    return g_script.featureEepromResult;
}
int __stdcall FeatureQueryFWVersion(uint32_t* version)
{
    *version = g_script.featureFirmware;
    return g_script.featureFirmwareResult;
}
int __stdcall FeatureQueryMacAddrs(NDIS_802_11_MAC_ADDRESS* address)
{
    memcpy(*address, g_script.featureMac, 6);
    return 1;
}

int __stdcall FeatureQueryAndReadWMMCapability(VdWmmSetting* setting)
{
    *setting = g_script.featureWmm;
    return 1;
}
int __stdcall FeatureUpdateWMMEnable(VdWmmSetting setting)
{
    // The update is recorded only; FeatureQueryAndReadWMMCapability goes on giving the scripted
    // setting.
    g_script.featureWmmUpdates.push_back(setting);
    return 1;
}
int __stdcall FeatureReadWMMMacAddr(char* text)
{
    strcpy(text, g_script.featureWmmPeer.c_str());
    return 1;
}
int __stdcall FeatureWriteWMMMacAddr(const char* text)
{
    // Unlike the WMM enable update, this text is what the next FeatureReadWMMMacAddr returns.
    g_script.featureWmmPeer = text;
    return 1;
}
int __stdcall FeatureQueryDLSParameter(VdDlsEntry* table)
{
    // The whole scripted table is copied, so the caller's array must have at least as many
    // entries.
    memcpy(table, g_script.featureDls, sizeof g_script.featureDls);
    return 1;
}
// A set-up lands in a free entry, established at once; a tear-down frees it.
int __stdcall FeatureSetDLSParameter(VdDlsEntry entry)
{
    // Recorded before the table is searched, so requests that end with 0 are seen as well.
    g_script.featureDlsSet.push_back(entry);
    for (VdDlsEntry& e : g_script.featureDls) {
        // Matters for a tear-down only: an entry counts when it is in use and has the same peer
        // address. A set-up takes the first free entry without comparing addresses.
        const bool same = memcmp(e.PeerMac, entry.PeerMac, 6) == 0 && e.Valid == 1;
        if (entry.Valid == 0 && same) {
            memset(&e, 0, sizeof e);
            return 1;
        }
        if (entry.Valid == 1 && e.Valid == 0) {
            e = entry;
            e.Status = 2;
            return 1;
        }
    }
    // Reached when a tear-down finds no such peer or a set-up finds no free entry.
    return 0;
}

int __stdcall FeatureIs80211ASupport()
{
    return g_script.featureASupport;
}
int __stdcall FeatureIsAllowStandardUserSetAdvance()
{
    return g_script.featureAllowAdvance;
}
// Bound to both 40 MHz checks, so the two bands are allowed in every test that does not rebind
// them.
int __stdcall FeatureOne()
{
    return 1;
}
int __stdcall FeatureReadConfigData(VdAdvanceConfig* config)
{
    *config = g_script.featureConfig;
    return g_script.featureConfigRead;
}
int __stdcall FeatureWriteAdvanceCfgData(VdAdvanceConfig config)
{
    g_script.featureConfigsWritten.push_back(config);
    // The written configuration becomes the current one, so the next FeatureReadConfigData returns
    // it, and FeatureReadCCX2Cont takes its word from it.
    g_script.featureConfig = config;
    return 1;
}
void __stdcall FeatureSetAdvanceSetting(VdAdvanceSetting setting)
{
    g_script.featureSettings.push_back(setting);
}
int __stdcall FeatureQueryCountryRegion(uint32_t* region, int* valid5, int* valid24)
{
    *region = g_script.featureRegionWord;
    *valid5 = *valid24 = 1;
    return 1;
}
int __stdcall FeatureFlushBSSIDList(int from, int to)
{
    g_script.featureFlushes.push_back({from, to});
    return 1;
}
void __stdcall FeatureSetCCXInfo(int roamingAllowed, uint32_t word)
{
    g_script.featureCcxInfo.push_back({roamingAllowed, word});
}
int __stdcall FeatureReadCCX2Cont(uint32_t* word)
{
    // A zero or negative result is passed on unchanged with the word untouched; any positive one
    // is answered as 1.
    if (g_script.ccxReadResult <= 0)
        return g_script.ccxReadResult;
    *word = static_cast<uint32_t>(g_script.featureConfig.Ccx2Control);
    return 1;
}

// The site survey, security editor and access-point detail panel.
int __stdcall SurveyChannelToFrequency(int channel)
{
    // Goes the opposite way to FrequencyToChannel: 6 gives 2437000 and 36 gives 5180000. A channel
    // outside the ranges gives 0 here, not a default.
    if (channel == 14)
        return 2484000;
    if (channel >= 1 && channel <= 13)
        return 2407000 + channel * 5000;
    if (channel >= 34 && channel <= 165)
        return 5000000 + channel * 5000;
    return 0;
}
int __stdcall SurveyParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info)
{
    // Scripted information is found by the access point's MAC address and the first match wins.
    // Without a match the answer is 0 and the caller's record is left alone.
    for (const auto& scripted : g_script.surveyIeInfo)
        if (memcmp(scripted.first.data(), entry->MacAddress, 6) == 0) {
            *info = scripted.second;
            return 1;
        }
    return 0;
}
int __stdcall SurveyRssiToPercent(int dBm)
{
    // A straight line between two limits: -75 dBm gives 2 * 25 = 50, everything from -50 up gives
    // 100 and everything from -100 down gives 0.
    return dBm >= -50 ? 100 : dBm <= -100 ? 0 : 2 * (dBm + 100);
}
int __stdcall SurveyStartEapHostPeerInvokeConfigUI(const char*, ULONG* length, BYTE* blob)
{
    ++g_script.surveyEapConfigs;
    // As Nivex: the length is set only when the dialog returns a
    // configuration; a cancelled dialog leaves it as it was.
    if (length && blob && !g_script.surveyEapConfigCancelled) {
        // Three bytes without a terminator, so the length alone tells where the configuration
        // ends. The answer is 1 for a cancelled dialog too, and a caller has to notice the
        // cancelling by the unchanged length.
        memcpy(blob, "EAP", 3);
        *length = 3;
    }
    return 1;
}
// The CCX page's diagnostic test.
int __stdcall CcxStartDiagTest()
{
    ++g_script.ccxDiagStarts;
    return g_script.ccxDiagStartResult;
}
int __stdcall CcxWlanSendS64Start(const wchar_t* text)
{
    g_script.ccxS64Started.push_back(text ? text : L"");
    return g_script.ccxS64Result;
}
int __stdcall CcxWriteRegValue(const char* name, u32, const void* data, u32 length)
{
    // Only data of exactly 4 bytes is taken as a number; anything else is recorded under its name
    // with the value 0.
    uint32_t value = 0;
    if (data && length == sizeof value)
        memcpy(&value, data, sizeof value);
    g_script.ccxRegWritten.push_back({name ? name : "", value});
    // This one value also goes into the shared configuration, so FeatureReadCCX2Cont and
    // FeatureReadConfigData see the change.
    if (name && strcmp(name, "CCX2Control") == 0)
        g_script.featureConfig.Ccx2Control = value;
    return 1;
}
int __stdcall CcxSetACMCmd(VdAcmCommand command)
{
    g_script.ccxAcm.push_back(command);
    return 1;
}
bool Listed(const std::vector<std::string>& names, const char* name)
{
    // The comparison is exact, case included, and a null name matches nothing.
    for (const std::string& n : names)
        if (name && n == name)
            return true;
    return false;
}
int __stdcall CcxIsDiagnosticProfile(const char* name)
{
    // Each question is recorded, a null name as an empty text, so a test can check which profiles
    // were asked about and in what order.
    g_script.ccxAsked.push_back(name ? name : "");
    return Listed(g_script.ccxDiagnosticNames, name) ? 1 : 0;
}
int __stdcall CcxIsWindowsProfileExist(const char* name)
{
    return Listed(g_script.ccxWindowsProfiles, name) ? 1 : 0;
}
int __stdcall CcxBuildIHVMessage(int code, char* text)
{
    // Code 99 is the one without a message, and its text is left unwritten. Code 5, for example,
    // gives "[DiagServ]event 5".
    if (code == 99)
        return 0;
    wsprintfA(text, "[DiagServ]event %d", code);
    return 1;
}
int __stdcall ExtApHostedNetworkQueryStatus(VdHostedNetworkStatus* status)
{
    *status = g_script.extApStatus;
    return 0;
}
int __stdcall ExtApReadConfig(VdExtApConfig* config)
{
    // The configuration is handed out only for a result of exactly 1; other results go back with
    // the caller's record unchanged.
    if (g_script.extApReadResult == 1)
        *config = g_script.extApConfig;
    return g_script.extApReadResult;
}
int __stdcall ExtApWriteConfig(VdExtApConfig config)
{
    g_script.extApWritten.push_back(config);
    return 1;
}
int __stdcall ExtApHostedNetworkSetup(VdExtApConfig config)
{
    // Recorded whatever the scripted result, so a refused set-up can still be inspected.
    g_script.extApSetups.push_back(config);
    return g_script.extApSetupResult;
}
// The WPS page and its credential panel.
int __stdcall WpsWriteWPSFlag(int flag)
{
    // Kept as the current flag as well as recorded, so ReadWPSFlag returns the latest one written.
    g_script.wpsFlag = flag;
    g_script.wpsFlagsWritten.push_back(flag);
    return 1;
}
int __stdcall WpsSetWPSMode(VdWpsConfig config)
{
    g_script.wpsModes.push_back(config);
    // Setting a mode rewinds the status words, so every session starts again from the first.
    g_script.wpsStatusAt = 0;
    return g_script.wpsModeAnswer;
}
int __stdcall WpsSetWPSProfile(VdWpsProfileList list)
{
    // The list sent down is kept apart from the one WpsQueryWPSProfile returns, which is the
    // scripted wpsReceived.
    g_script.wpsSessionLists.push_back(list);
    return 1;
}
int __stdcall WpsQueryWPSStatus(uint32_t* status)
{
    // With no words scripted the query fails and the status is left untouched.
    if (g_script.wpsStatusWords.empty())
        return 0;
    // Each query moves one word on until the last, which then repeats: with three words, the
    // fourth call gives the third word again. Polling code can therefore ask as often as it likes.
    const size_t last = g_script.wpsStatusWords.size() - 1;
    *status = g_script.wpsStatusWords[g_script.wpsStatusAt < last ? g_script.wpsStatusAt++ : last];
    return 1;
}
int __stdcall WpsQueryWPSProfile(VdWpsProfileList* list)
{
    *list = g_script.wpsReceived;
    return 1;
}
int __stdcall WpsQueryWPSAPChannel(uint32_t* channel)
{
    *channel = g_script.wpsApChannel;
    // Channel 0 stands for no channel known: it is written, but the answer is 0.
    return g_script.wpsApChannel ? 1 : 0;
}
int __stdcall WpsWPSDisconnect()
{
    ++g_script.wpsDisconnects;
    return 1;
}
int __stdcall WpsQueryCurrAddress(NDIS_802_11_MAC_ADDRESS* address)
{
    memcpy(address, g_script.wpsMac, 6);
    return 1;
}

// The 802.1X tab and its certificate and EAP-FAST tabs. Hash blocks lie
// below 4 GB, as Nivex's do (the entry keeps a 32-bit address).
uint32_t EapHashBlock(const std::vector<uint8_t>& hash)
{
    // The native call is looked up in ntdll because it takes a limit on the address, which
    // VirtualAlloc does not offer.
    typedef LONG(NTAPI * AllocateFn)(HANDLE, PVOID*, ULONG_PTR, PSIZE_T, ULONG, ULONG);
    static const AllocateFn allocate = reinterpret_cast<AllocateFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtAllocateVirtualMemory")));
    void* base = nullptr;
    // An empty hash still gets a block of one byte, because a request for zero bytes would fail.
    SIZE_T size = hash.empty() ? 1 : hash.size();
    // In a 64-bit process the nonzero third argument keeps the block in the low 4 GB, so the cast
    // to 32 bits loses nothing. A 32-bit process needs no such limit and passes 0.
    if (!allocate || allocate(GetCurrentProcess(), &base, sizeof(void*) == 8 ? 1 : 0, &size, MEM_RESERVE | MEM_COMMIT,
                              PAGE_READWRITE) != 0)
        return 0;
    memcpy(base, hash.data(), hash.size());
    // Counts blocks handed out; EapFreeCertArray counts them down, so a value above 0 at the end
    // of a test means some were not released.
    ++g_script.eapHashesOut;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base));
}
int __stdcall EapEnumCert(const char* store, VdCertEntry* entries, int* count)
{
    // "ROOT" selects the root list and any other name, or null, the personal one. It is a copy, so
    // the growth below does not alter the script.
    std::vector<NivexScript::EapCert> certs = strcmp(store ? store : "", "ROOT") == 0 ? g_script.eapRoot : g_script.eapMy;
    if (!entries) {
        // The store is recorded in the counting call only, so a count followed by a fill appears
        // once.
        g_script.eapListed.push_back(store ? store : "");
        *count = static_cast<int>(certs.size());
        return 1;
    }
    // Lets the store grow between the two calls by repeating the last certificate. With 2 counted
    // and 1 added there are 3, but the caller's capacity of 2 still limits what is filled in.
    for (int i = 0; i < g_script.eapGrowBy; ++i)
        certs.push_back(certs.empty() ? NivexScript::EapCert() : certs.back());
    const int n = *count < static_cast<int>(certs.size()) ? *count : static_cast<int>(certs.size());
    for (int i = 0; i < n; ++i) {
        VdCertEntry& e = entries[i];
        memset(&e, 0, sizeof e);
        lstrcpynA(e.Subject, certs[i].subject.c_str(), sizeof e.Subject);
        lstrcpynA(e.Issuer, certs[i].issuer.c_str(), sizeof e.Issuer);
        lstrcpynA(e.ExpiryDate, certs[i].expiry.c_str(), sizeof e.ExpiryDate);
        // The size is in bytes and includes the terminator: with 2-byte characters, a name of 3
        // takes 8. It is capped at the size of the field.
        memcpy(e.FriendlyName, certs[i].friendly.c_str(),
               (certs[i].friendly.size() + 1) * sizeof(wchar_t) < sizeof e.FriendlyName
                   ? (certs[i].friendly.size() + 1) * sizeof(wchar_t)
                   : sizeof e.FriendlyName);
        e.HashLength = static_cast<uint32_t>(certs[i].hash.size());
        e.Hash = EapHashBlock(certs[i].hash);
    }
    *count = n;
    return 1;
}
int __stdcall EapFreeCertArray(VdCertEntry* entries, int* count)
{
    // Counted even when the arguments are null, so a test can tell that the call was made.
    ++g_script.eapFreeCalls;
    for (int i = 0; entries && count && i < *count; ++i)
        if (entries[i].Hash) {
            // MEM_RELEASE requires a size of 0 and the exact base address, which is what the entry
            // holds.
            VirtualFree(reinterpret_cast<void*>(static_cast<uintptr_t>(entries[i].Hash)), 0, MEM_RELEASE);
            // Clearing the address keeps a second call on the same entry from releasing the block,
            // or lowering the count, twice.
            entries[i].Hash = 0;
            --g_script.eapHashesOut;
        }
    if (count)
        *count = 0;
    return 1;
}
int __stdcall EapRead8021XCert(VdCertBlob* blob, const char*)
{
    // The blob is filled only for a result of 1; any other result is returned with the caller's
    // blob unchanged.
    if (g_script.eapCertRead == 1)
        *blob = g_script.eapCertBlob;
    return g_script.eapCertRead;
}
int __stdcall EapReadPACList(VdPacListEntry* entries, int* count, const char*)
{
    const int stored = static_cast<int>(g_script.eapPacStored.size());
    if (!entries) {
        *count = stored;
        return 1;
    }
    // Uses the same two calls as ReadProfileList: a count with a null array, then a copy limited
    // by the caller's capacity.
    const int n = *count < stored ? *count : stored;
    for (int i = 0; i < n; ++i)
        entries[i] = g_script.eapPacStored[static_cast<size_t>(i)];
    *count = n;
    return 1;
}
void __stdcall EapWritePACList(const VdPacList* list, const char*)
{
    // Each call adds one whole list, so tests see separate writes separately. The stored list that
    // EapReadPACList returns stays as scripted.
    g_script.eapPacWritten.emplace_back(list->Entries, list->Entries + list->Count);
}
int __stdcall EapIsEapHostInstalled()
{
    return g_script.eapHost;
}

// The single sign-on page.
int __stdcall SsoReadStatus(VdSsoRecord* record)
{
    *record = g_script.ssoStatus;
    return g_script.ssoStatusResult;
}
int __stdcall SsoReadCurrProfileName(char* name)
{
    // All 128 bytes are cleared first, so nothing of an earlier name remains behind a shorter one;
    // the caller must supply that much room.
    memset(name, 0, 128);
    lstrcpynA(name, g_script.ssoCurrent.c_str(), 128);
    return g_script.ssoCurrentResult;
}
int __stdcall SsoReadInfo(VdSsoInfo* info, const char* name)
{
    g_script.ssoInfoAsked.push_back(name);
    // Looks through the same stored profiles that ReadProfileList gives out, ignoring case in the
    // name.
    for (const VdProfile& p : g_script.stored)
        if (lstrcmpiA(p.ProfileName, name) == 0) {
            // A profile with another protocol is found but has no details: the answer is 1 and the
            // caller's record is not written. An answer of 1 alone does not show that the record
            // was filled.
            if (p.AuthenProtocol != 3 && p.AuthenProtocol != 5)
                return 1;
            memset(info, 0, sizeof *info);
            lstrcpynA(info->Protocol, p.AuthenProtocol == 3 ? "EAP-FAST" : "LEAP", sizeof info->Protocol);
            // The SSID is copied by its length, limited to 32 bytes; the clearing above leaves the
            // rest zero.
            memcpy(info->Ssid, p.SSID.Ssid, p.SSID.SsidLength < 32 ? p.SSID.SsidLength : 32);
            return 1;
        }
    return 0;
}
void __stdcall SsoResetFeature()
{
    ++g_script.ssoResets;
}
void __stdcall SsoWriteReleaseSUP()
{
    ++g_script.ssoReleases;
}
void __stdcall SsoWriteSetting(VdSsoRecord record)
{
    // Settings are appended in call order and do not change what SsoReadStatus returns.
    g_script.ssoSettings.push_back(record);
}
void __stdcall SsoWriteSavePassword(int value)
{
    g_script.ssoSavePassword.push_back(value);
}
void __stdcall SsoWriteEnablePersConn(int value)
{
    g_script.ssoPersistent.push_back(value);
}
int __stdcall SsoSetWLANProfile(VdProfile* profile)
{
    g_script.ssoConnected.push_back(profile->ProfileName);
    return 0;  // as the zero answer before it was recorded
}

} // namespace

void BindScriptedNivex()
{
    // Everything a previous test scripted or recorded is dropped here, so values set before this
    // call are lost.
    g_script = NivexScript();
    CWlanApiDll& api = g_WlanApi;
#define NIVEX_BIND_ZERO(name) api.name = ZeroAnswer<decltype(api.name)>::Call;
    // The zero stubs must be bound before the scripted functions, since this pass covers every
    // name in the list and would overwrite them. A function without an assignment below keeps its
    // zero answer.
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
    // The advanced, about, WMM and 802.11n pages and the Block Ack panels.
    api.NIVR_ReadBACap = FeatureReadBACap;
    api.NIVR_SetBACap = FeatureSetBACap;
    api.NIVR_WriteBACap = FeatureWriteBACap;
    api.NIVR_QueryBATable = FeatureQueryBATable;
    api.NIVR_AddIMMEBA = FeatureAddIMMEBA;
    api.NIVR_WlanConnect = FeatureWlanConnect;
    api.NIVR_WlanDisconnect = FeatureWlanDisconnect;
    api.NIVR_QueryEEPROMVersion = FeatureQueryEEPROMVersion;
    api.NIVR_QueryFWVersion = FeatureQueryFWVersion;
    api.NIVR_QueryMacAddrs = FeatureQueryMacAddrs;
    api.NIVR_QueryAndReadWMMCapability = FeatureQueryAndReadWMMCapability;
    api.NIVR_UpdateWMMEnable = FeatureUpdateWMMEnable;
    api.NIVR_ReadWMMMacAddr = FeatureReadWMMMacAddr;
    api.NIVR_WriteWMMMacAddr = FeatureWriteWMMMacAddr;
    api.NIVR_QueryDLSParameter = FeatureQueryDLSParameter;
    api.NIVR_SetDLSParameter = FeatureSetDLSParameter;
    api.NIVR_Is80211ASupport = FeatureIs80211ASupport;
    api.NIVR_IsAllowStandardUserSetAdvance = FeatureIsAllowStandardUserSetAdvance;
    api.NIVR_CheckIfAllowBW40InBGBand = FeatureOne;
    api.NIVR_CheckIfAllowBW40InABand = FeatureOne;
    api.NIVR_ReadConfigData = FeatureReadConfigData;
    api.NIVR_WriteAdvanceCfgData = FeatureWriteAdvanceCfgData;
    api.NIVR_SetAdvanceSetting = FeatureSetAdvanceSetting;
    api.NIVR_QueryCountryRegion = FeatureQueryCountryRegion;
    api.NIVR_FlushBSSIDList = FeatureFlushBSSIDList;
    api.NIVR_SetCCXInfo = FeatureSetCCXInfo;
    api.NIVR_ReadCCX2Cont = FeatureReadCCX2Cont;
    // The site survey, security editor and access-point detail panel.
    api.NIVR_ChannelToFrequency = SurveyChannelToFrequency;
    api.NIVR_ParseInfoElement = SurveyParseInfoElement;
    api.NIVR_RssiToPercent = SurveyRssiToPercent;
    api.NIVR_StartEapHostPeerInvokeConfigUI = SurveyStartEapHostPeerInvokeConfigUI;
    // The CCX page and the extended access point.
    api.NIVR_StartDiagTest = CcxStartDiagTest;
    api.NIVR_WlanSendS64Start = CcxWlanSendS64Start;
    api.NIVR_WriteRegValue = CcxWriteRegValue;
    api.NIVR_SetACMCmd = CcxSetACMCmd;
    api.NIVR_WlanIsCCXDiagnosticProfile = CcxIsDiagnosticProfile;
    api.NIVR_WlanIsWindowsProfileExist = CcxIsWindowsProfileExist;
    api.NIVR_WlanBuildIHVMessage = CcxBuildIHVMessage;
    api.NIVR_HostedNetworkQueryStatus = ExtApHostedNetworkQueryStatus;
    api.NIVR_ReadExtAPConfig = ExtApReadConfig;
    api.NIVR_WriteExtAPConfig = ExtApWriteConfig;
    api.NIVR_HostedNetworkSetup = ExtApHostedNetworkSetup;
    // The WPS page and its credential panel.
    api.NIVR_WriteWPSFlag = WpsWriteWPSFlag;
    api.NIVR_SetWPSMode = WpsSetWPSMode;
    api.NIVR_SetWPSProfile = WpsSetWPSProfile;
    api.NIVR_QueryWPSStatus = WpsQueryWPSStatus;
    api.NIVR_QueryWPSProfile = WpsQueryWPSProfile;
    api.NIVR_QueryWPSAPChannel = WpsQueryWPSAPChannel;
    api.NIVR_WPSDisconnect = WpsWPSDisconnect;
    api.NIVR_QueryCurrAddress = WpsQueryCurrAddress;
    // The 802.1X tab and its certificate and EAP-FAST tabs.
    api.NIVR_EnumCert = EapEnumCert;
    api.NIVR_FreeCertArray = EapFreeCertArray;
    api.NIVR_Read8021XCert = EapRead8021XCert;
    api.NIVR_ReadPACList = EapReadPACList;
    api.NIVR_WritePACList = EapWritePACList;
    api.NIVR_IsEapHostInstalled = EapIsEapHostInstalled;
    // The single sign-on page.
    api.NIVR_ReadSSOStatus = SsoReadStatus;
    api.NIVR_ReadSSOCurrProfileName = SsoReadCurrProfileName;
    api.NIVR_ReadSSOInfo = SsoReadInfo;
    api.NIVR_ResetSSOFeature = SsoResetFeature;
    api.NIVR_WriteSSOReleaseSUP = SsoWriteReleaseSUP;
    api.NIVR_WriteSSOSetting = SsoWriteSetting;
    api.NIVR_WriteSSOSavePassword = SsoWriteSavePassword;
    api.NIVR_WriteSSOEnablePersConn = SsoWriteEnablePersConn;
    api.NIVR_SetWLANProfile = SsoSetWLANProfile;
    BindScriptedProfiles();
    // Every page code, in order.
    api.m_nButtonCount = PAGE_COUNT;
    // The order is the identity, page code 0 first and PAGE_COUNT - 1 last, so a button's position
    // equals its page code.
    for (int i = 0; i < PAGE_COUNT; ++i)
        api.m_nButtonOrder[i] = i;
}
