// Configuration exports: the advanced settings of the adapter key and the
// driver, wireless and 802.11n modes, station configuration, operation mode,
// rates, power save, radio value, the access-point defaults and the CCX
// control word.
#include <stdio.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "ExportOid.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "SysInfo.h"

namespace {

// Each pair holds two identifiers for one operation, and the shared guarded helpers take the pair
// whole. In both members the set form is the query form with bit 23 added, so a change to one pair
// normally needs the same change in the other.
constexpr OidPair kOpModeQuery{0x0D710126, 0xFF0C001A};
constexpr OidPair kOpModeSet{0x0DF10126, 0xFF8C001A};
constexpr ULONG kDesiredRates = 0x0D810210;  // every Windows version
constexpr ULONG kReloadDefaults = 0x0D81011C;
constexpr OidPair kConfigMethodSet{0x0DF10154, 0xFFF10154};

}  // namespace

NIVR_API int NIVR_CALL NIVR_ConvertPhyModeToAdHocMode(int wirelessMode, int* adhocMode)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // A plain conversion of its arguments: no engine and no selected adapter take part.
        return AdapterFunc::ConvertPhyModeToAdHocMode(wirelessMode, adhocMode);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadConfigData(VdAdvanceConfig* config)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The temporary key returned by SelectedSubkey lives until the end of this full
        // expression, so its c_str() stays valid for the call. Storing only the pointer for later
        // use would leave it dangling.
        return AdapterFunc::ReadConfigData(config, SelectedSubkey().c_str());
    });
}

NIVR_API int NIVR_CALL NIVR_ReadAdvanceCfgData(VdAdvanceConfig* config)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // Every result other than 1 is folded to 0 here, while NIVR_ReadConfigData hands its
        // result through unchanged.
        return AdapterFunc::ReadAdvanceCfgData(config, SelectedSubkey().c_str(), engine) == 1 ? 1 : 0;
    });
}

NIVR_API int NIVR_CALL NIVR_WriteAdvanceCfgData(VdAdvanceConfig config)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The configuration arrives by value, so this works on the export's own copy and the
        // caller's structure is not changed.
        return AdapterFunc::WriteAdvanceCfgData(config, SelectedSubkey().c_str());
    });
}

NIVR_API void NIVR_CALL NIVR_SetAdvanceSetting(VdAdvanceSetting setting)
{
    GuardedExportVoid(__func__, kGuardStandard, [&](MS80211& engine) {
        engine.AdvanceSetOID(setting);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryWirelessMode(int* mode)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // A mode not answered whole is fitted from 0.
        uint32_t word = 0;
        engine.QueryValue(OidForOs(Oid::QueryPhyMode), &word);
        int fitted = static_cast<int>(word);
        // The mode is adjusted in place, through the pointer. This runs even when the caller
        // passed no output, and the export still answers success then.
        engine.GetCompensativeWirelessMode(&fitted);
        if (mode)
            *mode = fitted;
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_SetPhyMode(uint32_t mode)
{
    // The parameter is the export's own copy, so its address and size describe exactly the value
    // to send.
    return GuardedSet(Oid::SetPhyMode, &mode, sizeof mode);
}

NIVR_API int NIVR_CALL NIVR_QueryHTPhyMode(VdHtPhyMode* mode)
{
    // The size is taken from the type because mode is a pointer here; sizeof mode would give only
    // the pointer's size. The station configuration query and NIVR_SetDesiredRate do the same.
    return GuardedQuery(Oid::QueryHtPhymode, mode, sizeof(VdHtPhyMode));
}

NIVR_API int NIVR_CALL NIVR_SetHTPhyMode(VdHtPhyMode mode)
{
    return GuardedSet(Oid::SetHtPhymode, &mode, sizeof mode);
}

NIVR_API int NIVR_CALL NIVR_QuerySTAConfig(VdStaConfig* config)
{
    return GuardedQuery(Oid::QueryStaConfig, config, sizeof(VdStaConfig));
}

NIVR_API int NIVR_CALL NIVR_SetSTAConfig(VdStaConfig config)
{
    return GuardedSet(Oid::SetStaConfig, &config, sizeof config);
}

NIVR_API int NIVR_CALL NIVR_ReadRadioStatus()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.ReadRadioStatus();
    });
}

NIVR_API int NIVR_CALL NIVR_Is80211ASupport()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.Is80211aSupport();
    });
}

NIVR_API int NIVR_CALL NIVR_Is80211NSupport()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.Is80211nSupport();
    });
}

NIVR_API int NIVR_CALL NIVR_ReadOpMode()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        int mode = 0;
        // The mode itself is the return value, and a read that does not return 1 gives 0, so a
        // missing entry looks the same as a stored 0.
        return ReadAdapterNumber(SelectedSubkey().c_str(), "OpMode", &mode) == 1 ? mode : 0;
    });
}

NIVR_API int NIVR_CALL NIVR_QueryOPMode()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&]() -> int {
        // The mode is returned directly and the query's own result is dropped; starting from 0
        // makes a query that writes nothing answer 0.
        uint32_t mode = 0;
        GuardedQuery(kOpModeQuery, &mode, sizeof mode);
        return static_cast<int>(mode);
    });
}

NIVR_API int NIVR_CALL NIVR_SetAndWriteOPMode(uint32_t mode)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The mode is stored first, under the name NIVR_ReadOpMode reads, and then sent to the
        // driver. Only the driver's result is returned, so the stored value stays even when the
        // set fails.
        WriteAdapterNumber(SelectedSubkey().c_str(), "OpMode", static_cast<int>(mode));
        return GuardedSet(kOpModeSet, &mode, sizeof mode);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadPSMode(int* mode)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // The mode reaches the caller through the pointer alone; the return value is a fixed
        // success.
        engine.ReadPSMode(mode);
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_SetDesiredRate(const NDIS_802_11_RATES* rates)
{
    return GuardedSet(kDesiredRates, rates, sizeof(NDIS_802_11_RATES));
}

NIVR_API int NIVR_CALL NIVR_SetTXRate(VdSupportedRates rates)
{
    return GuardedSet(SettingsOid::kSupportedRatesSet, &rates, sizeof rates);
}

NIVR_API int NIVR_CALL NIVR_SetReloadDefault(uint32_t value)
{
    return GuardedSet(kReloadDefaults, &value, sizeof value);
}

NIVR_API int NIVR_CALL NIVR_SetLumioConfigMethod(uint32_t method)
{
    return GuardedSet(kConfigMethodSet, &method, sizeof method);
}

NIVR_API int NIVR_CALL NIVR_InitAPSetting()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // Needs both the selected adapter's key and an engine, and reports success once the call
        // has returned.
        AdapterFunc::InitAPSetting(SelectedSubkey().c_str(), engine);
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_ReadCCX2Cont(uint32_t* control)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::ReadCCX2Control(control, SelectedSubkey().c_str());
    });
}
