// The stand-in Parmis.dll. VdSupplicantConfig starts an exchange on a
// thread of its own: it reports "starting" and "authenticating" through the
// host's callback, checks the profile's credentials against the network the
// test gave for its SSID, and then either opens the simulated adapter's port
// for that SSID and reports "authenticated", or reports the refusal. A
// profile that asks the user for its password (its password mode, or a
// token's one-time password through GTC) leaves the exchange waiting for
// it: a password request obtains it through the host's reply. A token's
// one-time password that came with the profile (the host asks for it before
// it connects) is used as it is. A test raises
// that request (ParmisSim_RaiseEvent); in a demonstration world the
// stand-in raises it itself, as the real library does. With a
// demonstration world beside it (LumioWorld.ini, put there by scripts/lumio)
// its server knows that world's WPA2 networks from the start.
// VdStartDiagTest reports the diagnostic test's results as text events,
// from a thread of its own as well.
#define PARMIS_API extern "C" __declspec(dllexport)
#include "Parmis.h"

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "ParmisCheck.h"
#include "ParmisScript.h"
#include "SimControl.h"
#include "WorldLoad.h"

#define PARMIS_SIM_API extern "C" __declspec(dllexport)

// The entry points keep the types that Nivex binds them by.
static const VdSupplicantInitFn kInitType = &VdSupplicantInit;
static const VdSupplicantConfigFn kConfigType = &VdSupplicantConfig;
static const VdSupplicantCallFn kCallTypes[] = {&VdSupplicantStopPAE, &VdSupplicantExit, &VdStartDiagTest,
                                                &VdStopDiagTest};

