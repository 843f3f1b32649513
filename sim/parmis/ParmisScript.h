// What a test tells the stand-in Parmis.dll and reads back from it: the
// networks its authentication server knows, the answer of VdSupplicantInit,
// the calls it received and the last supplicant profile. A test loads the
// stand-in by the same path as Nivex, so that both reach one instance.
#pragma once

#include <stdint.h>

#include "Parmis.h"

#pragma pack(push, 1)

// One network of the authentication server, by SSID. An 802.1X network
// (EapMethod non-zero) accepts the identity with the password, or with the
// client certificate when ClientCertLength is not 0; a pre-shared-key
// network (EapMethod 0) accepts the key bytes.
struct ParmisSimNetwork {
    char Ssid[33];
    uint32_t EapMethod;
    char Identity[132];
    char Password[129];
    uint8_t ClientCert[152];
    uint32_t ClientCertLength;
    uint8_t Psk[64];
    uint32_t PskLength;
};

// The arguments of the last VdSupplicantInit.
struct ParmisSimInit {
    char KernelDeviceName[256];
    char NetCfgInstanceId[64];
    void* Callback;
    void* Context;
    int DebugMode;
    int Reserved;
};

#pragma pack(pop)

// The supplicant's events through the host's callback (the low byte of the
// event type).
enum ParmisSimEvent : uint32_t {
    PARMIS_EVENT_NOT_CONNECTED = 4,
    PARMIS_EVENT_STARTING = 5,
    PARMIS_EVENT_AUTHENTICATING = 7,
    PARMIS_EVENT_AUTHENTICATED = 14,
    PARMIS_EVENT_INVALID_CREDENTIALS = 16,
    PARMIS_EVENT_TIMEOUT = 17,
    PARMIS_EVENT_PASSWORD_REQUEST = 20,  // reply: the password, a text of at most 128 bytes
    PARMIS_EVENT_TEXT = 26,  // data: a text for the log (the diagnostic test's results)
};

#define PARMIS_SIM_CALL __cdecl
typedef void(PARMIS_SIM_CALL* ParmisSimResetFn)(void);
// What VdSupplicantInit answers from now on (1 unless told otherwise).
typedef void(PARMIS_SIM_CALL* ParmisSimSetInitAnswerFn)(int answer);
// 0: VdSupplicantConfig refuses every profile from now on (1, the default:
// it takes a well-formed one).
typedef void(PARMIS_SIM_CALL* ParmisSimSetConfigAnswerFn)(int answer);
typedef int(PARMIS_SIM_CALL* ParmisSimAddNetworkFn)(const ParmisSimNetwork* network);
// The entry points called since the reset, by name, separated by ",".
typedef int(PARMIS_SIM_CALL* ParmisSimCallsFn)(char* out, uint32_t size);
typedef int(PARMIS_SIM_CALL* ParmisSimLastInitFn)(ParmisSimInit* out);
// 1 and the profile of the last VdSupplicantConfig, 0 when there was none.
typedef int(PARMIS_SIM_CALL* ParmisSimLastProfileFn)(VsProfile* out, uint32_t* size);
// Waits for the exchange of the last profile: 1 accepted, 0 refused, -1
// none ran or it did not end in time.
typedef int(PARMIS_SIM_CALL* ParmisSimWaitExchangeFn)(uint32_t milliseconds);
// Calls the host's callback from a thread of the stand-in's own with the
// event type, the data and a reply buffer (one of the stand-in's own when
// null), and waits for it: 1 called, 0 no callback registered. A password
// request answers an exchange that waits for credentials: the password in
// the reply goes to the server's check with the profile's identity, and the
// exchange ends as any other (an empty reply abandons it: not connected).
typedef int(PARMIS_SIM_CALL* ParmisSimRaiseEventFn)(uint32_t eventType, const void* data, void* reply);
// 1 while an exchange waits for credentials: that of a known 802.1X network
// whose profile asks the user (password mode 3, or a token's one-time
// password (0) through GTC when the profile came without it) reports
// "starting" and "authenticating" and then waits for a password request.
// With a demonstration world beside it (and no reset since) the stand-in
// raises that request itself.
typedef int(PARMIS_SIM_CALL* ParmisSimAwaitingPasswordFn)(void);
// Holds the next call of the named entry point (VdSupplicantConfig,
// VdSupplicantStopPAE, ...) once it was recorded, before it reads anything,
// until ParmisSim_LetGo: a call that lasts while the test does something
// else beside it. Another call is not held.
typedef void(PARMIS_SIM_CALL* ParmisSimHoldNextFn)(const char* entry);
// Waits until the call asked for is held: 1, or 0 when it was not in time.
typedef int(PARMIS_SIM_CALL* ParmisSimWaitHeldFn)(uint32_t milliseconds);
// The same, the held call going on once the test's own event (open until
// the call went on) is set: the test lets it go without running code of the
// stand-in, which may be unloaded as the call goes on.
typedef void(PARMIS_SIM_CALL* ParmisSimHoldNextUntilFn)(const char* entry, void* letGo);
// Calls the host's callback with the event type (no data, a reply buffer of
// its own) from a thread of the stand-in's own, which nobody waits for, and
// returns at once: 1 started, 0 no callback registered.
typedef int(PARMIS_SIM_CALL* ParmisSimRaiseEventDetachedFn)(uint32_t eventType);
// The same; once the host's callback returned, the thread sets the test's
// event `returned` and stays in the stand-in's own code until the test sets
// `letGo` (a minute at most): a thread just back in the supplicant.
typedef int(PARMIS_SIM_CALL* ParmisSimRaiseEventDetachedHeldFn)(uint32_t eventType, void* returned, void* letGo);
// Where the last VdSupplicantConfig found the profile it was handed (null
// when there was none).
typedef const void*(PARMIS_SIM_CALL* ParmisSimLastProfileAddressFn)(void);
// Lets a held call go on (and no later call be held).
typedef void(PARMIS_SIM_CALL* ParmisSimLetGoFn)(void);
// 1: from now on the stand-in raises the password request of a waiting
// exchange itself, as with a demonstration world (0 after a reset).
typedef void(PARMIS_SIM_CALL* ParmisSimSetAsksItselfFn)(int asks);
// The password requests raised since the reset, by the stand-in itself or
// through ParmisSim_RaiseEvent.
typedef int(PARMIS_SIM_CALL* ParmisSimPasswordRequestsFn)(void);
