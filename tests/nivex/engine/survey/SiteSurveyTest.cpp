// Site survey: scan requests with their scan-done timers, the list query,
// the flush, and the scan exports, against the table driver.
#include <gtest/gtest.h>

#include <optional>

#include <windows.h>
#include <string.h>

#include <vector>

#include "ScopedFrame.h"
#include "FakeDriverEngine.h"
#include "Frame.h"
#include "ScanDone.h"
#include "SysInfo.h"
#include "Nivex.h"
#include "tests/nivex/common/ImportPatch.h"

namespace {

constexpr ULONG kScanSet = 0x0D81011A;

// The callbacks run on the threads that asked for the scans: their record is
// locked.
CRITICAL_SECTION* CallsLock()
{
    static CRITICAL_SECTION* section = [] {
        static CRITICAL_SECTION cs;
        InitializeCriticalSection(&cs);
        return &cs;
    }();
    return section;
}
std::vector<int> g_calls;
void Record(int n)
{
    EnterCriticalSection(CallsLock());
    g_calls.push_back(n);
    LeaveCriticalSection(CallsLock());
}
std::vector<int> Calls()
{
    EnterCriticalSection(CallsLock());
    std::vector<int> calls = g_calls;
    LeaveCriticalSection(CallsLock());
    return calls;
}
void First() { Record(1); }
void Second() { Record(2); }
void Third() { Record(3); }

// Runs this thread's messages (its timers among them) until done() holds,
// for at most a minute, however late a loaded machine lets the timers come.
template <typename Done>
bool PumpUntil(Done done)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < 60000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    return done();
}

// Pumps until at least n callbacks ran; the calls.
std::vector<int> WaitForCalls(size_t n)
{
    PumpUntil([n] { return Calls().size() >= n; });
    return Calls();
}

// Pumps until no timer is left to fire.
bool WaitForNoTimer()
{
    return PumpUntil([] { return scandone::Timers() == 0; });
}

class ScopedOsCode {
public:
    explicit ScopedOsCode(int code) : m_old(g_nOsCode) { g_nOsCode = code; }
    ~ScopedOsCode() { g_nOsCode = m_old; }

private:
    int m_old;
};

class SiteSurveyTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

}  // namespace

