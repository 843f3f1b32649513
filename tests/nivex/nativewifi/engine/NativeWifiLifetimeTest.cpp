// The Native Wi-Fi engine's life on Windows 7 against the simulated service
// and miniport: the service's library taken from the system folder only, a
// scan-done callback (on the service's notification thread) that ends,
// restarts or re-selects the engine, alone or while the host ends it, and
// that sends to the host's window meanwhile, a host that frees the library
// while the service's notifications are registered, and an EAP-FAST
// configuration dialog (the stand-in CiscoEapFast.dll beside Nivex.dll, held
// open) that outlives NIVR_DeInitial and the unloading of the library.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Nivex.h"
#include "SimEapControl.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "TestSupport.h"
#include "tests/nivex/common/ImportPatch.h"
#include "tests/nivex/engine/survey/HostSide.h"

using namespace testsupport;
using hostside::HostWindow;

namespace {

// What the scan-done callbacks below reach: the callback has no context.
NivexLibrary* g_lib = nullptr;
VdAdapterInfo g_selected = {};
HWND g_hostWindow = nullptr;

// What a callback or the host does to the engine.
enum class Act { None, DeInitial, Initial, Reselect, Release };

int Do(Act act)
{
    switch (act) {
    case Act::None:
        return 1;
    case Act::DeInitial:
        NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
        return 1;
    case Act::Initial:
        return NIVEX_EXPORT(*g_lib, NIVR_Initial)(NIVR_CALLER_TAG, g_hostWindow);
    case Act::Reselect:
        return NIVEX_EXPORT(*g_lib, NIVR_AdapterSelect)(&g_selected, nullptr, nullptr);
    case Act::Release:
        return NIVEX_EXPORT(*g_lib, NIVR_Release)();
    }
    return 0;
}

// The callback notes that it runs, waits until the host goes (when the test
// says so), sends to the host's window (when asked), then acts; the test
// sees when it left.
Act g_act = Act::None;
bool g_waitForHost = false;
bool g_send = false;
HANDLE g_entered = nullptr;
HANDLE g_hostGoes = nullptr;
volatile LONG g_result = 0;
volatile LONG g_answered = -1;
volatile LONG g_left = 0;

void ActingCallback()
{
    SetEvent(g_entered);
    if (g_waitForHost)
        WaitForSingleObject(g_hostGoes, 20000);
    if (g_send)
        InterlockedExchange(&g_answered, HostWindow::Ask(g_hostWindow));
    InterlockedExchange(&g_result, Do(g_act));
    InterlockedExchange(&g_left, 1);
}

template <typename Done>
bool WaitUntil(Done done, DWORD timeoutMs = 10000)
{
    for (DWORD waited = 0; !done() && waited < timeoutMs; waited += 10)
        Sleep(10);
    return done();
}

bool NivexUnloaded()
{
    return GetModuleHandleA("Nivex.dll") == nullptr;
}

std::string SystemWlanApi()
{
    char system[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(system, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(system, n) + "\\wlanapi.dll" : std::string();
}

// A wlanapi.dll planted beside the program is not the one Nivex loads. First
// in this program: no other library of that name is loaded yet.
TEST(NativeWifiLibrary, TheServiceIsTheSystemFoldersLibrary)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("wlanapi.dll"));
    const std::string planted = ExeDir() + "wlanapi.dll";
    ASSERT_TRUE(CopyFileA(SystemWlanApi().c_str(), planted.c_str(), FALSE));
    {
        NivexLibrary lib;
        ASSERT_TRUE(lib.Loaded());
        MessageWindow window;
        ASSERT_EQ(1, NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle()));
        EXPECT_EQ(nullptr, GetModuleHandleA(planted.c_str()));
        EXPECT_NE(nullptr, GetModuleHandleA(SystemWlanApi().c_str()));
        NIVEX_EXPORT(lib, NIVR_DeInitial)();
    }
    EXPECT_TRUE(DeleteFileA(planted.c_str()));
}

class NativeWifiLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded()) << "the simulated wlanapi.dll is not loaded";
        iface = wlan.AddStandardInterface(world, 0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        g_lib = lib.get();
        g_hostWindow = host.Handle();
        g_entered = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        g_hostGoes = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }

    void TearDown() override
    {
        SetEvent(g_hostGoes);
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        g_lib = nullptr;
        CloseHandle(g_entered);
        CloseHandle(g_hostGoes);
    }

    void Start()
    {
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle()));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &g_selected));
        wlan.Drain();
    }

    // The service's registrations once the ends under way are done.
    DWORD SettledRegistrations(DWORD expected)
    {
        for (int i = 0; i < 500 && (wlan.Drain(), wlan.Registrations() != expected); ++i)
            Sleep(10);
        return wlan.Registrations();
    }

    SimWorld world;
    SimWlan wlan;
    GUID iface = {};
    MessageWindow window;
    HostWindow host;
    std::unique_ptr<NivexLibrary> lib;
};

// The callback comes on the service's notification thread; ending,
// restarting or re-selecting the engine from inside it waits for no callback
// it is part of, and the library starts again afterwards.
TEST_F(NativeWifiLifetimeTest, AScanDoneCallbackMayEndRestartOrReselectTheEngine)
{
    const struct {
        const char* what;
        Act act;
        int result;
        DWORD registrations;  // the engine's afterwards
        int releaseAfter;
    } cases[] = {
        {"Reselect", Act::Reselect, 1, 1, NIVR_ERROR_SUCCESS},
        {"DeInitial", Act::DeInitial, 1, 0, NIVR_ERROR_NOT_INITIALIZED},
        {"Initial", Act::Initial, 1, 0, NIVR_ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start());
        g_act = c.act;
        g_waitForHost = g_send = false;
        g_left = 0;
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(ActingCallback));
        ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
        ASSERT_TRUE(WaitUntil([] { return g_left != 0; }));
        EXPECT_EQ(c.result, g_result);
        EXPECT_EQ(c.registrations, SettledRegistrations(c.registrations));
        EXPECT_EQ(c.releaseAfter, NIVEX_EXPORT(*lib, NIVR_Release)());
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(1u, SettledRegistrations(1));
}

// The host ends, restarts or releases the engine while a callback runs that
// sends to the host's window and then acts itself: the host's wait answers
// the message, the engine is ended once, and the host's call returns only
// once the callback left (when it waits for it at all).
TEST_F(NativeWifiLifetimeTest, TheHostsEndWaitsForARunningCallbackAndAnswersItsMessages)
{
    const struct {
        const char* what;
        Act hostAct;
        Act callbackAct;
        bool waits;  // the host's call waits for the callback
        int releaseAfter;
    } cases[] = {
        {"Release, the callback sends", Act::Release, Act::None, false, NIVR_ERROR_SUCCESS},
        {"DeInitial, the callback sends", Act::DeInitial, Act::None, true, NIVR_ERROR_NOT_INITIALIZED},
        {"DeInitial, the callback ends too", Act::DeInitial, Act::DeInitial, true, NIVR_ERROR_NOT_INITIALIZED},
        {"DeInitial, the callback restarts", Act::DeInitial, Act::Initial, true, NIVR_ERROR_SUCCESS},
        {"Initial, the callback restarts too", Act::Initial, Act::Initial, true, NIVR_ERROR_SUCCESS},
        {"Initial, the callback ends", Act::Initial, Act::DeInitial, true, NIVR_ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start());
        g_act = c.callbackAct;
        g_waitForHost = g_send = true;
        g_left = 0;
        g_answered = -1;
        ResetEvent(g_hostGoes);
        const LONG answeredBefore = host.Answered(), insideBefore = host.AnsweredInsideHostCall();
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(ActingCallback));
        ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
        SetEvent(g_hostGoes);
        LONG leftWhenReturned = -1;
        host.HostCall([&] {
            Do(c.hostAct);
            leftWhenReturned = g_left;
        });
        ASSERT_TRUE(hostside::PumpUntil([] { return g_left != 0; }, 30000)) << "the callback never left";
        EXPECT_EQ(1, g_answered) << "the host's window did not answer";
        EXPECT_EQ(answeredBefore + 1, host.Answered());
        if (c.waits) {
            EXPECT_EQ(1, leftWhenReturned) << "the host's call returned before the callback left";
            EXPECT_EQ(insideBefore + 1, host.AnsweredInsideHostCall()) << "not answered while the host waited";
        }
        EXPECT_EQ(c.releaseAfter, NIVEX_EXPORT(*lib, NIVR_Release)());
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        EXPECT_EQ(0u, SettledRegistrations(0));
    }
}

