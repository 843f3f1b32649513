/* The simulated adapters' WPS: what SimProtocol.h describes. */
#include "SimWps.h"

#include "SimProtocol.h"

/* The identifiers by their query numbers (a set loses bit 23). */
#define WPS_MODE_XP 0x0D710140u
#define WPS_MODE_VISTA 0xFF0C002Au
#define WPS_STATUS_XP 0x0D710141u
#define WPS_STATUS_VISTA 0xFF0C002Du
#define WPS_PROFILE_XP 0x0D710142u
#define WPS_PROFILE_VISTA 0xFF0C002Eu
#define WPS_SET_PROFILE_XP 0x0D710142u /* the station's credentials, as registrar */
#define WPS_SET_PROFILE_VISTA 0xFF0C0049u
#define WPS_AP_CHANNEL_XP 0x0D710152u
#define WPS_AP_CHANNEL_VISTA 0xFF710152u
#define WPS_HW_PBC_XP 0x0D710145u
#define WPS_HW_PBC_VISTA 0xFF0C002Fu

/* The mode word of a configuration. MODE_PIN is also kept as the session's flag and joined to its
   status words, so step 2 of a PIN session reads 0x10000002 and step 2 of a push-button session
   reads 2. */
#define MODE_PIN 0x10000000u
#define MODE_PBC 0x20000000u
/* The configuration's bytes: mode at 0, PIN at 4 (8 bytes), SSID length at 12, SSID at 16 (up to
   32 bytes), BSSID at 48, role at 55. */
#define CONFIG_LENGTH 56u
#define CONFIG_ROLE 55u      /* the session's role byte: 1 enrollee, 2 registrar */
#define ROLE_REGISTRAR 2u

/* The status codes a session reports, one per query, with the last one repeated from then on. Only
   a list that ends in 15 can make the session succeed. */
static const unsigned int kSuccessSteps[] = {2, 3, 4, 5, 6, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 15};
static const unsigned int kWrongPinSteps[] = {2, 3, 4, 5, 6, 17, 18, 19, 21, 22, 262};
static const unsigned int kTooManyPbcSteps[] = {2, 257};
static const unsigned int kNoPbcSteps[] = {2, 258};
static const unsigned int kNoRegistrarSteps[] = {2, 513};
static const unsigned int kRegistrarSteps[] = {2, 3, 4, 5, 6, 17, 34, 35, 37, 38, 39, 40, 41, 42, 43, 15};
static const unsigned int kRegistrarWrongPinSteps[] = {2, 3, 4, 5, 6, 17, 34, 35, 37, 38, 262};

/* One adapter's registrars and its latest session. Registrar indexes both Registrars and Taken. */
typedef struct WpsState {
    NivexSimWpsRegistrar Registrars[NIVEXSIM_MAX_REGISTRARS];
    unsigned int RegistrarCount;
    const unsigned int* Steps; /* NULL: no session */
    unsigned int StepCount;
    unsigned int Step;
    unsigned int PinSession;
    int Registrar;             /* the one that took part, -1 none */
    /* Set by the status query that reads the closing 15, and required before the profile and
       channel queries give the registrar's data. It outlives a session ended by another mode;
       Begin clears it. */
    int Succeeded;
    unsigned int ButtonLatch;
    unsigned int StationRegistrar; /* the session's station is the registrar */
    unsigned int RegistrarRole;    /* the session's role byte asked for it */
    unsigned int PinMatches;       /* the access point's label has the session's PIN */
    unsigned char StationList[NIVEXSIM_WPS_LIST_BYTES]; /* what the station set to hand out */
    unsigned char Taken[NIVEXSIM_MAX_REGISTRARS][NIVEXSIM_WPS_LIST_BYTES];
} WpsState;

static WpsState g_Wps[NIVEXSIM_MAX_ADAPTERS];

/* Expands to two arguments, the list and its entry count, so it needs a true array and not a
   pointer. */
