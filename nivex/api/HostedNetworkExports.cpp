// Extended access point and hosted network exports: the settings in the
// adapter key, the hosted network itself and connection sharing. On the
// engines without a hosted network the slots answer 0, which these exports
// report as success.
#include <string.h>

#include "AdapterRegKey.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "Secret.h"

namespace {

// The selected adapter's hardware identifier as a terminated text.
std::string SelectedHardwareId()
{
    return std::string(g_SelectedAdapter.HardwareId,
                       strnlen(g_SelectedAdapter.HardwareId, sizeof g_SelectedAdapter.HardwareId));
}

int SuccessWhenZero(DWORD code)
{
    return code == 0 ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_ReadExtAPConfig(VdExtApConfig* config)
{
    return GuardedExport(__func__, kGuardZero, 0, [&](MS80211& engine) -> int {
        if (!config)
            return NIVR_ERROR_FAILURE;
        const AdapterKey subkey(g_SelectedAdapter.DriverInstance);
        return engine.ReadExtAPConfig(config, subkey.c_str()) != 0 ? NIVR_ERROR_SUCCESS : NIVR_ERROR_REG_DELETE;
    });
}

// A record the engine refuses (an SSID or key the hosted network cannot
// take, a key that cannot be stored protected) gives the engine's negative
// code; anything else is success.
NIVR_API int NIVR_CALL NIVR_WriteExtAPConfig(VdExtApConfig config)
{
    return GuardedExport(__func__, kGuardZero, 0, [&](MS80211& engine) -> int {
        const AdapterKey subkey(g_SelectedAdapter.DriverInstance);
        const int result = engine.WriteExtAPConfig(config, subkey.c_str());
        SecureWipe(config.Psk, sizeof config.Psk);
        return result < 0 ? result : NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_HostedNetworkSetup(VdExtApConfig config)
{
    return GuardedExport(__func__, kGuardZero, 0, [&](MS80211& engine) -> int {
        const DWORD code = engine.HostedNetworkSetup(config, SelectedHardwareId().c_str());
        SecureWipe(config.Psk, sizeof config.Psk);
        return SuccessWhenZero(code);
    });
}

NIVR_API int NIVR_CALL NIVR_HostedNetworkStopUsing()
{
    return GuardedExport(__func__, kGuardZero, 0,
                         [&](MS80211& engine) -> int { return SuccessWhenZero(engine.HostedNetworkStopUsing()); });
}

NIVR_API int NIVR_CALL NIVR_HostedNetworkQuerySettings(VdHostedNetworkSettings* settings)
{
    return GuardedExport(__func__, kGuardZero, 0,
                         [&](MS80211& engine) -> int {
                             return SuccessWhenZero(engine.HostedNetworkQuerySettings(settings));
                         });
}

NIVR_API int NIVR_CALL NIVR_HostedNetworkQueryStatus(VdHostedNetworkStatus* status)
{
    return GuardedExport(__func__, kGuardZero, 0,
                         [&](MS80211& engine) -> int {
                             return SuccessWhenZero(engine.HostedNetworkQueryStatus(status));
                         });
}

NIVR_API int NIVR_CALL NIVR_HostedNetworkStartICS()
{
    return GuardedExport(__func__, kGuardZero, 0, [&](MS80211& engine) -> int {
        engine.HostedNetworkStartICS(SelectedHardwareId().c_str());
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_HostedNetworkStopICS()
{
    return GuardedExport(__func__, kGuardZero, 0, [&](MS80211& engine) -> int {
        engine.HostedNetworkStopICS();
        return NIVR_ERROR_SUCCESS;
    });
}