// Exports that a callback calls over and over until the engine it ran for is
// gone (NIVR_Release answers -2 once the host took it out of the library):
// each meets a live engine or none, never one that goes under it.
volatile LONG g_rounds = 0;
volatile LONG g_wrongAnswers = 0;

void ExportLoopCallback()
{
    SetEvent(g_entered);
    const DWORD start = GetTickCount();
    for (;;) {
        const int connecting = NIVEX_EXPORT(*g_lib, NIVR_IsWAPIConnecting)();
        const int progress = NIVEX_EXPORT(*g_lib, NIVR_GetWAPIProgress)();
        const int released = NIVEX_EXPORT(*g_lib, NIVR_Release)();
        InterlockedIncrement(&g_rounds);
        if ((connecting != 0 && connecting != 1) || progress < 0 || progress > 100 ||
            (released != 1 && released != NIVR_ERROR_NOT_INITIALIZED))
            InterlockedIncrement(&g_wrongAnswers);
        // A bound for a host that never ends it: a minute.
        if (released == NIVR_ERROR_NOT_INITIALIZED || GetTickCount() - start > 60000)
            break;
    }
    InterlockedExchange(&g_left, 1);
}

// A callback that ends or restarts the engine at once.
void ActAtOnceCallback()
{
    SetEvent(g_entered);
    InterlockedExchange(&g_result, Do(g_act));
    InterlockedExchange(&g_left, 1);
}

// The frame hands each export the engine once and holds it for the export's
// use: the host's end or restart while a scan-done callback calls guarded
// exports, and the callback's end or restart while the host calls them,
// leave each export a live engine or none (today's guard that reads the
// engine again in the body faults on the notification thread or the host's).
// Several rounds each: the end falls at another point of the exports each time.
TEST_F(NativeWifiLifetimeTest, EveryExportMeetsALiveEngineOrNone)
{
    const struct {
        const char* what;
        bool callbackLoops;  // else the host loops and the callback acts
        Act act;
        int releaseAfter;
    } cases[] = {
        {"the host ends while the callback calls exports", true, Act::DeInitial, NIVR_ERROR_NOT_INITIALIZED},
        {"the host restarts while the callback calls exports", true, Act::Initial, NIVR_ERROR_SUCCESS},
        {"the callback ends while the host calls NIVR_Release", false, Act::DeInitial, NIVR_ERROR_NOT_INITIALIZED},
        {"the callback restarts while the host calls NIVR_Release", false, Act::Initial, NIVR_ERROR_SUCCESS},
    };
    constexpr int kRounds = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            ASSERT_NO_FATAL_FAILURE(Start());
            g_act = c.act;
            g_left = 0;
            g_rounds = 0;
            g_wrongAnswers = 0;
            ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(c.callbackLoops ? ExportLoopCallback
                                                                                 : ActAtOnceCallback));
            ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
            if (c.callbackLoops) {
                // A few releases beside the callback's exports, then the end.
                for (int i = 0; i < round % 4; ++i)
                    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Release)());
                Do(c.act);
                EXPECT_EQ(1, g_left) << "the end returned before the callback left";
                EXPECT_GT(g_rounds, 0);
            } else {
                // The host's exports until the callback has acted and left.
                LONG wrong = 0;
                int calls = 0;
                while (g_left == 0 || calls == 0) {
                    const int released = NIVEX_EXPORT(*lib, NIVR_Release)();
                    const int connecting = NIVEX_EXPORT(*lib, NIVR_IsWAPIConnecting)();
                    if ((released != 1 && released != NIVR_ERROR_NOT_INITIALIZED) ||
                        (connecting != 0 && connecting != 1))
                        ++wrong;
                    ++calls;
                }
                EXPECT_EQ(0, wrong);
                EXPECT_EQ(1, g_result);
            }
            EXPECT_EQ(0, g_wrongAnswers);
            EXPECT_EQ(c.releaseAfter, NIVEX_EXPORT(*lib, NIVR_Release)());
        }
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        EXPECT_EQ(0u, SettledRegistrations(0));
    }
}

