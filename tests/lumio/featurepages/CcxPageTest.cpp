// The CCX page's diagnostic test: a start that Nivex refuses leaves the test
// idle and the automatic reconnection as it was; a stop turns back on the
// reconnection that the start turned off.
#include "FeaturePageFixture.h"

#include "LumioGlobals.h"
#include "PageCCXConfigDlg.h"

TEST_F(FeaturePage, CcxDiagnosticStartIsCheckedAndStopRestoresReconnection)
{
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    g_bAutoReconnect = 1;

    // Windows XP: a refused start.
    g_script.ccxDiagStartResult = 0;
    EXPECT_FALSE(ccx.StartDiagnostic("Office"));
    EXPECT_FALSE(ccx.DiagnosticRunning());
    EXPECT_EQ(1, g_bAutoReconnect);
    EXPECT_STREQ("The test could not be run", ccx.m_strDiagText);

    // A start, then the stop.
    g_script.ccxDiagStartResult = 1;
    ASSERT_TRUE(ccx.StartDiagnostic("Office"));
    EXPECT_TRUE(ccx.DiagnosticRunning());
    EXPECT_EQ(0, g_bAutoReconnect);
    EXPECT_STREQ("Test Started", ccx.m_strDiagText);
    ccx.StopDiagnostic();
    EXPECT_FALSE(ccx.DiagnosticRunning());
    EXPECT_EQ(1, g_bAutoReconnect);
    EXPECT_EQ(1, g_script.diagStops);
    // A stop while idle leaves a reconnection that was switched off elsewhere.
    g_bAutoReconnect = 0;
    ccx.StopDiagnostic();
    EXPECT_EQ(0, g_bAutoReconnect);
    g_bAutoReconnect = 1;

    // Windows 7: the SSID goes to the diagnostic channel, at most 32 bytes of it.
    g_script.winOs = 11;
    g_script.ccxDiagStartResult = 0;
    EXPECT_FALSE(ccx.StartDiagnostic(CString('s', 40)));
    EXPECT_FALSE(ccx.DiagnosticRunning());
    ASSERT_EQ(1u, g_script.ccxS64Started.size());
    EXPECT_EQ(std::wstring(32, L's'), g_script.ccxS64Started[0]);
    g_script.ccxDiagStartResult = 1;
    EXPECT_TRUE(ccx.StartDiagnostic("Office"));
    EXPECT_EQ(L"Office", g_script.ccxS64Started[1]);
    EXPECT_EQ(1, g_bAutoReconnect);
    ccx.StopDiagnostic();
    EXPECT_FALSE(ccx.DiagnosticRunning());
}
