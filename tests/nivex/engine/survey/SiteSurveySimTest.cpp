// The site survey through Nivex.dll against the simulated adapter: a scan
// whose list turns readable five seconds later, the scan-done callback from
// a timer of the thread that asked, the list query and the parse of every
// entry; and the callback's life against the engine's end, the host's
// window and the library's unloading.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "ScanListBuilder.h"
#include "SimWorld.h"
#include "TestSupport.h"
#include "tests/nivex/engine/survey/HostSide.h"

using namespace testsupport;
using hostside::HostWindow;
using hostside::PumpUntil;

namespace {


// The callback comes from this thread's message loop: it counts and wakes
// the waiting loop.
LONG g_scanDone = 0;
HANDLE g_scanDoneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
void ScanDone()
{
    InterlockedIncrement(&g_scanDone);
    SetEvent(g_scanDoneEvent);
}

// Runs this thread's messages (and so its timers) until ms milliseconds
// after start (a GetTickCount value), or until the scan-done callback ran
// `until` times.
void PumpFor(DWORD start, DWORD ms, int until)
{
    for (DWORD elapsed = GetTickCount() - start; elapsed < ms && g_scanDone < until;
         elapsed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(1, &g_scanDoneEvent, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
}

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

}  // namespace

TEST(SiteSurveySimTest, ScanWaitQueryAndParse)
{
    SimWorld world;
    ASSERT_TRUE(world.Ready()) << world.Error();
    ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
    WriteNivexIni("[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n");
    NivexLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    ASSERT_EQ(NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1);
    VdAdapterInfo usb;
    ASSERT_EQ(1, SelectStandardAdapter(lib, "0007", &usb));
    const int index = world.Index(0);

    int entryCount = 0;
    const std::vector<uint8_t> scanList = scanlist::BuildList(64 * 1024, &entryCount);
    ASSERT_GE(entryCount, 150);
    ASSERT_TRUE(world.Control().SetScanList(index, scanList.data(), static_cast<unsigned>(scanList.size()), 5000));
    world.Control().ClearLog();

    auto Scan = NIVEX_EXPORT(lib, NIVR_SiteSurveyScan);
    auto Query = NIVEX_EXPORT(lib, NIVR_SiteSurveyQuery);
    auto Parse = NIVEX_EXPORT(lib, NIVR_ParseInfoElement);
    const DWORD scanned = GetTickCount();
    ASSERT_EQ(Scan(&ScanDone), 1);
    const auto log = world.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Oid, Vista() ? 0xFF81011Au : 0x0D81011Au);
    EXPECT_EQ(log[0].Length, 0u);

    // Not before five seconds; then once, however late a loaded machine
    // lets the timer come.
    PumpFor(scanned, 4500, 1);
    EXPECT_EQ(g_scanDone, 0);
    PumpFor(scanned, 30000, 1);
    EXPECT_EQ(g_scanDone, 1);

    std::vector<uint8_t> buffer(64 * 1024);
    auto* bss = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    ULONG size = 1024;
    EXPECT_EQ(Query(bss, &size), NIVR_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, scanList.size());
    size = static_cast<ULONG>(buffer.size());
    ASSERT_EQ(Query(bss, &size), 1);
    ASSERT_EQ(size, scanList.size());
    ASSERT_EQ(bss->NumberOfItems, static_cast<ULONG>(entryCount));

    // Every entry parses; the kinds of the list come back.
    size_t offset = 4;
    int wpa2Psk = 0, wapi = 0, wps = 0, open = 0;
    for (int i = 0; i < entryCount; ++i) {
        const auto* entry = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(buffer.data() + offset);
        VdIeInfo info;
        ASSERT_EQ(Parse(entry, &info), 1);
        EXPECT_EQ(info.BeaconInterval, 100);
        wpa2Psk += (info.AuthBits & 16) != 0;
        wapi += info.AuthBits == 64 && info.CipherBits == 8;
        wps += info.HasWps == 1 && strcmp(info.WpsConfigMethods, "0x0188") == 0;
        open += info.AuthBits == 0 && info.CipherBits == 0;
        offset += entry->Length;
    }
    // The builder's networks come in eight kinds by index: open (0), WPA2-PSK
    // (1, 2, 4), WAPI (5); WPS on 1, 4 and 7.
    const auto OfKinds = [entryCount](std::initializer_list<int> kinds) {
        int n = 0;
        for (int i = 0; i < entryCount; ++i)
            for (int kind : kinds)
                n += i % 8 == kind;
        return n;
    };
    EXPECT_EQ(wpa2Psk, OfKinds({1, 2, 4}));
    EXPECT_EQ(wapi, OfKinds({5}));
    EXPECT_EQ(wps, OfKinds({1, 4, 7}));
    EXPECT_EQ(open, OfKinds({0}));

    NIVEX_EXPORT(lib, NIVR_DeInitial)();
    DeleteFileIfAny(ExeDir() + "Nivex.ini");
}

namespace {

// The time from a scan request to its callback.
constexpr DWORD kScanDelayMs = 5000;

// What the callbacks below reach (a callback has no context).
NivexLibrary* g_lib = nullptr;
HostWindow* g_host = nullptr;
volatile LONG g_called = 0;
DWORD g_calledOn = 0;

bool NivexUnloaded()
{
    return GetModuleHandleA("Nivex.dll") == nullptr;
}

void NoteCall()
{
    g_calledOn = GetCurrentThreadId();
    InterlockedIncrement(&g_called);
}

// What a callback or the host does to the engine.
enum class Act { DeInitial, Initial, Release };

int Do(Act act)
{
    switch (act) {
    case Act::DeInitial:
        NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
        return 1;
    case Act::Initial:
        return NIVEX_EXPORT(*g_lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr);
    case Act::Release:
        return NIVEX_EXPORT(*g_lib, NIVR_Release)();
    }
    return 0;
}

// The host ends the engine on a thread of its own while the callback runs.
// The two meet first (each tells it is there and waits for the other), so
// that the host's end and the callback's act start together and are in
// flight at once; the callback then waits for the host's end (a generous
// bound: an end that waits for the callback fails here instead of hanging).
struct Meeting {
    HANDLE hostThere;
    HANDLE callbackThere;
};
DWORD WINAPI HostEnds(void* argument)
{
    const Meeting* meeting = static_cast<const Meeting*>(argument);
    SetEvent(meeting->hostThere);
    WaitForSingleObject(meeting->callbackThere, 20000);
    NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
    return 0;
}

Act g_act = Act::DeInitial;
bool g_hostEndsToo = false;
volatile LONG g_hostEndReturned = -1;
volatile LONG g_hostMet = -1;
void EndingCallback()
{
    NoteCall();
    if (!g_hostEndsToo) {
        Do(g_act);
        return;
    }
    Meeting meeting{CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE host = CreateThread(nullptr, 0, HostEnds, &meeting, 0, nullptr);
    SetEvent(meeting.callbackThere);
    InterlockedExchange(&g_hostMet, WaitForSingleObject(meeting.hostThere, 20000) == WAIT_OBJECT_0);
    Do(g_act);
    InterlockedExchange(&g_hostEndReturned, WaitForSingleObject(host, 20000) == WAIT_OBJECT_0);
    CloseHandle(host);
    CloseHandle(meeting.hostThere);
    CloseHandle(meeting.callbackThere);
}

// Sends to the host's window, which answers by calling the host's act.
volatile LONG g_sendAnswered = -1;
void SendingCallback()
{
    NoteCall();
    InterlockedExchange(&g_sendAnswered, HostWindow::Ask(g_host->Handle()));
}

volatile LONG g_stale = 0;
void StaleCallback()
{
    InterlockedIncrement(&g_stale);
}

class ScanCallbackLifeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n");
        g_called = 0;
        g_calledOn = 0;
        g_stale = 0;
        g_sendAnswered = -1;
        g_hostEndReturned = -1;
        g_hostMet = -1;
        // A timer procedure that ran callbacks lets the library's hold on
        // itself go on a worker, a moment after the earlier test freed it.
        ASSERT_TRUE(PumpUntil([] { return NivexUnloaded(); })) << "an earlier test left the library loaded";
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        g_lib = lib.get();
        g_host = &host;
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override
    {
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        g_lib = nullptr;
        g_host = nullptr;
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    void Start()
    {
        ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, host.Handle()), 1);
        VdAdapterInfo usb;
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb));
    }

    // Scans with the callback and runs this thread's messages until it ran.
    void ScanAndRun(VdScanDoneCallback callback)
    {
        ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(callback), 1);
        ASSERT_TRUE(PumpUntil([] { return g_called > 0; })) << "the callback never came";
    }

    SimWorld world;
    HostWindow host;
    std::unique_ptr<NivexLibrary> lib;
};

