// WPS exports: the driver's WPS session identifiers, and the stored exchange,
// flag and credentials of the engine.
#include "ExportOid.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "DebugLog.h"
#include "Secret.h"
#include "WpsOids.h"

NIVR_API int NIVR_CALL NIVR_QueryWPSHwPbc(uint32_t* pressed)
{
    // sizeof *pressed is worked out at compile time and reads nothing, so a null pointer isn't
    // dereferenced on this line; it reaches GuardedQuery as it came.
    return GuardedQuery(WpsOid::kHwPbcQuery, pressed, sizeof *pressed);
}

// The parameter itself serves as the 4-byte input buffer. The three IE and auto-select switches
// below do the same with their enable word, which is sent as given and not reduced to 0 or 1.
NIVR_API int NIVR_CALL NIVR_SetPreferWPSAPPhyType(uint32_t phyType)
{
    return GuardedSet(WpsOid::kPreferredApPhyTypeSet, &phyType, sizeof phyType);
}

NIVR_API int NIVR_CALL NIVR_SetWPSMode(VdWpsConfig config)
{
    // The result is held in a variable so that the PIN can be wiped after the driver has received
    // it and before the function returns.
    const int result = GuardedSet(WpsOid::kModeSet, &config, sizeof config);
    // SecureZeroMemory is used because a compiler may drop a plain memset of an object that is
    // about to go away. Only this function's copy of the PIN is cleared; the caller remains
    // responsible for its own.
    SecureZeroMemory(config.PinCode, sizeof config.PinCode);
    return result;
}

NIVR_API int NIVR_CALL NIVR_SetWPSProfile(VdWpsProfileList list)
{
    const int result = GuardedSet(WpsOid::kProfileSet, &list, sizeof list);
    // The whole list is cleared, not just the entries in use, so no credential stays behind in
    // this copy whatever Count says.
    SecureZeroMemory(&list, sizeof list);
    return result;
}

NIVR_API int NIVR_CALL NIVR_SetWPSAssociateIE(uint32_t enable)
{
    return GuardedSet(WpsOid::kAssociateIeSet, &enable, sizeof enable);
}

NIVR_API int NIVR_CALL NIVR_SetWPSProbeReqIE(uint32_t enable)
{
    return GuardedSet(WpsOid::kProbeRequestIeSet, &enable, sizeof enable);
}

NIVR_API int NIVR_CALL NIVR_SetWPSAutoSelect(uint32_t enable)
{
    return GuardedSet(WpsOid::kAutoSelectSet, &enable, sizeof enable);
}

NIVR_API int NIVR_CALL NIVR_QueryWPSStatus(uint32_t* status)
{
    return GuardedQuery(WpsOid::kStatusQuery, status, sizeof *status);
}

NIVR_API int NIVR_CALL NIVR_QueryWPSProfile(VdWpsProfileList* list)
{
    // The count check that follows runs whatever the result is, so after a failed query an
    // oversized count already in the caller's list is reduced as well. A null list skips it.
    const int result = GuardedQuery(WpsOid::kProfileQuery, list, sizeof *list);
    // The driver's count is clamped to the list it came in.
    if (list && list->Count > VD_WPS_MAX_CREDENTIALS) {
        // The 8 is written out in this text, so a change of VD_WPS_MAX_CREDENTIALS needs the same
        // change here.
        DebugLog("[VQ][Nivex] NIVR_QueryWPSProfile: the driver claims %lu credentials, 8 kept\n",
                 static_cast<unsigned long>(list->Count));
        // A claim of 12 becomes 8, while 8 or fewer stay as they are. Callers can therefore loop
        // up to Count without running past the list's array.
        list->Count = VD_WPS_MAX_CREDENTIALS;
    }
    return result;
}

NIVR_API int NIVR_CALL NIVR_QueryWPSAPChannel(uint32_t* channel)
{
    return GuardedQuery(WpsOid::kApChannelQuery, channel, sizeof *channel);
}

NIVR_API int NIVR_CALL NIVR_ReadWPSProfile(VdWpsConfig* config, VdWpsProfileList* list)
{
    return GuardedExport("NIVR_ReadWPSProfile", kGuardStandard, 0, [&](MS80211& engine) -> int {
        // The stored exchange is found by the adapter's subkey, while the device path names the
        // same adapter to the engine. Both come from the current selection and must describe one
        // adapter.
        return engine.GetWPSProfile(config, list, SelectedSubkey().c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_WriteWPSFlag(int flag)
{
    return GuardedExport("NIVR_WriteWPSFlag", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return engine.WriteWPSToReg(flag, SelectedSubkey().c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadWPSFlag(int* flag)
{
    return GuardedExport("NIVR_ReadWPSFlag", kGuardStandard, 0, [&](MS80211& engine) -> int {
        // The outcome of the read is carried by *flag alone: the success code below says that the
        // body ran, not that a flag was stored.
        engine.GetWPSFromReg(flag, SelectedSubkey().c_str(), g_SelectedAdapter.DevicePath);
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_WriteWPSProfile(VdWpsConfig config, VdWpsProfileList list)
{
    // The two wipers stand outside the guarded body, so they are destroyed after the guarded call
    // has returned and the engine still sees the full data. As locals they also cover each way out
    // of the function, which a wipe written after the call would not.
    WipeOnExit<VdWpsConfig> wipeConfig(config);
    WipeOnExit<VdWpsProfileList> wipeList(list);
    return GuardedExport("NIVR_WriteWPSProfile", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return engine.WriteWPSProfileToReg(config, list, SelectedSubkey().c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_ConnectWPSProfile(VdWpsCredential credential)
{
    // The credential is a by-value copy; its wiper must be declared before the guarded call so
    // that it outlasts the connection attempt.
    WipeOnExit<VdWpsCredential> wipeCredential(credential);
    return GuardedExport("NIVR_ConnectWPSProfile", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return engine.ConnectWPSProfile(credential, SelectedSubkey().c_str(), g_SelectedAdapter.DevicePath);
    });
}

NIVR_API int NIVR_CALL NIVR_WPSDisconnect()
{
    return GuardedExport("NIVR_WPSDisconnect", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return engine.WPSDisCoonect(SelectedSubkey().c_str(), g_SelectedAdapter.DevicePath);
    });
}
