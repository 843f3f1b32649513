/*
 * Turns supplicant event codes, profile settings and system error numbers into log texts and
 * decisions. ProfileAuthKind is the shared base: its result selects the wording of a log text and
 * whether a refusal asks for credentials or reports a pass phrase. The functions keep no state and
 * show or send nothing themselves; acting on the results is left to the caller.
 */
#include "lumio/events/AuthEvents.h"

#include <string.h>

#include "lumio/util/BoundedText.h"
#include "nivex/include/ProfileValues.h"

AuthKind ProfileAuthKind(uint32_t authMode, uint32_t use8021X)
{
    switch (authMode) {
    case VD_AUTH_WPA: case VD_AUTH_WPA2: case VD_AUTH_CCKM: case VD_AUTH_CCX:
        return AuthKind::Eap;
    case VD_AUTH_WPA_PSK: case VD_AUTH_WPA2_PSK: case VD_AUTH_WPA_NONE: case VD_AUTH_WAPI_PSK:
        return AuthKind::PreSharedKey;
    // These modes do not settle the kind by themselves; the 802.1X switch decides between Eap and
    // Other.
    case VD_AUTH_OPEN: case VD_AUTH_SHARED: case VD_AUTH_AUTO_SWITCH:
        return use8021X ? AuthKind::Eap : AuthKind::Other;
    default:
        return AuthKind::Other;
    }
}

const char* AuthEventLogText(int code, const AuthLogProfile* profile)
{
    switch (code) {
    case AUTH_EVENT_NOT_CONNECTED:
        return "Network Link is NOT connected.";
    case AUTH_EVENT_STARTING:
        return "Starting network connection...";
    case AUTH_EVENT_CONNECTING:
        return "Network is connecting...";
    case AUTH_EVENT_AUTHENTICATING:
        if (!profile)
            return nullptr;
        // The method number means something only for an 802.1X profile, so it is not looked at for
        // the other kinds.
        if (profile->kind != AuthKind::Eap)
            return "Authenticating ...";
        switch (profile->method) {
        case 0:
            return "PEAP Authenticating ...";
        case 1:
            return "TLS Authenticating ...";
        case 2:
            return "TTLS Authenticating ...";
        case 3:
            return "EAP-FAST Authenticating ...";
        case 4:
            return "MD5 Authenticating ...";
        case 5:
            return "LEAP Authenticating ...";
        default:
            return "Authenticating ...";
        }
    case AUTH_EVENT_AUTHENTICATED:
        return "Wireless client is authenticated.";
    case AUTH_EVENT_PROVISIONED:
        return "EAP-FAST Provisioning is successful.";
    case AUTH_EVENT_INVALID_CREDENTIALS:
        // Without a profile the kind is unknown, and the identity or password text is used.
        if (profile && profile->kind == AuthKind::PreSharedKey)
            return "Authentication failed - Pass phrase is invalid.";
        return "Authentication failed - Identity or password is invalid.";
    case AUTH_EVENT_TIMEOUT:
        return "Authenticating Timeout.";
    default:
        return nullptr;
    }
}

bool IsPlainFileBase(const char* name)
{
    if (!name || !*name)
        return false;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return false;
    for (const char* p = name; *p; ++p) {
        // Unsigned, so that bytes from 0x80 up are not negative and do not fall under the control
        // character test. The loop stops at the zero, which strchr would otherwise find as the end
        // of its own list.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || strchr("\\/:*?\"<>|", c))
            return false;
        // Reading p[1] stays in bounds, since at worst it is the terminating zero. "a.b" passes,
        // "a..b" does not.
        if (p[0] == '.' && p[1] == '.')
            return false;
    }
    return true;
}

bool MediaConnectWaitsForAuthentication(bool zeroConfig, bool wpaCapable, const VdWlanStatus& s)
{
    // With zero configuration, without WPA capability or in an ad hoc network the event is not
    // held back, whatever the authentication mode.
    if (zeroConfig || !wpaCapable || s.InfrastructureMode == Ndis802_11IBSS)
        return false;
    switch (s.AuthMode) {
    case VD_AUTH_WPA: case VD_AUTH_WPA_PSK: case VD_AUTH_WPA2: case VD_AUTH_WPA2_PSK:
    case VD_AUTH_WAPI_PSK: case VD_AUTH_WAPI_CERT:
        return true;
    case VD_AUTH_OPEN: case VD_AUTH_SHARED:
        return s.OneXEnabled != 0;
    default:
        return false;
    }
}

RefusalAction InvalidCredentialsAction(const VdProfile* p, bool configWindowOpen)
{
    // Each of these alone leaves the event to the log: no window, no profile, a fixed BSSID, or
    // bit 31 set in the control word.
    if (!configWindowOpen || !p || p->FixedBssid != 0 || (p->CCX2Control & 0x80000000u) != 0)
        return RefusalAction::LogOnly;
    return ProfileAuthKind(p->AuthMode, p->Use8021X) == AuthKind::PreSharedKey ? RefusalAction::TellKeyRefused
                                                                               : RefusalAction::AskAgain;
}

std::string KeyRefusedNotice(const char* pattern, const char* profileName, size_t nameBytes)
{
    // strnlen bounds the read, so a name that fills its field without a zero is still taken
    // correctly. A null name becomes empty.
    const std::string name(profileName ? profileName : "", profileName ? strnlen(profileName, nameBytes) : 0);
    return FillFirstArgument(pattern, name);
}

NDIS_802_11_SSID UnassociatedSsid()
{
    NDIS_802_11_SSID ssid = {};
    // 32 is the longest SSID that 802.11 allows, and every byte is filled with the control
    // character 0x10.
    ssid.SsidLength = 32;
    memset(ssid.Ssid, 0x10, 32);
    return ssid;
}

bool NetlogonAnswered(unsigned long error)
{
    switch (error) {
    // For example, 2 (file not found) means the share was reached and only the file was missing.
    case 2: case 5: case 67: case 1311: case 1331: case 1909:
        return true;
    default:
        return false;
    }
}

const char* IpxProbeText(int result)
{
    switch (result) {
    case 0:
        return "IPX protocol is supported on this machine.";
    case 7:
        return "IPX protocol is not installed on this machine.";
    // ProbeIpx returns 9 when Winsock does not start, which lands here.
    default:
        return "Winsock 2 is not supported on this machine.";
    }
}