// Runs the thread's messages until a timer of the test's own, started now,
// fires: a timer of the same thread due before it has fired by then.
UINT_PTR g_marker = 0;
volatile LONG g_markerFired = 0;
VOID CALLBACK MarkerFired(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    InterlockedExchange(&g_markerFired, 1);
}
bool RunPast(DWORD ms)
{
    g_markerFired = 0;
    g_marker = SetTimer(nullptr, 0, ms, MarkerFired);
    return g_marker && PumpUntil([] { return g_markerFired != 0; }, ms + 60000);
}

// Notes every exception raised in the range of addresses where the library
// was: a call into the unloaded code.
BYTE* g_imageStart = nullptr;
SIZE_T g_imageSize = 0;
volatile LONG g_callsIntoImage = 0;
LONG CALLBACK NoteCallIntoImage(EXCEPTION_POINTERS* info)
{
    const auto* address = static_cast<const BYTE*>(info->ExceptionRecord->ExceptionAddress);
    if (address >= g_imageStart && address < g_imageStart + g_imageSize)
        InterlockedIncrement(&g_callsIntoImage);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Watches the addresses of the library loaded as module.
void WatchTheImage(HMODULE module)
{
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module) + dos->e_lfanew);
    g_imageStart = reinterpret_cast<BYTE*>(module);
    g_imageSize = nt->OptionalHeader.SizeOfImage;
    g_callsIntoImage = 0;
}

}  // namespace

