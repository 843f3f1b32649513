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
#define WPS_AP_CHANNEL_XP 0x0D710152u
#define WPS_AP_CHANNEL_VISTA 0xFF710152u
#define WPS_HW_PBC_XP 0x0D710145u
#define WPS_HW_PBC_VISTA 0xFF0C002Fu

#define MODE_PIN 0x10000000u
#define MODE_PBC 0x20000000u
#define CONFIG_LENGTH 56u

static const unsigned int kSuccessSteps[] = {2, 3, 4, 5, 6, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 15};
static const unsigned int kWrongPinSteps[] = {2, 3, 4, 5, 6, 17, 18, 19, 21, 22, 262};
static const unsigned int kTooManyPbcSteps[] = {2, 257};
static const unsigned int kNoPbcSteps[] = {2, 258};
static const unsigned int kNoRegistrarSteps[] = {2, 513};

typedef struct WpsState {
    NivexSimWpsRegistrar Registrars[NIVEXSIM_MAX_REGISTRARS];
    unsigned int RegistrarCount;
    const unsigned int* Steps; /* NULL: no session */
    unsigned int StepCount;
    unsigned int Step;
    unsigned int PinSession;
    int Registrar;             /* the one that took part, -1 none */
    int Succeeded;
    unsigned int ButtonLatch;
} WpsState;

static WpsState g_Wps[NIVEXSIM_MAX_ADAPTERS];

#define STEPS(a) (a), (sizeof(a) / sizeof((a)[0]))

static void Begin(WpsState* w, const unsigned int* steps, unsigned int count, unsigned int pin, int registrar)
{
    w->Steps = steps;
    w->StepCount = count;
    w->Step = 0;
    w->PinSession = pin;
    w->Registrar = registrar;
    w->Succeeded = 0;
}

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
    static const unsigned char zero[6] = {0, 0, 0, 0, 0, 0};
    const unsigned char* bssid = config + 48;
    unsigned int ssidLength = *(const unsigned int*)(config + 12);
    unsigned int i;
    for (i = 0; i < w->RegistrarCount; ++i)
        if (memcmp(bssid, zero, 6) != 0 && memcmp(w->Registrars[i].Bssid, bssid, 6) == 0)
            return (int)i;
    if (ssidLength == 0 || ssidLength > 32)
        return -1;
    for (i = 0; i < w->RegistrarCount; ++i)
        if (w->Registrars[i].SsidLength == ssidLength && memcmp(w->Registrars[i].Ssid, config + 16, ssidLength) == 0)
            return (int)i;
    return -1;
}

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
    } else {
        w->Steps = NULL; /* any other mode ends the session */
    }
}

static unsigned int NextStatus(WpsState* w)
{
    unsigned int code;
    if (!w->Steps)
        return 1;
    code = w->Steps[w->Step];
    if (w->Step + 1 < w->StepCount)
        ++w->Step;
    else if (code == 15)
        w->Succeeded = 1;
    return code | w->PinSession;
}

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
        if (key != WPS_MODE_XP && key != WPS_MODE_VISTA)
            return 0;
        OnSetMode(w, out, outLength);
        return 1;
    }
    switch (key) {
    case WPS_STATUS_XP:
    case WPS_STATUS_VISTA:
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
        *status = w->Succeeded ? Answer(w->Registrars[w->Registrar].Credentials, NIVEXSIM_WPS_LIST_BYTES, out,
                                        outLength, information)
                               : Answer(emptyList, NIVEXSIM_WPS_LIST_BYTES, out, outLength, information);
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
        if (NT_SUCCESS(*status))
            w->ButtonLatch = 0;
        return 1;
    default:
        return 0;
    }
}

int SimWpsControl(unsigned int adapter, int adapterValid, unsigned int code, const unsigned char* in,
                  unsigned int inLength, NTSTATUS* status)
{
    WpsState* w;
    if (code != NIVEXSIM_IOCTL_WPS_REGISTRAR && code != NIVEXSIM_IOCTL_WPS_BUTTON)
        return 0;
    if (!adapterValid || adapter >= NIVEXSIM_MAX_ADAPTERS) {
        *status = STATUS_INVALID_PARAMETER;
        return 1;
    }
    w = &g_Wps[adapter];
    *status = STATUS_SUCCESS;
    if (code == NIVEXSIM_IOCTL_WPS_BUTTON) {
        if (inLength < sizeof(NivexSimWpsButton)) {
            *status = STATUS_INVALID_PARAMETER;
            return 1;
        }
        w->ButtonLatch = 1;
        BeginPushButton(w);
        return 1;
    }
    if (inLength < sizeof(NivexSimWpsRegistrar) || w->RegistrarCount >= NIVEXSIM_MAX_REGISTRARS ||
        ((const NivexSimWpsRegistrar*)in)->SsidLength > 32) {
        *status = STATUS_INVALID_PARAMETER;
        return 1;
    }
    memcpy(&w->Registrars[w->RegistrarCount++], in, sizeof(NivexSimWpsRegistrar));
    return 1;
}
