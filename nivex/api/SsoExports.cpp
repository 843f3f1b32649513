// Single sign-on: the settings the logon library reads and the Winlogon hook.
#include <string.h>

#include "DebugLog.h"
#include "Exports.h"
#include "Frame.h"
#include "Settings.h"
#include "SingleSignOn.h"

namespace {

// The selected adapter's registry subkey as a terminated text.
struct Subkey {
    // DriverInstance may fill its whole width without a NUL. The extra last byte of text is
    // already zero when this body runs, because member initializers come first, and it ends the
    // copy.
    Subkey() { memcpy(text, g_SelectedAdapter.DriverInstance, sizeof g_SelectedAdapter.DriverInstance); }
    char text[sizeof g_SelectedAdapter.DriverInstance + 1] = {};
};

// A result other than 1 is only logged. The exports that use this helper return void, so their
// callers can't tell a refused write from a stored one.
void WriteSsoNumber(const char* valueName, int value)
{
    if (SingleSignOn::WriteNumber(valueName, value) != 1)
        DebugLog("VdSetRegValue 'REGSTR_SSO_ENABLE' failed\n");
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_ReadSSOInfo(VdSsoInfo* info, const char* profileName)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The subkey is copied inside the guarded body and lives until it returns, so the pointer
        // passed on stays valid for the whole call.
        Subkey subkey;
        return SingleSignOn::ReadInfo(info, profileName, subkey.text);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadSSOStatus(VdSsoRecord* record)
{
    return GuardedExport(__func__, kGuardZero, 0,
                         [&]() -> int { return static_cast<int>(SingleSignOn::ReadStatus(record)); });
}

NIVR_API void NIVR_CALL NIVR_ResetSSOFeature()
{
    GuardedExportVoid(__func__, kGuardZero, [] { SingleSignOn::Reset(); });
}

NIVR_API int NIVR_CALL NIVR_ReadSSOCurrProfileName(char* name)
{
    return GuardedExport(__func__, kGuardZero, 0, [&]() -> int { return SingleSignOn::ReadCurrentProfileName(name); });
}

NIVR_API void NIVR_CALL NIVR_WriteSSOSetting(VdSsoRecord record)
{
    GuardedExportVoid(__func__, kGuardZero, [&] {
        // Whatever the caller put in this field is replaced: it becomes 1 only when a settings
        // object exists and its encrypted password setting is nonzero. The record came by value,
        // so the caller's own copy doesn't change.
        record.SSOStringEncrypted = g_pSettings && g_pSettings->GetEncryptedPassword() != 0 ? 1 : 0;
        Subkey subkey;
        SingleSignOn::WriteSetting(record, subkey.text);
    });
}

NIVR_API void NIVR_CALL NIVR_WriteSSOReleaseSUP()
{
    // There is no argument because this export can only raise the value to 1; it has no way to set
    // it back to 0.
    GuardedExportVoid(__func__, kGuardZero, [] { WriteSsoNumber("SSOReleaseSupplicant", 1); });
}

NIVR_API void NIVR_CALL NIVR_WriteSSOSavePassword(int value)
{
    GuardedExportVoid(__func__, kGuardZero, [&] { WriteSsoNumber("SavedPassword", value); });
}

NIVR_API void NIVR_CALL NIVR_WriteSSOEnablePersConn(int value)
{
    GuardedExportVoid(__func__, kGuardZero, [&] { WriteSsoNumber("SSOEnablePersistentConnection", value); });
}

NIVR_API void NIVR_CALL NIVR_WriteSSOProfile(const char* profileName)
{
    GuardedExportVoid(__func__, kGuardZero, [&] {
        Subkey subkey;
        SingleSignOn::WriteProfile(profileName, subkey.text);
    });
}
