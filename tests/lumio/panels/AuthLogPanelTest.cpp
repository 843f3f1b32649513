// The authentication log panel in-process: lines from the ring's slots,
// "NULL STRING", slots outside the ring, the cap, "OK" and Cancel.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <string.h>

#include "lumio/events/AuthLog.h"
#include "lumio/panels/AuthenStatusDlg.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "lumio/resources/resource.h"
#include "tests/support/ScriptedNivex.h"
#include "tests/support/KitControls.h"
#include "tests/lumio/panels/StatusHost.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

int g_pauses = 0;
void CountPause(DWORD ms)
{
    EXPECT_EQ(CAuthenStatusDlg::kLinePauseMs, ms);
    ++g_pauses;
}

// Counts the texts written to the two labels.
int g_labelWrites = 0;
WNDPROC g_labelProc = nullptr;
LRESULT CALLBACK CountingLabel(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT)
        ++g_labelWrites;
    return ::CallWindowProcA(g_labelProc, window, message, wParam, lParam);
}

class AuthLogPanel : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.driverDesc = "Vandek 802.11n USB Adapter";
        g_script.activeProfile = "office";
        g_AuthLog.Clear();
        g_pauses = 0;
        ASSERT_TRUE(host.Open());
        panel.m_pfnPause = CountPause;
        ASSERT_TRUE(panel.Create(CAuthenStatusDlg::IDD, &host));
        panel.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (panel.m_hWnd)
            panel.DestroyWindow();
        if (host.m_hWnd)
            host.DestroyWindow();
        g_AuthLog.Clear();
        g_WlanApi.ClearTable();
    }
    void Report(const char* text) { panel.SendMessage(WM_VD_AUTH_LOG, static_cast<WPARAM>(g_AuthLog.Write(text)), 0); }

    StatusHost host;
    CAuthenStatusDlg panel;
};

TEST_F(AuthLogPanel, LinesComeFromTheSlotsTheMessagesName)
{
    CString card, profile;
    panel.GetDlgItemText(IDC_AUTH_CARD, card);
    panel.GetDlgItemText(IDC_AUTH_PROFILE, profile);
    EXPECT_NE(-1, card.Find("Vandek 802.11n USB Adapter"));
    EXPECT_NE(-1, profile.Find("office"));

    Report("Associating");
    Report("Authenticating");
    ASSERT_EQ(2, panel.LineCount());
    EXPECT_EQ("Associating", panel.Lines().At(0)->text);
    EXPECT_EQ(2, g_pauses);
    const std::string& time = panel.Lines().At(1)->time;
    ASSERT_EQ(13u, time.size());
    EXPECT_EQ(' ', time[12]);
    EXPECT_EQ('.', time[8]);

    // A slot a Cancel emptied; slots outside the ring add nothing.
    panel.SendMessage(WM_VD_AUTH_LOG, 150, 0);
    EXPECT_EQ("NULL STRING", panel.Lines().At(2)->text);
    panel.SendMessage(WM_VD_AUTH_LOG, 200, 0);
    panel.SendMessage(WM_VD_AUTH_LOG, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(3, panel.LineCount());
    // The list asks the panel for its cells.
    CQuickList::CListItemData cell;
    cell.m_item = 1;
    cell.m_subItem = 1;
    panel.SendMessage(WM_QUICKLIST_GETLISTITEMDATA, 0, reinterpret_cast<LPARAM>(&cell));
    EXPECT_STREQ("Authenticating", cell.m_text);
    cell.m_item = 99;
    cell.m_text.Empty();
    panel.SendMessage(WM_QUICKLIST_GETLISTITEMDATA, 0, reinterpret_cast<LPARAM>(&cell));
    EXPECT_STREQ("", cell.m_text);
}

TEST_F(AuthLogPanel, LabelsFollowTheActiveProfileOnlyWhileShownAndOnlyWhenChanged)
{
    HWND card = panel.GetDlgItem(IDC_AUTH_CARD)->m_hWnd;
    HWND profile = panel.GetDlgItem(IDC_AUTH_PROFILE)->m_hWnd;
    g_labelProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(card, GWLP_WNDPROC));
    ASSERT_EQ(reinterpret_cast<LONG_PTR>(g_labelProc), ::GetWindowLongPtrA(profile, GWLP_WNDPROC));
    ::SetWindowLongPtrA(card, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingLabel));
    ::SetWindowLongPtrA(profile, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingLabel));

    // The profile changes: the label follows within a few periods.
    g_script.activeProfile = "home";
    g_labelWrites = 0;
    testsupport::PumpMessagesFor(10 * CAuthenStatusDlg::kLabelPeriodMs);
    CString text;
    panel.GetDlgItemText(IDC_AUTH_PROFILE, text);
    EXPECT_NE(-1, text.Find("home")) << text;
    EXPECT_EQ(1, g_labelWrites);  // the profile label once; the card's text did not change
    // Nothing changes: many periods, no label written (nor painted again).
    g_labelWrites = 0;
    testsupport::PumpMessagesFor(10 * CAuthenStatusDlg::kLabelPeriodMs);
    EXPECT_EQ(0, g_labelWrites);

    // Hidden: no timer, the labels are not read.
    panel.ShowWindow(SW_HIDE);
    EXPECT_FALSE(::KillTimer(panel.m_hWnd, CAuthenStatusDlg::TIMER_LABELS));
    g_script.activeProfile = "cafe";
    testsupport::PumpMessagesFor(5 * CAuthenStatusDlg::kLabelPeriodMs);
    panel.GetDlgItemText(IDC_AUTH_PROFILE, text);
    EXPECT_EQ(-1, text.Find("cafe")) << text;
    EXPECT_EQ(0, g_labelWrites);
    // Shown again: at once.
    panel.ShowWindow(SW_SHOW);
    panel.GetDlgItemText(IDC_AUTH_PROFILE, text);
    EXPECT_NE(-1, text.Find("cafe")) << text;

    ::SetWindowLongPtrA(card, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_labelProc));
    ::SetWindowLongPtrA(profile, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_labelProc));
}

