// Site survey: scan requests with their scan-done timers, the list query,
// the flush, and the scan exports, against the table driver.
#include <gtest/gtest.h>

#include <optional>

#include <windows.h>
#include <string.h>

#include <functional>
#include <vector>

#include "ScopedFrame.h"
#include "FakeDriverEngine.h"
#include "Frame.h"
#include "ScanDone.h"
#include "SysInfo.h"
#include "Nivex.h"

namespace {

constexpr ULONG kScanSet = 0x0D81011A;

std::vector<int> g_calls;
void First() { g_calls.push_back(1); }
void Second() { g_calls.push_back(2); }
void Third() { g_calls.push_back(3); }

// Runs this thread's messages (and so its timers) until ms milliseconds
// after start (a GetTickCount value), or until done(the WM_TIMER messages so
// far) holds; returns how many WM_TIMER messages came. A loaded machine makes
// timers late, never early: what must come is waited for with a generous
// limit.
int PumpUntil(DWORD start, DWORD ms, const std::function<bool(int)>& done = nullptr)
{
    int timers = 0;
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms || (done && done(timers)))
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            timers += msg.message == WM_TIMER;
            DispatchMessageA(&msg);
        }
    }
    return timers;
}

int PumpFor(DWORD ms)
{
    return PumpUntil(GetTickCount(), ms);
}

constexpr DWORD kGenerousMs = 30000;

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
    ClearScanDoneCallbacks();
    for (int i = 0; i < kMaxScanDoneCallbacks; ++i)
        EXPECT_TRUE(AddScanDoneCallback(i % 2 ? &Second : &First));
    EXPECT_FALSE(HasScanDoneRoom());
    EXPECT_FALSE(AddScanDoneCallback(&Third));
    EXPECT_EQ(PendingScanDoneCallbacks(), 10);
    RunScanDoneCallbacks();
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(PendingScanDoneCallbacks(), 0);
    RunScanDoneCallbacks();
    EXPECT_EQ(g_calls.size(), 10u);

    // A new engine starts with an empty table.
    AddScanDoneCallback(&Third);
    FakeDriverEngine engine;
    EXPECT_EQ(PendingScanDoneCallbacks(), 0);
}

TEST_F(SiteSurveyTest, TwoScansTwoSecondsApartCallBothOnce)
{
    FakeDriverEngine engine;
    const DWORD first = GetTickCount();
    ASSERT_NE(engine.SiteSurveyScan(&First), 0);
    ASSERT_EQ(engine.Sets(kScanSet), 1);
    EXPECT_EQ(engine.Requests()[0].length, 0u);
    const UINT_PTR firstTimer = LastScanDoneTimer();
    EXPECT_NE(firstTimer, 0u);

    int timers = PumpFor(2000);
    const DWORD second = GetTickCount();
    ASSERT_NE(engine.SiteSurveyScan(&Second), 0);
    const UINT_PTR secondTimer = LastScanDoneTimer();
    EXPECT_NE(secondTimer, firstTimer);
    EXPECT_TRUE(g_calls.empty());

    timers += PumpUntil(first, 4600);  // nothing before the first timer's five seconds
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(timers, 0);
    timers += PumpUntil(first, kGenerousMs, [](int) { return g_calls.size() >= 2; });
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2})) << "the first timer runs both, in order";

    // The second timer, five seconds after its scan, finds nothing more to
    // run; each timer fired once and stopped itself (KillTimer finds neither).
    const int before = timers;
    timers += PumpUntil(second, kGenerousMs, [before](int n) { return before + n >= 2; });
    EXPECT_EQ(timers, 2);
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(KillTimer(nullptr, firstTimer));
    EXPECT_FALSE(KillTimer(nullptr, secondTimer));
}

TEST_F(SiteSurveyTest, RefusedScanStoresNothing)
{
    FakeDriverEngine engine;
    engine.AcceptSets(false);
    EXPECT_EQ(engine.SiteSurveyScan(&First), 0);
    EXPECT_EQ(PendingScanDoneCallbacks(), 0);

    // The eleventh pending callback is refused before the driver is asked.
    engine.AcceptSets(true);
    for (int i = 0; i < kMaxScanDoneCallbacks; ++i)
        ASSERT_NE(engine.SiteSurveyScan(&First), 0);
    engine.ClearRequests();
    EXPECT_EQ(engine.SiteSurveyScan(&Second), 0);
    EXPECT_EQ(engine.Sets(kScanSet), 0);
    EXPECT_EQ(PendingScanDoneCallbacks(), 10);

    // A scan without a callback is still a scan.
    EXPECT_NE(engine.SiteSurveyScan(nullptr), 0);
    EXPECT_EQ(engine.Sets(kScanSet), 1);

    // Release stops the timers: nothing runs.
    engine.Release();
    EXPECT_EQ(PendingScanDoneCallbacks(), 0);
    {
        FakeDriverEngine other;
        ASSERT_NE(other.SiteSurveyScan(&Third), 0);
    }  // destroyed with its timer pending
    EXPECT_EQ(PumpFor(5600), 0);
    EXPECT_TRUE(g_calls.empty());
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
    EXPECT_EQ(PendingScanDoneCallbacks(), 0);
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
