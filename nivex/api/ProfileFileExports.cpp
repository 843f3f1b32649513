// Profile export and import files: one stored profile to a file and back.
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "Settings.h"

namespace {

// Moves one profile between the adapter's store and a file by handing the engine the path, the
// selected adapter's subkey and its device path. Each call takes a fresh Subkey, so it follows the
// current selection.
struct Subkey {
    Subkey() { memcpy(text, g_SelectedAdapter.DriverInstance, sizeof g_SelectedAdapter.DriverInstance); }
    // One byte longer than DriverInstance and zeroed before the constructor copies: text[8] stays
    // zero, so the text ends even when all 8 bytes are used.
    char text[sizeof g_SelectedAdapter.DriverInstance + 1] = {};
};

}  // namespace

NIVR_API int NIVR_CALL NIVR_ExportProfile(const char* profileName, const char* filePath)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        Subkey subkey;
        return engine.ExportProfile(CString(profileName ? profileName : ""), CString(filePath ? filePath : ""),
                                        subkey.text, g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_ImportProfile(const char* filePath)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        Subkey subkey;
        const int allow = g_pSettings ? g_pSettings->GetAllowStandardUserSetProfile() : 0;
        return engine.ImportProfile(CString(filePath ? filePath : ""), subkey.text, g_SelectedAdapter.DevicePath,
                                        allow);
    });
}