// No thread of the library calls the host back: the callback runs on the
// thread that asked for the scan, from its message loop.
TEST_F(ScanCallbackLifeTest, TheCallbackRunsOnTheThreadThatAskedForTheScan)
{
    ASSERT_NO_FATAL_FAILURE(ScanAndRun(&NoteCall));
    EXPECT_EQ(g_calledOn, GetCurrentThreadId());
    EXPECT_EQ(g_called, 1);
}

// A callback may end or restart the engine, alone or while the host ends it
// on another thread, both ends in flight at once: the host's end waits for
// no callback, the engine is ended once, and the library serves (or
// refuses) as the last act left it; when the callback's restart and the
// host's end overlap, either may be the last.
TEST_F(ScanCallbackLifeTest, ACallbackMayEndOrRestartTheEngine)
{
    const struct {
        const char* what;
        Act act;
        bool hostEndsToo;
        std::vector<int> releaseAfter;  // NIVR_Release afterwards: engine or none
    } cases[] = {
        {"DeInitial alone", Act::DeInitial, false, {NIVR_ERROR_NOT_INITIALIZED}},
        {"Initial alone", Act::Initial, false, {NIVR_ERROR_SUCCESS}},
        {"DeInitial while the host ends it", Act::DeInitial, true, {NIVR_ERROR_NOT_INITIALIZED}},
        {"Initial while the host ends it", Act::Initial, true, {NIVR_ERROR_SUCCESS, NIVR_ERROR_NOT_INITIALIZED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_called = 0;
        g_hostEndReturned = -1;
        g_hostMet = -1;
        g_act = c.act;
        g_hostEndsToo = c.hostEndsToo;
        ASSERT_NO_FATAL_FAILURE(ScanAndRun(&EndingCallback));
        EXPECT_EQ(g_calledOn, GetCurrentThreadId());
        if (c.hostEndsToo) {
            EXPECT_EQ(g_hostMet, 1) << "the host's thread never came to end the engine";
            EXPECT_EQ(g_hostEndReturned, 1) << "the host's end waited for the callback";
        }
        const int release = NIVEX_EXPORT(*lib, NIVR_Release)();
        EXPECT_NE(std::find(c.releaseAfter.begin(), c.releaseAfter.end(), release), c.releaseAfter.end())
            << "NIVR_Release answered " << release;
        ASSERT_NO_FATAL_FAILURE(Start());
    }
}

// A callback that sends to the host's window is answered at once, whatever
// the host does to the engine in its answer.
TEST_F(ScanCallbackLifeTest, ACallbackThatSendsToTheHostsWindowIsAnsweredAtOnce)
{
    const struct {
        const char* what;
        Act hostAct;
        int result;
    } cases[] = {
        {"Release", Act::Release, NIVR_ERROR_SUCCESS},
        {"DeInitial", Act::DeInitial, 1},
        {"Initial", Act::Initial, NIVR_ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_called = 0;
        g_sendAnswered = -1;
        int result = 0;
        host.OnAsk([&] { host.HostCall([&] { result = Do(c.hostAct); }); });
        ASSERT_NO_FATAL_FAILURE(ScanAndRun(&SendingCallback));
        EXPECT_EQ(g_sendAnswered, 1) << "the host's window did not answer";
        EXPECT_EQ(result, c.result);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    host.OnAsk(nullptr);
}

// NIVR_DeInitial before the five seconds pass: that scan's callback never
// comes, not even when a later scan's does.
TEST_F(ScanCallbackLifeTest, AnEndBeforeTheScanIsDoneMeansNoCallback)
{
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(&StaleCallback), 1);
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ScanAndRun(&NoteCall));
    EXPECT_EQ(g_stale, 0);
    ASSERT_TRUE(RunPast(kScanDelayMs + 3000));
    EXPECT_EQ(g_stale, 0);
}

// The host unloads the library without NIVR_DeInitial while a scan of this
// thread is pending: the scan's timer holds the library, which goes once
// that timer ran (the callback with it, for the engine was not ended), and
// nothing runs at its addresses afterwards.
TEST_F(ScanCallbackLifeTest, AnUnloadWithAScanPendingMakesNoCallIntoTheLibrary)
{
    const HMODULE module = GetModuleHandleA("Nivex.dll");
    ASSERT_NE(module, nullptr);
    WatchTheImage(module);

    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(&StaleCallback), 1);
    PVOID watch = AddVectoredExceptionHandler(1, NoteCallIntoImage);
    ASSERT_NE(watch, nullptr);
    lib.reset();
    g_lib = nullptr;
    EXPECT_FALSE(NivexUnloaded()) << "the library went under a scan timer still due";
    EXPECT_TRUE(PumpUntil([] { return g_stale > 0 && NivexUnloaded(); }))
        << "the scan's timer never ran, or the library stayed loaded after it";
    EXPECT_TRUE(RunPast(200));
    RemoveVectoredExceptionHandler(watch);
    EXPECT_EQ(g_callsIntoImage, 0) << "code ran at the unloaded library's addresses";
    EXPECT_EQ(g_stale, 1);
}

namespace {

// The host asks for the next scan and lets the library go (its last
// reference), inside the callback or on its own loop right after the
// callback returned.
volatile LONG g_next = 0;
void NextDone()
{
    InterlockedIncrement(&g_next);
}
std::unique_ptr<NivexLibrary>* g_owner = nullptr;
volatile LONG g_nextAsked = -1;
void ScanAgainAndUnload()
{
    InterlockedExchange(&g_nextAsked, NIVEX_EXPORT(**g_owner, NIVR_SiteSurveyScan)(&NextDone));
    g_owner->reset();
    g_lib = nullptr;
}
void ScanAgainAndUnloadCallback()
{
    NoteCall();
    ScanAgainAndUnload();
}

// Runs this thread's messages until the callback ran, and not a message
// more: the host acts the moment its loop has the callback's news.
bool PumpUntilCalled()
{
    const DWORD start = GetTickCount();
    while (g_called == 0 && GetTickCount() - start < 60000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (g_called == 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    return g_called != 0;
}

}  // namespace

// The library's last reference goes while a scan asked after the last
// callback is due, inside the callback or on the host's loop just after it
// (a few rounds: the loop and the timer procedure's exit may meet in either
// order): the library stays until that scan's timer ran, and nothing runs
// at its addresses afterwards.
TEST_F(ScanCallbackLifeTest, AnUnloadWithTheNextScanDueWaitsForItsTimer)
{
    const struct {
        const char* what;
        bool insideTheCallback;
        int rounds;
    } cases[] = {
        {"inside the callback", true, 1},
        {"on the host's loop", false, 3},
    };
    g_owner = &lib;
    for (const auto& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(testing::Message() << c.what << ", round " << round);
            if (!lib) {
                ASSERT_TRUE(PumpUntil([] { return NivexUnloaded(); })) << "the last round left the library loaded";
                lib.reset(new NivexLibrary());
                ASSERT_TRUE(lib->Loaded());
                g_lib = lib.get();
                ASSERT_NO_FATAL_FAILURE(Start());
            }
            const HMODULE module = GetModuleHandleA("Nivex.dll");
            ASSERT_NE(module, nullptr);
            WatchTheImage(module);
            g_called = 0;
            g_next = 0;
            g_nextAsked = -1;
            ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(c.insideTheCallback ? &ScanAgainAndUnloadCallback
                                                                                  : &NoteCall),
                      1);
            PVOID watch = AddVectoredExceptionHandler(1, NoteCallIntoImage);
            ASSERT_NE(watch, nullptr);
            const bool called = PumpUntilCalled();
            if (called && !c.insideTheCallback)
                ScanAgainAndUnload();
            const bool done = PumpUntil([] { return g_next > 0 && NivexUnloaded(); });
            EXPECT_TRUE(RunPast(200));
            RemoveVectoredExceptionHandler(watch);
            ASSERT_TRUE(called) << "the callback never came";
            EXPECT_EQ(g_nextAsked, 1);
            EXPECT_TRUE(done) << "the next scan's callback never came, or the library stayed loaded after it";
            EXPECT_EQ(g_next, 1);
            ASSERT_EQ(g_callsIntoImage, 0) << "code ran at the unloaded library's addresses";
        }
    }
    g_owner = nullptr;
}

namespace {

// The callback ends the engine and lets the library go, as a host that is
// done with it would: the host's last reference goes inside the callback.
void EndAndUnloadCallback()
{
    NoteCall();
    NIVEX_EXPORT(**g_owner, NIVR_DeInitial)();
    g_owner->reset();
    g_lib = nullptr;
}

// A thread that asks for a scan and ends before the scan is done.
DWORD WINAPI ScanAndEnd(void* answer)
{
    *static_cast<int*>(answer) = NIVEX_EXPORT(*g_lib, NIVR_SiteSurveyScan)(&StaleCallback);
    return 0;
}

}  // namespace

// The callback ends the engine and frees the library (the host's last
// reference): the library stays until its timer procedure has left it, and
// nothing runs at its addresses afterwards (the vectored handler sees what
// the timer's dispatch would swallow).
TEST_F(ScanCallbackLifeTest, ACallbackThatEndsAndUnloadsReturnsIntoNoUnloadedCode)
{
    const HMODULE module = GetModuleHandleA("Nivex.dll");
    ASSERT_NE(module, nullptr);
    WatchTheImage(module);
    g_owner = &lib;
    PVOID watch = AddVectoredExceptionHandler(1, NoteCallIntoImage);
    ASSERT_NE(watch, nullptr);
    ASSERT_NO_FATAL_FAILURE(ScanAndRun(&EndAndUnloadCallback));
    EXPECT_TRUE(PumpUntil([] { return NivexUnloaded(); })) << "the library stayed loaded";
    EXPECT_TRUE(RunPast(200));
    RemoveVectoredExceptionHandler(watch);
    g_owner = nullptr;
    EXPECT_EQ(g_called, 1);
    EXPECT_EQ(g_callsIntoImage, 0) << "code ran at the unloaded library's addresses";
}

// Threads that ask for a scan and end before it is done take their
// callbacks and timers with them: ten of them leave room for the next scan,
// whose callback comes, theirs never run, and the library unloads when the
// host is done with it.
TEST_F(ScanCallbackLifeTest, ScansOfThreadsThatEndedLeaveNoTraces)
{
    constexpr int kThreads = 10;
    for (int i = 0; i < kThreads; ++i) {
        int answer = 0;
        HANDLE thread = CreateThread(nullptr, 0, ScanAndEnd, &answer, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(WaitForSingleObject(thread, 20000), WAIT_OBJECT_0);
        CloseHandle(thread);
        ASSERT_EQ(answer, 1) << "thread " << i;
    }
    ASSERT_NO_FATAL_FAILURE(ScanAndRun(&NoteCall));
    EXPECT_EQ(g_called, 1);
    EXPECT_EQ(g_stale, 0);
    // Nor do their timers hold the library: it goes with the host's end.
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    lib.reset();
    g_lib = nullptr;
    EXPECT_TRUE(PumpUntil([] { return NivexUnloaded(); })) << "the ended threads' timers kept the library";
    EXPECT_EQ(g_stale, 0);
}

// NIVR_Release keeps the engine and the library, and with them the pending
// scan-done callback: it still comes.
TEST_F(ScanCallbackLifeTest, AReleaseKeepsThePendingCallback)
{
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(&NoteCall), 1);
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_Release)(), NIVR_ERROR_SUCCESS);
    EXPECT_TRUE(PumpUntil([] { return g_called > 0; })) << "the callback never came";
    EXPECT_EQ(g_calledOn, GetCurrentThreadId());
}
