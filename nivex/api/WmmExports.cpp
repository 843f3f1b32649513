// Block Ack, WMM, APSD and direct-link exports.
#include <string.h>

#include "AdvanceSettings.h"
#include "ExportOid.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "WmmSettings.h"

namespace {

// The size of the whole direct-link table, four entries. NIVR_QueryDLSParameter passes it with a
// bare pointer, so its caller must supply room for four entries even when fewer are in use.
constexpr ULONG kDlsTableSize = 4 * sizeof(VdDlsEntry);

}  // namespace

// The length is that of the record type, as the pointer carries none; the caller must supply a
// complete BaCapRecord.
NIVR_API int NIVR_CALL NIVR_QueryBACap(BaCapRecord* capability)
{
    return GuardedQuery(Oid::QueryImmeBaCap, capability, sizeof(BaCapRecord));
}

// The capability has two forms: this pair of read and write exports handles the packed 32-bit word
// kept under the adapter's subkey, while the query and set exports exchange the 8-byte record with
// the driver. PackBaCapWord and UnpackBaCapWord convert between them.
NIVR_API int NIVR_CALL NIVR_ReadBACap(uint32_t* word)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The text pointer is used within this one expression, so even a temporary returned by
        // SelectedSubkey() lives until the call is over. Keeping the pointer in a variable for a
        // later statement would lose that guarantee.
        return AdapterFunc::ReadBACap(word, SelectedSubkey().c_str());
    });
}

// The record is a by-value parameter, and its address is valid only until this function returns;
// the set call gets the function's own copy, not the caller's.
NIVR_API int NIVR_CALL NIVR_SetBACap(BaCapRecord capability)
{
    return GuardedSet(Oid::SetImmeBaCap, &capability, sizeof capability);
}

NIVR_API int NIVR_CALL NIVR_WriteBACap(uint32_t word)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::WriteBACap(word, SelectedSubkey().c_str());
    });
}

NIVR_API int NIVR_CALL NIVR_QueryBATable(BaTableRecord* table)
{
    return GuardedQuery(Oid::QueryBatable, table, sizeof(BaTableRecord));
}

NIVR_API int NIVR_CALL NIVR_AddIMMEBA(VdAddBaRequest request)
{
    return GuardedSet(Oid::AddImmeBa, &request, sizeof request);
}

NIVR_API int NIVR_CALL NIVR_EnableDLSetup(VdWmmSetting setting)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The capability is stored before the driver is told, so the stored value changes even if
        // the driver then refuses it. The result of the store is not passed on; the caller sees
        // only that of the driver call.
        AdapterFunc::WriteDLSCapable(setting.DLSCapable, SelectedSubkey().c_str());
        // The address is that of the whole setting but the length covers DLSCapable alone, so the
        // driver gets just that field. This relies on DLSCapable being the first member of
        // VdWmmSetting; moving it would send other bytes without any compile error.
        return GuardedSet(Oid::SetDls, &setting, sizeof setting.DLSCapable);
    });
}

NIVR_API int NIVR_CALL NIVR_SetDLSParameter(VdDlsEntry entry)
{
    return GuardedSet(Oid::SetDlsParam, &entry, sizeof entry);
}

NIVR_API int NIVR_CALL NIVR_QueryDLSParameter(VdDlsEntry* table)
{
    return GuardedQuery(Oid::QueryDlsParam, table, kDlsTableSize);
}

NIVR_API int NIVR_CALL NIVR_UpdateWMMEnable(VdWmmSetting setting)
{
    // The subkey and the engine are both handed over, so one call can deal with the stored setting
    // as well as the driver. The APSD exports and the capability query below follow the same
    // pattern.
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return AdapterFunc::UpdateWMMEnable(setting, SelectedSubkey().c_str(), engine);
    });
}

NIVR_API int NIVR_CALL NIVR_EnableAPSD(VdWmmSetting setting)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return AdapterFunc::EnableAPSD(setting, SelectedSubkey().c_str(), engine);
    });
}

NIVR_API int NIVR_CALL NIVR_SetAndWriteAPSDSetting(VdWmmSetting setting)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return AdapterFunc::SetAndWriteAPSDSetting(setting, SelectedSubkey().c_str(), engine);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryAndReadWMMCapability(VdWmmSetting* setting)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return AdapterFunc::QueryAndReadWMMCapability(setting, SelectedSubkey().c_str(), engine);
    });
}

NIVR_API int NIVR_CALL NIVR_SetACMCmd(VdAcmCommand command)
{
    return GuardedSet(Oid::WmmSetAcmCmd, &command, sizeof command);
}

NIVR_API int NIVR_CALL NIVR_QueryACMCmd(VdAcmCommand* command)
{
    return GuardedQuery(Oid::WmmQueryAcmCmd, command, sizeof(VdAcmCommand));
}

// No buffer length is passed, so the caller must provide enough room for the address text and its
// NUL.
NIVR_API int NIVR_CALL NIVR_ReadWMMMacAddr(char* text)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::ReadWMMMacAddr(text, SelectedSubkey().c_str());
    });
}

NIVR_API int NIVR_CALL NIVR_WriteWMMMacAddr(const char* text)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::WriteWMMMacAddr(text, SelectedSubkey().c_str());
    });
}