#define STEPS(a) (a), (sizeof(a) / sizeof((a)[0]))

/* Restarts the session at its first step. It clears StationRegistrar and RegistrarRole, so callers
   that want either set must do so after this call. StationList and PinMatches are left alone. */
static void Begin(WpsState* w, const unsigned int* steps, unsigned int count, unsigned int pin, int registrar)
{
    w->Steps = steps;
    w->StepCount = count;
    w->Step = 0;
    w->PinSession = pin;
    w->Registrar = registrar;
    w->Succeeded = 0;
    w->StationRegistrar = 0;
    w->RegistrarRole = 0;
}

/* Succeeds only when exactly one registrar has its button pressed; none and several each get a
   failing list of their own, with no registrar taking part. */
static void BeginPushButton(WpsState* w)
{
    unsigned int i, pressed = 0;
    int found = -1;
    for (i = 0; i < w->RegistrarCount; ++i)
        if (w->Registrars[i].PushButton) {
            ++pressed;
            found = (int)i;
        }
    if (pressed == 1)
        Begin(w, STEPS(kSuccessSteps), 0, found);
    else if (pressed > 1)
        Begin(w, STEPS(kTooManyPbcSteps), 0, -1);
    else
        Begin(w, STEPS(kNoPbcSteps), 0, -1);
}

/* The registrar of the configuration's BSSID, else of its SSID. */
static int FindRegistrar(WpsState* w, const unsigned char* config)
{
    /* A zero BSSID means none was given; without this test it would match a registrar whose own
       BSSID is zero. */
    static const unsigned char zero[6] = {0, 0, 0, 0, 0, 0};
    const unsigned char* bssid = config + 48;
    unsigned int ssidLength = *(const unsigned int*)(config + 12);
    unsigned int i;
    for (i = 0; i < w->RegistrarCount; ++i)
        if (memcmp(bssid, zero, 6) != 0 && memcmp(w->Registrars[i].Bssid, bssid, 6) == 0)
            return (int)i;
    /* Keeps the comparison inside the 32 SSID bytes, and keeps an empty name from matching a
       registrar without one. */
    if (ssidLength == 0 || ssidLength > 32)
        return -1;
    for (i = 0; i < w->RegistrarCount; ++i)
        if (w->Registrars[i].SsidLength == ssidLength && memcmp(w->Registrars[i].Ssid, config + 16, ssidLength) == 0)
            return (int)i;
    return -1;
}

/* A configuration shorter than 56 bytes changes nothing: a running session goes on, and the
   request still reports success. */
static void OnSetMode(WpsState* w, const unsigned char* config, unsigned int length)
{
    unsigned int mode;
    int registrar;
    if (length < CONFIG_LENGTH)
        return;
    mode = *(const unsigned int*)config;
    if (mode == MODE_PBC) {
        BeginPushButton(w);
    } else if (mode == MODE_PIN) {
        registrar = FindRegistrar(w, config);
        if (registrar < 0)
            Begin(w, STEPS(kNoRegistrarSteps), MODE_PIN, -1);
        else if (memcmp(w->Registrars[registrar].Pin, config + 4, 8) == 0)
            Begin(w, STEPS(kSuccessSteps), MODE_PIN, registrar);
        else
            Begin(w, STEPS(kWrongPinSteps), MODE_PIN, registrar);
        /* The station may be the registrar: decided at the first status
         * query, once it set the credentials it hands out. */
        w->PinMatches = registrar >= 0 && memcmp(w->Registrars[registrar].Pin, config + 4, 8) == 0;
        /* Must follow Begin, which clears the role. */
        w->RegistrarRole = config[CONFIG_ROLE] == ROLE_REGISTRAR;
        /* Credentials left from an earlier session must not make the station a registrar in this
           one, so the station has to set its list after the mode. */
        memset(w->StationList, 0, sizeof w->StationList);
    } else {
        w->Steps = NULL; /* any other mode ends the session */
    }
}

