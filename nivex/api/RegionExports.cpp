// Country-region, channel, radio and installation exports, and the adapter
// switches they depend on.
#include "AdvanceSettings.h"
#include "ExportOid.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"

namespace {

// The adapter's EEPROM word of 40 MHz permissions: a clear bit allows it.
constexpr uint32_t kEepromType = 3;
constexpr uint32_t kBw40Offset = 54;
constexpr uint32_t kBw40DeniedIn5GHz = 1u << 9;
constexpr uint32_t kBw40DeniedIn24GHz = 1u << 8;

// Reads one EEPROM word through NIVR_QueryHWReg and tests a single bit; a failed read answers 0,
// so 40 MHz is allowed only when the word was really read. With 0x0200 in the word, the 5 GHz test
// gives 0 and the 2.4 GHz test gives 1.
int AllowsBw40(uint32_t deniedBit)
{
    VdHwRegister reg = {kEepromType, kBw40Offset, 0};
    if (NIVR_QueryHWReg(&reg) != NIVR_ERROR_SUCCESS)
        return 0;
    // Only the low 16 bits hold the word, so the upper half of Value is masked off before the
    // comparison.
    if ((reg.Value & 0xFFFF) == 0xFFFF)  // an unprogrammed EEPROM
        return 0;
    return reg.Value & deniedBit ? 0 : 1;
}

// A zero-guarded switch of the engine.
int EngineSwitch(const char* name, int (MS80211::*check)())
{
    // The export passes its own name, because __func__ here would give EngineSwitch for every
    // switch.
    return GuardedExport(name, kGuardZero, 0, [&](MS80211& engine) { return (engine.*check)(); });
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_QueryCountryRegion(uint32_t* region, int* valid5GHz, int* valid24GHz)
{
    // Without a region the query still runs with an empty buffer, so the host gets a result code;
    // the two validity flags are not written.
    if (!region)
        return GuardedQuery(Oid::QueryCountryRegion, nullptr, 0);
    const int result = GuardedQuery(Oid::QueryCountryRegion, region, sizeof *region);
    if (result == NIVR_ERROR_NOT_INITIALIZED || result == NIVR_ERROR_NO_DEVICE)
        return result;
    // Bits 7 and 15 mark a band whose region is not valid.
    const bool flag24 = (*region & 0x80) != 0;
    // Both marks must be read before they are cleared. For 0x8501 bit 15 is set and bit 7 is
    // clear: region becomes 0x0501, valid5GHz 0 and valid24GHz 1.
    const bool flag5 = (*region & 0x8000) != 0;
    *region &= ~0x8080u;
    if (valid24GHz)
        *valid24GHz = flag24 ? 0 : 1;
    if (valid5GHz)
        *valid5GHz = flag5 ? 0 : 1;
    return result;
}

NIVR_API int NIVR_CALL NIVR_SetCountryRegion(uint32_t region)
{
    return GuardedSet(Oid::SetCountryRegion, &region, sizeof region);
}

NIVR_API void NIVR_CALL NIVR_VerifyCountryRegion()
{
    GuardedExportVoid("NIVR_VerifyCountryRegion", kGuardStandard,
                      [](MS80211& engine) { engine.VerifyCountryRegion(); });
}

NIVR_API int NIVR_CALL NIVR_GetMaxCountryRegion(int* first, int* second)
{
    return Shielded(__func__, 0, [&]() -> int {
        uint32_t word = 0;
        // The result is not looked at; word starts at 0, and that is what the host sees if nothing
        // is written to it.
        AdapterFunc::QueryOIDChecked(g_SelectedAdapter.DevicePath, OidForOs(Oid::QueryCountryRegion), &word,
                                     sizeof word, sizeof word);
        if (first)
            *first = static_cast<int>((word >> 16) & 0xFF);
        if (second)
            *second = static_cast<int>((word >> 24) & 0xFF);
        // The top byte is returned as well as stored, so both pointers may be null. A word of
        // 0x05010000 gives first 1, second 5 and the return value 5.
        return static_cast<int>((word >> 24) & 0xFF);
    });
}

NIVR_API void NIVR_CALL NIVR_GetAvailableChannels(int networkType, int wirelessMode, int adhocMode, uint8_t* out,
                                                  int* count, int filter)
{
    GuardedExportVoid("NIVR_GetAvailableChannels", kGuardStandard, [&](MS80211& engine) {
        engine.GetAvailableChannels(networkType, wirelessMode, adhocMode, out, count, filter);
    });
}

NIVR_API int NIVR_CALL NIVR_SetAndWriteRadioState(int radioOn)
{
    return GuardedExport("NIVR_SetAndWriteRadioState", kGuardStandard, 0,
                         [&](MS80211& engine) { return engine.SetAndWriteRadioState(radioOn); });
}

NIVR_API int NIVR_CALL NIVR_CheckIEEE80211H()
{
    return EngineSwitch("NIVR_CheckIEEE80211H", &MS80211::CheckIEEE80211H);
}

NIVR_API int NIVR_CALL NIVR_CheckAdhoc5GDisable()
{
    return EngineSwitch("NIVR_CheckAdhoc5GDisable", &MS80211::CheckAdhoc5GDisable);
}

NIVR_API int NIVR_CALL NIVR_CheckBssidRepositTime()
{
    return EngineSwitch("NIVR_CheckBssidRepositTime", &MS80211::CheckBssidRepositTime);
}

NIVR_API int NIVR_CALL NIVR_CheckIfAllowBW40InABand()
{
    return AllowsBw40(kBw40DeniedIn5GHz);
}

NIVR_API int NIVR_CALL NIVR_CheckIfAllowBW40InBGBand()
{
    return AllowsBw40(kBw40DeniedIn24GHz);
}

NIVR_API int NIVR_CALL NIVR_RunOnceInitConfigTool(int* tool)
{
    // These guard values equal kGuardDuplicateId in ProfileExports.cpp, which is local to that
    // file, so a change to one does not reach the other.
    return GuardedExport("NIVR_RunOnceInitConfigTool", GuardKind{2, 2, true}, 0,
                         [&](MS80211& engine) { return engine.RunOnceInitConfigTool(tool); });
}

NIVR_API void NIVR_CALL NIVR_RunOnceInitConfigTxBurst()
{
    GuardedExportVoid("NIVR_RunOnceInitConfigTxBurst", kGuardStandard,
                      [](MS80211& engine) { engine.RunOnceInitConfigTxBurst(); });
}
