// Connection exports of the driver path: whole profiles, single identifiers,
// the WEP keys, disassociation and the supplicant's stop.
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "SysInfo.h"

namespace {

// Set forms of the published identifiers that the single-value exports use.
constexpr ULONG kSetSsid = 0x0D810102;
constexpr ULONG kSetBssid = 0x0D810101;
// These three are single identifiers sent through SetOID, not pairs as in the configuration
// exports.
constexpr ULONG kSetAuthenticationMode = 0x0D810118;

}  // namespace

NIVR_API int NIVR_CALL NIVR_SetWLANProfile(VdProfile* profile)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // A null profile is refused before the adapter key is built or the engine is called.
        if (!profile)
            return NIVR_ERROR_FAILURE;
        // A named key keeps the string alive for the whole of SetWLANProfile, which receives only
        // a pointer into it.
        const AdapterKey subkey = SelectedSubkey();
        return engine.SetWLANProfile(profile, subkey.c_str());
    });
}

NIVR_API void NIVR_CALL NIVR_SetSSID(NDIS_802_11_SSID ssid)
{
    GuardedExportVoid(__func__, kGuardStandard, [&](MS80211& engine) {
        // The whole structure is sent, with its length field and full 32-byte array, so the caller
        // must set SsidLength to the bytes in use. The export returns nothing, so the result of
        // the set is dropped.
        engine.SetOID(kSetSsid, &ssid, sizeof ssid);
    });
}

NIVR_API int NIVR_CALL NIVR_SetBSSID(const NDIS_802_11_MAC_ADDRESS* bssid)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (!bssid)
            return NIVR_ERROR_FAILURE;
        // The size is that of the six-byte address type, since bssid itself is only a pointer.
        return engine.SetOID(kSetBssid, bssid, sizeof(NDIS_802_11_MAC_ADDRESS));
    });
}

NIVR_API int NIVR_CALL NIVR_SetAuthMode(ULONG authMode)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.SetOID(kSetAuthenticationMode, &authMode, sizeof authMode);
    });
}

NIVR_API int NIVR_CALL NIVR_SetWEPKey(VdProfile* profile)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // The engine receives the caller's whole profile, not a single key, and its result is
        // returned unchanged.
        return engine.SetWEPKey(profile);
    });
}

NIVR_API void NIVR_CALL NIVR_Disassociate()
{
    GuardedExportVoid(__func__, kGuardStandard, [&](MS80211& engine) {
        engine.Disassociate();
    });
}

NIVR_API int NIVR_CALL NIVR_StopAuth()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.StopAuth();
    });
}

NIVR_API int NIVR_CALL NIVR_IsWpaCapable()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // From Vista on the answer is success without asking the engine. The test sits inside the
        // guard, so the guard's own conditions still come first.
        if (g_nOsCode >= VD_OS_VISTA)
            return NIVR_ERROR_SUCCESS;
        return engine.IsWpaCapable();
    });
}

NIVR_API int NIVR_CALL NIVR_ResetToDefaultConnecctionSetting()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // The success below is fixed and says only that the reset call has returned.
        engine.ResetDefaultforSSIDInfraModeWep();
        return NIVR_ERROR_SUCCESS;
    });
}
