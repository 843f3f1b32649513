// Native Wi-Fi exports: the conversions between NDIS and Native Wi-Fi terms,
// connect and disconnect through the service, Windows profiles, the radio,
// the IHV texts, EapHost and the WAPI connect window. On the other engines
// they give the engine's fixed answers.
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"

namespace {

constexpr GuardKind kGuardEapHost{NIVR_ERROR_NOT_INITIALIZED, 0, true};
constexpr GuardKind kGuardWapiProgress{0, NIVR_ERROR_NO_DEVICE, true};

typedef int (MS80211::*ConvertOperation)(int, int*);

int Convert(ConvertOperation operation, int value, int* out)
{
    int answer;
    if (!PassGuard(kGuardZero, &answer))
        return answer;
    return (g_pEngine->*operation)(value, out);
}

}  // namespace

NIVR_API int __stdcall NIVR_WlanConvertDot112NdisAuthType(int value, int* out)
{
    return Convert(&MS80211::WlanConvertDot112NdisAuthType, value, out);
}

NIVR_API int __stdcall NIVR_WlanConvertNdis2Dot11AuthType(int value, int* out)
{
    return Convert(&MS80211::WlanConvertNdis2Dot11AuthType, value, out);
}

NIVR_API int __stdcall NIVR_WlanConvertDot112NdisEncryptType(int value, int* out)
{
    return Convert(&MS80211::WlanConvertDot112NdisEncryptType, value, out);
}

NIVR_API int __stdcall NIVR_WlanConvertNdis2Dot11EncryptType(int value, int* out)
{
    return Convert(&MS80211::WlanConvertNdis2Dot11EncryptType, value, out);
}

NIVR_API int __stdcall NIVR_WlanConvertDot112NdisNetworkType(int value, int* out)
{
    return Convert(&MS80211::WlanConvertDot112NdisNetworkType, value, out);
}

NIVR_API int __stdcall NIVR_WlanConvertNdis2Dot11NetworkType(int value, int* out)
{
    return Convert(&MS80211::WlanConvertNdis2Dot11NetworkType, value, out);
}

NIVR_API int __stdcall NIVR_WlanDisconnect()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return static_cast<int>(g_pEngine->WlanDisconnect());
}

// Fourteen 32-bit words: the wide profile name, the BSS type, the SSID
// record (nine words), the connection type and the authentication and
// cipher algorithms.
NIVR_API int __stdcall NIVR_WlanConnect(const wchar_t* profileName, int bssType, NDIS_802_11_SSID ssid,
                                        int connectionType, int authAlgorithm, int cipherAlgorithm)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return static_cast<int>(
        g_pEngine->WlanConnect(profileName, bssType, ssid, connectionType, authAlgorithm, cipherAlgorithm));
}

NIVR_API int __stdcall NIVR_WlanDeleteAllWindowsProfiles()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    g_pEngine->WlanDeleteAllWindowsProfiles();
    return NIVR_ERROR_SUCCESS;
}

NIVR_API int __stdcall NIVR_WlanDeleteAllVandekWindowsProfiles()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    g_pEngine->WlanDeleteAllVandekWindowsProfiles();
    return NIVR_ERROR_SUCCESS;
}

NIVR_API int __stdcall NIVR_WlanDeleteWindowsProfile(const wchar_t* profileName)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return static_cast<int>(g_pEngine->WlanDeleteWindowsProfile(profileName));
}

NIVR_API int __stdcall NIVR_WlanQueryRadioState(int* state)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return static_cast<int>(g_pEngine->WlanQueryRadioState(state));
}

NIVR_API int __stdcall NIVR_WlanIsAdhocSupportWPA2AES()
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return g_pEngine->WlanIsAdhocSupportWPA2AES();
}

NIVR_API int __stdcall NIVR_WlanIsWindowsProfileExist(const char* profileName)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return g_pEngine->WlanIsWindowsProfileExist(CString(profileName ? profileName : ""));
}

NIVR_API int __stdcall NIVR_WlanBuildIHVMessage(int eventCode, char* text)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    return g_pEngine->WlanBuildIHVMessage(eventCode, text);
}

NIVR_API int __stdcall NIVR_IsEapHostInstalled()
{
    int answer;
    if (!PassGuard(kGuardEapHost, &answer))
        return answer;
    return g_pEngine->IsEapHostInstalled();
}

NIVR_API int __stdcall NIVR_StartEapHostPeerInvokeConfigUI(const char* profileName, ULONG* blobLength, BYTE* blob)
{
    int answer;
    if (!PassGuard(kGuardStandard, &answer))
        return answer;
    if (profileName && *profileName)
        g_pEngine->StartEapHostPeerInvokeConfigUI(CString(profileName), g_SelectedAdapter.DevicePath);
    else
        g_pEngine->InvokeEapHostConfigUI(blobLength, blob);
    return NIVR_ERROR_SUCCESS;
}

NIVR_API int __stdcall NIVR_IsWAPIConnecting()
{
    int answer;
    if (!PassGuard(kGuardZero, &answer))
        return answer;
    return g_pEngine->IsWAPIConnecting();
}

NIVR_API int __stdcall NIVR_GetWAPIProgress()
{
    int answer;
    if (!PassGuard(kGuardWapiProgress, &answer))
        return answer;
    return g_pEngine->GetWAPIProgress();
}
