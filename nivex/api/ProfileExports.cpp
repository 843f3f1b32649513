// Stored-profile exports of the driver path's registry store (and of the
// engines that keep profiles elsewhere): list, read, write, delete,
// activate, names and numbers, credentials, PAC lists, the CCX diagnostic
// flag.
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "ProfileCredentials.h"
#include "Secret.h"

namespace {

// Carries the host's stored-profile requests to the engine, and its identity, password and domain
// writes to AdapterFunc. Each export runs inside a frame check, and those that work on the
// adapter's own key take its subkey, in most cases with the device path, from g_SelectedAdapter at
// the time of the call, so a change of selection changes which store is touched. A null profile
// name becomes an empty one before it goes further. Result codes mostly pass through as the callee
// gives them, but some exports fold them together or report success without looking at an outcome.
CString NameOf(const char* text)
{
    return CString(text ? text : "");
}

// The room hosts give NIVR_ReadActiveProfileName: a profile name's field.
constexpr size_t kActiveNameSize = sizeof(VdProfile::ProfileName);

// The answer of NIVR_IsDuplicateProfileID when the frame check fails.
constexpr GuardKind kGuardDuplicateId{2, 2, true};

}  // namespace

NIVR_API int NIVR_CALL NIVR_ReadProfileList(VdProfile* list, int* count)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // A missing count is refused before the engine is asked; list is handed on as given, null
        // included.
        if (!count)
            return NIVR_ERROR_FAILURE;
        // Held in a local so that the pointer from c_str() stays valid for the whole engine call.
        const AdapterKey subkey = SelectedSubkey();
        return engine.GetProfileList(list, count, subkey.c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadProfileData(VdProfile* profile, const char* profileName)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (!profile)
            return NIVR_ERROR_FAILURE;
        const AdapterKey subkey = SelectedSubkey();
        // The engine's detailed codes are folded into one failure: NIVR_ERROR_REG_OPEN (-4), for
        // example, reaches the host as 0.
        return engine.ReadProfileData(profile, NameOf(profileName), subkey.c_str(), g_SelectedAdapter.DevicePath) ==
                       NIVR_ERROR_SUCCESS
                   ? NIVR_ERROR_SUCCESS
                   : NIVR_ERROR_FAILURE;
    });
}

NIVR_API int NIVR_CALL NIVR_WriteProfile(const char* profileName, const VdProfile* profile)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (!profile)
            return NIVR_ERROR_FAILURE;
        // The engine may adjust its copy; the caller's record stays as it is.
        // The copy holds the profile's keys and passwords: wiped on the way out.
        VdProfile copy = *profile;
        // Must be declared after copy: locals are destroyed in reverse order, so the wipe runs
        // while copy still exists, whichever way the lambda is left.
        WipeOnExit<VdProfile> wipeCopy(copy);
        const AdapterKey subkey = SelectedSubkey();
        return engine.SaveProfile(NameOf(profileName), &copy, subkey.c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_DeleteProfile(const char* profileName, int flag)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        const AdapterKey subkey = SelectedSubkey();
        return engine.DeleteProfile(NameOf(profileName), subkey.c_str(), g_SelectedAdapter.DevicePath, flag);
    });
}

NIVR_API int NIVR_CALL NIVR_CopyProfileToCurrentSetting(const char* profileName)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        const AdapterKey subkey = SelectedSubkey();
        return engine.CopyProfileToRoot(NameOf(profileName), subkey.c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_CheckDuplicatedProfileName(const char* profileName)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // Only the name is passed, with neither subkey nor device path, so the engine itself
        // settles which store is searched.
        return engine.CheckDuplicatedProfileNameByReg(NameOf(profileName));
    });
}

NIVR_API int NIVR_CALL NIVR_ReadActiveProfileName(char* name)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        const AdapterKey subkey = SelectedSubkey();
        CString active;
        const int result = engine.GetActiveProfileName(&active, subkey.c_str(), g_SelectedAdapter.DevicePath);
        // On failure name is left untouched. A null name still gets the result code, so a host can
        // ask without supplying a buffer.
        if (result == NIVR_ERROR_SUCCESS && name) {
            // Hosts pass a buffer as wide as a profile name; the stored value may be longer.
            const size_t n = strnlen(active.GetString(), kActiveNameSize - 1);
            // kActiveNameSize is 128, so n is at most 127 and the closing zero lands at name[127]
            // at the latest; a stored name of 200 characters is cut to its first 127.
            memcpy(name, active.GetString(), n);
            name[n] = '\0';
        }
        return result;
    });
}

NIVR_API int NIVR_CALL NIVR_GetNextProfileID(char* idText)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        char next[8];
        // The engine writes into a local of 8 bytes, and idText is filled only on success. The
        // host must give room for up to seven characters and the closing zero.
        const int result = engine.GetNextProfileID(next, sizeof next);
        if (result == NIVR_ERROR_SUCCESS && idText)
            strcpy(idText, next);
        return result;
    });
}

NIVR_API int NIVR_CALL NIVR_IsDuplicateProfileID(int profileId)
{
    return GuardedExport(__func__, kGuardDuplicateId, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.IsDuplicateProfileID(profileId);
    });
}

NIVR_API int NIVR_CALL NIVR_WriteProfileID(const char* idText, const char* profileName)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // Only the name is replaced when null; idText goes to the engine as the host gave it.
        return engine.SetProfileIDReg(idText, profileName ? profileName : "");
    });
}

NIVR_API int NIVR_CALL NIVR_WriteIDnPasswd(const char* identity, const char* password)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        const AdapterKey subkey = SelectedSubkey();
        // No engine and no profile name are involved: the identity and password go to the selected
        // adapter's own subkey.
        return AdapterFunc::WriteIDnPasswd(subkey.c_str(), identity, password);
    });
}

NIVR_API int NIVR_CALL NIVR_WriteDomainName(const char* domainName)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&]() -> int {
        const AdapterKey subkey = SelectedSubkey();
        return AdapterFunc::WriteDomainName(subkey.c_str(), domainName);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadPACList(VdPacListEntry* list, int* count, const char* profileName)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        engine.GetPACListFromReg(list, count, profileName ? profileName : "");
        // Success means that the call ran, not that entries were found.
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API void NIVR_CALL NIVR_WritePACList(const VdPacList* list, const char* profileName)
{
    GuardedExportVoid(__func__, kGuardZero, [&](MS80211& engine) {
        // A null list is skipped without notice, as the export has no return value to report it
        // with.
        if (list)
            engine.SetPACListReg(list->Entries, static_cast<int>(list->Count), profileName ? profileName : "");
    });
}

NIVR_API int NIVR_CALL NIVR_WlanIsCCXDiagnosticProfile(const char* profileName)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.WlanIsCCXDiagnosticProfile(NameOf(profileName));
    });
}

NIVR_API int NIVR_CALL NIVR_BackupStationSetting()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        engine.BackupStationSetting();
        // No outcome is taken from the engine's call, so this success does not tell whether a
        // backup was stored.
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_RestoreApSetting()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        engine.RestoreApSetting();
        return NIVR_ERROR_SUCCESS;
    });
}