namespace {

struct Exchange;

struct State {
    CRITICAL_SECTION lock;
    int initAnswer = 1;
    int configAnswer = 1;
    std::vector<ParmisSimNetwork> networks;
    std::string calls;
    ParmisSimInit lastInit = {};
    bool hasInit = false;
    VdNotifyCallback callback = nullptr;
    VsProfile lastProfile = {};
    uint32_t lastProfileSize = 0;
    bool hasProfile = false;
    HANDLE exchange = nullptr;
    DWORD exchangeThread = 0;  // its identifier
    int exchangeResult = -1;
    Exchange* awaiting = nullptr;  // an exchange waiting for the user's password
    bool world = false;            // the stand-in raises password requests itself (a demonstration world)
    int passwordRequests = 0;      // raised since the reset
    std::string holdNext;          // the entry point whose next call is held
    HANDLE held = nullptr;         // set once that call is held
    HANDLE letGo = nullptr;        // set when it may go on
    HANDLE testLetGo = nullptr;    // the test's own event in its place, if any
    const void* lastProfileAt = nullptr;  // where the last profile was handed over
};

State* g_state;
HMODULE g_module;

struct Lock {
    Lock() { EnterCriticalSection(&g_state->lock); }
    ~Lock() { LeaveCriticalSection(&g_state->lock); }
};

void Record(const char* entry)
{
    Lock lock;
    if (!g_state->calls.empty())
        g_state->calls += ",";
    g_state->calls += entry;
}

// Called by an entry point once it recorded its call: holds it when the
// test asked for it (ParmisSim_HoldNext), outside the lock.
void HoldIfAsked(const char* entry)
{
    HANDLE letGo = nullptr;
    {
        Lock lock;
        if (g_state->holdNext == entry) {
            g_state->holdNext.clear();
            letGo = g_state->testLetGo ? g_state->testLetGo : g_state->letGo;
            g_state->testLetGo = nullptr;
            SetEvent(g_state->held);
        }
    }
    // A bound for a test that never lets go: a minute.
    if (letGo)
        WaitForSingleObject(letGo, 60000);
}

void Notify(VdNotifyCallback callback, uint32_t event, const void* data = nullptr)
{
    char reply[256] = {};
    if (callback)
        callback(event, data, reply);
}

void SetPort(bool open, const std::string& guid, const std::string& ssid)
{
    nivexsim::SimControl control;
    control.SetSupplicantPort(guid, open, ssid);
}

struct Exchange {
    VdNotifyCallback callback;
    VsProfile profile;
    std::string guid;
    bool known;
    ParmisSimNetwork network;
};

void Forget(Exchange* x)
{
    SecureZeroMemory(&x->profile, sizeof x->profile);
    SecureZeroMemory(&x->network, sizeof x->network);
    delete x;
}

// The password modes of a profile that asks the user: a token's one-time
// password (through GTC, the inner method 6) or a password asked each time.
const uint32_t kPasswordModeToken = 0;
const uint32_t kPasswordModePrompt = 3;
const uint32_t kTunnelGtc = 6;

// A profile that asks the user each time waits for the answer. A token's
// one-time password is asked by the host before it connects and comes with
// the profile: only a token profile that came without one waits for it.
bool WaitsForPassword(const Exchange& x)
{
    const VsDot1XInfo& d = x.profile.infoSecurity.Dot1XInfo;
    if (!x.known || x.network.EapMethod == 0 || x.network.ClientCertLength != 0)
        return false;
    if (d.PasswordMode == kPasswordModePrompt)
        return true;
    return d.PasswordMode == kPasswordModeToken && d.TunnelType == kTunnelGtc && d.PasswordLen == 0;
}

void AnswerAwaiting(const char* reply);

// The reply buffer the host may fill: its largest answer, a PAC file path.
const size_t kReplyBytes = 256;

// The password request the stand-in raises itself in a demonstration world,
// on a thread of its own: the exchange thread is joined by the next
// configuration, which may come while the user is still asked.
DWORD WINAPI AskForPassword(void* argument)
{
    VdNotifyCallback callback = reinterpret_cast<VdNotifyCallback>(argument);
    {
        Lock lock;
        ++g_state->passwordRequests;
    }
    char reply[kReplyBytes] = {};
    callback(PARMIS_EVENT_PASSWORD_REQUEST, nullptr, reply);
    AnswerAwaiting(reply);
    SecureZeroMemory(reply, sizeof reply);
    return 0;
}

// The server's verdict on the exchange's credentials, reported through the
// host's callback; the exchange is forgotten.
void Decide(Exchange* x)
{
    const std::string ssid(reinterpret_cast<const char*>(x->profile.SSID.Ssid),
                           x->profile.SSID.SsidLength <= 32 ? x->profile.SSID.SsidLength : 32);
    int result = 0;
    if (!x->known) {
        Notify(x->callback, PARMIS_EVENT_TIMEOUT);
    } else if (ParmisAccepts(x->network, x->profile)) {
        SetPort(true, x->guid, ssid);
        Notify(x->callback, PARMIS_EVENT_AUTHENTICATED);
        result = 1;
    } else {
        Notify(x->callback, PARMIS_EVENT_INVALID_CREDENTIALS);
    }
    {
        Lock lock;
        g_state->exchangeResult = result;
    }
    Forget(x);
}

DWORD WINAPI RunExchange(void* argument)
{
    Exchange* x = static_cast<Exchange*>(argument);
    Notify(x->callback, PARMIS_EVENT_STARTING);
    Notify(x->callback, PARMIS_EVENT_AUTHENTICATING);
    if (WaitsForPassword(*x)) {
        VdNotifyCallback callback = x->callback;
        bool ask;
        {
            Lock lock;
            g_state->awaiting = x;
            ask = g_state->world;
        }
        if (ask && callback)
            if (HANDLE thread = CreateThread(nullptr, 0, AskForPassword, reinterpret_cast<void*>(callback), 0, nullptr))
                CloseHandle(thread);
        return 0;
    }
    Decide(x);
    return 0;
}

// Drops an exchange that still waits for its password: it ends refused.
// The caller must not hold the lock.
void DropAwaiting()
{
    Exchange* x;
    {
        Lock lock;
        x = g_state->awaiting;
        g_state->awaiting = nullptr;
        if (x)
            g_state->exchangeResult = 0;
    }
    if (x)
        Forget(x);
}

// The answer of a password request: the reply's text (at most its 128
// bytes) as the password of the exchange that waits for it.
void AnswerAwaiting(const char* reply)
{
    Exchange* x;
    {
        Lock lock;
        x = g_state->awaiting;
        g_state->awaiting = nullptr;
    }
    if (!x)
        return;
    VsDot1XInfo& d = x->profile.infoSecurity.Dot1XInfo;
    const size_t length = strnlen(reply, sizeof d.Password);
    if (length == 0) {
        Notify(x->callback, PARMIS_EVENT_NOT_CONNECTED);
        {
            Lock lock;
            g_state->exchangeResult = 0;
        }
        Forget(x);
        return;
    }
    SecureZeroMemory(d.Password, sizeof d.Password);
    memcpy(d.Password, reply, length);
    d.PasswordLen = static_cast<uint32_t>(length);
    Decide(x);
}

// Waits for a running exchange, unless the caller is that exchange's own
// thread (configured again from within the host's callback); the caller
// must not hold the lock.
void JoinExchange()
{
    HANDLE thread;
    bool own;
    {
        Lock lock;
        thread = g_state->exchange;
        own = g_state->exchangeThread == GetCurrentThreadId();
        g_state->exchange = nullptr;
        g_state->exchangeThread = 0;
    }
    if (thread) {
        if (!own)
            WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    DropAwaiting();
}

// Closes the port that the last exchange may have opened.
void ClosePort()
{
    std::string guid;
    {
        Lock lock;
        if (!g_state->hasInit)
            return;
        guid = g_state->lastInit.NetCfgInstanceId;
    }
    SetPort(false, guid, "");
}

struct RaisedEvent {
    VdNotifyCallback callback;
    uint32_t eventType;
    const void* data;
    char* reply;
};

// An event raised from a thread that nobody waits for; the thread frees it.
// With the test's events, the thread tells that the callback returned and
// then stays in the stand-in's code until the test lets it go.
struct DetachedEvent {
    VdNotifyCallback callback;
    uint32_t eventType;
    HANDLE returned;
    HANDLE letGo;
    char reply[256];
};

DWORD WINAPI RunDetachedEvent(void* argument)
{
    DetachedEvent* e = static_cast<DetachedEvent*>(argument);
    e->callback(e->eventType, nullptr, e->reply);
    if (e->returned) {
        SetEvent(e->returned);
        WaitForSingleObject(e->letGo, 60000);
    }
    SecureZeroMemory(e->reply, sizeof e->reply);
    delete e;
    return 0;
}

DWORD WINAPI RunEvent(void* argument)
{
    RaisedEvent* e = static_cast<RaisedEvent*>(argument);
    e->callback(e->eventType, e->data, e->reply);
    if ((e->eventType & 0xFF) == PARMIS_EVENT_PASSWORD_REQUEST)
        AnswerAwaiting(e->reply);
    return 0;
}

// The server's accounts for the WPA2 networks of a demonstration world.
std::vector<ParmisSimNetwork> WorldNetworks(const std::vector<demoworld::DemoNetwork>& world)
{
    std::vector<ParmisSimNetwork> networks;
    for (const demoworld::DemoNetwork& n : world) {
        ParmisSimNetwork net;
        memset(&net, 0, sizeof net);
        memcpy(net.Ssid, n.ssid.data(), n.ssid.size() < sizeof net.Ssid ? n.ssid.size() : sizeof net.Ssid - 1);
        if (n.security == demoworld::Security::Wpa2Psk) {
            net.PskLength = static_cast<uint32_t>(n.key.size() < sizeof net.Psk ? n.key.size() : sizeof net.Psk);
            memcpy(net.Psk, n.key.data(), net.PskLength);
        } else if (n.security == demoworld::Security::Wpa2Enterprise) {
            strncpy(net.Identity, n.identity.c_str(), sizeof net.Identity - 1);
            if (n.clientCert.empty()) {
                net.EapMethod = 25;  // PEAP
                strncpy(net.Password, n.password.c_str(), sizeof net.Password - 1);
            } else {
                net.EapMethod = 13;  // EAP-TLS
                net.ClientCertLength = static_cast<uint32_t>(
                    n.clientCert.size() < sizeof net.ClientCert ? n.clientCert.size() : sizeof net.ClientCert);
                memcpy(net.ClientCert, n.clientCert.data(), net.ClientCertLength);
            }
        } else {
            continue;
        }
        networks.push_back(net);
    }
    return networks;
}

// Reads the demonstration world beside the stand-in, once.
void LoadWorld()
{
    static bool loaded;
    if (loaded)
        return;
    loaded = true;
    const std::string file = demoworld::WorldFileBeside(g_module);
    std::vector<demoworld::DemoNetwork> world;
    std::string error;
    if (file.empty() || !demoworld::ReadWorldFile(file, &world, &error))
        return;
    const std::vector<ParmisSimNetwork> networks = WorldNetworks(world);
    g_state->networks.insert(g_state->networks.end(), networks.begin(), networks.end());
    g_state->world = true;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        (void)kInitType;
        (void)kConfigType;
        (void)kCallTypes;
        g_state = new State();
        InitializeCriticalSection(&g_state->lock);
        g_state->held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        g_state->letGo = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    } else if (reason == DLL_PROCESS_DETACH && g_state) {
        DeleteCriticalSection(&g_state->lock);
        CloseHandle(g_state->held);
        CloseHandle(g_state->letGo);
        delete g_state;
        g_state = nullptr;
    }
    return TRUE;
}

// ---- the entry points -------------------------------------------------------

PARMIS_API int PARMIS_CALL VdSupplicantInit(const char* kernelDeviceName, const VdAdapterInfo* adapter,
                                            VdNotifyCallback callback, void* context, int debugMode, int reserved)
{
    Record("VdSupplicantInit");
    Lock lock;
    LoadWorld();
    ParmisSimInit& init = g_state->lastInit;
    memset(&init, 0, sizeof init);
    if (kernelDeviceName)
        strncpy(init.KernelDeviceName, kernelDeviceName, sizeof init.KernelDeviceName - 1);
    if (adapter)
        memcpy(init.NetCfgInstanceId, adapter->NetCfgInstanceId, sizeof init.NetCfgInstanceId - 1);
    init.Callback = reinterpret_cast<void*>(callback);
    init.Context = context;
    init.DebugMode = debugMode;
    init.Reserved = reserved;
    g_state->hasInit = true;
    g_state->callback = g_state->initAnswer ? callback : nullptr;
    return g_state->initAnswer;
}

PARMIS_API int PARMIS_CALL VdSupplicantConfig(const VsProfile* profile, uint32_t size)
{
    Record("VdSupplicantConfig");
    HoldIfAsked("VdSupplicantConfig");
    JoinExchange();
    ClosePort();
    {
        Lock lock;
        if (!g_state->configAnswer)
            return 0;
    }
    if (!profile || size != sizeof(VsProfile))
        return 0;
    Exchange* x = new Exchange();
    {
        Lock lock;
        g_state->lastProfile = *profile;
        g_state->lastProfileAt = profile;
        g_state->lastProfileSize = size;
        g_state->hasProfile = true;
        g_state->exchangeResult = -1;
        x->callback = g_state->callback;
        x->profile = *profile;
        x->guid = g_state->lastInit.NetCfgInstanceId;
        x->known = false;
        const uint32_t n = profile->SSID.SsidLength <= 32 ? profile->SSID.SsidLength : 32;
        for (const ParmisSimNetwork& net : g_state->networks)
            if (strlen(net.Ssid) == n && memcmp(net.Ssid, profile->SSID.Ssid, n) == 0) {
                x->network = net;
                x->known = true;
                break;
            }
    }
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunExchange, x, CREATE_SUSPENDED, &id);
    if (!thread) {
        delete x;
        return 0;
    }
    {
        Lock lock;
        g_state->exchange = thread;
        g_state->exchangeThread = id;
    }
    ResumeThread(thread);
    return 1;
}