// While the host's thread is inside NIVR_AdapterSelect, waiting for a
// notification callback that sends to the host's window, the window's answer
// ends, restarts or selects again. The answer runs inside the selection's
// wait: an end there takes the engine out and silences it without waiting
// again (the selection's wait does), the selection then answers for the
// engine there is (none: -2; a new one: selected); a second selection inside
// the first is refused with 0 and the first goes on. Nothing that the wait
// still uses goes under it (today it frees the notification object and the
// engine under the wait).
TEST_F(NativeWifiLifetimeTest, AnAnswerInsideTheSelectionsWaitMayEndRestartOrSelect)
{
    const struct {
        const char* what;
        Act answer;
        int answered;   // what the answer's own call gave
        int selected;   // what the host's selection gave
        int releaseAfter;
        DWORD registrations;
    } cases[] = {
        {"NIVR_DeInitial", Act::DeInitial, 1, NIVR_ERROR_NOT_INITIALIZED, NIVR_ERROR_NOT_INITIALIZED, 0},
        {"NIVR_AdapterSelect", Act::Reselect, NIVR_ERROR_FAILURE, NIVR_ERROR_SUCCESS, NIVR_ERROR_SUCCESS, 1},
        {"NIVR_Initial", Act::Initial, 1, NIVR_ERROR_SUCCESS, NIVR_ERROR_SUCCESS, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start());
        LONG answered = -100;
        host.OnAsk([&] { answered = Do(c.answer); });
        g_act = Act::None;
        g_waitForHost = false;
        g_send = true;
        g_left = 0;
        g_answered = -1;
        const LONG insideBefore = host.AnsweredInsideHostCall();
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(ActingCallback));
        // The callback runs and sends; this thread answers only once it is
        // inside the selection's wait (it runs no messages before).
        ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
        int selected = -100;
        host.HostCall([&] { selected = NIVEX_EXPORT(*lib, NIVR_AdapterSelect)(&g_selected, nullptr, nullptr); });
        host.OnAsk(nullptr);
        ASSERT_TRUE(hostside::PumpUntil([] { return g_left != 0; }, 30000)) << "the callback never left";
        EXPECT_EQ(1, g_answered) << "the host's window did not answer";
        EXPECT_EQ(insideBefore + 1, host.AnsweredInsideHostCall()) << "not answered inside the selection";
        EXPECT_EQ(c.answered, answered);
        EXPECT_EQ(c.selected, selected);
        EXPECT_EQ(c.releaseAfter, NIVEX_EXPORT(*lib, NIVR_Release)());
        EXPECT_EQ(c.registrations, SettledRegistrations(c.registrations));
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        EXPECT_EQ(0u, SettledRegistrations(0));
    }
}

// A callback that ends or restarts the engine once the host's selection
// waits for it: it asks the host's window first (answered only inside the
// selection's wait), lets 300 ms of the wait pass, then acts.
void ActInsideTheWaitCallback()
{
    SetEvent(g_entered);
    InterlockedExchange(&g_answered, HostWindow::Ask(g_hostWindow));
    Sleep(300);  // a point later in the wait; the order is the handshake's
    InterlockedExchange(&g_result, Do(g_act));
    InterlockedExchange(&g_left, 1);
}

