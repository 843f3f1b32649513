// Configuration exports: the advanced settings of the adapter key and the
// driver, wireless and 802.11n modes, station configuration, operation mode,
// rates, power save, radio value, the access-point defaults and the CCX
// control word.
#include <stdio.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "SysInfo.h"

namespace {

AdapterSubkey SelectedSubkey()
{
    return AdapterSubkey(g_SelectedAdapter.DriverInstance);
}

int Query(OidPair oid, void* buffer, ULONG length)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    if (!buffer)
        return NIVR_ERROR_FAILURE;
    ULONG returned = 0;
    return g_pEngine->QueryOID(OidForOs(oid), buffer, length, &returned);
}

int Set(ULONG oid, const void* data, ULONG length)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    if (!data)
        return NIVR_ERROR_FAILURE;
    return g_pEngine->SetOID(oid, data, length);
}

int Set(OidPair oid, const void* data, ULONG length)
{
    return Set(OidForOs(oid), data, length);
}

constexpr OidPair kOpModeQuery{0x0D710126, 0xFF0C001A};
constexpr OidPair kOpModeSet{0x0DF10126, 0xFF8C001A};
constexpr ULONG kDesiredRates = 0x0D810210;  // every Windows version
constexpr ULONG kReloadDefaults = 0x0D81011C;
constexpr OidPair kConfigMethodSet{0x0DF10154, 0xFFF10154};

}  // namespace

NIVR_API int __stdcall NIVR_ConvertPhyModeToAdHocMode(int wirelessMode, int* adhocMode)
{
    return AdapterFunc::ConvertPhyModeToAdHocMode(wirelessMode, adhocMode);
}

NIVR_API int __stdcall NIVR_ReadConfigData(VdAdvanceConfig* config)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return AdapterFunc::ReadConfigData(config, SelectedSubkey().c_str());
}

NIVR_API int __stdcall NIVR_ReadAdvanceCfgData(VdAdvanceConfig* config)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return AdapterFunc::ReadAdvanceCfgData(config, SelectedSubkey().c_str(), *g_pEngine) == 1 ? 1 : 0;
}

NIVR_API int __stdcall NIVR_WriteAdvanceCfgData(VdAdvanceConfig config)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return AdapterFunc::WriteAdvanceCfgData(config, SelectedSubkey().c_str());
}

NIVR_API void __stdcall NIVR_SetAdvanceSetting(VdAdvanceSetting setting)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return;
    g_pEngine->AdvanceSetOID(setting);
}

NIVR_API int __stdcall NIVR_QueryWirelessMode(int* mode)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    uint32_t word = 0;
    ULONG returned = 0;
    g_pEngine->QueryOID(OidForOs(SettingsOid::kPhyModeQuery), &word, sizeof word, &returned);
    int fitted = static_cast<int>(word);
    g_pEngine->GetCompensativeWirelessMode(&fitted);
    if (mode)
        *mode = fitted;
    return NIVR_ERROR_SUCCESS;
}

NIVR_API int __stdcall NIVR_SetPhyMode(uint32_t mode)
{
    return Set(SettingsOid::kPhyModeSet, &mode, sizeof mode);
}

NIVR_API int __stdcall NIVR_QueryHTPhyMode(VdHtPhyMode* mode)
{
    return Query(SettingsOid::kHtPhyModeQuery, mode, sizeof(VdHtPhyMode));
}

NIVR_API int __stdcall NIVR_SetHTPhyMode(VdHtPhyMode mode)
{
    return Set(SettingsOid::kHtPhyModeSet, &mode, sizeof mode);
}

NIVR_API int __stdcall NIVR_QuerySTAConfig(VdStaConfig* config)
{
    return Query(SettingsOid::kStaConfigQuery, config, sizeof(VdStaConfig));
}

NIVR_API int __stdcall NIVR_SetSTAConfig(VdStaConfig config)
{
    return Set(SettingsOid::kStaConfigSet, &config, sizeof config);
}

NIVR_API int __stdcall NIVR_ReadRadioStatus()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return g_pEngine->ReadRadioStatus();
}

NIVR_API int __stdcall NIVR_Is80211ASupport()
{
    int answer;
    if (!PassGuard(kGuardZero, &answer))
        return answer;
    return g_pEngine->Is80211aSupport();
}

NIVR_API int __stdcall NIVR_Is80211NSupport()
{
    int answer;
    if (!PassGuard(kGuardZero, &answer))
        return answer;
    return g_pEngine->Is80211nSupport();
}

NIVR_API int __stdcall NIVR_ReadOpMode()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    int mode = 0;
    return ReadAdapterNumber(SelectedSubkey().c_str(), "OpMode", &mode) == 1 ? mode : 0;
}

NIVR_API int __stdcall NIVR_QueryOPMode()
{
    int answer;
    if (!PassGuard(kGuardZero, &answer))
        return answer;
    uint32_t mode = 0;
    Query(kOpModeQuery, &mode, sizeof mode);
    return static_cast<int>(mode);
}

NIVR_API int __stdcall NIVR_SetAndWriteOPMode(uint32_t mode)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    WriteAdapterNumber(SelectedSubkey().c_str(), "OpMode", static_cast<int>(mode));
    return Set(kOpModeSet, &mode, sizeof mode);
}

NIVR_API int __stdcall NIVR_ReadPSMode(int* mode)
{
    int answer;
    if (!PassGuard(kGuardZero, &answer))
        return answer;
    g_pEngine->ReadPSMode(mode);
    return NIVR_ERROR_SUCCESS;
}

NIVR_API int __stdcall NIVR_SetDesiredRate(const NDIS_802_11_RATES* rates)
{
    return Set(kDesiredRates, rates, sizeof(NDIS_802_11_RATES));
}

NIVR_API int __stdcall NIVR_SetTXRate(VdSupportedRates rates)
{
    return Set(SettingsOid::kSupportedRatesSet, &rates, sizeof rates);
}

NIVR_API int __stdcall NIVR_SetReloadDefault(uint32_t value)
{
    return Set(kReloadDefaults, &value, sizeof value);
}

NIVR_API int __stdcall NIVR_SetLumioConfigMethod(uint32_t method)
{
    return Set(kConfigMethodSet, &method, sizeof method);
}

NIVR_API int __stdcall NIVR_InitAPSetting()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    AdapterFunc::InitAPSetting(SelectedSubkey().c_str(), *g_pEngine);
    return NIVR_ERROR_SUCCESS;
}

NIVR_API int __stdcall NIVR_ReadCCX2Cont(uint32_t* control)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return AdapterFunc::ReadCCX2Control(control, SelectedSubkey().c_str());
}