TEST_F(AuthLogPanel, OpensOnItsNewestLine)
{
    // The lines of an authentication arrive while the panel is hidden; it
    // opens on the last of them (the refusal), not the first.
    panel.m_pfnPause = nullptr;
    panel.ShowWindow(SW_HIDE);
    for (int i = 0; i < 40; ++i)
        Report(("line " + std::to_string(i)).c_str());
    panel.ShowWindow(SW_SHOW);
    testsupport::PumpMessagesFor(50);
    HWND list = panel.GetDlgItem(IDC_AUTH_LIST)->m_hWnd;
    const int top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(page, 0);
    ASSERT_LT(page, 40);
    EXPECT_GE(top + page, 40) << "top " << top << ", " << page << " lines a page";
    // A line added while shown comes into view as well.
    Report("line 40");
    testsupport::PumpMessagesFor(20);
    EXPECT_GE(static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0)) + page, 41);
}

TEST_F(AuthLogPanel, KeepsTheLastThousandLines)
{
    panel.m_pfnPause = nullptr;
    for (int i = 0; i < 1003; ++i)
        Report(std::to_string(i).c_str());
    ASSERT_EQ(1000, panel.LineCount());
    EXPECT_EQ("3", panel.Lines().At(0)->text);
    EXPECT_EQ("1002", panel.Lines().At(999)->text);
}

TEST_F(AuthLogPanel, OkClearsTheRingAndClosesThePanel)
{
    Report("Authenticating");
    const int slot = g_AuthLog.WriteDone();
    panel.SendMessage(WM_VD_AUTH_LOG, static_cast<WPARAM>(slot), 0);
    EXPECT_TRUE(host.Received(WM_VD_AUTH_STATUS, kPanelClose, kAuthCloseLog));
    EXPECT_EQ(1, panel.LineCount());  // "OK" adds no line
    EXPECT_EQ(0, g_AuthLog.WriteIndex());
    char text[AuthLogRing::kSlotBytes];
    ASSERT_TRUE(g_AuthLog.Read(0, text, sizeof text));
    EXPECT_STREQ("", text);
}

TEST_F(AuthLogPanel, LinesWrittenAfterOkBeforeThePanelReadItAreKept)
{
    // The authentication ends ("OK") and the next one has begun before the
    // panel takes the "OK": its lines are shown, not emptied by the clear.
    for (const char* line : {"Starting network connection...", "Authenticating ...", "Wireless client is authenticated."})
        Report(line);
    const int done = g_AuthLog.WriteDone();
    const int next[] = {g_AuthLog.Write("Starting network connection..."), g_AuthLog.Write("Authenticating ...")};
    panel.SendMessage(WM_VD_AUTH_LOG, static_cast<WPARAM>(done), 0);
    EXPECT_TRUE(host.Received(WM_VD_AUTH_STATUS, kPanelClose, kAuthCloseLog));
    for (int slot : next)
        panel.SendMessage(WM_VD_AUTH_LOG, static_cast<WPARAM>(slot), 0);
    ASSERT_EQ(5, panel.LineCount());
    EXPECT_EQ("Starting network connection...", panel.Lines().At(3)->text);
    EXPECT_EQ("Authenticating ...", panel.Lines().At(4)->text);
    // The slots of the ended authentication are emptied all the same.
    char text[AuthLogRing::kSlotBytes];
    ASSERT_TRUE(g_AuthLog.Read(done, text, sizeof text));
    EXPECT_STREQ("", text);
}

TEST_F(AuthLogPanel, ASeparatorHeadingAndOneShadedCancelInTheMiddle)
{
    EXPECT_TRUE(testsupport::IsKit<CSeparator>(&panel, IDC_PAGE_TITLE));
    EXPECT_TRUE(testsupport::IsShadedButton(&panel, IDC_PANEL_CANCEL));
    EXPECT_TRUE(testsupport::IsShadedButton(&panel, IDC_PANEL_OK));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(panel.m_hWnd, IDC_PANEL_OK)));
    RECT client = {}, cancel = {};
    panel.GetClientRect(&client);
    ::GetWindowRect(::GetDlgItem(panel.m_hWnd, IDC_PANEL_CANCEL), &cancel);
    ::MapWindowPoints(nullptr, panel.m_hWnd, reinterpret_cast<POINT*>(&cancel), 2);
    // Centred to the pixel the halving allows.
    EXPECT_LE(abs((cancel.left + cancel.right) - (client.right - client.left)), 1) << cancel.left;
}

TEST_F(AuthLogPanel, CancelStopsTheAuthenticationAndLeavesNoNetwork)
{
    Report("Authenticating");
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_CANCEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel.GetDlgItem(IDC_PANEL_CANCEL)->m_hWnd));
    EXPECT_TRUE(host.Received(WM_VD_AUTH_STATUS, kPanelClose, kAuthStopDiagnostic));
    EXPECT_EQ(1, g_script.authStops);
    EXPECT_EQ(1, g_script.disassociations);
    ASSERT_EQ(1u, g_script.ssidsSet.size());
    EXPECT_EQ(32u, g_script.ssidsSet[0].SsidLength);
    for (UCHAR b : g_script.ssidsSet[0].Ssid)
        EXPECT_EQ(0x10, b);
    EXPECT_EQ(0, panel.LineCount());
    EXPECT_EQ(0, g_AuthLog.WriteIndex());
}

}  // namespace