// The host selects the adapter while the notification callback ends or
// restarts the engine, at once or inside the selection's wait: the selection
// holds the engine it selects, and answers for the engine there is once it
// returns (none: -2; a new one: selected, 1), whichever came first. A
// selection that comes while a restart has ended the engine and not yet made
// the next meets none (-2).
TEST_F(NativeWifiLifetimeTest, TheCallbackMayEndOrRestartTheEngineUnderTheHostsSelection)
{
    const struct {
        const char* what;
        Act act;
        bool insideTheWait;
        int selected;
        int releaseAfter;
        DWORD registrations;
    } cases[] = {
        {"ends at once", Act::DeInitial, false, NIVR_ERROR_NOT_INITIALIZED, NIVR_ERROR_NOT_INITIALIZED, 0},
        {"restarts at once", Act::Initial, false, NIVR_ERROR_SUCCESS, NIVR_ERROR_SUCCESS, 1},
        {"ends inside the wait", Act::DeInitial, true, NIVR_ERROR_NOT_INITIALIZED, NIVR_ERROR_NOT_INITIALIZED, 0},
        {"restarts inside the wait", Act::Initial, true, NIVR_ERROR_SUCCESS, NIVR_ERROR_SUCCESS, 1},
    };
    constexpr int kRounds = 4;
    for (const auto& c : cases) {
        for (int round = 0; round < (c.insideTheWait ? 1 : kRounds); ++round) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(round);
            ASSERT_NO_FATAL_FAILURE(Start());
            g_act = c.act;
            g_left = 0;
            g_result = 0;
            g_answered = -1;
            const LONG insideBefore = host.AnsweredInsideHostCall();
            ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(c.insideTheWait ? ActInsideTheWaitCallback
                                                                                 : ActAtOnceCallback));
            ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
            int selected = -100;
            host.HostCall([&] { selected = NIVEX_EXPORT(*lib, NIVR_AdapterSelect)(&g_selected, nullptr, nullptr); });
            ASSERT_TRUE(hostside::PumpUntil([] { return g_left != 0; }, 30000)) << "the callback never left";
            EXPECT_EQ(1, g_result);
            if (c.insideTheWait) {
                EXPECT_EQ(1, g_answered);
                EXPECT_EQ(insideBefore + 1, host.AnsweredInsideHostCall()) << "not answered inside the selection";
            }
            // A restart at once ends the engine before it makes the next: a
            // selection that came between met none, and says so; the next
            // selection selects the new engine.
            if (c.act == Act::Initial && !c.insideTheWait && selected == NIVR_ERROR_NOT_INITIALIZED) {
                EXPECT_EQ(0u, SettledRegistrations(0));
                selected = NIVEX_EXPORT(*lib, NIVR_AdapterSelect)(&g_selected, nullptr, nullptr);
            }
            EXPECT_EQ(c.selected, selected);
            EXPECT_EQ(c.releaseAfter, NIVEX_EXPORT(*lib, NIVR_Release)());
            EXPECT_EQ(c.registrations, SettledRegistrations(c.registrations));
        }
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        EXPECT_EQ(0u, SettledRegistrations(0));
    }
}