/* Each call consumes one step, so the caller's polling is the session's clock. Without a session
   it returns 1. With no button pressed, successive queries give 2, 258, 258 and so on. */
static unsigned int NextStatus(WpsState* w)
{
    unsigned int code;
    if (!w->Steps)
        return 1;
    /* Only the first query can switch roles, and only if the role byte asked for it, a registrar
       was found and the list's first word is not zero. Begin clears the role, so the switch
       happens once. */
    if (w->Step == 0 && w->RegistrarRole && w->Registrar >= 0 && *(const unsigned int*)w->StationList != 0) {
        /* The station hands out credentials: the access point is the
         * enrollee and takes them once its label's PIN matched. */
        if (w->PinMatches)
            Begin(w, STEPS(kRegistrarSteps), MODE_PIN, w->Registrar);
        else
            Begin(w, STEPS(kRegistrarWrongPinSteps), MODE_PIN, w->Registrar);
        w->StationRegistrar = 1;
    }
    code = w->Steps[w->Step];
    if (w->Step + 1 < w->StepCount) {
        /* Success comes with the query that returns the last step: the 16 entries of kSuccessSteps
           take 16 queries, and the profile stays empty until the sixteenth. Succeeded then keeps
           later queries from copying the list again. */
        ++w->Step;
    } else if (code == 15 && !w->Succeeded) {
        w->Succeeded = 1;
        if (w->StationRegistrar && w->Registrar >= 0)
            memcpy(w->Taken[w->Registrar], w->StationList, NIVEXSIM_WPS_LIST_BYTES);
    }
    return code | w->PinSession;
}

/* With too little room it writes nothing and reports the length needed, so the caller can ask
   again with a larger buffer. */
static NTSTATUS Answer(const void* data, unsigned int length, unsigned char* out, unsigned int outLength,
                       ULONG_PTR* information)
{
    if (outLength < length) {
        *information = length;
        return STATUS_BUFFER_OVERFLOW;
    }
    memcpy(out, data, length);
    *information = length;
    return STATUS_SUCCESS;
}

void SimWpsForget(unsigned int adapter)
{
    if (adapter < NIVEXSIM_MAX_ADAPTERS) {
        memset(&g_Wps[adapter], 0, sizeof g_Wps[adapter]);
        /* Zero would name the first registrar, so "none" has to be set after the clearing. */
        g_Wps[adapter].Registrar = -1;
    }
}

int SimWpsRequest(unsigned int adapter, unsigned int key, int isSet, unsigned char* out, unsigned int outLength,
                  NTSTATUS* status, ULONG_PTR* information)
{
    WpsState* w;
    unsigned int word;
    static const unsigned char emptyList[NIVEXSIM_WPS_LIST_BYTES];
    if (adapter >= NIVEXSIM_MAX_ADAPTERS)
        return 0;
    w = &g_Wps[adapter];
    *status = STATUS_SUCCESS;
    *information = 0;
    if (isSet) {
        /* For a set, out holds the input. The XP number is the same as the profile query's, so
           isSet alone tells them apart. A shorter list leaves zeros behind it. */
        if (key == WPS_SET_PROFILE_XP || key == WPS_SET_PROFILE_VISTA) {
            /* Kept as given, within the list's size. */
            memset(w->StationList, 0, sizeof w->StationList);
            memcpy(w->StationList, out, outLength < sizeof w->StationList ? outLength : sizeof w->StationList);
            return 1;
        }
        if (key != WPS_MODE_XP && key != WPS_MODE_VISTA)
            return 0;
        OnSetMode(w, out, outLength);
        return 1;
    }
    switch (key) {
    case WPS_STATUS_XP:
    case WPS_STATUS_VISTA:
        /* Checked before NextStatus, since a query without room for the answer must not use up a
           step. */
        if (outLength < 4) {
            *information = 4;
            *status = STATUS_BUFFER_OVERFLOW;
            return 1;
        }
        word = NextStatus(w);
        *status = Answer(&word, 4, out, outLength, information);
        return 1;
    case WPS_PROFILE_XP:
    case WPS_PROFILE_VISTA:
        /* Lists ending in 15 are begun only with a registrar found, so once Succeeded is set the
           index below is not -1. */
        if (!w->Succeeded)
            *status = Answer(emptyList, NIVEXSIM_WPS_LIST_BYTES, out, outLength, information);
        else if (w->StationRegistrar)
            *status = Answer(w->StationList, NIVEXSIM_WPS_LIST_BYTES, out, outLength, information);
        else
            *status = Answer(w->Registrars[w->Registrar].Credentials, NIVEXSIM_WPS_LIST_BYTES, out, outLength,
                             information);
        return 1;
    case WPS_AP_CHANNEL_XP:
    case WPS_AP_CHANNEL_VISTA:
        if (!w->Succeeded)
            *status = STATUS_NOT_SUPPORTED;
        else
            *status = Answer(&w->Registrars[w->Registrar].Channel, 4, out, outLength, information);
        return 1;
    case WPS_HW_PBC_XP:
    case WPS_HW_PBC_VISTA:
        word = w->ButtonLatch;
        *status = Answer(&word, 4, out, outLength, information);
        /* The press is reported once; a query that was too short leaves it waiting. */
        if (NT_SUCCESS(*status))
            w->ButtonLatch = 0;
        return 1;
    default:
        return 0;
    }
}

