// Utility exports: conversions and system probes that need no engine.
#include <windows.h>
#include <string.h>

#include "Convert.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "Settings.h"
#include "SysInfo.h"

NIVR_API int NIVR_CALL NIVR_FrequencyToChannel(int kHz)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return FrequencyToChannel(kHz);
    });
}

NIVR_API int NIVR_CALL NIVR_ChannelToFrequency(int channel)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return ChannelToFrequency(channel);
    });
}

NIVR_API int NIVR_CALL NIVR_StrToIPData(const char* text, unsigned char* address)
{
    // A null address is answered with -1 before the parser runs, because the parser needs
    // somewhere to put its bytes. The text pointer is passed on unchecked here.
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!address)
            return -1;
        return StrToIPData(text, address);
    });
}

NIVR_API int NIVR_CALL NIVR_IPDataToStr(const unsigned char* address, char* text)
{
    // The null answer is 0 here, not the -1 of NIVR_StrToIPData. No buffer length is passed, so
    // the caller must provide room for the whole text and its NUL.
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!address || !text)
            return 0;
        return IPDataToStr(address, text);
    });
}

NIVR_API int NIVR_CALL NIVR_RssiToPercent(int dBm)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return RssiToPercent(dBm);
    });
}

NIVR_API int NIVR_CALL NIVR_GetWinOS()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // The code is preset so that the export answers VD_OS_UNKNOWN if the probe leaves the
        // variable alone.
        int code = VD_OS_UNKNOWN;
        GetWinOS(&code);
        return code;
    });
}

NIVR_API int NIVR_CALL NIVR_IsWow64()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return IsWow64();
    });
}

NIVR_API int NIVR_CALL NIVR_DetectUserAdmin()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return IsUserAdmin();
    });
}

NIVR_API int NIVR_CALL NIVR_DetectMoreThanOneUser()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // The answer rests on the number of running processes with this image name: none or one
        // gives 0, two or more give 1.
        return CountProcessesNamed("Lumio.exe") > 1 ? 1 : 0;
    });
}

namespace {
// Reads one switch from the "Advance" section and reduces it to 0 or 1.
int AdvanceFlag(const char* key, const char* defaultText)
{
    // Without a settings object the answer is 0 whatever the default text says, so even a switch
    // whose default is "1" reads as off until the settings exist.
    if (!g_pSettings)
        return 0;
    char text[256] = "";
    ReadNivexIniString("Advance", key, defaultText, text, sizeof text);
    // Only the exact text "1" counts as on; "01", "yes" and "1 " all give 0.
    return strcmp(text, "1") == 0 ? 1 : 0;
}
}  // namespace

NIVR_API int NIVR_CALL NIVR_IsAllowStandardUserSetProfile()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdvanceFlag("AllowStandardUserSetProfile", "0");
    });
}

NIVR_API int NIVR_CALL NIVR_IsAllowStandardUserSetAdvance()
{
    // The default text here is "1", while the profile switch above passes "0". With settings
    // present and the default in use, standard users may change the advanced settings but not the
    // profiles.
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdvanceFlag("AllowStandardUserSetAdvance", "1");
    });
}

NIVR_API int NIVR_CALL NIVR_IsZeroConfig()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // The adapter and the OS code mean nothing before initialization, and systems older than
        // Windows XP are answered with 0 without asking the service at all.
        if (!g_bInitialized || g_nOsCode < VD_OS_WINXP)
            return 0;
        char id[sizeof g_SelectedAdapter.NetCfgInstanceId + 1];
        // lstrcpynA copies at most one character less than the size given and adds the NUL. As id
        // is one byte longer than the field, an unterminated field is read to its end and no
        // further.
        lstrcpynA(id, g_SelectedAdapter.NetCfgInstanceId, sizeof id);
        // Each probe counts as true only when it returns exactly 1, so an error code or other
        // value is taken as false and not as a yes.
        return ZeroConfigState(IsUserAdmin() == 1, IsWzcRunning() == 1, IsWzcInterfaceEnabled(id) == 1,
                               IsWzcAutoStart() == 1);
    });
}

NIVR_API int NIVR_CALL NIVR_CheckMSConfigService()
{
    // This probe asks the engine, so it goes through GuardedExport with an engine parameter and
    // not through the plain Shielded wrapper of its neighbours.
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        const int state = engine.CheckMSConfigService();
        // Before Vista: 1 while Windows is not in charge; from Vista on: 1 when it is.
        if (g_nOsCode < VD_OS_VISTA)
            return state != 2 ? 1 : 0;
        return state == 2 ? 1 : 0;
    });
}