// The service calls the library's notification callback for as long as the
// registration lasts, whatever the host does with the library: a host that
// frees it without NIVR_DeInitial leaves it loaded, and a notification
// after that still reaches the callback (which posts to the window given to
// NIVR_Initial).
// Ending the engine ends that hold: with NIVR_DeInitial before or after the
// host's FreeLibrary, the library unloads once the host let it go.
TEST_F(NativeWifiLifetimeTest, TheLibraryStaysLoadedWhileTheServiceMayCallIt)
{
    const struct {
        const char* what;
        bool deInitialFirst;
    } cases[] = {
        {"NIVR_DeInitial, then FreeLibrary", true},
        {"FreeLibrary without NIVR_DeInitial", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!lib)
            lib.reset(new NivexLibrary());
        ASSERT_TRUE(lib->Loaded());
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(1u, SettledRegistrations(1));
        if (c.deInitialFirst)
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        if (!c.deInitialFirst) {
            if (NivexUnloaded())
                wlan.ForgetRegistrations();  // its callback is gone: no later test calls it
            ASSERT_FALSE(NivexUnloaded()) << "unloaded while the service may call it";
            window.Clear();
            wlan.Notify(wlan::kSourceAcm, wlan::kAcmConnectionStart, iface);
            ASSERT_TRUE(wlan.Drain(30000));
            EXPECT_TRUE(window.WaitFor(NIVRM_CONNECT_START, 30000)) << "the callback did not run";
            EXPECT_EQ(1u, SettledRegistrations(1));
            // The host takes the library again and ends the engine.
            lib.reset(new NivexLibrary());
            ASSERT_TRUE(lib->Loaded());
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
            lib.reset();
        }
        EXPECT_EQ(0u, SettledRegistrations(0));
        EXPECT_TRUE(WaitUntil(NivexUnloaded, 30000)) << "the library stayed loaded";
    }
}

// The service's registrations as the library makes them, seen through its
// binding of the service's functions by name: the last one's callback and
// context, so that a test can deliver a notification from a thread of its
// own, as the service's thread pool may beside its other thread.
wlan::PfnWlanRegisterNotification g_register = nullptr;
wlan::WLAN_NOTIFICATION_CALLBACK g_lastCallback = nullptr;
void* g_lastContext = nullptr;

DWORD WINAPI SeeingRegister(HANDLE client, DWORD sources, BOOL ignoreDuplicate,
                            wlan::WLAN_NOTIFICATION_CALLBACK callback, PVOID context, PVOID reserved,
                            PDWORD previous)
{
    if (callback) {
        g_lastCallback = callback;
        g_lastContext = context;
    }
    return g_register(client, sources, ignoreDuplicate, callback, context, reserved, previous);
}

FARPROC WINAPI SeeingGetProcAddress(HMODULE module, LPCSTR name)
{
    FARPROC found = GetProcAddress(module, name);
    if (found && reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && strcmp(name, "WlanRegisterNotification") == 0) {
        g_register = reinterpret_cast<wlan::PfnWlanRegisterNotification>(reinterpret_cast<void*>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&SeeingRegister));
    }
    return found;
}

// The library's GetProcAddress seen while it lasts.
class SeenRegistrations {
public:
    SeenRegistrations() : m_nivex(GetModuleHandleA("Nivex.dll"))
    {
        m_real = testsupport::PatchImport(m_nivex, "kernel32.dll", "GetProcAddress",
                                          reinterpret_cast<void*>(&SeeingGetProcAddress));
    }
    ~SeenRegistrations()
    {
        if (m_real)
            testsupport::PatchImport(m_nivex, "kernel32.dll", "GetProcAddress", m_real);
    }
    bool Seeing() const { return m_real != nullptr; }

private:
    HMODULE m_nivex;
    void* m_real;
};

// The next engine's scan-done callback, on a thread of the test's own: it
// notes that it runs, asks the host's window and leaves.
HANDLE g_secondEntered = nullptr;
volatile LONG g_secondLeft = 0;

void SecondEngineCallback()
{
    SetEvent(g_secondEntered);
    HostWindow::Ask(g_hostWindow);
    InterlockedExchange(&g_secondLeft, 1);
}

struct Delivery {
    wlan::WLAN_NOTIFICATION_CALLBACK callback;
    void* context;
    GUID iface;
};

// A finished scan of the interface, to one registration, from this thread.
DWORD WINAPI DeliverScanComplete(void* argument)
{
    const Delivery* d = static_cast<const Delivery*>(argument);
    wlan::WLAN_NOTIFICATION_DATA data = {};
    data.NotificationSource = wlan::kSourceAcm;
    data.NotificationCode = wlan::kAcmScanComplete;
    data.InterfaceGuid = d->iface;
    d->callback(&data, d->context);
    return 0;
}

