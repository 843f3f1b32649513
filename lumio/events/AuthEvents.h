// What the supplicant's authentication events mean to Lumio: the event
// code of an event word, the text each writes into the authentication log,
// and the small decisions of their handling. Plain functions.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "nivex/include/NivexTypes.h"

// The supplicant's event codes (the low byte of the event word).
enum AuthEvent {
    AUTH_EVENT_PAC_PROVISIONED = 2,
    AUTH_EVENT_NOT_CONNECTED = 4,
    AUTH_EVENT_STARTING = 5,
    AUTH_EVENT_CONNECTING = 6,
    AUTH_EVENT_AUTHENTICATING = 7,
    AUTH_EVENT_AUTHENTICATED = 14,
    AUTH_EVENT_PROVISIONED = 15,
    AUTH_EVENT_INVALID_CREDENTIALS = 16,
    AUTH_EVENT_TIMEOUT = 17,
    AUTH_EVENT_PASSWORD_REQUEST = 20,
    AUTH_EVENT_PAC_IDENTITY = 21,
    AUTH_EVENT_PAC_FILE_REQUEST = 23,
    AUTH_EVENT_APPLY_PROFILE = 25,
    AUTH_EVENT_TEXT = 26,
    AUTH_EVENT_MEDIA_CONNECT = 29,
    AUTH_EVENT_PRIVATE_MESSAGE = 31,
};

inline int AuthEventCode(uint32_t eventWord)
{
    return static_cast<int>(eventWord & 0xFF);
}

// How the current profile authenticates, as far as the log's texts go.
enum class AuthKind {
    Eap,           // 802.1X: the profile's EAP method and account
    PreSharedKey,  // WPA-PSK, WPA2-PSK, WPA-NONE, WAPI-PSK: a pass phrase
    Other,         // open or shared without 802.1X, WAPI certificate
};
AuthKind ProfileAuthKind(uint32_t authMode, uint32_t use8021X);

struct AuthLogProfile {
    AuthKind kind;
    uint32_t method;  // the 802.1X method (VdProfile.AuthenProtocol)
};

// The fixed text an event writes into the log, or null (code 26 writes
// the event's own text). profile is the current profile, null without one
// (code 7 then writes nothing). Only an 802.1X profile names its EAP
// method, and a refused pre-shared key is told as such.
const char* AuthEventLogText(int code, const AuthLogProfile* profile);

// The bytes the supplicant's texts may span in their buffers.
const size_t kSupplicantTextBytes = 128;

// Whether a PAC identity may serve as the base of a file name: a plain
// name, without folders, drive, parent references or control characters.
bool IsPlainFileBase(const char* name);

// Whether a media-connect event from the supplicant is left to it (an
// 802.1X or WPA link on the driver path authenticates first).
bool MediaConnectWaitsForAuthentication(bool zeroConfig, bool wpaCapable, const VdWlanStatus& status);

// What an invalid-credential or time-out event does beside its log text.
// Only while the configuration window is open (with its re-entry panel),
// a current profile not bound to a BSSID, whose CCX control word has bit 31
// clear, is taken off the network; then an 802.1X profile's identity and
// password are asked again, while a pre-shared key's refusal is told (a
// pass phrase is no identity and password). Without the window the event
// is the log's alone.
enum class RefusalAction { LogOnly, AskAgain, TellKeyRefused };
RefusalAction InvalidCredentialsAction(const VdProfile* current, bool configWindowOpen);

// The notice of a refused pass phrase: the language text with its first
// %s replaced by the profile's name (at most nameBytes, up to a zero) and
// %% by %; no other sequence is expanded.
std::string KeyRefusedNotice(const char* pattern, const char* profileName, size_t nameBytes);

// The SSID no network uses, set to keep the adapter unassociated.
NDIS_802_11_SSID UnassociatedSsid();

// The errors of opening a file on the domain controller's NETLOGON share
// that prove the controller answered.
bool NetlogonAnswered(unsigned long error);
// The log text of the IPX probe's result (0, 7 or 9).
const char* IpxProbeText(int result);