PARMIS_API int PARMIS_CALL VdSupplicantStopPAE(void)
{
    Record("VdSupplicantStopPAE");
    HoldIfAsked("VdSupplicantStopPAE");
    JoinExchange();
    ClosePort();
    return 1;
}

PARMIS_API int PARMIS_CALL VdSupplicantExit(void)
{
    Record("VdSupplicantExit");
    JoinExchange();
    ClosePort();
    Lock lock;
    g_state->callback = nullptr;
    return 1;
}

namespace {

// What the diagnostic channel's test reports, as the supplicant's text
// events, one after the other.
const char* const kDiagnosticTexts[] = {
    "[DiagServ]Beginning association test.",
    "[DiagServ]Test passed.",
    "[DiagServ]Test complete.",
};

DWORD WINAPI RunDiagnostic(void* argument)
{
    VdNotifyCallback callback = reinterpret_cast<VdNotifyCallback>(argument);
    for (const char* text : kDiagnosticTexts) {
        char event[256] = {};
        strncpy(event, text, sizeof event - 1);
        Notify(callback, PARMIS_EVENT_TEXT, event);
    }
    return 0;
}

}  // namespace

PARMIS_API int PARMIS_CALL VdStartDiagTest(void)
{
    Record("VdStartDiagTest");
    JoinExchange();
    VdNotifyCallback callback;
    {
        Lock lock;
        callback = g_state->callback;
    }
    if (!callback)
        return 1;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunDiagnostic, reinterpret_cast<void*>(callback), CREATE_SUSPENDED, &id);
    {
        Lock lock;
        g_state->exchange = thread;
        g_state->exchangeThread = id;
    }
    if (thread)
        ResumeThread(thread);
    return 1;
}