// While the host's end waits for the engine's running callback, which sends
// to the host's window, the window's answer makes and selects the next
// engine and ends it while that engine's own callback runs on another thread
// of the service and sends to the host's window too. The inner end waits for
// its own engine's callback, answering it meanwhile: it returns once that
// callback left (today it leans on the outer wait, which is for the first
// engine alone).
TEST_F(NativeWifiLifetimeTest, AnEndInsideTheWaitForAnotherEngineWaitsForItsOwnCallback)
{
    SeenRegistrations seen;
    ASSERT_TRUE(seen.Seeing());
    ASSERT_NO_FATAL_FAILURE(Start());
    g_secondEntered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_secondLeft = 0;
    Delivery delivery = {nullptr, nullptr, iface};
    HANDLE deliverer = nullptr;
    LONG secondLeftWhenEnded = -1;
    int initial = 0, selected = 0, scanned = 0;
    bool acted = false;
    host.OnAsk([&] {
        if (acted)
            return;  // the next engine's callback asks too: answered plainly
        acted = true;
        g_lastCallback = nullptr;
        initial = NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle());
        selected = NIVEX_EXPORT(*lib, NIVR_AdapterSelect)(&g_selected, nullptr, nullptr);
        scanned = NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(SecondEngineCallback);
        delivery.callback = g_lastCallback;
        delivery.context = g_lastContext;
        if (!delivery.callback)
            return;
        deliverer = CreateThread(nullptr, 0, DeliverScanComplete, &delivery, 0, nullptr);
        if (!deliverer || WaitForSingleObject(g_secondEntered, 30000) != WAIT_OBJECT_0)
            return;
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        secondLeftWhenEnded = g_secondLeft;
    });
    g_act = Act::None;
    g_waitForHost = g_send = true;
    g_left = 0;
    g_answered = -1;
    ResetEvent(g_hostGoes);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(ActingCallback));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
    SetEvent(g_hostGoes);
    host.HostCall([&] { NIVEX_EXPORT(*lib, NIVR_DeInitial)(); });
    ASSERT_TRUE(hostside::PumpUntil([] { return g_left != 0 && g_secondLeft != 0; }, 30000))
        << "a callback never left";
    host.OnAsk(nullptr);
    if (deliverer) {
        EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(deliverer, 30000));
        CloseHandle(deliverer);
    }
    CloseHandle(g_secondEntered);
    g_secondEntered = nullptr;
    EXPECT_EQ(1, g_answered);
    EXPECT_EQ(1, initial);
    EXPECT_EQ(1, selected);
    EXPECT_EQ(1, scanned);
    ASSERT_NE(nullptr, delivery.callback) << "the next engine's registration was not seen";
    EXPECT_EQ(1, secondLeftWhenEnded) << "the inner end returned while its engine's callback ran";
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVEX_EXPORT(*lib, NIVR_Release)());
    EXPECT_EQ(0u, SettledRegistrations(0));
}

class HeldEapDialogTest : public NativeWifiLifetimeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NativeWifiLifetimeTest::SetUp());
        const std::string bin = ExeDir() + "..\\..\\sim\\bin\\";
        CopyFileA((bin + "CiscoEapFast.dll").c_str(), (ExeDir() + "CiscoEapFast.dll").c_str(), FALSE);
        standIn = LoadLibraryA((ExeDir() + "CiscoEapFast.dll").c_str());
        ASSERT_NE(nullptr, standIn) << "the stand-in CiscoEapFast.dll is not beside Nivex.dll";
        const BYTE config[] = {0x01, 0x02, 0x03};
        Get<PfnSimEapSetAnswer>("SimEapSetAnswer")(0, config, sizeof config);
        Get<PfnSimEapHold>("SimEapHold")(TRUE);
    }
    void TearDown() override
    {
        if (standIn) {
            Get<PfnSimEapHold>("SimEapHold")(FALSE);
            WaitUntil(NivexUnloaded);
        }
        NativeWifiLifetimeTest::TearDown();
        if (standIn)
            FreeLibrary(standIn);
    }

    template <typename Fn>
    Fn Get(const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(standIn, name)));
    }
    static bool DialogOpen()
    {
        HMODULE module = GetModuleHandleA("CiscoEapFast.dll");
        auto open = reinterpret_cast<PfnSimEapOpen>(reinterpret_cast<void*>(GetProcAddress(module, "SimEapOpen")));
        return open && open();
    }
    HMODULE standIn = nullptr;
};

