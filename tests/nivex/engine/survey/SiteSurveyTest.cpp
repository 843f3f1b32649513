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

namespace {

constexpr ULONG kScanSet = 0x0D81011A;

// The callbacks run on a worker thread: their record is locked.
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

// Waits until at least n callbacks ran (at most ten seconds); the calls.
std::vector<int> WaitForCalls(size_t n)
{
    for (int i = 0; i < 1000 && Calls().size() < n; ++i)
        Sleep(10);
    return Calls();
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
    ScanDoneQueue queue;
    for (int i = 0; i < kMaxScanDoneCallbacks; ++i)
        EXPECT_TRUE(queue.Add(i % 2 ? &Second : &First));
    EXPECT_FALSE(queue.HasRoom());
    EXPECT_FALSE(queue.Add(&Third));
    EXPECT_FALSE(queue.Schedule(&Third));
    EXPECT_FALSE(queue.TimerArmed());
    EXPECT_EQ(queue.Pending(), 10);
    queue.RunAll();
    EXPECT_EQ(Calls(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(queue.Pending(), 0);
    queue.RunAll();
    EXPECT_EQ(Calls().size(), 10u);

    // Each engine has its own: a second engine leaves the first one's alone.
    FakeDriverEngine first;
    ASSERT_NE(first.SiteSurveyScan(&Third), 0);
    FakeDriverEngine second;
    EXPECT_EQ(first.ScanDoneCallbacks().Pending(), 1);
    EXPECT_EQ(second.ScanDoneCallbacks().Pending(), 0);
}

TEST_F(SiteSurveyTest, OneTimerRunsEveryCallbackWaiting)
{
    FakeDriverEngine engine;
    ASSERT_NE(engine.SiteSurveyScan(&First), 0);
    ASSERT_EQ(engine.Sets(kScanSet), 1);
    EXPECT_EQ(engine.Requests()[0].length, 0u);
    EXPECT_TRUE(engine.ScanDoneCallbacks().TimerArmed());
    ASSERT_NE(engine.SiteSurveyScan(&Second), 0);
    EXPECT_EQ(engine.ScanDoneCallbacks().Pending(), 2);
    EXPECT_TRUE(Calls().empty());

    // The timer that is armed runs both, once.
    EXPECT_EQ(WaitForCalls(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(engine.ScanDoneCallbacks().Pending(), 0);
    EXPECT_FALSE(engine.ScanDoneCallbacks().TimerArmed());

    // A short timer of the queue on its own, for the next round.
    ScanDoneQueue queue;
    ASSERT_TRUE(queue.Schedule(&Third, 20));
    ASSERT_TRUE(queue.Schedule(&First, 60000));  // rides on the armed timer
    EXPECT_EQ(WaitForCalls(4), (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(SiteSurveyTest, RefusedScanStoresNothing)
{
    FakeDriverEngine engine;
    engine.AcceptSets(false);
    EXPECT_EQ(engine.SiteSurveyScan(&First), 0);
    EXPECT_EQ(engine.ScanDoneCallbacks().Pending(), 0);
    EXPECT_FALSE(engine.ScanDoneCallbacks().TimerArmed());

    // The eleventh pending callback is refused before the driver is asked.
    engine.AcceptSets(true);
    for (int i = 0; i < kMaxScanDoneCallbacks; ++i)
        ASSERT_NE(engine.SiteSurveyScan(&First), 0);
    engine.ClearRequests();
    EXPECT_EQ(engine.SiteSurveyScan(&Second), 0);
    EXPECT_EQ(engine.Sets(kScanSet), 0);
    EXPECT_EQ(engine.ScanDoneCallbacks().Pending(), 10);

    // A scan without a callback is still a scan.
    EXPECT_NE(engine.SiteSurveyScan(nullptr), 0);
    EXPECT_EQ(engine.Sets(kScanSet), 1);
}

namespace {

DWORD WINAPI ScanOnThread(void* engine)
{
    return static_cast<FakeDriverEngine*>(engine)->SiteSurveyScan(&First);
}

ScanDoneQueue* g_selfCancelling = nullptr;
void CancelsItsOwnQueue()
{
    Record(9);
    g_selfCancelling->Cancel();  // from inside its own timer: must not wait for itself
}

}  // namespace

TEST_F(SiteSurveyTest, AnyThreadCancelsAndNothingRunsAfterwards)
{
    // Scanned on another thread, released on this one.
    FakeDriverEngine engine;
    HANDLE scanner = CreateThread(nullptr, 0, ScanOnThread, &engine, 0, nullptr);
    ASSERT_NE(scanner, nullptr);
    WaitForSingleObject(scanner, INFINITE);
    DWORD scanned = 0;
    GetExitCodeThread(scanner, &scanned);
    CloseHandle(scanner);
    ASSERT_NE(scanned, 0u);
    EXPECT_TRUE(engine.ScanDoneCallbacks().TimerArmed());
    engine.Release();
    EXPECT_EQ(engine.ScanDoneCallbacks().Pending(), 0);
    EXPECT_FALSE(engine.ScanDoneCallbacks().TimerArmed());

    // Destroyed, and a whole queue cancelled, with short timers pending.
    {
        FakeDriverEngine other;
        ASSERT_NE(other.SiteSurveyScan(&Third), 0);
    }
    ScanDoneQueue queue;
    ASSERT_TRUE(queue.Schedule(&Second, 50));
    queue.Cancel();
    Sleep(300);
    EXPECT_TRUE(Calls().empty());

    // A callback may cancel its own queue.
    ScanDoneQueue own;
    g_selfCancelling = &own;
    ASSERT_TRUE(own.Schedule(&CancelsItsOwnQueue, 10));
    EXPECT_EQ(WaitForCalls(1), std::vector<int>{9});
    own.Cancel();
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
    EXPECT_EQ(engine.ScanDoneCallbacks().Pending(), 0);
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
    engine->Release();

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