PARMIS_API int PARMIS_CALL VdStopDiagTest(void)
{
    Record("VdStopDiagTest");
    return 1;
}

// ---- what tests script and read -------------------------------------------

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_LetGo(void)
{
    Lock lock;
    g_state->holdNext.clear();
    SetEvent(g_state->letGo);
}

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_Reset(void)
{
    ParmisSim_LetGo();
    JoinExchange();
    Lock lock;
    g_state->initAnswer = 1;
    g_state->configAnswer = 1;
    g_state->networks.clear();
    g_state->calls.clear();
    memset(&g_state->lastInit, 0, sizeof g_state->lastInit);
    g_state->hasInit = false;
    g_state->callback = nullptr;
    SecureZeroMemory(&g_state->lastProfile, sizeof g_state->lastProfile);
    g_state->lastProfileSize = 0;
    g_state->hasProfile = false;
    g_state->lastProfileAt = nullptr;
    g_state->exchangeResult = -1;
    g_state->world = false;
    g_state->passwordRequests = 0;
}

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_SetInitAnswer(int answer)
{
    Lock lock;
    g_state->initAnswer = answer;
}

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_SetConfigAnswer(int answer)
{
    Lock lock;
    g_state->configAnswer = answer;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_AddNetwork(const ParmisSimNetwork* network)
{
    if (!network)
        return 0;
    Lock lock;
    g_state->networks.push_back(*network);
    ParmisSimNetwork& net = g_state->networks.back();
    net.Ssid[sizeof net.Ssid - 1] = '\0';
    net.Identity[sizeof net.Identity - 1] = '\0';
    net.Password[sizeof net.Password - 1] = '\0';
    if (net.ClientCertLength > sizeof net.ClientCert)
        net.ClientCertLength = sizeof net.ClientCert;
    if (net.PskLength > sizeof net.Psk)
        net.PskLength = sizeof net.Psk;
    return 1;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_Calls(char* out, uint32_t size)
{
    Lock lock;
    if (!out || size <= g_state->calls.size())
        return 0;
    memcpy(out, g_state->calls.c_str(), g_state->calls.size() + 1);
    return 1;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_LastInit(ParmisSimInit* out)
{
    Lock lock;
    if (!out || !g_state->hasInit)
        return 0;
    *out = g_state->lastInit;
    return 1;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_LastProfile(VsProfile* out, uint32_t* size)
{
    Lock lock;
    if (!out || !g_state->hasProfile)
        return 0;
    *out = g_state->lastProfile;
    if (size)
        *size = g_state->lastProfileSize;
    return 1;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_WaitExchange(uint32_t milliseconds)
{
    HANDLE thread;
    {
        Lock lock;
        thread = g_state->exchange;
    }
    if (!thread || WaitForSingleObject(thread, milliseconds) != WAIT_OBJECT_0)
        return -1;
    Lock lock;
    return g_state->exchangeResult;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_RaiseEvent(uint32_t eventType, const void* data, void* reply)
{
    RaisedEvent e;
    {
        Lock lock;
        e.callback = g_state->callback;
        if (e.callback && (eventType & 0xFF) == PARMIS_EVENT_PASSWORD_REQUEST)
            ++g_state->passwordRequests;
    }
    if (!e.callback)
        return 0;
    char own[kReplyBytes] = {};
    e.eventType = eventType;
    e.data = data;
    e.reply = reply ? static_cast<char*>(reply) : own;
    HANDLE thread = CreateThread(nullptr, 0, RunEvent, &e, 0, nullptr);
    if (!thread)
        return 0;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    SecureZeroMemory(own, sizeof own);
    return 1;
}

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_HoldNext(const char* entry)
{
    Lock lock;
    g_state->holdNext = entry ? entry : "";
    g_state->testLetGo = nullptr;
    ResetEvent(g_state->held);
    ResetEvent(g_state->letGo);
}

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_HoldNextUntil(const char* entry, HANDLE letGo)
{
    ParmisSim_HoldNext(entry);
    Lock lock;
    g_state->testLetGo = letGo;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_RaiseEventDetachedHeld(uint32_t eventType, HANDLE returned, HANDLE letGo);

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_RaiseEventDetached(uint32_t eventType)
{
    return ParmisSim_RaiseEventDetachedHeld(eventType, nullptr, nullptr);
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_RaiseEventDetachedHeld(uint32_t eventType, HANDLE returned, HANDLE letGo)
{
    DetachedEvent* e = new DetachedEvent();
    e->returned = returned;
    e->letGo = letGo;
    {
        Lock lock;
        e->callback = g_state->callback;
    }
    e->eventType = eventType;
    HANDLE thread = e->callback ? CreateThread(nullptr, 0, RunDetachedEvent, e, 0, nullptr) : nullptr;
    if (!thread) {
        delete e;
        return 0;
    }
    CloseHandle(thread);
    return 1;
}

PARMIS_SIM_API const void* PARMIS_SIM_CALL ParmisSim_LastProfileAddress(void)
{
    Lock lock;
    return g_state->lastProfileAt;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_WaitHeld(uint32_t milliseconds)
{
    return WaitForSingleObject(g_state->held, milliseconds) == WAIT_OBJECT_0 ? 1 : 0;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_AwaitingPassword(void)
{
    Lock lock;
    return g_state->awaiting ? 1 : 0;
}

PARMIS_SIM_API void PARMIS_SIM_CALL ParmisSim_SetAsksItself(int asks)
{
    Lock lock;
    g_state->world = asks != 0;
}

PARMIS_SIM_API int PARMIS_SIM_CALL ParmisSim_PasswordRequests(void)
{
    Lock lock;
    return g_state->passwordRequests;
}
