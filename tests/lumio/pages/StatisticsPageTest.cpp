// The statistics page in-process: the counters on both tabs, the rows that
// Lumio.ini chooses, and Reset.
#include <gtest/gtest.h>

#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/pages/PageStatisticsDlg.h"
#include "tests/support/ScriptedNivex.h"
#include "tests/lumio/panels/StatusHost.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

// Answers 0 and leaves the status structure unwritten, so a caller gets no counters from it.
int __stdcall QueryFails(VdWlanStatus*, VdStatusQuery)
{
    return 0;
}

class StatisticsPage : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        NDIS_802_11_STATISTICS& st = g_script.status.Statistics;
        // With 30 retries out of 1200 transmitted, the second transmit row must read 1200 - 30 =
        // 1170.
        st.TransmittedFragmentCount.QuadPart = 1200;
        st.RetryCount.QuadPart = 30;
        st.FailedCount.QuadPart = 2;
        st.RTSSuccessCount.QuadPart = 17;
        st.RTSFailureCount.QuadPart = 5;
        st.FCSErrorCount.QuadPart = 9;
        st.FrameDuplicateCount.QuadPart = 3;
        g_script.status.RxOkCount = 800;
        // Above 4294967295, the 32-bit maximum, so this count cannot be mistaken for a 32-bit one.
        g_script.status.RxOkCount64 = 5000000000ull;
        g_script.status.RxNoBufferCount = 4;
        ASSERT_TRUE(host.Open());
    }
    void TearDown() override
    {
        // The page goes before the host, its parent, whose destruction would take the child window
        // with it. The handle checks matter because TearDown also runs when SetUp or Open failed
        // part way.
        if (page.m_hWnd)
            page.DestroyWindow();
        if (host.m_hWnd)
            host.DestroyWindow();
        g_WlanApi.ClearTable();
    }
    // A failed ASSERT here returns from Open only; the calling test carries on.
    void Open()
    {
        ASSERT_TRUE(page.Create(CPageStatisticsDlg::IDD, &host));
        page.ShowWindow(SW_SHOW);
    }

    StatusHost host;
    CPageStatisticsDlg page;
};

TEST_F(StatisticsPage, ShowsTheCountersOnBothTabsAndResets)
{
    Open();
    page.RefreshCounters();
    EXPECT_EQ(1, g_script.statusQueries.back().QueryStatistics);
    EXPECT_EQ(0, g_script.statusQueries.back().QueryConnection);
    const char* tx[] = {"1200", "1170", "30", "2", "17", "5"};
    for (int row = 0; row < 6; ++row)
        EXPECT_STREQ(tx[row], page.m_tabTx.ValueText(row)) << row;
    const char* rx[] = {"800", "9", "4", "3"};  // Windows XP: the 32-bit count
    for (int row = 0; row < 4; ++row)
        EXPECT_STREQ(rx[row], page.m_tabRx.ValueText(row)) << row;
    // The system is changed with the page already open, so the choice between the two receive
    // counts must be made at each refresh.
    g_script.winOs = VD_OS_WIN7;
    page.RefreshCounters();
    EXPECT_STREQ("5000000000", page.m_tabRx.ValueText(0));

    page.OnResetCounter();
    // The zeros are expected straight after the reset, with no RefreshCounters call in between.
    for (int row = 0; row < 6; ++row)
        EXPECT_STREQ("0", page.m_tabTx.ValueText(row)) << row;
    for (int row = 0; row < 4; ++row)
        EXPECT_STREQ("0", page.m_tabRx.ValueText(row)) << row;
    EXPECT_EQ(1, g_script.counterResets);
    // Runs the host's pending messages first, so that a posted notice has arrived before the
    // check.
    StatusHost::Pump();
    EXPECT_TRUE(host.Received(WM_VD_PAGE_NOTIFY, NOTIFY_COUNTERS_RESET, 0));
    // The next tick shows what the driver reports after its reset.
    g_script.status.Statistics.TransmittedFragmentCount.QuadPart = 3;
    page.RefreshCounters();
    EXPECT_STREQ("3", page.m_tabTx.ValueText(0));
}

TEST_F(StatisticsPage, RtsRowsFollowTheSettingsAndTheNoRetryRowStaysHidden)
{
    g_WlanApi.m_bRTSSuccessCount = 1;
    g_WlanApi.m_bRTSFailureCount = 0;
    Open();
    // Row 4 (RTS success) follows the 1 and row 5 (RTS failure) the 0; row 1 is the hidden
    // no-retry row.
    const bool shown[] = {true, false, true, true, true, false};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(shown[row], page.m_tabTx.RowShown(row)) << row;
    // Every receive row is shown, whichever tab is in front.
    ASSERT_EQ(4, page.m_tabRx.Rows());
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(page.m_tabRx.RowShown(row)) << row;
    // The table object is global, so the setting is put back for later tests.
    g_WlanApi.m_bRTSSuccessCount = 0;
}

TEST_F(StatisticsPage, FailedQueryShowsZeros)
{
    Open();
    // Swapped in after Open, while the script still holds 1200 and 800, so zeros cannot come from
    // the scripted counters.
    g_WlanApi.NIVR_QueryWLANStatus = QueryFails;
    page.RefreshCounters();
    EXPECT_STREQ("0", page.m_tabTx.ValueText(0));
    EXPECT_STREQ("0", page.m_tabRx.ValueText(0));
}

}  // namespace