/* Returns 1 for a WPS code even when the request is refused; the refusal is in *status. */
int SimWpsControl(unsigned int adapter, int adapterValid, unsigned int code, unsigned char* in,
                  unsigned int inLength, unsigned int outLength, NTSTATUS* status, ULONG_PTR* information)
{
    WpsState* w;
    const NivexSimWpsTaken* taken;
    if (code != NIVEXSIM_IOCTL_WPS_REGISTRAR && code != NIVEXSIM_IOCTL_WPS_BUTTON && code != NIVEXSIM_IOCTL_WPS_TAKEN)
        return 0;
    if (!adapterValid || adapter >= NIVEXSIM_MAX_ADAPTERS) {
        *status = STATUS_INVALID_PARAMETER;
        return 1;
    }
    w = &g_Wps[adapter];
    *status = STATUS_SUCCESS;
    if (code == NIVEXSIM_IOCTL_WPS_TAKEN) {
        taken = (const NivexSimWpsTaken*)in;
        /* The question and the answer share one buffer, so the index is used before Answer writes
           over it. A registrar that took nothing gives a list of zeros. */
        if (inLength < sizeof *taken || taken->Registrar >= w->RegistrarCount) {
            *status = STATUS_INVALID_PARAMETER;
            return 1;
        }
        *status = Answer(w->Taken[taken->Registrar], NIVEXSIM_WPS_LIST_BYTES, in, outLength, information);
        return 1;
    }
    if (code == NIVEXSIM_IOCTL_WPS_BUTTON) {
        if (inLength < sizeof(NivexSimWpsButton)) {
            *status = STATUS_INVALID_PARAMETER;
            return 1;
        }
        /* A press does two things: it latches for the hardware button query and starts a
           push-button session at once, replacing a running one. */
        w->ButtonLatch = 1;
        BeginPushButton(w);
        return 1;
    }
    /* The length is tested first, so SsidLength is read only from a complete record. Its limit of
       32 is what FindRegistrar relies on. */
    if (inLength < sizeof(NivexSimWpsRegistrar) || w->RegistrarCount >= NIVEXSIM_MAX_REGISTRARS ||
        ((const NivexSimWpsRegistrar*)in)->SsidLength > 32) {
        *status = STATUS_INVALID_PARAMETER;
        return 1;
    }
    /* Registrars are only appended, so a registrar's index is its order of adding until
       SimWpsForget empties the table. */
    memcpy(&w->Registrars[w->RegistrarCount++], in, sizeof(NivexSimWpsRegistrar));
    return 1;
}
