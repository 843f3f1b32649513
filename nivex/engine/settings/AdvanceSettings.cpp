#include "AdvanceSettings.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "DebugLog.h"
#include "MS80211.h"
#include "RegAccess.h"
#include "RegProxy.h"
#include "SysInfo.h"

namespace {

const char kTcpParametersKey[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";

// The TCP window tuning: name and value.
struct TcpValue {
    const char* name;
    DWORD value;
};
constexpr TcpValue kTcpWindowValues[] = {
    {"TCPWindowSize", 65536},
    {"SackOpts", 1},
    {"TcpMaxDupAcks", 2},
    {"Tcp1323Opts", 1},
};

REGSAM Wow64View(int fromOsCode)
{
    return g_nOsCode >= fromOsCode && IsWow64() == 1 ? KEY_WOW64_64KEY : 0;
}

// 1 when "TCPWindowSize" is there.
int TcpWindowTuned()
{
    char buffer[kSettingBufferSize] = {};
    DWORD type = REG_NONE;
    DWORD length = sizeof buffer;
    return AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, kTcpParametersKey, "TCPWindowSize", &type, buffer,
                                     &length) == 1
               ? 1
               : 0;
}

// Switches the TCP window tuning on (writes the values) or off (deletes them).
// 0 when the key does not open for the writes.
int WriteTcpWindow(int on)
{
    if (!on) {
        for (const TcpValue& v : kTcpWindowValues)
            AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kTcpParametersKey, v.name);
        return 1;
    }
    HKEY key = nullptr;
    if (g_pRegProxy->OpenKey(HKEY_LOCAL_MACHINE, kTcpParametersKey, 0, KEY_ALL_ACCESS | Wow64View(VD_OS_NT52_X64),
                             &key, kRegKindSetting) != ERROR_SUCCESS)
        return 0;
    for (const TcpValue& v : kTcpWindowValues) {
        const DWORD value = v.value;
        g_pRegProxy->SetValue(key, v.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value,
                              kTcpParametersKey, kRegKindSetting, HKEY_LOCAL_MACHINE, 0);
    }
    if (key)
        RegCloseKey(key);
    return 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pure rules
// ---------------------------------------------------------------------------

int FitWirelessMode(int asked, bool a, bool n)
{
    switch (asked) {
    case VD_PHY_BG:
        return VD_PHY_BG;
    case VD_PHY_A:
        return a ? VD_PHY_A : VD_PHY_BG;
    case VD_PHY_ABG:
        return a ? VD_PHY_ABG : VD_PHY_BG;
    case VD_PHY_ABGN:
        if (a)
            return n ? VD_PHY_ABGN : VD_PHY_ABG;
        return n ? VD_PHY_BGN : VD_PHY_BG;
    case VD_PHY_AN:
        if (a)
            return n ? VD_PHY_AN : VD_PHY_A;
        return n ? VD_PHY_BGN : VD_PHY_BG;
    default:
        return n ? VD_PHY_BGN : VD_PHY_BG;
    }
}

uint32_t PackTransmitSetting(const VdHtPhyMode& mode)
{
    return (mode.PhyMode & 0xFu) | (static_cast<uint32_t>(mode.Mcs & 0x7F) << 4) |
           (static_cast<uint32_t>(mode.Bandwidth & 1) << 11) | (static_cast<uint32_t>(mode.ShortGi & 1) << 12) |
           (static_cast<uint32_t>(mode.Stbc & 1) << 13) | (static_cast<uint32_t>(mode.TransmitMode & 3) << 14) |
           (static_cast<uint32_t>(mode.HtMode & 1) << 16) | (static_cast<uint32_t>(mode.ExtChannel & 3) << 17);
}

VdHtPhyMode UnpackTransmitSetting(uint32_t word)
{
    VdHtPhyMode mode;
    memset(&mode, 0, sizeof mode);
    mode.PhyMode = word & 0xF;
    mode.Mcs = static_cast<uint8_t>((word >> 4) & 0x7F);
    mode.Bandwidth = static_cast<uint8_t>((word >> 11) & 1);
    mode.ShortGi = static_cast<uint8_t>((word >> 12) & 1);
    mode.Stbc = static_cast<uint8_t>((word >> 13) & 1);
    mode.TransmitMode = static_cast<uint8_t>((word >> 14) & 3);
    mode.HtMode = static_cast<uint8_t>((word >> 16) & 1);
    mode.ExtChannel = static_cast<uint8_t>((word >> 17) & 3);
    return mode;
}

int AdhocOfdmValue(int wirelessMode)
{
    if (wirelessMode < VD_PHY_B || wirelessMode > VD_PHY_AGN)
        wirelessMode = VD_PHY_BG;
    if (wirelessMode == VD_PHY_GN)
        return 9;
    if (wirelessMode == VD_PHY_AGN)
        return 5;
    int word = 0;
    AdapterFunc::ConvertPhyModeToAdHocMode(wirelessMode, &word);
    return word;
}

// ---------------------------------------------------------------------------
// The configuration operations
// ---------------------------------------------------------------------------

namespace AdapterFunc {

int ConvertPhyModeToAdHocMode(int wirelessMode, int* out)
{
    DebugLog("[VQ][Nivex] --> AdapterFunc::ConvertPhyModeToAdHocMode()!\n");
    int word = -1;
    switch (wirelessMode) {
    case VD_PHY_BG: word = 1; break;
    case VD_PHY_B: word = 0; break;
    case VD_PHY_A: word = 3; break;
    case VD_PHY_ABG: word = 4; break;
    case VD_PHY_G: word = 2; break;
    case VD_PHY_ABGN: word = 5; break;
    case VD_PHY_N: word = 6; break;
    case VD_PHY_AN: word = 8; break;
    case VD_PHY_BGN: word = 9; break;
    default: break;
    }
    const int result = word >= 0 && out ? 1 : 0;
    if (result)
        *out = word;
    DebugLog("[VQ][Nivex] <-- AdapterFunc::ConvertPhyModeToAdHocMode()!\n");
    return result;
}

int ReadConfigData(VdAdvanceConfig* out, const char* subkey)
{
    if (!out)
        return 0;
    if (g_nOsCode >= VD_OS_WIN2000)
        out->TcpWindow = TcpWindowTuned();

    char buffer[kSettingBufferSize];
    // A text value converted when it is there; a missing one leaves its field.
    auto readNumber = [&](const char* name, int32_t* field) {
        if (ReadAdapterSetting(subkey, name, buffer) == 1)
            *field = atoi(buffer);
    };
    auto readWord = [&](const char* name, int32_t* field) {
        if (ReadAdapterSetting(subkey, name, buffer) == 1)
            memcpy(field, buffer, sizeof *field);
    };

    const int first = ReadAdapterSetting(subkey, "WirelessMode", buffer);
    if (first == NIVR_ERROR_REG_OPEN || first == -1)
        return 0;
    if (first == 1)
        out->WirelessMode = atoi(buffer);
    readWord("TransmitSetting", &out->TransmitSetting);
    readNumber("TXBurst", &out->TxBurst);
    readNumber("BGProtection", &out->BGProtection);
    readNumber("CountryRegion", &out->CountryRegion);
    readNumber("CountryRegionABand", &out->CountryRegionABand);
    readNumber("TransRate", &out->TransRate);
    out->ShowAuthStatus = ReadAdapterSetting(subkey, "ShowAuthStatus", buffer) == 1 ? atoi(buffer) : 0;
    readWord("CCX2Control", &out->Ccx2Control);
    return 1;
}

int ReadAdvanceCfgData(VdAdvanceConfig* out, const char* subkey, MS80211& engine)
{
    if (!out)
        return 0;
    memset(out, 0, sizeof *out);
    if (g_nOsCode > VD_OS_WIN2000)
        out->TcpWindow = TcpWindowTuned();

    int number = 0;
    ReadAdapterNumber(subkey, "WirelessMode", &number);
    engine.GetCompensativeWirelessMode(&number);
    out->WirelessMode = number;

    if (engine.Is80211nSupport()) {
        uint32_t word = 0;
        if (ReadAdapterWord(subkey, "TransmitSetting", &word) != 1) {
            // Without the driver's whole record the mode packs as zeros.
            VdHtPhyMode mode;
            engine.QueryValue(OidForOs(Oid::QueryHtPhymode), &mode);
            word = PackTransmitSetting(mode);
        }
        out->TransmitSetting = static_cast<int32_t>(word);
    }

    ReadAdapterNumber(subkey, "TXBurst", &number);
    out->TxBurst = number;
    ReadAdapterNumber(subkey, "BGProtection", &number);
    out->BGProtection = number;
    ReadAdapterNumber(subkey, "CountryRegion", &number);
    out->CountryRegion = number & 0x7F;
    ReadAdapterNumber(subkey, "CountryRegionABand", &number);
    out->CountryRegionABand = number & 0x7F;
    ReadAdapterNumber(subkey, "TransRate", &number);
    out->TransRate = number < 0 ? 0 : number;
    ReadAdapterNumber(subkey, "ShowAuthStatus", &number);
    out->ShowAuthStatus = number;
    uint32_t word = 0;
    ReadAdapterWord(subkey, "CCX2Control", &word);
    out->Ccx2Control = static_cast<int32_t>(word);
    return 1;
}

int WriteAdvanceCfgData(const VdAdvanceConfig& config, const char* subkey)
{
    if (!g_pRegProxy)
        return 0;
    if (g_nOsCode >= VD_OS_WIN2000 && !WriteTcpWindow(config.TcpWindow))
        return 0;

    WriteAdapterNumber(subkey, "ShowAuthStatus", config.ShowAuthStatus);
    WriteAdapterNumber(subkey, "WirelessMode", config.WirelessMode);
    WriteAdapterNumber(subkey, "TXBurst", config.TxBurst);
    WriteAdapterNumber(subkey, "BGProtection", config.BGProtection);
    WriteAdapterNumber(subkey, "CountryRegion", config.CountryRegion, "%2d");
    WriteAdapterNumber(subkey, "CountryRegionABand", config.CountryRegionABand, "%2d");
    WriteAdapterNumber(subkey, "AdhocOfdm", AdhocOfdmValue(config.WirelessMode));
    WriteAdapterNumber(subkey, "TransRate", config.TransRate);
    WriteAdapterWord(subkey, "CCX2Control", static_cast<uint32_t>(config.Ccx2Control));
    WriteAdapterWord(subkey, "TransmitSetting", static_cast<uint32_t>(config.TransmitSetting));
    return 1;
}

int ReadCCX2Control(uint32_t* out, const char* subkey)
{
    if (!out)
        return 0;
    *out = 0;
    return ReadAdapterWord(subkey, "CCX2Control", out);
}

int ReadBACap(uint32_t* out, const char* subkey)
{
    if (!out)
        return 0;
    *out = 0;
    return ReadAdapterWord(subkey, "BACapability", out);
}

int WriteBACap(uint32_t word, const char* subkey)
{
    return WriteAdapterWord(subkey, "BACapability", word);
}

}  // namespace AdapterFunc
