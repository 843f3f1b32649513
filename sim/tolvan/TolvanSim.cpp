// The simulated Tolvan.dll. It keeps what it is given (configuration, access
// texts, Block Ack capability, operating mode) for the life of the process,
// answers everything else from the scenario file, and records every call.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CallLog.h"
#include "Scenario.h"
#include "Tolvan.h"

using scenario::Number;
using scenario::Text;

namespace {

// One record for the whole process. Each loaded flag marks a part that is taken from the scenario
// at its first use and held from then on: a test that edits [Config] Hex, Policy, List or BACap
// after that use changes nothing in the running program.
struct Kept {
    bool configLoaded = false;
    ApConfigData config{};
    ApConfigExtra extra{};
    bool accessLoaded = false;
    uint32_t policy = 0;
    std::string list;  // MAC texts, each ended by a NUL
    bool baLoaded = false;
    uint32_t baWord = 0;
    BaCapRecord baCap{};
    // Negative means not known yet: TOLV_QueryOPMode then takes it from the scenario.
    int opMode = -1;
    // Also the index of the next Event<n> to hand out.
    long long eventsReported = 0;
    HWND window = nullptr;      // given to Initial and AdapterSelect
    // Starts at 0, so a scenario without a Serial, or with Serial 0, posts nothing at first.
    long long postedSerial = 0;  // the last [Post] Serial sent
};

// The record is built at the first call and keeps its contents until the library goes;
// TOLV_DeInitial does not reset it.
Kept& State()
{
    static Kept kept;
    return kept;
}

// Returns a reference, so a caller can replace the kept configuration as well as read it. The load
// comes first in either case, and once the flag is set no later call puts the scenario's bytes
// over what a program wrote.
ApConfigData& Config()
{
    Kept& k = State();
    if (!k.configLoaded) {
        // Decodes straight over the record, at most its size; bytes that a shorter Hex does not
        // reach keep their initial value.
        scenario::HexBytes("Config", "Hex", &k.config, sizeof k.config);
        k.configLoaded = true;
    }
    return k.config;
}

// Policy and list are loaded together, so a function that writes either one must call this first.
// Without that, the next read would load the scenario and put its policy over a written one, or
// append its texts to a written list.
void LoadAccess()
{
    Kept& k = State();
    if (k.accessLoaded)
        return;
    k.accessLoaded = true;
    k.policy = static_cast<uint32_t>(Number("Access", "Policy"));
    // Two MACs of 12 digits become 12 characters, a NUL, 12 characters and a NUL, 26 bytes in all.
    // Empty fields are left out because an empty text means the end of the list to its reader.
    for (const std::string& mac : scenario::Fields(Text("Access", "List")))
        if (!mac.empty()) {
            k.list += mac;
            k.list += '\0';
        }
}

// Works as Config() does: assigning through the reference loads the scenario's word first and then
// replaces it, so the written word stays.
uint32_t& BaWord()
{
    Kept& k = State();
    if (!k.baLoaded) {
        k.baWord = static_cast<uint32_t>(Number("Access", "BACap"));
        k.baLoaded = true;
    }
    return k.baWord;
}

bool DeviceMac(uint8_t mac[6])
{
    return scenario::ParseMac(Text("Device", "Mac", "0211223344AB"), mac);
}

// Cuts the text to the room and ends it with a NUL: "Adapter" into 4 bytes gives "Ada". A null
// buffer or a room of 0 is left alone, and that test must stay ahead of room - 1, which would wrap
// around for 0.
void CopyText(char* out, size_t room, const std::string& text)
{
    if (!out || room == 0)
        return;
    size_t n = std::min(text.size(), room - 1);
    memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The number is passed on as it stands, not reduced to 0 or 1: WinOS, Model and OPMode come
// through here too.
int Flag(const char* section, const char* key, int fallback)
{
    return static_cast<int>(Number(section, key, fallback));
}

// Posts the messages a test asks for ([Post] Messages, a comma list of
// message numbers) to the window the library was given, once per new Serial.
// The poll calls (signal strength, events) carry them, as the driver's
// notifications would arrive while the program polls.
void PostRequested()
{
    Kept& k = State();
    const long long serial = Number("Post", "Serial");
    // Any difference counts as new, a lower number too. While no window is known the serial is not
    // noted, so the messages wait and go out at the first poll after a window is given.
    if (serial == k.postedSerial || !k.window)
        return;
    // Noted before posting, so one serial is sent once even if a post fails.
    k.postedSerial = serial;
    // Posting only queues the messages: the program's window procedure does not run inside its own
    // poll call.
    for (long long message : scenario::Numbers("Post", "Messages"))
        PostMessageA(k.window, static_cast<UINT>(message), 0, 0);
}

}  // namespace

// system

TOLV_API int TOLV_CALL TOLV_Initial(const char* callerTag, HWND window)
{
    CallLine("Initial").Text(callerTag).Num(window ? 1 : 0);
    // Kept whatever the tag is, and a null window replaces an earlier one, unlike in
    // TOLV_AdapterSelect.
    State().window = window;
    // The tag must match exactly; a null tag gives 0 without reaching strcmp.
    return callerTag && strcmp(callerTag, TOLV_CALLER_TAG) == 0 ? 1 : 0;
}

// Only recorded. The configuration, the access list, the count of reported events and the window
// all survive, and a later TOLV_Initial goes on with them.
TOLV_API int TOLV_CALL TOLV_DeInitial(void)
{
    CallLine("DeInitial");
    return 1;
}

TOLV_API int TOLV_CALL TOLV_GetWinOS(void)
{
    CallLine("GetWinOS");
    return Flag("System", "WinOS", 7);
}

TOLV_API int TOLV_CALL TOLV_IsFileExist(const char* path)
{
    CallLine("IsFileExist").Text(path);
    if (!path)
        return 0;
    if (Flag("System", "FileExists", 0))
        return 1;
    // A directory has attributes as well, so it counts as existing.
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_IsWow64(void)
{
    CallLine("IsWow64");
    return Flag("System", "Wow64", 0);
}

TOLV_API int TOLV_CALL TOLV_DetectUserAdmin(void)
{
    CallLine("DetectUserAdmin");
    return Flag("System", "Admin", 1);
}

TOLV_API int TOLV_CALL TOLV_DetectMoreThanOneProcess(void)
{
    CallLine("DetectMoreThanOneProcess");
    return Flag("System", "MoreThanOneProcess", 0);
}

// conversions

TOLV_API int TOLV_CALL TOLV_FrequencyToChannel(uint32_t frequencyKHz)
{
    CallLine("FrequencyToChannel").Num(frequencyKHz);
    // Whole MHz, the rest cut off: 2437000 kHz gives 2437, and (2437 - 2407) / 5 is channel 6.
    uint32_t mhz = frequencyKHz / 1000;
    // Channel 14 lies off the 5 MHz grid of the others; the formula below would give (2484 - 2407)
    // / 5 = 15.
    if (mhz == 2484)
        return 14;
    if (mhz >= 2412 && mhz < 2484)
        return static_cast<int>((mhz - 2407) / 5);
    // The 5 GHz channels count from 5000 MHz: 5180 gives 36.
    if (mhz >= 5000 && mhz < 6000)
        return static_cast<int>((mhz - 5000) / 5);
    return 0;
}

// The inverse of TOLV_FrequencyToChannel, in kHz: 6 gives 2437000, 36 gives 5180000. A channel
// outside the three ranges, such as 0 or 20, gives 0. What this returns for a channel it accepts
// converts back to the same channel.
TOLV_API uint32_t TOLV_CALL TOLV_ChannelToFrequency(int channel)
{
    CallLine("ChannelToFrequency").Num(channel);
    if (channel == 14)
        return 2484000;
    if (channel >= 1 && channel <= 13)
        return static_cast<uint32_t>(2407 + 5 * channel) * 1000;
    if (channel >= 34 && channel <= 196)
        return static_cast<uint32_t>(5000 + 5 * channel) * 1000;
    return 0;
}

TOLV_API int TOLV_CALL TOLV_StrToIPData(const char* text, uint32_t* address)
{
    CallLine("StrToIPData").Text(text);
    unsigned a, b, c, d;
    if (!text || !address || sscanf(text, "%u.%u.%u.%u", &a, &b, &c, &d) != 4 || a > 255 || b > 255 || c > 255 ||
        d > 255)
        return 0;
    *address = (a << 24) | (b << 16) | (c << 8) | d;
    return 1;
}

TOLV_API int TOLV_CALL TOLV_IPDataToStr(uint32_t address, char* text, uint32_t size)
{
    CallLine("IPDataToStr").Num(address).Num(size);
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%u.%u.%u.%u", address >> 24, (address >> 16) & 255, (address >> 8) & 255,
             address & 255);
    CopyText(text, size, buffer);
    return text && size > strlen(buffer) ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_ConvertMACStrToByte(const char* text, uint8_t* mac)
{
    CallLine("ConvertMACStrToByte").Text(text);
    if (!text || !mac)
        return 0;
    std::string digits;
    // Separators are dropped, so 02-11-22-33-44-AB becomes 0211223344AB. The limit of 13 is one
    // more than a MAC's digits: an overlong text reaches ParseMac still too long, not trimmed to
    // twelve that would pass.
    for (const char* p = text; *p && digits.size() < 13; ++p)
        if (*p != '-' && *p != ':')
            digits += *p;
    return scenario::ParseMac(digits, mac) ? 1 : 0;
}

TOLV_API uint32_t TOLV_CALL TOLV_ConvertRssiToSignalQuality(int32_t rssi)
{
    CallLine("ConvertRssiToSignalQuality").Num(rssi);
    // Linear between the two limits: -60 gives 80, -75 gives 50. The limits are tested first
    // because below -100 the formula turns negative and would wrap in the unsigned result.
    if (rssi >= -50)
        return 100;
    if (rssi <= -100)
        return 0;
    return static_cast<uint32_t>(2 * (rssi + 100));
}

// adapter

TOLV_API int TOLV_CALL TOLV_GetAvailableAdapters(VdAdapterList* list, int room)
{
    CallLine("GetAvailableAdapters").Num(room);
    if (!list)
        return 0;
    long long count = Number("Adapters", "Count");
    if (count < 0)
        count = 0;
    // Set before the room is compared, so a caller told TOLV_LIST_TOO_SMALL finds here how many
    // entries to make room for. With Count 3 and room 2 it gets the 3, and no entry is written.
    list->Count = static_cast<uint32_t>(count);
    if (count > room)
        return TOLV_LIST_TOO_SMALL;
    for (long long i = 0; i < count; ++i) {
        VdAdapterInfo& a = list->Adapters[i];
        // Clears the bytes behind each text too, so the whole record, which TOLV_AdapterSelect
        // logs byte by byte, is the same at each call for the same scenario.
        memset(&a, 0, sizeof a);
        char section[32];
        snprintf(section, sizeof section, "Adapter%lld", i);
        CopyText(a.Name, sizeof a.Name, Text(section, "Name"));
        CopyText(a.HardwareId, sizeof a.HardwareId, Text(section, "HardwareId"));
        CopyText(a.Location, sizeof a.Location, Text(section, "Location"));
        CopyText(a.Manufacturer, sizeof a.Manufacturer, Text(section, "Manufacturer"));
        CopyText(a.DevicePath, sizeof a.DevicePath, Text(section, "DevicePath"));
    }
    return 1;
}

TOLV_API int TOLV_CALL TOLV_AdapterSelect(const VdAdapterInfo* adapter, int reserved, HWND window)
{
    CallLine("AdapterSelect").Bytes(adapter, adapter ? sizeof *adapter : 0).Num(reserved).Num(window ? 1 : 0);
    // A null window leaves the one given to TOLV_Initial in place.
    if (window)
        State().window = window;
    return adapter ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_IsDeviceExist(const VdAdapterInfo* adapter)
{
    CallLine("IsDeviceExist").Text(adapter ? adapter->Name : nullptr);
    // An adapter with an empty name does not exist, whatever Present says.
    return adapter && adapter->Name[0] ? Flag("Device", "Present", 1) : 0;
}

TOLV_API int TOLV_CALL TOLV_GetDriverPath(const VdAdapterInfo* adapter, char* path, uint32_t size)
{
    CallLine("GetDriverPath").Num(size);
    std::string driver = Text("Device", "DriverPath");
    CopyText(path, size, driver);
    return adapter && !driver.empty() ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_GetMacAddrs(uint8_t* mac)
{
    CallLine("GetMacAddrs");
    return mac && DeviceMac(mac) ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_GetEEPROMVer(uint8_t* version)
{
    CallLine("GetEEPROMVer");
    // Both bytes must be there: a key that is missing or holds a single byte decodes to fewer than
    // 2 and fails.
    return version && scenario::HexBytes("Device", "EEPROM", version, 2) == 2 ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_GetFirmwareVer(uint8_t* version)
{
    CallLine("GetFirmwareVer");
    return version && scenario::HexBytes("Device", "Firmware", version, 2) == 2 ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_GetCurrentDeviceModel(int* model)
{
    CallLine("GetCurrentDeviceModel");
    if (!model)
        return 0;
    *model = Flag("Device", "Model", 5);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_Is80211ASupport(void)
{
    CallLine("Is80211ASupport");
    return Flag("Device", "A", 0);
}

TOLV_API int TOLV_CALL TOLV_Is80211NSupport(void)
{
    CallLine("Is80211NSupport");
    return Flag("Device", "N", 1);
}

TOLV_API int TOLV_CALL TOLV_CheckIEEE80211H(void)
{
    CallLine("CheckIEEE80211H");
    return Flag("Device", "IEEE80211H", 0);
}

// mode

TOLV_API int TOLV_CALL TOLV_QueryOPMode(void)
{
    CallLine("QueryOPMode");
    Kept& k = State();
    // The scenario's mode is read once; after that, or after TOLV_SetOPMode, a changed OPMode key
    // has no effect.
    if (k.opMode < 0)
        k.opMode = Flag("Device", "OPMode", 0);
    return k.opMode;
}

TOLV_API int TOLV_CALL TOLV_SetOPMode(int mode)
{
    CallLine("SetOPMode").Num(mode);
    State().opMode = mode;
    return 1;
}

TOLV_API int TOLV_CALL TOLV_IsZeroConfig(void)
{
    CallLine("IsZeroConfig");
    return Flag("Device", "ZeroConfig", 0);
}

TOLV_API int TOLV_CALL TOLV_StopXpZeroConfig(void)
{
    CallLine("StopXpZeroConfig");
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QueryInitialState(uint32_t* state)
{
    CallLine("QueryInitialState");
    if (!state)
        return 0;
    *state = static_cast<uint32_t>(Number("Device", "InitialState", 1));
    return 1;
}

// Defines an export that records its name and returns 1: TOLV_PLAIN_CALL(InitAPSettings) makes
// TOLV_InitAPSettings, logged as InitAPSettings. None of these touches the kept state, so the
// configuration reads the same after InitAPSettings as before it.
#define TOLV_PLAIN_CALL(name)                 \
    TOLV_API int TOLV_CALL TOLV_##name(void) \
    {                                         \
        CallLine(#name);                      \
        return 1;                             \
    }
TOLV_PLAIN_CALL(InitAPSettings)
TOLV_PLAIN_CALL(RestoreStationSetting)
TOLV_PLAIN_CALL(EnableDhcpServer)
TOLV_PLAIN_CALL(DisableDhcpServer)
TOLV_PLAIN_CALL(DeleteVistaWindowsProfile)
TOLV_PLAIN_CALL(ResetStatisticsCounter)

TOLV_API int TOLV_CALL TOLV_SetVistaWindowsProfile(const uint8_t* ssid, uint32_t length)
{
    // An SSID has at most 32 bytes, so no more are read from the caller, while the length is
    // logged as given: 40 logs 32 bytes and the number 40, and the call returns 0.
    CallLine("SetVistaWindowsProfile").Bytes(ssid, ssid ? std::min<uint32_t>(length, 32) : 0).Num(length);
    return ssid && length <= 32 ? 1 : 0;
}

// configuration

TOLV_API int TOLV_CALL TOLV_ReadConfigData(ApConfigData* config)
{
    CallLine("ReadConfigData");
    if (!config)
        return 0;
    *config = Config();
    return 1;
}

TOLV_API int TOLV_CALL TOLV_WriteandSetConfigData(ApConfigData config, ApConfigExtra extra)
{
    CallLine("WriteandSetConfigData").Bytes(&config, sizeof config).Bytes(&extra, sizeof extra);
    // Must go through Config(), which marks the configuration as loaded. Written straight into the
    // record, it would be overlaid with the scenario's Hex at the next read.
    Config() = config;
    State().extra = extra;
    return 1;
}

// Only recorded: TOLV_ReadConfigData goes on answering what TOLV_WriteandSetConfigData stored
// last, or the scenario's configuration.
TOLV_API int TOLV_CALL TOLV_SetConfigData(const ApConfigData* config, const ApConfigExtra* extra)
{
    CallLine("SetConfigData").Bytes(config, config ? sizeof *config : 0).Bytes(extra, extra ? sizeof *extra : 0);
    return config && extra ? 1 : 0;
}

TOLV_API int TOLV_CALL TOLV_GetAPDefault(ApConfigData* config)
{
    CallLine("GetAPDefault");
    if (!config)
        return 0;
    // HexBytes may decode fewer bytes than the record has; the rest must not be what the caller
    // had there. The kept configuration is not involved, and Default is read again at each call.
    memset(config, 0, sizeof *config);
    scenario::HexBytes("Config", "Default", config, sizeof *config);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QueryCountryRegion(uint32_t* regionWord, int* supportsA, int* supportsBG)
{
    CallLine("QueryCountryRegion");
    if (!regionWord || !supportsA || !supportsBG)
        return 0;
    *regionWord = static_cast<uint32_t>(Number("Region", "Word"));
    *supportsA = Flag("Region", "SupportsA", 0);
    *supportsBG = Flag("Region", "SupportsBG", 1);
    return 1;
}

namespace {

// Stores at most 32 channels, so the caller's array must have that room, and returns how many it
// stored: 0 for a null array.
int FillChannels(uint8_t* out, const char* key)
{
    int n = 0;
    for (long long c : scenario::Numbers("Region", key))
        if (n < 32 && out)
            out[n++] = static_cast<uint8_t>(c);
    return n;
}

}  // namespace

// Mind the order of the parameters: the 5 GHz array comes before the 2.4 GHz one, but the 2.4 GHz
// count before the 5 GHz one. Each band picks its list by its own region number, so 30 and 0
// combine Custom24 with Channels5.
TOLV_API int TOLV_CALL TOLV_GetCountryChannel(uint8_t* channels5G, uint8_t* channels24G, int* count24G,
                                              int* count5G, int region24G, int region5G)
{
    CallLine("GetCountryChannel").Num(region24G).Num(region5G);
    if (!count24G || !count5G)
        return 0;
    *count24G = FillChannels(channels24G, region24G == 30 ? "Custom24" : "Channels24");
    *count5G = FillChannels(channels5G, region5G == 30 ? "Custom5" : "Channels5");
    return 1;
}

TOLV_API int TOLV_CALL TOLV_GetSideBandParaFromE2PROM_BG(int* parameter)
{
    CallLine("GetSideBandParaFromE2PROM_BG");
    if (!parameter)
        return 0;
    *parameter = Flag("Device", "SideBand", 0);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_Query80211CONFIGURATION(ApRadioConfig* config)
{
    CallLine("Query80211CONFIGURATION");
    if (!config)
        return 0;
    memset(config, 0, sizeof *config);
    config->Length = sizeof *config;
    // These two follow the kept configuration, so they show what the program wrote last.
    config->BeaconPeriod = Config().nBeaconPeriod;
    config->DSConfig = Config().lFreq;
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QuerySTAConfig(VdStaConfig* config)
{
    CallLine("QuerySTAConfig");
    if (!config)
        return 0;
    memset(config, 0, sizeof *config);
    return 1;
}

// An AuthMode key in the scenario wins over the kept configuration; without one the
// configuration's mode is the answer. TOLV_ReadAuthMode looks at the configuration alone, so a
// test can make the two differ.
TOLV_API int TOLV_CALL TOLV_QueryAuthMode(uint32_t* mode)
{
    CallLine("QueryAuthMode");
    if (!mode)
        return 0;
    *mode = static_cast<uint32_t>(Number("Device", "AuthMode", Config().Security.AuthenMode));
    return 1;
}

TOLV_API int TOLV_CALL TOLV_ReadAuthMode(uint32_t* mode)
{
    CallLine("ReadAuthMode");
    if (!mode)
        return 0;
    *mode = Config().Security.AuthenMode;
    return 1;
}

// Recorded only; the security part of the kept configuration stays as it was.
TOLV_API int TOLV_CALL TOLV_SetAuthSecuKey(const ApSecurityConfig* security, const uint8_t* ssid, uint32_t ssidLength)
{
    CallLine("SetAuthSecuKey")
        .Bytes(security, security ? sizeof *security : 0)
        .Bytes(ssid, ssid ? std::min<uint32_t>(ssidLength, 32) : 0)
        .Num(ssidLength);
    return security && ssid ? 1 : 0;
}

// access control

TOLV_API int TOLV_CALL TOLV_ReadAccessPolicy(char* text)
{
    CallLine("ReadAccessPolicy");
    if (!text)
        return 0;
    LoadAccess();
    // The policy travels as decimal text, and the caller's buffer must have AP_ACCESS_TEXT_SIZE
    // bytes.
    snprintf(text, AP_ACCESS_TEXT_SIZE, "%u", State().policy);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_ReadAccessList(char* text)
{
    CallLine("ReadAccessList");
    if (!text)
        return 0;
    LoadAccess();
    const std::string& list = State().list;
    // Leaves room for the two NULs below.
    size_t n = std::min<size_t>(list.size(), AP_ACCESS_TEXT_SIZE - 2);
    memcpy(text, list.data(), n);
    // The kept list has no empty text at its end, so it is added here: after one MAC of 12 digits
    // and its NUL, the NUL at 13 ends the list. The second NUL is needed when the list is empty or
    // was cut within a text, where the first one ends only that text.
    text[n] = '\0';
    text[n + 1] = '\0';
    return 1;
}

TOLV_API int TOLV_CALL TOLV_WriteAccessPolicy(uint32_t policy)
{
    CallLine("WriteAccessPolicy").Num(policy);
    LoadAccess();
    State().policy = policy;
    return 1;
}

TOLV_API int TOLV_CALL TOLV_WriteAccessList(const char* text, uint32_t length)
{
    CallLine("WriteAccessList").Bytes(text, text ? std::min<uint32_t>(length, AP_ACCESS_TEXT_SIZE) : 0).Num(length);
    // A length of 0 is refused; a list is emptied by a text that starts with a NUL.
    if (!text || length == 0 || length > AP_ACCESS_TEXT_SIZE)
        return 0;
    LoadAccess();
    // Built with the length, since the NULs between the texts would otherwise end the copy at the
    // first MAC.
    std::string list(text, length);
    // Keep the texts up to the empty one that ends the list.
    size_t end = list.find(std::string(1, '\0') + '\0');
    // Keeps the NUL of the last text and drops the one that ends the list. AA, NUL, BB, NUL, NUL
    // is 7 bytes; the pair is found at 5, and the first 6 bytes are kept. Without a pair the whole
    // text is kept.
    State().list = end == std::string::npos ? list : list.substr(0, end + 1);
    // What is left of an empty list is a lone NUL; it is cleared, so that an empty list has one
    // form.
    if (!State().list.empty() && State().list[0] == '\0')
        State().list.clear();
    return 1;
}

// Recorded only: the kept policy and list change through the two write calls above.
TOLV_API int TOLV_CALL TOLV_Set80211ACL(const ApAclRecord* record)
{
    CallLine("Set80211ACL").Bytes(record, record ? sizeof *record : 0);
    return record ? 1 : 0;
}

// status

TOLV_API int TOLV_CALL TOLV_QueryApWLANStatus(ApWlanStatus* status)
{
    CallLine("QueryApWLANStatus");
    if (!status)
        return 0;
    // Bytes that a short or missing Hex does not reach read as zero, and the call still succeeds.
    memset(status, 0, sizeof *status);
    scenario::HexBytes("Status", "Hex", status, sizeof *status);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QuerySignalStrength(int32_t* rssi)
{
    CallLine("QuerySignalStrength");
    // Comes before the null test, so a poll with a null pointer still delivers the messages.
    PostRequested();
    if (!rssi)
        return 0;
    *rssi = static_cast<int32_t>(Number("Device", "Rssi", -60));
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QueryEventTable(ApEventTable* table)
{
    CallLine("QueryEventTable");
    PostRequested();
    if (!table)
        return 0;
    memset(table, 0, sizeof *table);
    long long total = Number("Events", "Count");
    // A reference: next++ below moves the kept count itself. With Count 3 and room for all, the
    // first call returns three events and the second none; when a test raises Count to 4, the next
    // call returns Event3 alone.
    long long& next = State().eventsReported;
    // Events beyond the table's room are left for the next call.
    while (next < total && table->Count < AP_EVENT_TABLE_MAX) {
        char key[32];
        snprintf(key, sizeof key, "Event%lld", next++);
        std::vector<std::string> f = scenario::Fields(Text("Events", key));
        ApEventLogRecord& e = table->Events[table->Count++];
        // Base 0 takes 0x for hex and a leading 0 for octal, so 010 is 8. Missing fields leave
        // zeros in the record, which counts as an event all the same.
        e.Code = f.size() > 0 ? static_cast<uint16_t>(strtoul(f[0].c_str(), nullptr, 0)) : 0;
        if (f.size() > 1)
            scenario::ParseMac(f[1], e.Mac);
        unsigned long long time = f.size() > 2 ? strtoull(f[2].c_str(), nullptr, 0) : 0;
        // The 64-bit time is split into its halves: 0x01D0000012345678 gives low 0x12345678 and
        // high 0x01D00000.
        e.TimeLow = static_cast<uint32_t>(time);
        e.TimeHigh = static_cast<uint32_t>(time >> 32);
    }
    return table->Count > 0 ? 1 : 0;
}

namespace {

// One body for both station tables, whose entries are of different types. Stations beyond
// AP_MAC_TABLE_MAX are left out, and a negative Count gives an empty table.
template <typename Table>
int FillStations(Table* table, bool withHt)
{
    if (!table)
        return 0;
    memset(table, 0, sizeof *table);
    long long count = std::min<long long>(Number("Stations", "Count"), AP_MAC_TABLE_MAX);
    for (long long i = 0; i < count; ++i) {
        char key[32];
        snprintf(key, sizeof key, "Sta%lld", i);
        std::vector<std::string> f = scenario::Fields(Text("Stations", key));
        auto& e = table->Entries[table->Count++];
        if (f.size() > 0)
            scenario::ParseMac(f[0], e.Mac);
        e.Aid = f.size() > 1 ? static_cast<uint8_t>(strtoul(f[1].c_str(), nullptr, 0)) : 0;
        e.PowerSave = f.size() > 2 ? static_cast<uint8_t>(strtoul(f[2].c_str(), nullptr, 0)) : 0;
        // The entry type is told by its size at compile time. For the other table this branch is
        // not compiled, so its entries need no HtTransmit, provided that the two sizes differ.
        if constexpr (sizeof e == sizeof(ApMacEntry))
            e.HtTransmit = withHt && f.size() > 3 ? static_cast<uint16_t>(strtoul(f[3].c_str(), nullptr, 0)) : 0;
    }
    // An empty table is a success here, whereas TOLV_QueryEventTable returns 0 for one.
    return 1;
}

}  // namespace

TOLV_API int TOLV_CALL TOLV_QueryMacTable(ApMacTable* table)
{
    CallLine("QueryMacTable");
    return FillStations(table, true);
}

TOLV_API int TOLV_CALL TOLV_QueryMacTableNOT_11N(ApMacTableNot11n* table)
{
    CallLine("QueryMacTableNOT_11N");
    return FillStations(table, false);
}

TOLV_API int TOLV_CALL TOLV_QueryHTStatus(uint8_t* buffer, uint32_t size)
{
    CallLine("QueryHTStatus").Num(size);
    if (!buffer)
        return 0;
    memset(buffer, 0, size);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QueryAIRONETIP(uint32_t* address)
{
    CallLine("QueryAIRONETIP");
    if (!address)
        return 0;
    *address = 0;
    return 1;
}

// Block Ack

TOLV_API int TOLV_CALL TOLV_SetIMMEBA(VdAddBaRequest request)
{
    CallLine("SetIMMEBA").Bytes(&request, sizeof request);
    return 1;
}

TOLV_API int TOLV_CALL TOLV_WriteBACap(uint32_t word)
{
    CallLine("WriteBACap").Num(word);
    BaWord() = word;
    return 1;
}

TOLV_API int TOLV_CALL TOLV_ReadBACap(uint32_t* word)
{
    CallLine("ReadBACap");
    if (!word)
        return 0;
    *word = BaWord();
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QueryBACap(BaCapRecord* capability)
{
    CallLine("QueryBACap");
    if (!capability)
        return 0;
    *capability = State().baCap;
    return 1;
}

// This record and the word of TOLV_WriteBACap are kept apart: setting one does not change what the
// other's query returns. The record does not come from the scenario, the word does at first.
TOLV_API int TOLV_CALL TOLV_SetBACap(BaCapRecord capability)
{
    CallLine("SetBACap").Bytes(&capability, sizeof capability);
    State().baCap = capability;
    return 1;
}

TOLV_API int TOLV_CALL TOLV_QueryBATable(BaTableRecord* table)
{
    CallLine("QueryBATable");
    if (!table)
        return 0;
    memset(table, 0, sizeof *table);
    // Unlike the status record, this one must be complete: a shorter Hex returns 0, though the
    // bytes it did hold are in the table.
    return scenario::HexBytes("BATable", "Hex", table, sizeof *table) == sizeof *table ? 1 : 0;
}

// kept by the library, not called by Ostra

TOLV_API int TOLV_CALL TOLV_OIDQueryInfo(uint32_t oid, void* buffer, uint32_t size)
{
    CallLine("OIDQueryInfo").Num(oid).Num(size);
    // The call reports failure, yet the output is cleared, so a caller that ignores the result
    // reads zeros.
    if (buffer)
        memset(buffer, 0, size);
    return 0;
}

TOLV_API int TOLV_CALL TOLV_OIDSetInfo(uint32_t oid, const void* buffer, uint32_t size)
{
    CallLine("OIDSetInfo").Num(oid).Bytes(buffer, buffer ? size : 0);
    return 0;
}

TOLV_API int TOLV_CALL TOLV_ReadRegValue(const char* name, char* value, uint32_t size)
{
    CallLine("ReadRegValue").Text(name).Num(size);
    // Leaves an empty text, given a buffer with room for its NUL.
    CopyText(value, size, "");
    return 0;
}

TOLV_API int TOLV_CALL TOLV_WriteRegValue(const char* name, const char* value)
{
    CallLine("WriteRegValue").Text(name).Text(value);
    return 0;
}

TOLV_API int TOLV_CALL TOLV_GetNetConfig(VdNetConfig* config)
{
    CallLine("GetNetConfig");
    if (config)
        memset(config, 0, sizeof *config);
    return 0;
}

TOLV_API int TOLV_CALL TOLV_QueryHWReg(uint32_t offset, uint32_t* value)
{
    CallLine("QueryHWReg").Num(offset);
    if (value)
        *value = 0;
    return 0;
}

TOLV_API int TOLV_CALL TOLV_SetHWReg(uint32_t offset, uint32_t value)
{
    CallLine("SetHWReg").Num(offset).Num(value);
    return 0;
}

TOLV_API int TOLV_CALL TOLV_QueryRxAgcVgcTuning(uint32_t* value)
{
    CallLine("QueryRxAgcVgcTuning");
    if (value)
        *value = 0;
    return 0;
}

TOLV_API int TOLV_CALL TOLV_SetRxAgcVgcTuning(uint32_t value)
{
    CallLine("SetRxAgcVgcTuning").Num(value);
    return 0;
}

#ifndef TOLVAN_LACK_ONE
// With TOLVAN_LACK_ONE defined, the library is built without this one function and is otherwise
// the same.
TOLV_API int TOLV_CALL TOLV_SetGENMICERROR(uint32_t value)
{
    CallLine("SetGENMICERROR").Num(value);
    return 0;
}
#endif
