// Native Wi-Fi exports: the conversions between NDIS and Native Wi-Fi terms,
// connect and disconnect through the service, Windows profiles, the radio
// and EapHost. On the other engines
// they give the engine's fixed answers.
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"

namespace {

// Passes calls on to the held engine behind the frame guard and gives its answers back as int. The
// conversions share one helper, whose guard answers 0 when the engine or the device is missing;
// the other exports answer -2 and -9, except the EapHost check. The engine stays held until the
// body returns, so an end on another thread cannot free it in mid-call. NIVR_Initial must have
// made an engine, and the device tested is the one NIVR_AdapterSelect stored.
constexpr GuardKind kGuardEapHost{NIVR_ERROR_NOT_INITIALIZED, 0, true};

typedef int (MS80211::*ConvertOperation)(int, int*);

// The export's name comes in as a parameter because __func__ in here would read Convert for all
// six callers.
int Convert(const char* name, ConvertOperation operation, int value, int* out)
{
    // A 0 can come from the guard, the shield or the conversion itself; when the guard refuses,
    // out is not written.
    return GuardedExport(name, kGuardZero, 0, [&](MS80211& engine) { return (engine.*operation)(value, out); });
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_WlanConvertDot112NdisAuthType(int value, int* out)
{
    return Convert("NIVR_WlanConvertDot112NdisAuthType", &MS80211::WlanConvertDot112NdisAuthType, value, out);
}

NIVR_API int NIVR_CALL NIVR_WlanConvertNdis2Dot11AuthType(int value, int* out)
{
    return Convert("NIVR_WlanConvertNdis2Dot11AuthType", &MS80211::WlanConvertNdis2Dot11AuthType, value, out);
}

NIVR_API int NIVR_CALL NIVR_WlanConvertDot112NdisEncryptType(int value, int* out)
{
    return Convert("NIVR_WlanConvertDot112NdisEncryptType", &MS80211::WlanConvertDot112NdisEncryptType, value, out);
}

NIVR_API int NIVR_CALL NIVR_WlanConvertNdis2Dot11EncryptType(int value, int* out)
{
    return Convert("NIVR_WlanConvertNdis2Dot11EncryptType", &MS80211::WlanConvertNdis2Dot11EncryptType, value, out);
}

NIVR_API int NIVR_CALL NIVR_WlanConvertDot112NdisNetworkType(int value, int* out)
{
    return Convert("NIVR_WlanConvertDot112NdisNetworkType", &MS80211::WlanConvertDot112NdisNetworkType, value, out);
}

NIVR_API int NIVR_CALL NIVR_WlanConvertNdis2Dot11NetworkType(int value, int* out)
{
    return Convert("NIVR_WlanConvertNdis2Dot11NetworkType", &MS80211::WlanConvertNdis2Dot11NetworkType, value, out);
}

NIVR_API int NIVR_CALL NIVR_WlanDisconnect()
{
    // The third argument is only the shield's failure answer, 0; a guard refusal still gives -2 or
    // -9.
    return GuardedExport("NIVR_WlanDisconnect", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return static_cast<int>(engine.WlanDisconnect());
    });
}

// Fourteen 32-bit words: the wide profile name, the BSS type, the SSID
// record (nine words), the connection type and the authentication and
// cipher algorithms.
NIVR_API int NIVR_CALL NIVR_WlanConnect(const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid,
                                        int connectionType, int authAlgorithm, int cipherAlgorithm)
{
    // The SSID record arrives by value, as part of 56 bytes of arguments on 32-bit x86. Under
    // __stdcall the callee clears them, so changing a parameter's size breaks hosts already built.
    return GuardedExport("NIVR_WlanConnect", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return static_cast<int>(
            engine.WlanConnect(profileName, bssType, ssid, connectionType, authAlgorithm, cipherAlgorithm));
    });
}

NIVR_API int NIVR_CALL NIVR_WlanDeleteAllWindowsProfiles()
{
    // The body reads no result from the engine: success means that the guard passed and the call
    // returned, not that a profile was deleted.
    return GuardedExport("NIVR_WlanDeleteAllWindowsProfiles", kGuardStandard, 0, [&](MS80211& engine) -> int {
        engine.WlanDeleteAllWindowsProfiles();
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_WlanDeleteAllVandekWindowsProfiles()
{
    return GuardedExport("NIVR_WlanDeleteAllVandekWindowsProfiles", kGuardStandard, 0, [&](MS80211& engine) -> int {
        engine.WlanDeleteAllVandekWindowsProfiles();
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_WlanDeleteWindowsProfile(const wchar_t* profileName)
{
    return GuardedExport("NIVR_WlanDeleteWindowsProfile", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return static_cast<int>(engine.WlanDeleteWindowsProfile(profileName));
    });
}

NIVR_API int NIVR_CALL NIVR_WlanQueryRadioState(int* state)
{
    return GuardedExport("NIVR_WlanQueryRadioState", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return static_cast<int>(engine.WlanQueryRadioState(state));
    });
}

NIVR_API int NIVR_CALL NIVR_WlanIsAdhocSupportWPA2AES()
{
    return GuardedExport("NIVR_WlanIsAdhocSupportWPA2AES", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return engine.WlanIsAdhocSupportWPA2AES();
    });
}

NIVR_API int NIVR_CALL NIVR_WlanIsWindowsProfileExist(const char* profileName)
{
    // A null name is looked up as an empty one.
    return GuardedExport("NIVR_WlanIsWindowsProfileExist", kGuardStandard, 0, [&](MS80211& engine) -> int {
        return engine.WlanIsWindowsProfileExist(CString(profileName ? profileName : ""));
    });
}

NIVR_API int NIVR_CALL NIVR_IsEapHostInstalled()
{
    // This guard differs from the standard one only without a device: it then answers 0, the same
    // as for a missing EapHost, while a missing engine still gives -2.
    return GuardedExport("NIVR_IsEapHostInstalled", kGuardEapHost, 0, [&](MS80211& engine) -> int {
        return engine.IsEapHostInstalled();
    });
}

NIVR_API int NIVR_CALL NIVR_StartEapHostPeerInvokeConfigUI(const char* profileName, ULONG* blobLength, BYTE* blob)
{
    return GuardedExport("NIVR_StartEapHostPeerInvokeConfigUI", kGuardStandard, 0, [&](MS80211& engine) -> int {
        // 1 when the dialog's thread started, 0 when none did (one runs
        // already, or there is no method library or thread).
        if (profileName && *profileName)
            return engine.StartEapHostPeerInvokeConfigUI(CString(profileName), g_SelectedAdapter.DevicePath);
        // Reached when the profile name is null or empty. Only this path uses blobLength and blob;
        // with a name they are ignored and the selected adapter's device path goes along instead.
        return engine.InvokeEapHostConfigUI(blobLength, blob);
    });
}