TEST_F(SiteSurveyTest, PendingTableHoldsTenAndRunsInOrder)
{
    for (int i = 0; i < kMaxScanDoneCallbacks; ++i)
        EXPECT_TRUE(scandone::Schedule(i % 2 ? &Second : &First, i == 0 ? 10 : 60000));
    EXPECT_FALSE(scandone::HasRoom());
    EXPECT_FALSE(scandone::Schedule(&Third, 10));
    EXPECT_EQ(scandone::Pending(), 10);
    EXPECT_EQ(scandone::Timers(), 10);
    // The first timer runs all ten, in the order stored.
    EXPECT_EQ(WaitForCalls(10), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(scandone::Pending(), 0);
    // The other nine are still due: each runs what is pending when it fires.
    EXPECT_EQ(scandone::Timers(), 9);
    EXPECT_EQ(Calls().size(), 10u);
    scandone::CancelAll();
    EXPECT_EQ(scandone::Timers(), 0);
}

namespace {

// Run by the first timer: asks for one more scan, whose own timer is far off.
void FirstAndScanAgain()
{
    Record(1);
    scandone::Schedule(&Third, 600000);
}

}  // namespace

// A thread's first timer leaves its other timers due: a scan asked after
// the first fired is run by the next of them, not by its own.
TEST_F(SiteSurveyTest, ALaterTimerRunsWhatWasAskedAfterTheFirstFired)
{
    ASSERT_TRUE(scandone::Schedule(&FirstAndScanAgain, 200));
    ASSERT_TRUE(scandone::Schedule(&Second, 1500));
    EXPECT_EQ(WaitForCalls(3), (std::vector<int>{1, 2, 3}));
    // What is left due is the third scan's own timer.
    EXPECT_EQ(scandone::Pending(), 0);
    EXPECT_EQ(scandone::Timers(), 1);
    scandone::CancelAll();
    EXPECT_EQ(scandone::Timers(), 0);
}

TEST_F(SiteSurveyTest, OneTimerRunsEveryCallbackWaiting)
{
    FakeDriverEngine engine;
    ASSERT_NE(engine.SiteSurveyScan(&First), 0);
    ASSERT_EQ(engine.Sets(kScanSet), 1);
    EXPECT_EQ(engine.Requests()[0].length, 0u);
    EXPECT_EQ(scandone::Timers(), 1);
    ASSERT_NE(engine.SiteSurveyScan(&Second), 0);
    EXPECT_EQ(scandone::Pending(), 2);
    EXPECT_EQ(scandone::Timers(), 2);
    EXPECT_TRUE(Calls().empty());

    // The first timer runs both, once; the second, which would find none,
    // stops.
    EXPECT_EQ(WaitForCalls(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(scandone::Pending(), 0);
    EXPECT_TRUE(WaitForNoTimer());
    EXPECT_EQ(Calls(), (std::vector<int>{1, 2}));

    // A short timer of the next round runs what a long one stored after it;
    // the long one stays due.
    ASSERT_TRUE(scandone::Schedule(&Third, 20));
    ASSERT_TRUE(scandone::Schedule(&First, 60000));
    EXPECT_EQ(WaitForCalls(4), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(scandone::Timers(), 1);
    scandone::CancelAll();
    EXPECT_EQ(scandone::Timers(), 0);
}

namespace {

// The window manager's timer calls of the table, each checked: may another
// thread take the table's lock meanwhile? (A thread's end takes that lock
// under the loader lock, and on Windows a thread's first call of the window
// manager may wait for the loader.)
decltype(&SetTimer) g_setTimer = nullptr;
decltype(&KillTimer) g_killTimer = nullptr;
volatile LONG g_timerCalls = 0;
volatile LONG g_callsUnderTheLock = 0;

DWORD WINAPI LookAtTheTable(void* looked)
{
    scandone::Pending();
    SetEvent(static_cast<HANDLE>(looked));
    return 0;
}

void NoteWhetherTheTableIsFree()
{
    InterlockedIncrement(&g_timerCalls);
    HANDLE looked = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, LookAtTheTable, looked, 0, nullptr);
    if (WaitForSingleObject(looked, 10000) != WAIT_OBJECT_0) {
        // Held by this thread: the looking thread goes on once it is let go.
        InterlockedIncrement(&g_callsUnderTheLock);
        CloseHandle(thread);
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(looked);
}

UINT_PTR WINAPI CheckedSetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    NoteWhetherTheTableIsFree();
    return g_setTimer(window, id, ms, proc);
}

BOOL WINAPI CheckedKillTimer(HWND window, UINT_PTR id)
{
    NoteWhetherTheTableIsFree();
    return g_killTimer(window, id);
}

}  // namespace

// Timers are started and killed outside the table's lock: when it fires,
// when a scan is asked, and when the pending callbacks end.
TEST_F(SiteSurveyTest, TimersAreStartedAndKilledOutsideTheTablesLock)
{
    g_timerCalls = 0;
    g_callsUnderTheLock = 0;
    g_setTimer = reinterpret_cast<decltype(&SetTimer)>(
        testsupport::PatchImport("user32.dll", "SetTimer", reinterpret_cast<void*>(&CheckedSetTimer)));
    g_killTimer = reinterpret_cast<decltype(&KillTimer)>(
        testsupport::PatchImport("user32.dll", "KillTimer", reinterpret_cast<void*>(&CheckedKillTimer)));
    ASSERT_NE(g_setTimer, nullptr);
    ASSERT_NE(g_killTimer, nullptr);
    EXPECT_TRUE(scandone::Schedule(&First, 10));
    EXPECT_TRUE(scandone::Schedule(&Second, 60000));
    EXPECT_EQ(WaitForCalls(2), (std::vector<int>{1, 2}));
    scandone::CancelAll();
    testsupport::PatchImport("user32.dll", "SetTimer", reinterpret_cast<void*>(g_setTimer));
    testsupport::PatchImport("user32.dll", "KillTimer", reinterpret_cast<void*>(g_killTimer));
    EXPECT_EQ(scandone::Timers(), 0);
    EXPECT_EQ(g_timerCalls, 4);  // two starts, the first's stop, the cancel's kill
    EXPECT_EQ(g_callsUnderTheLock, 0);
}

TEST_F(SiteSurveyTest, RefusedScanStoresNothing)
{
    FakeDriverEngine engine;
    engine.AcceptSets(false);
    EXPECT_EQ(engine.SiteSurveyScan(&First), 0);
    EXPECT_EQ(scandone::Pending(), 0);
    EXPECT_EQ(scandone::Timers(), 0);

    // The eleventh pending callback is refused before the driver is asked.
    engine.AcceptSets(true);
    for (int i = 0; i < kMaxScanDoneCallbacks; ++i)
        ASSERT_NE(engine.SiteSurveyScan(&First), 0);
    engine.ClearRequests();
    EXPECT_EQ(engine.SiteSurveyScan(&Second), 0);
    EXPECT_EQ(engine.Sets(kScanSet), 0);
    EXPECT_EQ(scandone::Pending(), 10);

    // A scan without a callback is still a scan.
    EXPECT_NE(engine.SiteSurveyScan(nullptr), 0);
    EXPECT_EQ(engine.Sets(kScanSet), 1);
    // The engine's release keeps them; its end (the cancel) drops them.
    EXPECT_EQ(engine.Release(), 1);
    EXPECT_EQ(scandone::Pending(), 10);
    EXPECT_EQ(scandone::Timers(), 10);
    scandone::CancelAll();
    EXPECT_EQ(scandone::Pending(), 0);
    EXPECT_EQ(scandone::Timers(), 0);
}

namespace {

// A thread of the host's own with its message loop: it asks for a scan, and
// runs its messages until told to stop (a posted WM_QUIT).
struct ScanningThread {
    FakeDriverEngine* engine;
    VdScanDoneCallback callback;
    DWORD delayMs;
    HANDLE asked;
    DWORD id;
};
DWORD g_callbackThread = 0;
void RecordThread()
{
    g_callbackThread = GetCurrentThreadId();
    Record(4);
}
DWORD WINAPI ScanAndPump(void* argument)
{
    auto* thread = static_cast<ScanningThread*>(argument);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread's queue
    if (thread->engine)
        thread->engine->SiteSurveyScan(thread->callback);
    else
        scandone::Schedule(thread->callback, thread->delayMs);
    SetEvent(thread->asked);
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}

void CancelsAll()
{
    Record(9);
    scandone::CancelAll();  // from inside its own timer
}

}  // namespace

TEST_F(SiteSurveyTest, CallbacksRunOnTheAskingThreadAndACancelDropsThem)
{
    // The callback runs on the thread that asked, from its message loop.
    FakeDriverEngine engine;
    ScanningThread scanning{&engine, &RecordThread, 0, CreateEventA(nullptr, TRUE, FALSE, nullptr), 0};
    HANDLE thread = CreateThread(nullptr, 0, ScanAndPump, &scanning, 0, &scanning.id);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForCalls(1), std::vector<int>{4});
    EXPECT_EQ(g_callbackThread, scanning.id);
    PostThreadMessageA(scanning.id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);

    // Cancelled (the engine's end) on another thread than the asking one:
    // nothing runs when the asking thread's timer fires, and that timer
    // stops.
    g_calls.clear();
    ResetEvent(scanning.asked);
    scanning.engine = nullptr;
    scanning.callback = &Second;
    scanning.delayMs = 200;
    thread = CreateThread(nullptr, 0, ScanAndPump, &scanning, 0, &scanning.id);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(scanning.asked, INFINITE);
    EXPECT_EQ(scandone::Pending(), 1);
    scandone::CancelAll();
    EXPECT_EQ(scandone::Pending(), 0);
    EXPECT_EQ(scandone::Timers(), 1);  // the other thread's, not killed from here
    EXPECT_TRUE(WaitForNoTimer());
    PostThreadMessageA(scanning.id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(scanning.asked);
    EXPECT_TRUE(Calls().empty());

    // A callback may cancel: those stored with it do not run.
    g_calls.clear();
    ASSERT_TRUE(scandone::Schedule(&CancelsAll, 10));
    ASSERT_TRUE(scandone::Schedule(&First, 10));
    EXPECT_TRUE(WaitForNoTimer());
    EXPECT_EQ(Calls(), std::vector<int>{9});
}

TEST_F(SiteSurveyTest, ListQuery)
{
    FakeDriverEngine engine;
    std::vector<uint8_t> answer(3000, 0x5A);
    answer[0] = 2;
    answer[1] = answer[2] = answer[3] = 0;
    engine.Answer(OID_802_11_BSSID_LIST, answer.data(), answer.size());

    std::vector<uint8_t> buffer(65536);
    ULONG size = static_cast<ULONG>(buffer.size());
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    EXPECT_EQ(engine.SiteSurveyQuery(list, &size), 1);
    EXPECT_EQ(size, 3000u);
    EXPECT_EQ(list->NumberOfItems, 2u);
    EXPECT_EQ(engine.FirstQuery(OID_802_11_BSSID_LIST)->length, 65536u);

    size = 1000;
    EXPECT_EQ(engine.SiteSurveyQuery(list, &size), -10);
    EXPECT_EQ(size, 3000u);

    engine.Fail(OID_802_11_BSSID_LIST);
    size = 1000;
    EXPECT_EQ(engine.SiteSurveyQuery(list, &size), -99);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(engine.SiteSurveyQuery(list, nullptr), -99);
}

TEST_F(SiteSurveyTest, FlushIsAScanRequestWithFourZeroBytes)
{
    FakeDriverEngine engine;
    EXPECT_EQ(engine.FlushBSSIDList(), 1);
    ASSERT_EQ(engine.Requests().size(), 1u);
    EXPECT_EQ(engine.Requests()[0].oid, kScanSet);
    EXPECT_EQ(engine.Requests()[0].data, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(scandone::Pending(), 0);
}

namespace {

class ScanExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        engine = new FakeDriverEngine(4);
        frame.emplace(engine);
    }
    void TearDown() override
    {
        frame.reset();
        delete engine;
    }
    void DeviceGone() { strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\{DEADBEEF-0000-0000-0000-000000000000}"); }
    FakeDriverEngine* engine = nullptr;
    std::optional<testsupport::ScopedFrame> frame;
};

}  // namespace

TEST_F(ScanExportTest, FlushOnlyWhenTheBandChanges)
{
    // Modes: 2.4 GHz {0, 1, 4, 7, 9}, 5 GHz {2, 8}, dual band {3, 5, 10}.
    struct Case {
        int current, next;
        bool flush;
    };
    const Case cases[] = {
        {0, 4, false}, {0, 2, true},  {9, 8, true},   {4, 3, false}, {2, 8, false}, {8, 1, true},
        {2, 10, false}, {3, 0, true}, {5, 8, true},   {10, 5, false}, {6, 2, false}, {6, 0, false},
        {-1, 2, false}, {11, 0, false}, {0, 11, false}, {3, 6, false},
    };
    ScopedOsCode xp(VD_OS_WINXP);
    for (const Case& c : cases) {
        engine->ClearRequests();
        EXPECT_EQ(NIVR_FlushBSSIDList(c.current, c.next), 1);
        EXPECT_EQ(engine->Sets(kScanSet), c.flush ? 1 : 0) << c.current << " -> " << c.next;
    }
    engine->AcceptSets(false);
    EXPECT_EQ(NIVR_FlushBSSIDList(0, 2), 0);  // the flush's own result

    // From Vista on every call flushes.
    ScopedOsCode win7(VD_OS_WIN7);
    engine->AcceptSets(true);
    engine->ClearRequests();
    EXPECT_EQ(NIVR_FlushBSSIDList(0, 4), 1);
    EXPECT_EQ(NIVR_FlushBSSIDList(6, 6), 1);
    EXPECT_EQ(engine->Sets(kScanSet), 2);

    DeviceGone();
    EXPECT_EQ(NIVR_FlushBSSIDList(0, 2), 0);
    g_bInitialized = false;
    EXPECT_EQ(NIVR_FlushBSSIDList(0, 2), 0);
}

TEST_F(ScanExportTest, ScanQueryAndParse)
{
    EXPECT_EQ(NIVR_SiteSurveyScan(&First), 1);
    engine->AcceptSets(false);
    EXPECT_EQ(NIVR_SiteSurveyScan(&Second), -99);
    scandone::CancelAll();

    ULONG size = 16;
    uint8_t buffer[16];
    EXPECT_EQ(NIVR_SiteSurveyQuery(reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer), &size), -99);

    // An entry whose privacy bit is set and which carries no elements.
    std::vector<uint8_t> entry(offsetof(NDIS_WLAN_BSSID_EX, IEs) + 12, 0);
    const ULONG length = static_cast<ULONG>(entry.size()), ieLength = 12, privacy = 1;
    memcpy(entry.data() + offsetof(NDIS_WLAN_BSSID_EX, Length), &length, 4);
    memcpy(entry.data() + offsetof(NDIS_WLAN_BSSID_EX, IELength), &ieLength, 4);
    memcpy(entry.data() + offsetof(NDIS_WLAN_BSSID_EX, Privacy), &privacy, 4);
    VdIeInfo info;
    EXPECT_EQ(NIVR_ParseInfoElement(reinterpret_cast<NDIS_WLAN_BSSID_EX*>(entry.data()), &info), 1);
    EXPECT_EQ(info.CipherBits, 1u);
    EXPECT_EQ(NIVR_ParseInfoElement(nullptr, &info), -99);

    // Parsing needs no device.
    DeviceGone();
    EXPECT_EQ(NIVR_ParseInfoElement(reinterpret_cast<NDIS_WLAN_BSSID_EX*>(entry.data()), &info), 1);
    EXPECT_EQ(NIVR_SiteSurveyScan(&First), -9);
    EXPECT_EQ(NIVR_SiteSurveyQuery(reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer), &size), -9);
    g_bInitialized = false;
    EXPECT_EQ(NIVR_ParseInfoElement(reinterpret_cast<NDIS_WLAN_BSSID_EX*>(entry.data()), &info), -2);
    EXPECT_EQ(NIVR_SiteSurveyScan(&First), -2);
}

TEST_F(SiteSurveyTest, ListWithoutItsCountIsNoList)
{
    FakeDriverEngine engine;
    const uint8_t answer[8] = {0, 0, 0, 0, 0x5A, 0x5A, 0x5A, 0x5A};
    std::vector<uint8_t> buffer(64);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    const struct {
        const char* what;
        size_t bytes;
        ULONG claimed;  // 0: the bytes' count
        int result;
        ULONG size;
    } cases[] = {
        {"none", 0, 0, -99, 0},
        {"one byte", 1, 0, -99, 0},
        {"three bytes", 3, 0, -99, 0},
        {"the count alone", 4, 0, 1, 4},
        {"the count and more", 8, 0, 1, 8},
        {"more claimed than the buffer holds", 8, 65, -99, 0},
    };
    for (const auto& c : cases) {
        if (c.claimed)
            engine.AnswerClaiming(OID_802_11_BSSID_LIST, answer, c.bytes, c.claimed);
        else
            engine.Answer(OID_802_11_BSSID_LIST, answer, c.bytes);
        ULONG size = static_cast<ULONG>(buffer.size());
        EXPECT_EQ(engine.SiteSurveyQuery(list, &size), c.result) << c.what;
        EXPECT_EQ(size, c.size) << c.what;
    }
}