// The export answers whether a dialog started; the dialog's thread keeps
// Nivex.dll loaded until it ends, and its end reaches the window.
TEST_F(HeldEapDialogTest, TheDialogOutlivesDeInitialAndTheUnloadedLibrary)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ULONG length = 0;
    std::vector<BYTE> blob(3000, 0xEE);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_StartEapHostPeerInvokeConfigUI)("", &length, blob.data()));
    ASSERT_TRUE(WaitUntil(DialogOpen));
    // One dialog at a time: a start while it is open starts nothing.
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_StartEapHostPeerInvokeConfigUI)("", &length, blob.data()));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_StartEapHostPeerInvokeConfigUI)("Lab", nullptr, nullptr));

    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    lib.reset();
    EXPECT_FALSE(NivexUnloaded());

    Get<PfnSimEapHold>("SimEapHold")(FALSE);
    EXPECT_TRUE(window.WaitFor(NIVRM_EAP_UI_THREAD_END));
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0x03, blob[2]);
    EXPECT_TRUE(WaitUntil(NivexUnloaded));
    EXPECT_EQ(0, Get<PfnSimEapOutstanding>("SimEapOutstanding")());
}

// The library starts no thread while this stands in for CreateThread.
HANDLE WINAPI NoThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// A callback that ends the engine and then leaves the library no worker: its
// return lets go of the engine's last hold on the service's thread.
void EndAndLeaveNoWorkerCallback()
{
    SetEvent(g_entered);
    InterlockedExchange(&g_result, Do(Act::DeInitial));
    testsupport::PatchImport(GetModuleHandleA("Nivex.dll"), "kernel32.dll", "CreateThread",
                             reinterpret_cast<void*>(&NoThread));
    InterlockedExchange(&g_left, 1);
}

// The last hold of an ended engine goes on the service's notification thread
// while no worker can start: the engine is not torn down there (its end would
// wait for this very callback) but left to the process's end, and the
// service's thread goes on. Last in this program: the engine left behind
// keeps its registration, and with it the library, to the process's end (a
// suite of its own, run after the others).
class LastHoldWithoutWorkerTest : public NativeWifiLifetimeTest {};

TEST_F(LastHoldWithoutWorkerTest, TheEngineIsLeftAndTheServicesThreadGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(1u, SettledRegistrations(1));
    HMODULE nivex = GetModuleHandleA("Nivex.dll");
    void* createThread = testsupport::PatchImport(nivex, "kernel32.dll", "CreateThread", nullptr);
    ASSERT_NE(nullptr, createThread);
    testsupport::PatchImport(nivex, "kernel32.dll", "CreateThread", createThread);
    g_left = 0;
    g_result = 0;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(EndAndLeaveNoWorkerCallback));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 10000));
    ASSERT_TRUE(WaitUntil([] { return g_left != 0; }));
    const bool drained = wlan.Drain(30000);
    testsupport::PatchImport(nivex, "kernel32.dll", "CreateThread", createThread);
    EXPECT_EQ(1, g_result);
    ASSERT_TRUE(drained) << "the service's thread is stuck in the engine's teardown";
    EXPECT_EQ(1u, wlan.Registrations()) << "the ended engine stays with its registration";
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVEX_EXPORT(*lib, NIVR_Release)());
    // The library serves on: a new engine starts.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(2u, SettledRegistrations(2));
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    EXPECT_EQ(1u, SettledRegistrations(1));
    // The service calls the engine left behind no more.
    wlan.ForgetRegistrations();
}

}  // namespace
