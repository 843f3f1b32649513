// The main dialog in-process over a scripted Nivex table: the pages' and
// panels' messages switch the lower frame, move data between the page that
// asked and the panel it opens, and hand connect requests to the owner
// (the hidden window's place); the tab row follows "Button Sequence".
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/panels/AddBlockAckDlg.h"
#include "lumio/panels/AuthenStatusDlg.h"
#include "lumio/panels/DeleteBlockAckDlg.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/panels/LinkStatusDlg.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/links/LumioMessages.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/HiddenSsidDlg.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/dialogs/InvalidIDPW.h"
#include "lumio/main/MainPages.h"
#include "lumio/main/MainPanels.h"
#include "lumio/pages/Page80211nSettingDlg.h"
#include "lumio/pages/PageAboutDlg.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/pages/PageCCXConfigDlg.h"
#include "lumio/pages/PageExtAPDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/resources/PromptIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/support/ScriptedNivex.h"
#include "tests/support/StationProfile.h"
#include "tests/support/TestSupport.h"
#include "lumio/links/SupplicantLink.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/panels/WPSProfileDlg.h"
#include "lumio/resources/WpsIds.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxheld.h"
#include "platform/mfc/afxmodal.h"
#include "platform/mfc/afxsight.h"
#include "lumio/resources/resource.h"

namespace {

// The hidden window's place: it records the connect requests it is given.
class OwnerWindow : public CWnd {
public:
    struct Request {
        WPARAM w;
        LPARAM l;
    };
    std::vector<Request> requests;
    // Drags asked of it: a hidden window must never be moved by a panel.
    int drags = 0;
    // What the hidden window does with a request before it returns (a
    // prompt's loop), when set.
    std::function<void()> onRequest;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_VD_CONNECT_REQUEST) {
            requests.push_back({w, l});
            if (onRequest)
                onRequest();
        }
        if (message == WM_NCLBUTTONDOWN) {
            ++drags;
            return 0;
        }
        return CWnd::WindowProc(message, w, l);
    }
};

// Counts the caption presses the main dialog is sent and keeps them from
// starting the system's move loop, which would wait for a mouse that never
// comes.
int g_captionPresses = 0;
WNDPROC g_mainProc = nullptr;

LRESULT CALLBACK CountCaptionPresses(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCLBUTTONDOWN && w == HTCAPTION) {
        ++g_captionPresses;
        return 0;
    }
    return ::CallWindowProcA(g_mainProc, window, message, w, l);
}

// The open network "HomeNet" as the stored profile "Home".
VdProfile HomeProfile()
{
    return testsupport::StationProfile("HomeNet", VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_INFRASTRUCTURE, "Home");
}

bool Shown(const CWnd* window)
{
    return window && window->m_hWnd && (window->GetStyle() & WS_VISIBLE) != 0;
}

// A 64 KB scan list of open networks "net0", "net1", ...
std::vector<uint8_t> SurveyList(int entries)
{
    std::vector<uint8_t> list(kScanListBytes, 0);
    size_t at = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
    for (int i = 0; i < entries; ++i) {
        auto* e = reinterpret_cast<NDIS_WLAN_BSSID_EX*>(&list[at]);
        e->Length = static_cast<ULONG>(offsetof(NDIS_WLAN_BSSID_EX, IEs) + 8);
        e->MacAddress[5] = static_cast<UCHAR>(i + 1);
        e->Ssid.SsidLength = 4;
        memcpy(e->Ssid.Ssid, "net", 3);
        e->Ssid.Ssid[3] = static_cast<UCHAR>('0' + i);
        e->InfrastructureMode = Ndis802_11Infrastructure;
        e->Configuration.DSConfig = 2437000;
        at += e->Length;
    }
    const uint32_t count = static_cast<uint32_t>(entries);
    memcpy(list.data(), &count, 4);
    return list;
}

class MainDialog : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        survey = SurveyList(3);
        g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(survey.data());
    }
    void TearDown() override
    {
        testsupport::DestroyMainDialog(dlg, owner);
        g_WlanApi.m_pSurveyList = nullptr;
        g_WlanApi.ClearTable();
    }
    void Open()
    {
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
    }
    LRESULT Send(UINT message, WPARAM w, LPARAM l) { return dlg->SendMessage(message, w, l); }
    int VisiblePanel() const
    {
        int shown = -1;
        for (int code = 0; code < PANEL_COUNT; ++code)
            if (Shown(dlg->Panel(code))) {
                EXPECT_EQ(-1, shown) << "two panels shown";
                shown = code;
            }
        return shown;
    }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
    std::vector<uint8_t> survey;
};

TEST_F(MainDialog, OpensWithTheSiteSurveyAndTheLinkStatus)
{
    Open();
    EXPECT_EQ(PANEL_LINKSTATUS, dlg->CurrentPanel());
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    EXPECT_TRUE(Shown(dlg->PageOf<CPageSiteSurveyDlg>()));
    EXPECT_FALSE(Shown(dlg->PageOf<CPageProfileDlg>()));
    EXPECT_TRUE(dlg->Expanded());
    // Every panel and page of the button order was made.
    for (int code = 0; code < PANEL_COUNT; ++code)
        EXPECT_NE(nullptr, dlg->Panel(code)) << code;
    EXPECT_NE(nullptr, dlg->PageOf<CPage80211nSettingDlg>());
    EXPECT_EQ(nullptr, dlg->PageOf<CPageExtAPDlg>()); // Windows XP
    EXPECT_EQ(3, dlg->PageOf<CPageSiteSurveyDlg>()->m_listScan.GetItemCount());
}

TEST(MainPageTable, EveryCodeHasOneRowAndTheTabButtonsTheirIdentifiers)
{
    int rows = 0;
    const MainPageRow* row = MainPageRows(&rows);
    int rowsOfCode[PAGE_COUNT] = {};
    // The site survey's and the advanced page's buttons share 105; every
    // other button has an identifier of its own.
    EXPECT_EQ(105u, FindMainPageRow(PAGE_SITESURVEY)->buttonId);
    EXPECT_EQ(105u, FindMainPageRow(PAGE_ADVANCE)->buttonId);
    std::vector<UINT> ids = {IDC_MAIN_SCROLL_LEFT, IDC_MAIN_SCROLL_RIGHT, IDC_MAIN_FILLER};
    for (int i = 0; i < rows; ++i) {
        const MainPageRow& r = row[i];
        ASSERT_TRUE(r.code >= 0 && r.code < PAGE_COUNT) << r.code;
        ++rowsOfCode[r.code];
        if (r.code != PAGE_ADVANCE) {
            EXPECT_EQ(std::find(ids.begin(), ids.end(), r.buttonId), ids.end()) << "tab id " << r.buttonId;
            ids.push_back(r.buttonId);
        }
        EXPECT_EQ(r.make != nullptr, r.templateId != 0) << r.code;
        EXPECT_EQ(&r, FindMainPageRow(r.code));
    }
    for (int code = 0; code < PAGE_COUNT; ++code)
        EXPECT_EQ(1, rowsOfCode[code]) << "page code " << code;

    int panels = 0;
    const MainPanelRow* panel = MainPanelRows(&panels);
    int rowsOfPanel[PANEL_COUNT] = {};
    for (int i = 0; i < panels; ++i) {
        ASSERT_TRUE(panel[i].code >= 0 && panel[i].code < PANEL_COUNT) << panel[i].code;
        ++rowsOfPanel[panel[i].code];
    }
    for (int code = 0; code < PANEL_COUNT; ++code)
        EXPECT_EQ(1, rowsOfPanel[code]) << "panel code " << code;
}

// The two buttons that share identifier 105 each bring their own page: the
// host tells them apart by window.
TEST_F(MainDialog, TheSurveyAndAdvancedButtonsShareTheirIdentifierAndEachShowsItsPage)
{
    Open();
    CShadeButtonST* survey = dlg->PageButton(PAGE_SITESURVEY);
    CShadeButtonST* advanced = dlg->PageButton(PAGE_ADVANCE);
    ASSERT_NE(nullptr, survey);
    ASSERT_NE(nullptr, advanced);
    EXPECT_EQ(105, survey->GetDlgCtrlID());
    EXPECT_EQ(105, advanced->GetDlgCtrlID());
    const struct {
        CShadeButtonST* button;
        bool advancedShown;
    } clicks[] = {{advanced, true}, {survey, false}, {advanced, true}};
    for (const auto& c : clicks) {
        c.button->SendMessage(BM_CLICK);
        EXPECT_EQ(c.advancedShown, Shown(dlg->PageOf<CPageAdvanceDlg>()));
        EXPECT_EQ(!c.advancedShown, Shown(dlg->PageOf<CPageSiteSurveyDlg>()));
        EXPECT_EQ(c.advancedShown, advanced->m_bSelected != FALSE);
        EXPECT_EQ(!c.advancedShown, survey->m_bSelected != FALSE);
    }
}

BOOL CALLBACK CollectListView(HWND child, LPARAM found)
{
    char name[32] = "";
    ::GetClassNameA(child, name, sizeof name);
    if (strcmp(name, "SysListView32") == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

std::vector<HWND> ListViewsOf(HWND parent)
{
    std::vector<HWND> lists;
    ::EnumChildWindows(parent, CollectListView, reinterpret_cast<LPARAM>(&lists));
    return lists;
}

TEST_F(MainDialog, EveryRowIsMadeReachableByItsCodeAndDestroyedWithTheDialog)
{
    struct {
        int winOs;
        std::vector<int> order;
    } cases[] = {
        {7, {}},                                         // Windows XP, every code listed
        {13, {}},                                        // Windows 7, every code listed
        {13, {PAGE_PROFILE, PAGE_SITESURVEY, PAGE_ABOUT}}, // the 802.11n page not listed
    };
    int rows = 0;
    const MainPageRow* row = MainPageRows(&rows);
    for (const auto& c : cases) {
        BindScriptedNivex();
        g_script.winOs = c.winOs;
        if (!c.order.empty()) {
            g_WlanApi.m_nButtonCount = static_cast<int>(c.order.size());
            for (size_t i = 0; i < c.order.size(); ++i)
                g_WlanApi.m_nButtonOrder[i] = c.order[i];
        }
        const auto listed = [&](int code) {
            return c.order.empty() || std::find(c.order.begin(), c.order.end(), code) != c.order.end();
        };
        const long heldBefore = AfxHeldCount(AFX_HELD_WINDOW);
        Open();
        std::vector<HWND> windows;
        for (int i = 0; i < rows; ++i) {
            const MainPageRow& r = row[i];
            const bool made = c.winOs >= r.fromOs && (!r.whenListed || listed(r.code));
            CShadeButtonST* button = dlg->PageButton(r.code);
            CLumioPage* page = dlg->PageWindow(r.code);
            ASSERT_EQ(made, button != nullptr) << "os " << c.winOs << " code " << r.code;
            ASSERT_EQ(made && r.make, page != nullptr) << "os " << c.winOs << " code " << r.code;
            if (!made)
                continue;
            EXPECT_EQ(static_cast<int>(r.buttonId), button->GetDlgCtrlID()) << r.code;
            windows.push_back(button->m_hWnd);
            if (page) {
                ASSERT_TRUE(::IsWindow(page->m_hWnd)) << r.code;
                EXPECT_EQ(dlg->PageHost()->m_hWnd, ::GetParent(page->m_hWnd)) << r.code;
                windows.push_back(page->m_hWnd);
                // A page frees the image lists it gives its lists: a list
                // that did not share them would free them first.
                for (HWND list : ListViewsOf(page->m_hWnd)) {
                    if (::SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)) {
                        EXPECT_TRUE(::GetWindowLongA(list, GWL_STYLE) & LVS_SHAREIMAGELISTS)
                            << "code " << r.code << " list " << ::GetDlgCtrlID(list);
                    }
                }
            }
        }
        for (int code = 0; code < PANEL_COUNT; ++code) {
            CWnd* panel = dlg->Panel(code);
            ASSERT_TRUE(panel && ::IsWindow(panel->m_hWnd)) << "panel " << code;
            EXPECT_EQ(dlg->m_hWnd, ::GetParent(panel->m_hWnd)) << "panel " << code;
            windows.push_back(panel->m_hWnd);
        }
        EXPECT_NE(nullptr, dlg->PanelOf<CInvalidIDPW>());
        testsupport::DestroyMainDialog(dlg, owner);
        for (HWND window : windows)
            EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(heldBefore, AfxHeldCount(AFX_HELD_WINDOW)) << "os " << c.winOs;
    }
}

TEST_F(MainDialog, TheExtendedAccessPointPageShowsItsStationTableWhileShown)
{
    g_script.winOs = 13; // Windows 7
    Open();
    CLumioPage* page = dlg->PageWindow(PAGE_EXTAP);
    ASSERT_NE(nullptr, page);
    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(PANEL_EXTAP_MACTABLE, VisiblePanel());
    page->ShowWindow(SW_HIDE);
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
}

TEST_F(MainDialog, PanelMessagesSwitchTheLowerFrame)
{
    Open();
    struct {
        UINT message;
        WPARAM w;
        LPARAM l;
        int panel;
    } steps[] = {
        {WM_VD_SHOW_ADDBA, 3, 1, PANEL_ADDBA},
        {WM_VD_SHOW_ADDBA, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_SHOW_DELBA, 3, 2, PANEL_DELBA},
        {WM_VD_SHOW_DELBA, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_HIDDEN_SSID, 2, 0, PANEL_HIDDEN_SSID},
        {WM_VD_HIDDEN_SSID, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_INVALID_IDPW, 8, 0, PANEL_INVALID_IDPW},
        {WM_VD_INVALID_IDPW, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_PROFILE_EDITOR, 4, 0, PANEL_PROFILE_EDITOR},
        {WM_VD_PROFILE_EDITOR, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_PEAP_PROMPT, 8, 0, PANEL_PEAP_PROMPT},
        {WM_VD_PEAP_PROMPT, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_SECURITY_EDITOR, 2, 0, PANEL_SECURITY_EDITOR},
        {WM_VD_SECURITY_EDITOR, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_AUTH_STATUS, 9, 0, PANEL_AUTH_STATUS},
        {WM_VD_AUTH_STATUS, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_SHOW_APDETAIL, 2, 0, PANEL_APDETAIL},
        // The authentication log's own close leaves another panel alone.
        {WM_VD_AUTH_STATUS, 0, 3, PANEL_APDETAIL},
        {WM_VD_SHOW_APDETAIL, 0, 0, PANEL_LINKSTATUS},
        {WM_VD_AUTH_STATUS, 9, 0, PANEL_AUTH_STATUS},
        {WM_VD_AUTH_STATUS, 0, 3, PANEL_LINKSTATUS},
        // Before Vista the log opens only with the advanced page's box checked.
        {WM_VD_AUTH_STATUS, 10, 0, PANEL_LINKSTATUS},
        {WM_VD_WPS_PROFILE, 1, 0, PANEL_WPS_PROFILE},
        {WM_VD_WPS_PROFILE, 0, 0, PANEL_LINKSTATUS},
        // Parameters a message does not know change nothing.
        {WM_VD_SHOW_ADDBA, 7, 0, PANEL_LINKSTATUS},
    };
    for (const auto& s : steps) {
        Send(s.message, s.w, s.l);
        EXPECT_EQ(s.panel, VisiblePanel()) << s.message << " (" << s.w << ", " << s.l << ")";
    }
    dlg->PageOf<CPageAdvanceDlg>()->CheckDlgButton(1260, BST_CHECKED);
    Send(WM_VD_AUTH_STATUS, 10, 0);
    EXPECT_EQ(PANEL_AUTH_STATUS, VisiblePanel());
    dlg->ShowPanel(12);
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    EXPECT_EQ(12, dlg->CurrentPanel());
}

TEST_F(MainDialog, LinkStatusAgainChangesNothingNotEvenTheFrame)
{
    Open();
    dlg->OpenCollapsed();
    EXPECT_FALSE(dlg->Expanded());
    const CRect collapsed = [&] { CRect r; dlg->GetWindowRect(&r); return r; }();
    dlg->ShowPanel(PANEL_LINKSTATUS);
    EXPECT_FALSE(dlg->Expanded());
    dlg->ShowPanel(PANEL_APDETAIL);
    EXPECT_TRUE(dlg->Expanded());
    CRect expanded;
    dlg->GetWindowRect(&expanded);
    EXPECT_GT(expanded.Height(), collapsed.Height());
}

// A panel switch on a window in view leaves it where it is among the
// windows (the diagnostic test in front of it keeps its place and the
// keyboard); a panel that asks the user something brings it forward.
TEST_F(MainDialog, APanelSwitchKeepsTheWindowsPlaceAndAQuestionBringsItForward)
{
    Open();
    HWND other = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    const struct {
        int code;
        bool forward;
    } cases[] = {
        {PANEL_AUTH_STATUS, false}, {PANEL_LINKSTATUS, false}, {PANEL_EXTAP_MACTABLE, false},
        {PANEL_APDETAIL, false},    {PANEL_PEAP_PROMPT, true}, {PANEL_INVALID_IDPW, true},
    };
    // Judged by this thread's active window right after the switch (an
    // activation raises the window): the foreground and the order of
    // windows belong to the whole desktop, which the programs beside this
    // one use too.
    for (const auto& c : cases) {
        ::SetActiveWindow(other);
        ASSERT_EQ(other, ::GetActiveWindow()) << c.code;
        dlg->ShowPanel(c.code);
        EXPECT_EQ(c.forward ? dlg->m_hWnd : other, ::GetActiveWindow()) << c.code;
        EXPECT_TRUE(Shown(dlg->Panel(c.code))) << c.code;
        EXPECT_TRUE(dlg->Expanded()) << c.code;
    }
    ::DestroyWindow(other);
}

TEST_F(MainDialog, BlockAckPanelsTakeTheirSideAndScope)
{
    Open();
    Send(WM_VD_SHOW_ADDBA, 3, 1);
    EXPECT_EQ(1, dlg->PanelOf<CAddBlockAckDlg>()->m_bOriginator);
    Send(WM_VD_SHOW_ADDBA, 3, 2);
    EXPECT_EQ(0, dlg->PanelOf<CAddBlockAckDlg>()->m_bOriginator);
    struct {
        LPARAM kind;
        int originator, all, single;
    } kinds[] = {{1, 1, 0, 1}, {2, 1, 1, 0}, {3, 0, 0, 1}, {4, 0, 1, 0}, {9, 0, 1, 0}};
    for (const auto& k : kinds) {
        Send(WM_VD_SHOW_DELBA, 3, k.kind);
        EXPECT_EQ(k.originator, dlg->PanelOf<CDeleteBlockAckDlg>()->m_bOriginator) << k.kind;
        EXPECT_EQ(k.all, dlg->PanelOf<CDeleteBlockAckDlg>()->m_bAll) << k.kind;
        EXPECT_EQ(k.single, dlg->PanelOf<CDeleteBlockAckDlg>()->m_bSingle) << k.kind;
        EXPECT_EQ(PANEL_DELBA, VisiblePanel());
    }
}

TEST_F(MainDialog, PageNotificationsReachTheirPages)
{
    Open();
    // Connect requests go to the owner as they came.
    Send(WM_VD_CONNECT_REQUEST, 2, 5);
    ASSERT_EQ(1u, owner.requests.size());
    EXPECT_EQ(2u, owner.requests[0].w);
    EXPECT_EQ(5, owner.requests[0].l);
    // The profile page re-applies the active profile through the same way.
    g_script.stored = {HomeProfile()};
    g_script.activeProfile = "Home";
    Send(WM_VD_PAGE_NOTIFY, 3, 1201);
    ASSERT_EQ(2u, owner.requests.size());
    EXPECT_EQ(6u, owner.requests[1].w);
    const _ACTION_DATA* pending = dlg->PendingRequest(6);
    ASSERT_NE(nullptr, pending);
    EXPECT_EQ(&dlg->PageOf<CPageProfileDlg>()->m_ActionProfile, pending->pData);
    EXPECT_EQ(dlg->PageOf<CPageSiteSurveyDlg>()->PendingRequest(), dlg->PendingRequest(2));
    EXPECT_EQ(nullptr, dlg->PendingRequest(3));
    // The rescan button is the site survey's.
    Send(WM_VD_PAGE_NOTIFY, 0, 0);
    EXPECT_EQ(1, g_script.scans);
    EXPECT_NE(0u, dlg->PageOf<CPageSiteSurveyDlg>()->m_nTimerId);
    dlg->PageOf<CPageSiteSurveyDlg>()->KillTimer(dlg->PageOf<CPageSiteSurveyDlg>()->m_nTimerId);
    dlg->PageOf<CPageSiteSurveyDlg>()->m_nTimerId = 0;
    Send(WM_VD_PAGE_NOTIFY, 1, 0);
    EXPECT_NE(0u, dlg->PageOf<CPageSiteSurveyDlg>()->m_nTimerId);
    // The link-status panel's counters and signal unit.
    dlg->PanelOf<CLinkStatusDlg>()->m_lTxCount = 7;
    dlg->PanelOf<CLinkStatusDlg>()->m_lRxCount = 9;
    Send(WM_VD_PAGE_NOTIFY, 2, 0);
    EXPECT_EQ(0u, dlg->PanelOf<CLinkStatusDlg>()->m_lTxCount);
    EXPECT_EQ(0u, dlg->PanelOf<CLinkStatusDlg>()->m_lRxCount);
    dlg->PageOf<CPageSiteSurveyDlg>()->m_bShowDbm = 1;
    Send(WM_VD_PAGE_NOTIFY, 6, 2);
    EXPECT_EQ(1, dlg->PanelOf<CLinkStatusDlg>()->m_bShowDbm);
    // The CCX page's diagnostic stops with the log's stop.
    Send(WM_VD_AUTH_STATUS, 0, 2);
    EXPECT_EQ(0, g_script.diagStops);  // no test was running
    EXPECT_EQ(1, dlg->PageOf<CPageCCXConfigDlg>()->m_nDiagnosticStops);
    // Its text goes into the log.
    dlg->PageOf<CPageCCXConfigDlg>()->m_strDiagText = "diagnostic passed";
    Send(WM_VD_AUTH_STATUS, 9, 0);
    EXPECT_EQ(1, dlg->PanelOf<CAuthenStatusDlg>()->LineCount());
}

TEST_F(MainDialog, ReapplyingTheActiveProfileAsksToJoinOnlyAStoredActiveProfile)
{
    Open();
    struct {
        const char* active;
        int wpsFlag;
        bool sent;
    } cases[] = {
        {"Home", 0, true},
        {"", 0, false},     // no active profile, as after deleting the one in use
        {"Gone", 0, false}, // the active name that no stored profile has
        {"Home", 1, false}, // the WPS credentials are in use: the hidden window joins them
    };
    for (const auto& c : cases) {
        g_script.stored = {HomeProfile()};
        g_script.activeProfile = c.active;
        g_script.wpsFlag = c.wpsFlag;
        owner.requests.clear();
        CPageProfileDlg* page = dlg->PageOf<CPageProfileDlg>();
        for (int advance : {0, 1}) {
            page->ApplyActiveProfileSettings(advance);
            ASSERT_EQ(c.sent ? 1u : 0u, owner.requests.size()) << c.active << " wps " << c.wpsFlag;
            if (!c.sent)
                continue;
            EXPECT_EQ(static_cast<WPARAM>(CONNECT_FROM_PROFILES), owner.requests[0].w);
            const VdProfile* sent = static_cast<const VdProfile*>(dlg->PendingRequest(6)->pData);
            EXPECT_EQ(7u, sent->SSID.SsidLength);
            EXPECT_EQ(0, memcmp("HomeNet", sent->SSID.Ssid, 7));
            EXPECT_EQ(static_cast<uint32_t>(advance), sent->SkipPhySetup);
            owner.requests.clear();
        }
    }
}

// What a box of the page or panel saw of the world while it was up.
struct BoxWatch {
    HWND mainDialog = nullptr;
    HWND asker = nullptr;
    HWND box = nullptr;
    RECT over = {};
    std::string caption;
    RECT rect = {};
    // The close is asked of the window that asked for the box, else of the
    // main dialog.
    bool closeAsker = false;
    bool closeAsked = false;
    bool closed = false;
    bool closedWhileBoxUp = false;
};
BoxWatch g_boxWatch;

BOOL CALLBACK FindLumioBox(HWND window, LPARAM)
{
    if (::IsWindowVisible(window) && ::GetDlgItem(window, IDC_MSG_TEXT)) {
        g_boxWatch.box = window;
        return FALSE;
    }
    return TRUE;
}

// The first tick that finds the box reads it and asks the main dialog to
// close, as the hidden window does when the adapter is unplugged; a box
// still up afterwards is answered.
void CALLBACK WatchBox(HWND, UINT, UINT_PTR, DWORD)
{
    BoxWatch& w = g_boxWatch;
    w.box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindLumioBox, 0);
    if (!w.box)
        return;
    if (w.closeAsked) {
        ::PostMessageA(w.box, WM_COMMAND, IDOK, 0);
        return;
    }
    char caption[128] = "";
    ::GetWindowTextA(w.box, caption, sizeof caption);
    w.caption = caption;
    ::GetWindowRect(w.box, &w.rect);
    ::GetWindowRect(::IsWindowVisible(w.asker) ? w.asker : w.mainDialog, &w.over);
    w.closeAsked = true;
    const HWND main = w.mainDialog;
    const bool asker = w.closeAsker;
    CloseWhenFree(asker ? w.asker : main, [main, asker] {
        g_boxWatch.closed = true;
        if (!asker)
            ::DestroyWindow(main);
    });
    w.closedWhileBoxUp = w.closed || !::IsWindow(main);
}

TEST_F(MainDialog, ABoxOfAPageOrPanelHoldsTheMainDialogAndSitsOverItsAsker)
{
    // The box's own loop holds the main dialog, which owns it; only the box
    // function's hold keeps the page or panel that asked (a child window,
    // outside the box's chain) from going while the box is up.
    struct {
        const char* asker;
        bool panel;
        bool closeAsker;
    } cases[] = {{"hidden-network panel", true, false},
                 {"WPS page", false, false},
                 {"hidden-network panel, closed itself", true, true},
                 {"WPS page, closed itself", false, true}};
    for (const auto& c : cases) {
        Open();
        CWnd* asker = nullptr;
        if (c.panel) {
            CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
            ASSERT_TRUE(page.SelectEntry(0));
            page.m_bHiddenSsid = 1;
            Send(WM_VD_HIDDEN_SSID, kHiddenSsidOpen, 0);
            ASSERT_EQ(PANEL_HIDDEN_SSID, VisiblePanel());
            asker = dlg->PanelOf<CHiddenSsidDlg>();
        } else {
            asker = dlg->PageOf<CPageWPSDlg>();
            ASSERT_NE(nullptr, asker);
        }
        g_boxWatch = BoxWatch();
        g_boxWatch.mainDialog = dlg->m_hWnd;
        g_boxWatch.asker = asker->m_hWnd;
        g_boxWatch.closeAsker = c.closeAsker;
        const HWND main = dlg->m_hWnd;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, WatchBox);
        // An empty hidden-network name, or no access point chosen.
        if (c.panel)
            ::SendMessageA(::GetDlgItem(asker->m_hWnd, IDC_PANEL_OK), BM_CLICK, 0, 0);
        else
            asker->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WPS_INFO, BN_CLICKED), 0);
        ASSERT_TRUE(g_boxWatch.closeAsked) << c.asker << ": no box came up";
        EXPECT_FALSE(g_boxWatch.closedWhileBoxUp) << c.asker;
        // The close comes once the code that showed the box has returned.
        for (DWORD start = ::GetTickCount(); !g_boxWatch.closed && ::GetTickCount() - start < 5000;) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(10);
        }
        ::KillTimer(nullptr, timer);
        EXPECT_TRUE(g_boxWatch.closed) << c.asker;
        EXPECT_EQ(c.closeAsker, ::IsWindow(main) != FALSE) << c.asker;
        // The program's caption, centred over the window that asked (or the
        // main dialog, for a page not shown), inside the screen's work area.
        EXPECT_EQ("Korrin Technology Ltd.", g_boxWatch.caption) << c.asker;
        RECT work = {};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const RECT& box = g_boxWatch.rect;
        const RECT& over = g_boxWatch.over;
        EXPECT_GE(box.left, work.left) << c.asker;
        EXPECT_GE(box.top, work.top) << c.asker;
        EXPECT_LE(box.right, work.right) << c.asker;
        EXPECT_LE(box.bottom, work.bottom) << c.asker;
        const LONG dx = (box.left + box.right) - (over.left + over.right);
        const LONG dy = (box.top + box.bottom) - (over.top + over.bottom);
        const bool fits = (over.left + over.right - (box.right - box.left)) / 2 >= work.left &&
                          (over.left + over.right + (box.right - box.left)) / 2 <= work.right &&
                          (over.top + over.bottom - (box.bottom - box.top)) / 2 >= work.top &&
                          (over.top + over.bottom + (box.bottom - box.top)) / 2 <= work.bottom;
        if (fits) {
            EXPECT_LE(labs(dx), 2) << c.asker;
            EXPECT_LE(labs(dy), 2) << c.asker;
        }
        testsupport::DestroyMainDialog(dlg, owner);
    }
}

TEST_F(MainDialog, DetailShowsTheEntryOfTheFocusedRowWithinTheBuffer)
{
    Open();
    CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
    const uint8_t* base = reinterpret_cast<const uint8_t*>(page.m_pSortedList);
    Send(WM_VD_SHOW_APDETAIL, 2, 0);
    EXPECT_EQ(PANEL_APDETAIL, VisiblePanel());
    ASSERT_NE(nullptr, dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry);
    EXPECT_EQ(base + offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid),
              reinterpret_cast<const uint8_t*>(dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry));
    page.m_listScan.SetItemState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    Send(WM_VD_SHOW_APDETAIL, 2, 0);
    ASSERT_NE(nullptr, dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry);
    EXPECT_EQ(3, dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry->MacAddress[5]);
    EXPECT_NE(-1, CAPDetailInfoDlg::DescribeEntry(dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry).Find("net2"));
    // The buffer changed under the list: the row beyond what it holds shows nothing.
    page.m_pSortedList->NumberOfItems = 2;
    Send(WM_VD_SHOW_APDETAIL, 2, 0);
    EXPECT_EQ(nullptr, dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry);
    EXPECT_EQ(PANEL_APDETAIL, VisiblePanel());
}

TEST_F(MainDialog, HiddenSsidConnectsOrAsksForSecurity)
{
    Open();
    CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
    ASSERT_TRUE(page.SelectEntry(0));
    page.m_bHiddenSsid = 1;
    dlg->PanelOf<CHiddenSsidDlg>()->m_strSsid = "a-hidden-network-name-longer-than-32-bytes";
    Send(WM_VD_HIDDEN_SSID, 0, 1);
    EXPECT_EQ(32u, page.m_ConnectSsid.SsidLength);
    EXPECT_EQ(0, memcmp(page.m_ConnectSsid.Ssid, "a-hidden-network-name-longer-tha", 32));
    ASSERT_EQ(1u, owner.requests.size());
    EXPECT_EQ(2u, owner.requests[0].w);
    EXPECT_EQ(0, memcmp(page.m_pConnectProfile->SSID.Ssid, "a-hidden", 8));
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    // A network that asks for security opens the security editor instead.
    page.m_bSecured = 1;
    Send(WM_VD_HIDDEN_SSID, 0, 1);
    EXPECT_EQ(1u, owner.requests.size());
    EXPECT_EQ(PANEL_SECURITY_EDITOR, VisiblePanel());
    // Cancel connects nothing.
    Send(WM_VD_HIDDEN_SSID, 0, 0);
    EXPECT_EQ(1u, owner.requests.size());
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
}

// The panel's own buttons: OK with a typed SSID reaches the main dialog
// (not the window that owns it) and connects; Cancel closes the panel.
TEST_F(MainDialog, HiddenSsidPanelButtonsReachTheMainDialog)
{
    Open();
    CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
    ASSERT_TRUE(page.SelectEntry(0));
    page.m_bHiddenSsid = 1;
    Send(WM_VD_HIDDEN_SSID, kHiddenSsidOpen, 0);
    CHiddenSsidDlg& panel = *dlg->PanelOf<CHiddenSsidDlg>();
    ASSERT_EQ(PANEL_HIDDEN_SSID, VisiblePanel());
    ::SetDlgItemTextA(panel.m_hWnd, IDC_HIDDEN_SSID_EDIT, " Backroom ");
    ::SendMessageA(::GetDlgItem(panel.m_hWnd, IDC_PANEL_OK), BM_CLICK, 0, 0);
    EXPECT_EQ(8u, page.m_ConnectSsid.SsidLength);
    EXPECT_EQ(0, memcmp(page.m_ConnectSsid.Ssid, "Backroom", 8));
    ASSERT_EQ(1u, owner.requests.size());
    EXPECT_EQ(0, memcmp(page.m_pConnectProfile->SSID.Ssid, "Backroom", 8));
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());

    Send(WM_VD_HIDDEN_SSID, kHiddenSsidOpen, 0);
    ASSERT_EQ(PANEL_HIDDEN_SSID, VisiblePanel());
    ::SendMessageA(::GetDlgItem(panel.m_hWnd, IDC_PANEL_CANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(1u, owner.requests.size());
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
}

// The re-entry panel's own buttons close it through the main dialog it sits
// in: Cancel, which leaves automatic re-connection off, and OK with the
// profile applied again and re-connection back on, each naming why.
TEST_F(MainDialog, ReentryPanelButtonsReachTheMainDialog)
{
    Open();
    VdProfile profile = {};
    lstrcpynA(profile.ProfileName, "office", sizeof profile.ProfileName);
    profile.SSID.SsidLength = 6;
    memcpy(profile.SSID.Ssid, "office", 6);
    lstrcpynA(profile.Password, "kept-secret", sizeof profile.Password);
    CInvalidIDPW& panel = *dlg->PanelOf<CInvalidIDPW>();
    const auto panelShown = [&] {
        MSG msg;
        while (PeekMessageA(&msg, dlg->m_hWnd, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        return VisiblePanel() == PANEL_INVALID_IDPW;
    };
    const struct {
        int button;
        int autoReconnect;
        AutoReconnectReason reason;
    } answers[] = {{IDC_PANEL_CANCEL, 0, AutoReconnectReason::ReentryCancelled},
                   {IDC_PANEL_OK, 1, AutoReconnectReason::ReentryAnswered}};
    for (const auto& answer : answers) {
        const int button = answer.button;
        ASSERT_TRUE(dlg->AskCredentialsAgain(false, profile));
        ASSERT_TRUE(panelShown());
        IHiddenWindowLink::SetAutoReconnect(answer.autoReconnect == 0, AutoReconnectReason::Start);
        ::SendMessageA(::GetDlgItem(panel.m_hWnd, button), BM_CLICK, 0, 0);
        EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel()) << button;
        EXPECT_EQ(answer.autoReconnect, g_bAutoReconnect) << button;
        EXPECT_EQ(answer.reason, IHiddenWindowLink::AutoReconnectChangedBy()) << button;
        // The copy with its password is gone once answered, either way.
        ASSERT_NE(nullptr, panel.m_pProfile);
        EXPECT_EQ(0, panel.m_pProfile->Password[0]) << button;
    }
    EXPECT_EQ(std::vector<std::string>{"office"}, g_script.ssoConnected);
    // An OK pressed again joins nothing with the wiped copy.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED), 0);
    EXPECT_EQ(1u, g_script.ssoConnected.size());
}

// Without a caption on small screens, a left-button press on a page or
// panel drags the main dialog (never the hidden window that owns it) by as
// far as the cursor goes; a mouse that only passes over, or moves without a
// press, moves nothing, and on a large screen a press drags nothing.
TEST_F(MainDialog, SmallScreensDragTheMainDialogByAPressOnItsPages)
{
    struct SmallScreenEnds {
        ~SmallScreenEnds() { g_bSmallScreen = 0; }
    } smallScreenEnds;
    Open();
    dlg->ShowWindow(SW_SHOW);
    g_captionPresses = 0;
    g_mainProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        dlg->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountCaptionPresses)));
    RECT ownerAt = {};
    ::GetWindowRect(owner.m_hWnd, &ownerAt);
    const auto where = [&] {
        RECT r = {};
        ::GetWindowRect(dlg->m_hWnd, &r);
        return std::make_pair(r.left, r.top);
    };
    const struct {
        const char* name;
        int panel; // -1: the site-survey page
    } panes[] = {
        {"site survey page", -1},
        {"link status panel", PANEL_LINKSTATUS},
        {"re-entry panel", PANEL_INVALID_IDPW},
        {"hidden-network panel", PANEL_HIDDEN_SSID},
        {"profile editor", PANEL_PROFILE_EDITOR},
    };
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.name);
        if (pane.panel >= 0)
            dlg->ShowPanel(pane.panel);
        CWnd* window = pane.panel >= 0 ? dlg->Panel(pane.panel) : dlg->PageOf<CPageSiteSurveyDlg>();
        ASSERT_TRUE(Shown(window));
        const HWND w = window->m_hWnd;
        const auto mouse = [w](UINT message, WPARAM keys, int x, int y) {
            ::SendMessageA(w, message, keys, MAKELPARAM(x, y));
        };
        dlg->SetWindowPos(nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const auto start = where();
        g_bSmallScreen = 1;

        // The mouse passes over: hit tests and moves without a press.
        ::SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(start.first + 30, start.second + 60));
        mouse(WM_MOUSEMOVE, 0, 40, 40);
        mouse(WM_MOUSEMOVE, MK_LBUTTON, 60, 70);
        EXPECT_EQ(start, where()) << "moved without a press";

        // A press, then a drag by (+25, -15) and by (+5, +40) more.
        mouse(WM_LBUTTONDOWN, MK_LBUTTON, 20, 30);
        EXPECT_EQ(start, where()) << "a press alone moved the window";
        mouse(WM_MOUSEMOVE, MK_LBUTTON, 45, 15);
        EXPECT_EQ(std::make_pair(start.first + 25, start.second - 15), where());
        // The panel went with the window: the cursor is at (20, 30) in it again.
        mouse(WM_MOUSEMOVE, MK_LBUTTON, 25, 70);
        EXPECT_EQ(std::make_pair(start.first + 30, start.second + 25), where());
        mouse(WM_LBUTTONUP, 0, 25, 70);
        EXPECT_NE(w, ::GetCapture());
        // Let go: the mouse moves nothing more.
        mouse(WM_MOUSEMOVE, 0, 90, 90);
        mouse(WM_MOUSEMOVE, MK_LBUTTON, 90, 90);
        EXPECT_EQ(std::make_pair(start.first + 30, start.second + 25), where());

        // A large screen: the window has its caption, a press drags nothing.
        g_bSmallScreen = 0;
        const auto before = where();
        mouse(WM_LBUTTONDOWN, MK_LBUTTON, 20, 30);
        mouse(WM_MOUSEMOVE, MK_LBUTTON, 80, 90);
        mouse(WM_LBUTTONUP, 0, 80, 90);
        EXPECT_EQ(before, where()) << "dragged on a large screen";
    }
    RECT ownerNow = {};
    ::GetWindowRect(owner.m_hWnd, &ownerNow);
    EXPECT_TRUE(::EqualRect(&ownerAt, &ownerNow)) << "the hidden window's place moved";
    EXPECT_EQ(0, owner.drags);
    ::SetWindowLongPtrA(dlg->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mainProc));
    // The drag is the panel's own, with the cursor captured: no caption
    // press (whose move loop runs from wherever the cursor is).
    EXPECT_EQ(0, g_captionPresses);
}

// Types a key on a window as the keyboard would: through the dialog manager
// of the dialogs the window sits in. Boxes the key opens are answered.
// Handles what waits in the queue, as the program's loop would.
void HandlePending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!msg.hwnd || !AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void TypeKey(HWND window, UINT key)
{
    testsupport::AnswerMessageBoxes([&] {
        ::PostMessageA(window, WM_KEYDOWN, key, 1);
        ::PostMessageA(window, WM_KEYUP, key, 0xC0000001);
        HandlePending();
    });
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The window a page or panel's keys go to first: its first tab stop, or the
// page itself when it has none.
HWND FirstTabStop(HWND page)
{
    HWND first = ::GetNextDlgTabItem(page, nullptr, FALSE);
    return first && ::IsChild(page, first) ? first : page;
}

struct Pane {
    std::string name;
    std::function<CWnd*()> show;
};

// Every page and every panel of the window, each shown in turn.
std::vector<Pane> EveryPageAndPanel(CLumio2008Dlg* dlg)
{
    std::vector<Pane> panes;
    int count = 0;
    const MainPageRow* pages = MainPageRows(&count);
    for (int i = 0; i < count; ++i) {
        if (!dlg->PageWindow(pages[i].code))
            continue;
        const int code = pages[i].code;
        panes.push_back({"page " + std::to_string(code), [dlg, code]() -> CWnd* {
                             dlg->PageHost()->HideAllPages();
                             CWnd* page = dlg->PageWindow(code);
                             page->ShowWindow(SW_SHOW);
                             return page;
                         }});
    }
    const MainPanelRow* panels = MainPanelRows(&count);
    for (int i = 0; i < count; ++i) {
        const int code = panels[i].code;
        panes.push_back({"panel " + std::to_string(code), [dlg, code]() -> CWnd* {
                             dlg->ShowPanel(code);
                             return dlg->Panel(code);
                         }});
    }
    return panes;
}

// The keyboard's focus on a window of the dialog, or on the child that takes
// it for the window (a drop-down combo box's edit). The desktop is shared
// with other programs, and one of them may take the keyboard away at any
// time (no window of this thread has it then): the dialog is brought
// forward again.
bool FocusOn(CWnd* dlg, HWND window)
{
    const auto on = [window] {
        const HWND focus = ::GetFocus();
        return focus && (focus == window || ::IsChild(window, focus));
    };
    for (int attempt = 0; attempt < 20 && !on(); ++attempt) {
        dlg->SetForegroundWindow();
        ::SetFocus(window);
    }
    return on();
}

// Enter and Escape typed in a page or a panel close nothing, from the first
// tab stop of every page and every panel: each page and panel takes its own
// keys. Nor do they on a tab button of the row. Typed on the window's own
// controls, Escape still closes it.
TEST_F(MainDialog, EnterAndEscapeInAPageOrPanelCloseNothing)
{
    g_script.winOs = VD_OS_WIN7;
    Open();
    dlg->ShowWindow(SW_SHOW);
    const std::vector<Pane> panes = EveryPageAndPanel(dlg);
    ASSERT_GE(panes.size(), 20u);
    for (const Pane& pane : panes) {
        for (UINT key : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(pane.name + (key == VK_RETURN ? ", Enter" : ", Escape"));
            dlg->ShowWindow(SW_SHOW);
            CWnd* window = pane.show();
            ASSERT_TRUE(Shown(window));
            HandlePending();
            const HWND first = FirstTabStop(window->m_hWnd);
            ASSERT_TRUE(FocusOn(dlg, first)) << "the focus is not in it";
            // A control may hand the focus on to one of its own.
            const HWND focus = ::GetFocus();
            TypeKey(focus, key);
            EXPECT_TRUE(Shown(dlg)) << "the window closed; the focus was on " << ClassOf(focus);
        }
    }
    // A tab button of the row, the page host's: its keys are the row's.
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_RETURN ? "tab button, Enter" : "tab button, Escape");
        dlg->ShowWindow(SW_SHOW);
        CShadeButtonST* tab = dlg->PageButton(PAGE_PROFILE);
        ASSERT_TRUE(tab && tab->m_hWnd && tab->IsWindowVisible());
        ASSERT_TRUE(FocusOn(dlg, tab->m_hWnd));
        TypeKey(tab->m_hWnd, key);
        EXPECT_TRUE(Shown(dlg)) << "the window closed";
    }
    // The window's own toggle button: Escape closes the window.
    dlg->ShowWindow(SW_SHOW);
    const HWND toggle = ::GetDlgItem(dlg->m_hWnd, IDC_MAIN_TOGGLE);
    ASSERT_TRUE(FocusOn(dlg, toggle));
    TypeKey(toggle, VK_ESCAPE);
    EXPECT_FALSE(Shown(dlg));
}

// Types Tab on a window through the dialog managers it sits in, handling
// only the key's own messages (a page's timer may change its controls).
void TypeTab(HWND window)
{
    ::PostMessageA(window, WM_KEYDOWN, VK_TAB, 1);
    ::PostMessageA(window, WM_KEYUP, VK_TAB, 0xC0000001);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (!msg.hwnd || !AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

// Types Tab on a window that has the focus and answers where the focus went
// (null when it could not be typed); a step whose focus the desktop took
// away is typed again.
HWND TabFrom(CWnd* dlg, HWND from)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!FocusOn(dlg, from))
            return nullptr;
        TypeTab(from);
        if (const HWND focus = ::GetFocus())
            return focus;
    }
    return nullptr;
}

// The Tab key walks inside the page or panel that has the focus: from its
// first tab stop it goes round its own controls and back, and never out of
// it (to the tab row, the frame's buttons or another page).
TEST_F(MainDialog, TabWalksInsideThePageOrPanelThatHasTheFocus)
{
    g_script.winOs = VD_OS_WIN7;
    Open();
    dlg->ShowWindow(SW_SHOW);
    const std::vector<Pane> panes = EveryPageAndPanel(dlg);
    ASSERT_GE(panes.size(), 20u);
    int walked = 0;
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.name);
        dlg->ShowWindow(SW_SHOW);
        CWnd* window = pane.show();
        ASSERT_TRUE(Shown(window));
        HandlePending();
        const HWND first = FirstTabStop(window->m_hWnd);
        if (first == window->m_hWnd)
            continue; // nothing to walk
        ASSERT_TRUE(FocusOn(dlg, first));
        const HWND start = ::GetFocus();
        bool back = false;
        HWND was = start;
        for (int step = 0; step < 80 && !back; ++step) {
            const HWND focus = TabFrom(dlg, was);
            ASSERT_TRUE(focus && ::IsChild(window->m_hWnd, focus))
                << "step " << step << ": from " << ClassOf(was) << " #" << ::GetDlgCtrlID(was)
                << " the focus left it for " << ClassOf(focus) << " #" << ::GetDlgCtrlID(focus);
            back = focus == start;
            was = focus;
        }
        EXPECT_TRUE(back) << "the walk did not come round";
        ++walked;
    }
    EXPECT_GE(walked, 15);
    // From a tab button the walk stays in the row.
    CShadeButtonST* tab = dlg->PageButton(PAGE_PROFILE);
    ASSERT_TRUE(tab && tab->m_hWnd);
    HWND was = tab->m_hWnd;
    for (int step = 0; step < 12; ++step) {
        const HWND focus = TabFrom(dlg, was);
        ASSERT_NE(nullptr, focus) << "step " << step;
        EXPECT_EQ(dlg->PageHost()->m_hWnd, ::GetParent(focus)) << "step " << step;
        was = focus;
    }
}

// A tray open brings the window up in front, the active window, where the
// user left it: one dragged partly off the work area stays there, closed,
// shown behind another window or minimised.
TEST_F(MainDialog, ATrayOpenBringsTheWindowForwardWhereTheUserLeftIt)
{
    Open();
    HWND other = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const struct {
        const char* where;
        int x, y;
    } places[] = {
        {"inside", static_cast<int>(work.left) + 10, static_cast<int>(work.top) + 10},
        {"above the area", 109, static_cast<int>(work.top) - 199},
        {"off to the left and up", static_cast<int>(work.left) - 400, static_cast<int>(work.top) - 50},
        {"below and to the right", static_cast<int>(work.right) - 60, static_cast<int>(work.bottom) - 20},
    };
    const struct {
        const char* how;
        int show;
    } states[] = {{"closed", SW_HIDE}, {"shown", SW_SHOWNOACTIVATE}, {"minimised", SW_SHOWMINNOACTIVE}};
    for (const auto& p : places) {
        for (const auto& st : states) {
            SCOPED_TRACE(std::string(p.where) + ", " + st.how);
            dlg->ShowWindow(SW_RESTORE);
            dlg->SetWindowPos(nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            dlg->ShowWindow(st.show);
            ::SetActiveWindow(other);
            ASSERT_EQ(other, ::GetActiveWindow());
            static_cast<IConfigWindow&>(*dlg).Open(ConfigWindowOpening());
            EXPECT_TRUE(Shown(dlg));
            EXPECT_FALSE(::IsIconic(dlg->m_hWnd));
            EXPECT_EQ(dlg->m_hWnd, ::GetActiveWindow());
            RECT at = {};
            ::GetWindowRect(dlg->m_hWnd, &at);
            EXPECT_EQ(p.x, at.left);
            EXPECT_EQ(p.y, at.top);
        }
    }
    ::DestroyWindow(other);
}

// What the adapter's checks, a timer or the queue do to the window (a
// queued rescan, the advanced page's rescan after its settings, the site
// survey brought forward when zero configuration takes the adapter) leaves
// the active window and the focus where the user has them.
TEST_F(MainDialog, AQueueOrATimerLeavesTheActiveWindowAndTheFocusWhereTheyAre)
{
    Open();
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    HWND other = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    CPageSiteSurveyDlg* survey = dlg->PageOf<CPageSiteSurveyDlg>();
    CPageAdvanceDlg* advance = dlg->PageOf<CPageAdvanceDlg>();
    ASSERT_NE(nullptr, survey);
    ASSERT_NE(nullptr, advance);
    const struct {
        const char* what;
        std::function<void()> run;
        bool scans;
    } cases[] = {
        {"queued rescan", [&] { survey->RescanQueued(); }, true},
        {"advanced page's rescan", [&] { advance->SendMessage(WM_TIMER, CPageAdvanceDlg::TIMER_RESCAN); }, true},
        {"zero configuration chosen", [&] { dlg->ZeroConfigChosen(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Another page in front, Rescan free to be pressed.
        CShadeButtonST* profiles = dlg->PageButton(PAGE_PROFILE);
        ASSERT_NE(nullptr, profiles);
        profiles->SendMessage(BM_CLICK);
        ASSERT_TRUE(Shown(dlg->PageOf<CPageProfileDlg>()));
        survey->RefreshList();
        survey->UpdateButtons();
        ASSERT_TRUE(survey->m_btnRescan.IsWindowEnabled());
        ::SetActiveWindow(other);
        ASSERT_EQ(other, ::GetActiveWindow());
        ASSERT_EQ(other, ::GetFocus());
        const int scans = g_script.scans;
        c.run();
        EXPECT_EQ(other, ::GetActiveWindow());
        EXPECT_EQ(other, ::GetFocus());
        if (c.scans) {
            EXPECT_EQ(scans + 1, g_script.scans);
        } else {
            EXPECT_TRUE(Shown(survey));
            EXPECT_FALSE(Shown(dlg->PageOf<CPageProfileDlg>()));
        }
    }
    ::DestroyWindow(other);
}

// A page switch the program makes (7's tray open, zero configuration taking
// the adapter) never leaves the keyboard's focus in the page it hides. With
// the focus on the profile list, the survey brought forward takes it to the
// survey's tab button, as a press on that button does; in a window that is
// not active the switch takes no activation, and the button has the focus
// once the window is activated.
TEST_F(MainDialog, AProgramsPageSwitchTakesTheFocusOutOfThePageItHides)
{
    Open();
    dlg->ShowWindow(SW_SHOW);
    HWND other = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    CPageSiteSurveyDlg* survey = dlg->PageOf<CPageSiteSurveyDlg>();
    CPageProfileDlg* profiles = dlg->PageOf<CPageProfileDlg>();
    CShadeButtonST* surveyTab = dlg->PageButton(PAGE_SITESURVEY);
    CShadeButtonST* profileTab = dlg->PageButton(PAGE_PROFILE);
    ASSERT_TRUE(survey && profiles && surveyTab && profileTab);
    ConfigWindowOpening trayOpen;
    trayOpen.surveyFirst = true;
    const struct {
        const char* what;
        std::function<void()> run;
        bool active;     // the window is the active one when the switch comes
        bool activates;  // the path brings the window forward itself
    } cases[] = {
        {"7's tray open, the window active", [&] { static_cast<IConfigWindow&>(*dlg).Open(trayOpen); }, true, true},
        {"7's tray open, another window active", [&] { static_cast<IConfigWindow&>(*dlg).Open(trayOpen); }, false,
         true},
        {"zero configuration chosen, the window active", [&] { dlg->ZeroConfigChosen(); }, true, false},
        {"zero configuration chosen, another window active", [&] { dlg->ZeroConfigChosen(); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile page in front, the focus on its list. The desktop is
        // shared: a step another program's window disturbed is taken again.
        bool ran = false;
        for (int attempt = 0; attempt < 20 && !ran; ++attempt) {
            dlg->ShowWindow(SW_SHOW);
            profileTab->SendMessage(BM_CLICK);
            ASSERT_TRUE(Shown(profiles));
            ASSERT_TRUE(FocusOn(dlg, profiles->m_listProfile.m_hWnd));
            if (!c.active) {
                ::SetActiveWindow(other);
                if (::GetActiveWindow() != other)
                    continue;
            }
            c.run();
            ASSERT_TRUE(Shown(survey));
            ASSERT_FALSE(Shown(profiles));
            if (!c.active && !c.activates) {
                // No activation taken: the focus stays in the other window.
                EXPECT_NE(dlg->m_hWnd, ::GetActiveWindow());
                if (::GetActiveWindow() != other)
                    continue;
                EXPECT_EQ(other, ::GetFocus());
                ::SetActiveWindow(dlg->m_hWnd);
            }
            ran = ::GetActiveWindow() == dlg->m_hWnd;
        }
        ASSERT_TRUE(ran) << "the window never kept the keyboard";
        const HWND focus = ::GetFocus();
        EXPECT_EQ(surveyTab->m_hWnd, focus) << "the focus is on " << ClassOf(focus) << " #" << ::GetDlgCtrlID(focus)
                                            << (::IsWindowVisible(focus) ? "" : ", out of sight");
    }
    ::DestroyWindow(other);
}

TEST_F(MainDialog, SecurityEditorChoicesConnectTheSiteSurveyEntry)
{
    Open();
    CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
    ASSERT_TRUE(page.SelectEntry(1));
    page.m_bSecured = 1;
    page.m_nAuthClass = 5; // WPA2-PSK
    page.m_strCipherText = "AES";
    Send(WM_VD_SECURITY_EDITOR, 2, 0);
    CSecurityEditorDlg& editor = *dlg->PanelOf<CSecurityEditorDlg>();
    EXPECT_EQ(6, editor.m_tabAuth.m_nAuthMode);
    EXPECT_EQ(3, editor.m_tabAuth.m_nEncryption);
    editor.m_tabAuth.m_strPsk = "correct horse";
    editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(editor.m_hWnd, IDC_PANEL_OK)));
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    ASSERT_EQ(1u, owner.requests.size());
    const VdProfile& p = *page.m_pConnectProfile;
    EXPECT_EQ(7u, p.AuthMode); // WPA2-PSK
    EXPECT_EQ(6u, p.CipherMode); // AES
    EXPECT_EQ(13u, p.WPAPSKLen);
    EXPECT_EQ(0, memcmp(p.WPAPSK, "correct horse", 13));
    EXPECT_EQ(1u, p.FixedBssid);
    EXPECT_EQ(2, p.ProfileBssid[5]);
    // (2, 1) resets the page's draft and choices only.
    Send(WM_VD_SECURITY_EDITOR, 2, 1);
    EXPECT_TRUE(page.Choices().psk.IsEmpty());
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
}

std::function<void()> g_userStep;

void CALLBACK RunUserStep(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_userStep)
        g_userStep();
}

// The security editor's OK connects, and the connect's one-time-password
// prompt runs its loop before the route returns; the user opens Add on the
// profile page over the prompt: the editor keeps the frame.
TEST_F(MainDialog, APanelOpenedDuringARoutesActionKeepsTheFrame)
{
    Open();
    CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
    ASSERT_TRUE(page.SelectEntry(1));
    page.m_bSecured = 1;
    page.m_nAuthClass = 5; // WPA2-PSK
    page.m_strCipherText = "AES";
    Send(WM_VD_SECURITY_EDITOR, 2, 0);
    CSecurityEditorDlg& editor = *dlg->PanelOf<CSecurityEditorDlg>();
    editor.m_tabAuth.m_strPsk = "correct horse";
    CPeapSettingDlg* prompt = dlg->PanelOf<CPeapSettingDlg>();
    ASSERT_NE(nullptr, prompt);
    int promptResult = -1;
    owner.onRequest = [&] {
        g_userStep = [&] {
            EXPECT_TRUE(Shown(prompt));
            Send(WM_VD_PROFILE_EDITOR, EDITOR_NEW, 0);
        };
        ::SetTimer(nullptr, 0, 50, RunUserStep);
        VdProfile token = {};
        token.Use8021X = 1;
        token.AuthenProtocol = VD_EAP_PEAP;
        char identity[128] = "", password[128] = "";
        promptResult = dlg->RunIdentityPrompt(token, identity, password);
    };
    editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(editor.m_hWnd, IDC_PANEL_OK)));
    owner.onRequest = nullptr;
    g_userStep = nullptr;
    EXPECT_EQ(1u, owner.requests.size());
    EXPECT_EQ(PROMPT_CANCELLED, promptResult);
    EXPECT_EQ(PANEL_PROFILE_EDITOR, VisiblePanel());
    EXPECT_EQ(PANEL_PROFILE_EDITOR, dlg->CurrentPanel());
}

TEST_F(MainDialog, ProfileEditorIsPreparedForEachKindOfProfile)
{
    VdProfile stored = {};
    strcpy(stored.ProfileName, "PROF1");
    stored.SSID.SsidLength = 4;
    memcpy(stored.SSID.Ssid, "home", 4);
    stored.AuthMode = VD_AUTH_WPA_PSK;
    stored.CipherMode = VD_CIPHER_TKIP;
    Open();
    g_script.stored.push_back(stored);
    dlg->RefreshProfileList();
    CProfileEditorDlg& editor = *dlg->PanelOf<CProfileEditorDlg>();
    Send(WM_VD_PROFILE_EDITOR, 4, 0);
    EXPECT_EQ(1, editor.m_bNewProfile);
    EXPECT_STREQ("PROF2", editor.m_tabSystem.m_strProfileName);
    EXPECT_STREQ("3", editor.m_tabSystem.m_strProfileId);
    EXPECT_EQ(0, editor.m_tabAuth.m_nAuthMode);

    CPageSiteSurveyDlg& page = *dlg->PageOf<CPageSiteSurveyDlg>();
    ASSERT_TRUE(page.SelectEntry(2));
    Send(WM_VD_PROFILE_EDITOR, 2, 1);
    EXPECT_EQ(PANEL_PROFILE_EDITOR, VisiblePanel());
    EXPECT_STREQ("net2", editor.m_tabSystem.m_strSsid);
    // OK stores it and shows the profile page.
    editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(editor.m_hWnd, IDC_PANEL_OK)));
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_STREQ("PROF2", g_script.written[0].ProfileName);
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    EXPECT_TRUE(Shown(dlg->PageOf<CPageProfileDlg>()));

    Send(WM_VD_PROFILE_EDITOR, 5, 0);
    EXPECT_EQ(0, editor.m_bNewProfile);
    EXPECT_STREQ("PROF1", editor.m_tabSystem.m_strStoredName);
    EXPECT_EQ(1, editor.m_tabAuth.m_bProfileEditor);
    // A row the list does not have opens nothing new.
    editor.m_bNewProfile = 7;
    Send(WM_VD_PROFILE_EDITOR, 5, 40);
    EXPECT_EQ(7, editor.m_bNewProfile);
}

TEST_F(MainDialog, WpsCredentialPanelShowsAndStoresTheSelectedCredential)
{
    Open();
    CPageWPSDlg& wps = *dlg->PageOf<CPageWPSDlg>();
    VdWpsCredential& c = wps.m_CredentialList.Credentials[0];
    wps.m_CredentialList.Count = 1;
    c.SSID.SsidLength = 3;
    memcpy(c.SSID.Ssid, "wep", 3);
    c.AuthType = 1;
    c.EncryType = 2;
    c.KeyLength = 13;
    memcpy(c.Key, "abcdefghijklm", 13);
    wps.m_nKeyLength = 13;
    wps.m_nKeyIndex = 1;
    wps.m_strKeyHex = "6162636465666768696a6b6c6d";
    wps.m_strKeyText = "abcdefghijklm";
    wps.RefreshCredentialList();
    Send(WM_VD_WPS_PROFILE, 1, 0);
    CPageWPSProfile& panel = *dlg->PanelOf<CPageWPSProfile>();
    EXPECT_EQ(PANEL_WPS_PROFILE, VisiblePanel());
    EXPECT_EQ(26, panel.m_nKeyLength);
    EXPECT_STREQ("26", panel.m_strKeyLength);
    EXPECT_STREQ("Key#1", panel.m_strKeyIndex);
    EXPECT_STREQ("6162636465666768696a6b6c6d", panel.m_strShownKey);
    EXPECT_EQ(1, panel.m_bModified);
    panel.m_List.Credentials[0].KeyIndex = 2;
    Send(WM_VD_WPS_PROFILE, 0, 1);
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    EXPECT_EQ(2u, wps.m_CredentialList.Credentials[0].KeyIndex);
    ASSERT_EQ(1u, g_script.wpsWritten.size());
    EXPECT_EQ(1u, g_script.wpsWritten[0].Count);
}

namespace {

// Presses OK on the message box that the next modal step opens on this thread.
void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    struct Find {
        static BOOL CALLBACK Box(HWND window, LPARAM)
        {
            if (::IsWindowVisible(window) && ::GetDlgItem(window, IDC_MSG_TEXT))
                ::PostMessageA(window, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), Find::Box, 0);
    (void)timer;
}

} // namespace

TEST_F(MainDialog, WpsCredentialPanelChecksTheTypedKey)
{
    Open();
    CPageWPSDlg& wps = *dlg->PageOf<CPageWPSDlg>();
    VdWpsCredential& c = wps.m_CredentialList.Credentials[0];
    wps.m_CredentialList.Count = 1;
    c.SSID.SsidLength = 4;
    memcpy(c.SSID.Ssid, "home", 4);
    c.AuthType = 32;
    c.EncryType = 8;
    c.KeyIndex = 0x80000000u;
    c.KeyLength = 10;
    memcpy(c.Key, "passphrase", 10);
    memset(c.MacAddress, 0x3C, 6);
    const VdWpsCredential received = c;
    // What Profile Detail prepares for the panel.
    wps.m_strSsid = "home";
    wps.m_nKeyLength = 10;
    wps.RefreshCredentialList();

    // OK without edits leaves the credential byte for byte.
    Send(WM_VD_WPS_PROFILE, 1, 0);
    CPageWPSProfile& panel = *dlg->PanelOf<CPageWPSProfile>();
    EXPECT_STREQ("passphrase", panel.m_strShownKey);
    EXPECT_EQ(PANEL_WPS_PROFILE, VisiblePanel());
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED), 0);
    EXPECT_EQ(0, memcmp(&received, &wps.m_CredentialList.Credentials[0], sizeof received));

    // A WPA key of 7 characters, or of 64 with one that is no hexadecimal
    // digit, is refused and the panel stays; 8 characters are taken.
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 50, CloseMessageBox);
    for (const char* bad : {"short12", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg"}) {
        Send(WM_VD_WPS_PROFILE, 1, 0);
        panel.GetDlgItem(IDC_WPSP_KEY)->SetWindowText(bad);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED), 0);
        EXPECT_EQ(IDS_WPS_WPA_ERROR, panel.m_nKeyError) << bad;
        EXPECT_EQ(PANEL_WPS_PROFILE, VisiblePanel()) << bad;
        EXPECT_EQ(0, memcmp(&received, &wps.m_CredentialList.Credentials[0], sizeof received)) << bad;
    }
    ::KillTimer(nullptr, closer);
    panel.GetDlgItem(IDC_WPSP_KEY)->SetWindowText("new-key1");
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED), 0);
    EXPECT_EQ(0, panel.m_nKeyError);
    EXPECT_EQ(PANEL_LINKSTATUS, VisiblePanel());
    EXPECT_EQ(8u, wps.m_CredentialList.Credentials[0].KeyLength);
    EXPECT_EQ(0, memcmp("new-key1", wps.m_CredentialList.Credentials[0].Key, 9));
}

TEST_F(MainDialog, ReceivedWpsCredentialsBecomeProfiles)
{
    Open();
    VdWpsProfileList& list = g_script.wps;
    list.Count = 3;
    VdWpsCredential& mixed = list.Credentials[0];
    mixed.SSID.SsidLength = 5;
    memcpy(mixed.SSID.Ssid, "mixed", 5);
    mixed.AuthType = 34;
    mixed.EncryType = 12;
    mixed.KeyLength = 10;
    memcpy(mixed.Key, "passphrase", 10);
    VdWpsCredential& wep = list.Credentials[1];
    wep.SSID.SsidLength = 3;
    memcpy(wep.SSID.Ssid, "wep", 3);
    wep.AuthType = 1;
    wep.EncryType = 2;
    wep.KeyIndex = 1;
    wep.KeyLength = 10;
    memcpy(wep.Key, "0102030405", 10);
    VdWpsCredential& open = list.Credentials[2];
    open.SSID.SsidLength = 4;
    memcpy(open.SSID.Ssid, "open", 4);
    open.AuthType = 1;
    open.EncryType = 1;
    // While Windows manages the adapter, a finished session saves them all.
    g_script.zeroConfig = 2;
    Send(WM_VD_PAGE_NOTIFY, 4, 0);
    ASSERT_EQ(3u, g_script.written.size());
    const VdProfile& a = g_script.written[0];
    EXPECT_EQ(4u, a.AuthMode);   // WPA-PSK
    EXPECT_EQ(4u, a.CipherMode); // TKIP, not WEP
    EXPECT_EQ(10u, a.WPAPSKLen);
    const VdProfile& b = g_script.written[1];
    EXPECT_EQ(0u, b.AuthMode);
    EXPECT_EQ(0u, b.CipherMode); // WEP
    EXPECT_STREQ("0102030405", b.WEPKey[1].Key);
    EXPECT_EQ(0u, b.WEPKey[1].KeyType);
    EXPECT_EQ(2u, b.WEPKeyUse);
    const VdProfile& c = g_script.written[2];
    EXPECT_EQ(1u, c.CipherMode); // none
    EXPECT_EQ(0, c.WEPKey[0].Key[0]);
    // A count beyond the list's eight slots is cut to them.
    g_script.written.clear();
    list.Count = 200;
    Send(WM_VD_PAGE_NOTIFY, 4, 9);
    EXPECT_LE(g_script.written.size(), 8u);
}

TEST_F(MainDialog, EachReceivedCredentialBecomesAProfileOfItsOwnBesideTheStoredOnes)
{
    Open();
    g_script.namesFromStored = true;
    g_script.keepWritten = true;
    VdProfile home = HomeProfile();
    strcpy(home.ProfileName, "PROF1");
    home.ProfileID = 1;
    g_script.stored = {home};
    VdWpsProfileList& list = g_script.wps;
    list.Count = 2;
    const char* ssids[] = {"NetA-2G", "NetA-5G"};
    for (int i = 0; i < 2; ++i) {
        VdWpsCredential& c = list.Credentials[i];
        c.SSID.SsidLength = 7;
        memcpy(c.SSID.Ssid, ssids[i], 7);
        c.AuthType = 1;
        c.EncryType = 1;
    }
    g_script.zeroConfig = 2;
    const std::vector<std::string> boxes = testsupport::AnswerMessageBoxes([&] { Send(WM_VD_PAGE_NOTIFY, 4, 0); });
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(3u, g_script.stored.size());
    // The stored profile is kept as it was.
    EXPECT_STREQ("PROF1", g_script.stored[0].ProfileName);
    EXPECT_EQ(0, memcmp("HomeNet", g_script.stored[0].SSID.Ssid, 7));
    std::vector<std::string> names;
    std::vector<uint32_t> ids;
    for (const VdProfile& p : g_script.stored) {
        names.push_back(p.ProfileName);
        ids.push_back(p.ProfileID);
    }
    std::sort(names.begin(), names.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(names.end(), std::adjacent_find(names.begin(), names.end())) << names[1] << " twice";
    EXPECT_EQ(ids.end(), std::adjacent_find(ids.begin(), ids.end()));
    EXPECT_EQ(0, memcmp("NetA-2G", g_script.stored[1].SSID.Ssid, 7));
    EXPECT_EQ(0, memcmp("NetA-5G", g_script.stored[2].SSID.Ssid, 7));

    // A credential whose name or ID is taken is not saved over the stored
    // profile, and the user hears of it.
    g_script.namesFromStored = false;
    g_script.duplicateName = -16;
    g_script.written.clear();
    const std::vector<std::string> refused = testsupport::AnswerMessageBoxes([&] { Send(WM_VD_PAGE_NOTIFY, 4, 0); });
    EXPECT_TRUE(g_script.written.empty());
    ASSERT_EQ(1u, refused.size());
    EXPECT_EQ(std::string(g_LangTable[IDS_PROF_WRITEFAIL]), refused[0]);
}

TEST_F(MainDialog, TabRowScrollsWhenMoreThanEightPositions)
{
    Open();
    // Windows XP, no help file, single sign-on not wanted: 9 pages and the
    // radio button between the scroll buttons.
    CShadeButtonST* left = dlg->ScrollLeftButton();
    CShadeButtonST* right = dlg->ScrollRightButton();
    EXPECT_TRUE(Shown(left));
    EXPECT_TRUE(Shown(right));
    EXPECT_FALSE(left->IsWindowEnabled());
    EXPECT_TRUE(right->IsWindowEnabled());
    EXPECT_EQ(nullptr, dlg->PageButton(PAGE_HELP) && dlg->PageButton(PAGE_HELP)->m_nTabIndex > 0
                           ? dlg->PageButton(PAGE_HELP)
                           : nullptr);
    EXPECT_EQ(1, dlg->PageButton(PAGE_PROFILE)->m_nTabIndex);
    EXPECT_TRUE(Shown(dlg->PageButton(PAGE_PROFILE)));
    EXPECT_FALSE(Shown(dlg->PageButton(PAGE_SSO)));
    EXPECT_FALSE(Shown(dlg->PageButton(PAGE_ABOUT)));
    dlg->OnScrollTabsRight();
    dlg->OnScrollTabsRight();
    EXPECT_TRUE(left->IsWindowEnabled());
    EXPECT_FALSE(Shown(dlg->PageButton(PAGE_PROFILE)));
    EXPECT_TRUE(Shown(dlg->PageButton(PAGE_ABOUT)));
    // A saved profile scrolls the row back to the profile button and shows its page.
    Send(WM_VD_PROFILE_SAVED, 0, 0);
    EXPECT_EQ(1, dlg->PageButton(PAGE_PROFILE)->m_nTabIndex);
    EXPECT_TRUE(Shown(dlg->PageButton(PAGE_PROFILE)));
    EXPECT_TRUE(Shown(dlg->PageOf<CPageProfileDlg>()));
    EXPECT_FALSE(Shown(dlg->PageOf<CPageSiteSurveyDlg>()));
    Send(WM_VD_PROFILE_SAVED, 1, 0);
    EXPECT_TRUE(Shown(dlg->PageOf<CPageAdvanceDlg>()));
}

TEST_F(MainDialog, ShortRowsAreFilledAfterTheLastTab)
{
    struct {
        std::vector<int> order;
        bool filler12, filler3;
    } cases[] = {
        {{PAGE_PROFILE, PAGE_SITESURVEY, PAGE_ABOUT}, true, false},
        {{0, 1, 2, 3, 4, 5, 7, 10}, false, true},
    };
    for (const auto& c : cases) {
        BindScriptedNivex();
        g_WlanApi.m_nButtonCount = static_cast<int>(c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i)
            g_WlanApi.m_nButtonOrder[i] = c.order[i];
        Open();
        EXPECT_FALSE(Shown(dlg->ScrollLeftButton()));
        EXPECT_FALSE(Shown(dlg->ScrollRightButton()));
        EXPECT_EQ(c.filler12, Shown(dlg->FillerButton(0)));
        EXPECT_EQ(c.filler12, Shown(dlg->FillerButton(1)));
        EXPECT_EQ(c.filler3, Shown(dlg->FillerButton(2)));
        // The second page of the order is shown first.
        EXPECT_TRUE(Shown(dlg->PageOf<CPageSiteSurveyDlg>()));
        EXPECT_EQ(nullptr, dlg->PageOf<CPage80211nSettingDlg>());
        testsupport::DestroyMainDialog(dlg, owner);
    }
}

TEST_F(MainDialog, SmallScreensLoseTheCaptionAndShowTheCloseButton)
{
    g_bSmallScreen = 1;
    Open();
    g_bSmallScreen = 0;
    EXPECT_EQ(0u, dlg->GetStyle() & WS_CAPTION);
    EXPECT_TRUE(Shown(&dlg->CloseButton()));
    EXPECT_STREQ("<==", dlg->ScrollLeftButton()->GetWindowText());
    EXPECT_STREQ("==>", dlg->ScrollRightButton()->GetWindowText());
    // The close button hides the window; it stays for the next open.
    dlg->ShowWindow(SW_SHOW);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0);
    EXPECT_TRUE(dlg->m_hWnd != nullptr);
    EXPECT_FALSE(Shown(dlg));
}

volatile LONG g_descReads = 0;

int __stdcall CountDescRead(char* text)
{
    ::InterlockedIncrement(&g_descReads);
    lstrcpynA(text, "Vandek 802.11n USB", 256);
    return 1;
}

// The authentication log's labels and the link status' refresh and bars
// work for the eye alone: a tick that finds the window closed or the lower
// frame collapsed stops them, and they run again once the panel is seen,
// also after Windows XP's reopening, which opens the window collapsed, and
// on a small screen, whose window has no caption and a lifted frame.
TEST_F(MainDialog, PanelsWorkOnlyWhileTheyCanBeSeen)
{
    struct SmallScreenEnds {
        ~SmallScreenEnds() { g_bSmallScreen = 0; }
    } smallScreenEnds;
    Open();
    const auto config = [this]() -> IConfigWindow& { return *dlg; };
    const struct {
        const char* how;
        bool smallScreen;
        std::function<void()> away;
        std::function<void()> back;
    } ways[] = {
        {"close box", false, [&] { dlg->SendMessage(WM_CLOSE); },
         [&] {
             // Windows XP's reopening: collapsed, then opened by the user.
             config().Open(ConfigWindowOpening());
             dlg->OnToggleLowerFrame();
         }},
        {"small-screen Close", false,
         [&] { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0); },
         [&] {
             ConfigWindowOpening expanded;
             expanded.expanded = true;
             config().Open(expanded);
         }},
        {"collapsed frame", false, [&] { dlg->OnToggleLowerFrame(); }, [&] { dlg->OnToggleLowerFrame(); }},
        {"collapsed frame on a small screen", true, [&] { dlg->OnToggleLowerFrame(); },
         [&] { dlg->OnToggleLowerFrame(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        if (way.smallScreen && !g_bSmallScreen) {
            // A desktop lower than 660 pixels: the dialog is made anew for it.
            testsupport::DestroyMainDialog(dlg, owner);
            g_bSmallScreen = 1;
            Open();
        }
        g_WlanApi.NIVR_ReadDriverDesc = CountDescRead;
        CAuthenStatusDlg* log = dlg->PanelOf<CAuthenStatusDlg>();
        CLinkStatusDlg* link = dlg->PanelOf<CLinkStatusDlg>();
        ASSERT_NE(nullptr, log);
        ASSERT_NE(nullptr, link);
        CProgressCtrlX& bar = link->m_bars[CLinkStatusDlg::BAR_QUALITY];
        bar.SetPos(60);
        // The log in front.
        dlg->ShowPanel(PANEL_AUTH_STATUS);
        ASSERT_TRUE(Shown(dlg) && dlg->Expanded());
        EXPECT_TRUE(log->FollowingLabels());
        way.away();
        g_descReads = 0;
        log->SendMessage(WM_TIMER, CAuthenStatusDlg::TIMER_LABELS);
        EXPECT_FALSE(log->FollowingLabels());
        testsupport::PumpMessagesFor(300);
        EXPECT_EQ(0, g_descReads) << "the labels were read out of sight";
        way.back();
        EXPECT_TRUE(Shown(log));
        EXPECT_TRUE(log->FollowingLabels()) << "the labels stay still once seen again";

        // The link status in front.
        dlg->ShowPanel(PANEL_LINKSTATUS);
        ASSERT_TRUE(Shown(link));
        EXPECT_TRUE(link->Refreshing());
        EXPECT_TRUE(bar.IsAnimating());
        way.away();
        const size_t queries = g_script.statusQueries.size();
        link->SendMessage(WM_TIMER, CLinkStatusDlg::TIMER_STATUS);
        EXPECT_EQ(queries, g_script.statusQueries.size()) << "the link was read out of sight";
        EXPECT_FALSE(link->Refreshing());
        EXPECT_FALSE(::KillTimer(link->m_hWnd, CLinkStatusDlg::TIMER_STATUS));
        bar.SendMessage(WM_TIMER, CProgressCtrlX::TIMER_ANIMATE);
        EXPECT_FALSE(bar.IsAnimating());
        const int step = bar.GetAnimationStep();
        testsupport::PumpMessagesFor(300);
        EXPECT_EQ(step, bar.GetAnimationStep()) << "the bar stepped out of sight";
        way.back();
        EXPECT_TRUE(link->Refreshing()) << "the link status stays still once seen again";
        EXPECT_TRUE(bar.IsAnimating()) << "the bars stand still once seen again";
    }
}

// An open from the tray collapses the window, closed, shown or minimised
// (which comes back), unless a question in the lower frame (the identity
// prompt, the re-entry panel) asks: that stays in view and asking, the
// window expanded around it, also on Windows 7, whose opening shows the
// site survey first.
TEST_F(MainDialog, ATrayOpenCollapsesTheWindowUnlessAQuestionAsks)
{
    Open();
    VdProfile token = HomeProfile();
    token.Use8021X = 1;
    token.AuthenProtocol = VD_EAP_PEAP;
    token.PasswordMode = VD_PASSWORD_PROMPT;
    strcpy(token.ID, "alice");
    PromptWait wait;
    CPeapSettingDlg* prompt = dlg->PanelOf<CPeapSettingDlg>();
    ASSERT_NE(nullptr, prompt);
    const auto ask = [&] {
        ASSERT_TRUE(wait.Begin(token));
        ASSERT_TRUE(dlg->ShowIdentityPrompt(token, &wait));
        ::SetDlgItemTextA(prompt->m_hWnd, IDC_PROMPT_PASSWORD, "otp-typed");
    };
    const auto expand = [&] {
        if (!dlg->Expanded())
            dlg->OnToggleLowerFrame();
    };
    const auto collapse = [&] {
        if (dlg->Expanded())
            dlg->OnToggleLowerFrame();
    };
    enum Question { NONE, PROMPT, REENTRY };
    const struct {
        const char* how;
        std::function<void()> before;
        bool windows7;
        bool expanded;
        Question question;
    } rows[] = {
        {"closed", [&] { dlg->ShowWindow(SW_HIDE); }, false, false, NONE},
        {"shown expanded", [&] { expand(); }, false, false, NONE},
        {"shown expanded, Windows 7", [&] { expand(); }, true, false, NONE},
        {"shown collapsed", [&] { collapse(); }, false, false, NONE},
        {"minimised expanded", [&] { expand(); dlg->ShowWindow(SW_MINIMIZE); }, false, false, NONE},
        {"minimised collapsed", [&] { collapse(); dlg->ShowWindow(SW_MINIMIZE); }, false, false, NONE},
        {"identity prompt asking", ask, false, true, PROMPT},
        {"identity prompt asking, minimised", [&] { ask(); dlg->ShowWindow(SW_MINIMIZE); }, false, true, PROMPT},
        {"identity prompt asking, Windows 7", ask, true, true, PROMPT},
        {"re-entry panel shown", [&] { dlg->ShowPanel(PANEL_INVALID_IDPW); }, false, true, REENTRY},
        {"re-entry panel asking, window closed",
         [&] {
             dlg->ShowPanel(PANEL_INVALID_IDPW);
             dlg->SendMessage(WM_CLOSE);
         },
         false, true, REENTRY},
        {"re-entry panel asking, window closed collapsed",
         [&] {
             dlg->ShowPanel(PANEL_INVALID_IDPW);
             collapse();
             dlg->SendMessage(WM_CLOSE);
         },
         false, true, REENTRY},
        {"re-entry panel asking, minimised",
         [&] {
             dlg->ShowPanel(PANEL_INVALID_IDPW);
             dlg->ShowWindow(SW_MINIMIZE);
         },
         false, true, REENTRY},
        {"re-entry panel asking, window closed, Windows 7",
         [&] {
             dlg->ShowPanel(PANEL_INVALID_IDPW);
             dlg->SendMessage(WM_CLOSE);
         },
         true, true, REENTRY},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        dlg->ShowWindow(SW_RESTORE);
        dlg->ShowPanel(PANEL_LINKSTATUS);
        ASSERT_NO_FATAL_FAILURE(r.before());
        ConfigWindowOpening how;
        how.surveyFirst = r.windows7;
        static_cast<IConfigWindow&>(*dlg).Open(how);
        EXPECT_TRUE(Shown(dlg));
        EXPECT_FALSE(::IsIconic(dlg->m_hWnd)) << "a minimised window stays minimised";
        EXPECT_EQ(r.expanded, dlg->Expanded());
        if (r.question == PROMPT) {
            EXPECT_TRUE(prompt->Asking()) << "the open ended the question";
            EXPECT_TRUE(Shown(prompt));
            EXPECT_TRUE(WindowInSight(prompt->m_hWnd));
            char typed[64] = "";
            ::GetDlgItemTextA(prompt->m_hWnd, IDC_PROMPT_PASSWORD, typed, sizeof typed);
            EXPECT_STREQ("otp-typed", typed) << "the typed password was wiped";
            prompt->EndAsCancelled();
        } else if (r.question == REENTRY) {
            EXPECT_TRUE(Shown(dlg->Panel(PANEL_INVALID_IDPW)));
            EXPECT_TRUE(WindowInSight(dlg->Panel(PANEL_INVALID_IDPW)->m_hWnd));
        }
    }
}

TEST_F(MainDialog, RadioButtonSwitchesTheRadioAndEmptiesTheSurvey)
{
    Open();
    g_script.stored = {HomeProfile()};
    g_script.activeProfile = "Home";
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_RADIO, BN_CLICKED), 0);
    EXPECT_EQ(0, dlg->RadioState());
    EXPECT_EQ(0u, g_WlanApi.m_pSurveyList->NumberOfItems);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_RADIO, BN_CLICKED), 0);
    EXPECT_EQ(1, dlg->RadioState());
    // Switched on before Vista, the active profile is applied again.
    EXPECT_EQ(1u, owner.requests.size());
    // After a connection from the site survey there is none: off and on
    // again asks for nothing.
    g_script.activeProfile.clear();
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_RADIO, BN_CLICKED), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_RADIO, BN_CLICKED), 0);
    EXPECT_EQ(1, dlg->RadioState());
    EXPECT_EQ(1u, owner.requests.size());
}

TEST_F(MainDialog, TheHiddenWindowsAsksReachThePanelsAndPagesThroughTheDialog)
{
    Open();
    // A refusal: the re-entry panel for a copy of the profile, after the
    // dialog's own message.
    VdProfile profile = {};
    lstrcpynA(profile.ProfileName, "office", sizeof profile.ProfileName);
    profile.AuthenProtocol = 0;
    ASSERT_TRUE(dlg->Parts().reentryPanel);
    ASSERT_TRUE(dlg->AskCredentialsAgain(true, profile));
    lstrcpynA(profile.ProfileName, "changed", sizeof profile.ProfileName);
    MSG msg;
    while (PeekMessageA(&msg, dlg->m_hWnd, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(PANEL_INVALID_IDPW, VisiblePanel());
    CInvalidIDPW* reentry = dlg->PanelOf<CInvalidIDPW>();
    ASSERT_NE(nullptr, reentry);
    EXPECT_EQ(1, reentry->m_bInvalid);
    ASSERT_NE(nullptr, reentry->m_pProfile);
    EXPECT_STREQ("office", reentry->m_pProfile->ProfileName);
    // A time-out asks again without saying the answer was wrong.
    ASSERT_TRUE(dlg->AskCredentialsAgain(false, profile));
    EXPECT_EQ(0, reentry->m_bInvalid);

    // A queued site-survey connect marks the profile page until a stored
    // profile is activated.
    CPageProfileDlg& profiles = *dlg->PageOf<CPageProfileDlg>();
    EXPECT_EQ(0, profiles.m_bSurveyConnect);
    dlg->NoteSurveyConnect();
    EXPECT_EQ(1, profiles.m_bSurveyConnect);
    dlg->ApplyActiveProfileSettings(0);
    EXPECT_EQ(0, profiles.m_bSurveyConnect);
}

// The hidden window's links as a test hands them to the dialog it makes:
// it counts what is asked and keeps a current profile under a lock.
class HiddenLinks : public IHiddenWindowLink, public ISupplicantLink {
public:
    HWND window = nullptr;
    VdProfile profile = {};
    int locks = 0, unlocks = 0;
    int wpsJoins = 0, retryStops = 0;

    HWND Handle() const override { return window; }
    void ArmDelayedConnect() override {}
    bool ReconnectWithCurrentProfile() override { return true; }
    bool ConnectWithWpsCredentials() override { return false; }
    bool CurrentProfileJoinsByBssid() override { return false; }
    EapConfigRecord& EapConfig() override { return eap; }
    void StopRetryConnect() override { ++retryStops; }
    void ConnectWpsProfile() override { ++wpsJoins; }
    bool ModeReady() const override { return true; }
    void Watch(IHiddenWindowWatcher* watcher) override { watchers.push_back(watcher); }
    void Unwatch(IHiddenWindowWatcher* watcher) override
    {
        watchers.erase(std::remove(watchers.begin(), watchers.end(), watcher), watchers.end());
    }
    std::vector<IHiddenWindowWatcher*> watchers;

    void LockShared() override { ++locks; }
    void UnlockShared() override { ++unlocks; }
    VdProfile* LinkedProfile() override { return &profile; }
    char* PacFile() override { return pacFile; }
    char* PacIdentity() override { return pacIdentity; }
    PromptWait& PasswordWait() override { return wait; }

private:
    EapConfigRecord eap;
    char pacFile[kPacFileBytes] = {};
    char pacIdentity[kPacIdentityBytes] = {};
    PromptWait wait;
};

// The links outlive the dialog, as the hidden window outlives it.
class MainDialogLinks : public MainDialog {
protected:
    HiddenLinks hidden;
};

TEST_F(MainDialogLinks, TheDialogAndItsPagesAskTheHiddenWindowThroughTheLinksTheyWereMadeWith)
{
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    hidden.window = owner.m_hWnd;
    dlg = new CLumio2008Dlg(&owner, &hidden, &hidden);
    ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));

    // The PEAP prompt opens with the current profile's identity, read under the lock.
    lstrcpynA(hidden.profile.ID, "alice", sizeof hidden.profile.ID);
    Send(WM_VD_PEAP_PROMPT, kPromptOpen, 0);
    ASSERT_NE(nullptr, dlg->PanelOf<CPeapSettingDlg>());
    EXPECT_STREQ("alice", dlg->PanelOf<CPeapSettingDlg>()->Identity());
    EXPECT_EQ(1, hidden.locks);
    EXPECT_EQ(1, hidden.unlocks);

    // A finished WPS session with the WPS flag set joins with the credentials.
    g_script.wpsFlag = 1;
    Send(WM_VD_PAGE_NOTIFY, NOTIFY_FROM_WPS, NOTIFY_WPS_CONNECT);
    EXPECT_EQ(1, hidden.wpsJoins);
    g_script.wpsFlag = 0;

    // A changed advanced setting connects again with the current profile,
    // its physical setup no longer skipped, through the hidden window's queue.
    hidden.profile.SkipPhySetup = 1;
    dlg->PageOf<CPageAdvanceDlg>()->m_bReconnectPending = 1;
    Send(WM_VD_PAGE_NOTIFY, NOTIFY_SETTINGS_APPLIED, NOTIFY_RECONNECT);
    MSG msg;
    while (PeekMessageA(&msg, owner.m_hWnd, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    ASSERT_EQ(1u, owner.requests.size());
    EXPECT_EQ(WPARAM(CONNECT_FROM_ADVANCE), owner.requests[0].w);
    EXPECT_EQ(0u, hidden.profile.SkipPhySetup);
    EXPECT_EQ(hidden.locks, hidden.unlocks);

    // The WPS page was handed the link: a session stops the hidden window's retry.
    CPageWPSDlg* wps = dlg->PageOf<CPageWPSDlg>();
    ASSERT_NE(nullptr, wps);
    wps->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WPS_PBC, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(wps->m_hWnd, IDC_WPS_PBC)));
    EXPECT_EQ(1, hidden.retryStops);

    // The dialog (for the adapter's state its tab row shows) and the pages
    // that show what the hidden window tells watch it while they exist,
    // each once, and stop when they go.
    const std::vector<IHiddenWindowWatcher*> watching = {
        static_cast<IHiddenWindowWatcher*>(dlg), dlg->PanelOf<CLinkStatusDlg>(), dlg->PageOf<CPageProfileDlg>(), dlg->PageOf<CPageSiteSurveyDlg>(),
        wps, dlg->PageOf<CPageCCXConfigDlg>()};
    std::vector<IHiddenWindowWatcher*> sorted = hidden.watchers, expected = watching;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, sorted);
    // A closed window's pages hear nothing more, also while the object waits
    // to be deleted (a prompt's loop still running in it).
    dlg->Destroy();
    EXPECT_TRUE(hidden.watchers.empty());
    testsupport::DestroyMainDialog(dlg, owner);
    EXPECT_TRUE(hidden.watchers.empty());
}

// What the hidden window tells of the adapter reaches the tab row; the
// window comes up as the hidden window asks.
TEST_F(MainDialogLinks, TheAdapterStateReachesTheTabRowAndTheWindowComesUpAsAsked)
{
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    hidden.window = owner.m_hWnd;
    dlg = new CLumio2008Dlg(&owner, &hidden, &hidden);
    ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
    ASSERT_FALSE(hidden.watchers.empty());
    auto tell = [&](const std::function<void(IHiddenWindowWatcher&)>& what) {
        const std::vector<IHiddenWindowWatcher*> all = hidden.watchers;
        for (IHiddenWindowWatcher* w : all)
            what(*w);
    };

    // The radio: the dialog's state follows it.
    tell([](IHiddenWindowWatcher& w) { w.RadioSwitched(false); });
    EXPECT_EQ(0, dlg->RadioState());
    tell([](IHiddenWindowWatcher& w) { w.RadioSwitched(true); });
    EXPECT_EQ(1, dlg->RadioState());

    // Under Windows' zero configuration the pages that configure the
    // adapter cannot be chosen; the site survey can.
    CShadeButtonST* profiles = dlg->PageButton(PAGE_PROFILE);
    CShadeButtonST* survey = dlg->PageButton(PAGE_SITESURVEY);
    ASSERT_NE(nullptr, profiles);
    ASSERT_NE(nullptr, survey);
    tell([](IHiddenWindowWatcher& w) { w.ConfigurerChecked(false); });
    EXPECT_FALSE(profiles->IsWindowEnabled());
    EXPECT_TRUE(survey->IsWindowEnabled());
    tell([](IHiddenWindowWatcher& w) { w.ConfigurerChecked(true); });
    EXPECT_TRUE(profiles->IsWindowEnabled());

    // Handing the adapter to zero configuration brings the survey to the front.
    profiles->SendMessage(BM_CLICK);
    ASSERT_TRUE(Shown(dlg->PageOf<CPageProfileDlg>()));
    tell([](IHiddenWindowWatcher& w) { w.ZeroConfigChosen(); });
    EXPECT_TRUE(Shown(dlg->PageOf<CPageSiteSurveyDlg>()));
    EXPECT_FALSE(Shown(dlg->PageOf<CPageProfileDlg>()));

    // The opening: collapsed, or with the lower frame for a prompt.
    IConfigWindow& config = *dlg;
    ConfigWindowOpening how;
    config.Open(how);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_FALSE(dlg->Expanded());
    how.expanded = true;
    config.Open(how);
    EXPECT_TRUE(dlg->Expanded());
    const ConfigWindowParts parts = config.Parts();
    EXPECT_TRUE(parts.profilePage);
    EXPECT_TRUE(parts.promptPanel);
    EXPECT_FALSE(parts.promptShown);
    EXPECT_TRUE(parts.reentryPanel);

    testsupport::DestroyMainDialog(dlg, owner);
    EXPECT_TRUE(hidden.watchers.empty());
}

} // namespace

namespace {

// Lets the windows paint what they were told to.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 50; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(20);
    }
}

// The window as the screen shows it, as a 24-bit bitmap file.
void SavePicture(CWnd* window, const std::string& file)
{
    CRect r;
    window->GetWindowRect(&r);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, r.Width(), r.Height());
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, r.Width(), r.Height(), screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = r.Width();
    bi.bmiHeader.biHeight = r.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    const DWORD row = ((static_cast<DWORD>(r.Width()) * 3 + 3) & ~3u);
    std::vector<BYTE> pixels(row * static_cast<DWORD>(r.Height()));
    GetDIBits(mem, bmp, 0, static_cast<UINT>(r.Height()), pixels.data(), &bi, DIB_RGB_COLORS);
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = fopen(file.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    fwrite(&fh, sizeof fh, 1, out);
    fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, out);
    fwrite(pixels.data(), 1, pixels.size(), out);
    fclose(out);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

// What the screen shows of a window: its pixels, row by row.
std::vector<COLORREF> Capture(CWnd* window)
{
    CRect r;
    window->GetWindowRect(&r);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = r.Width();
    bi.bmiHeader.biHeight = -r.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, r.Width(), r.Height(), screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> pixels(static_cast<const COLORREF*>(bits),
                                 static_cast<const COLORREF*>(bits) + r.Width() * r.Height());
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// After the tab row scrolled, every tab on screen is painted (the tabs that
// moved were left blank until the next click).
TEST_F(MainDialog, TabsAreRepaintedAfterTheRowScrolls)
{
    Open();
    // Above the windows of the test programs that run beside this one on the
    // same display, which would otherwise cover what the capture reads.
    ::SetWindowPos(dlg->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump();
    for (CShadeButtonST* scroll : {dlg->ScrollRightButton(), dlg->ScrollLeftButton()}) {
        scroll->SendMessage(BM_CLICK);
        Pump();
        int checked = 0;
        for (int code = 0; code < PAGE_COUNT; ++code) {
            CShadeButtonST* tab = dlg->PageButton(code);
            if (!Shown(tab))
                continue;
            // A painted tab shows its coloured icon; a blank one only the
            // host's grey.
            // On a loaded machine the display may show the painted pixels
            // a little later: the capture is read again after more
            // messages, never after a click (a tab left blank stays blank).
            int coloured = 0;
            for (int attempt = 0; attempt < 5 && coloured < 20; ++attempt) {
                if (attempt > 0)
                    Pump();
                coloured = 0;
                for (COLORREF c : Capture(tab)) {
                    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                    coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60;
                }
            }
            EXPECT_GE(coloured, 20) << "tab " << code << " after " << scroll->GetDlgCtrlID();
            ++checked;
        }
        EXPECT_GE(checked, 6);
    }
}

// With LUMIO_MAIN_PICTURE set to a file name, the opened dialog is saved
// there as a bitmap, for a look at its layout; after a click on the tab
// row's right scroll button it is saved again beside it ("-scrolled"), and
// collapsed ("-collapsed").
TEST_F(MainDialog, PictureOfTheOpenDialog)
{
    const char* file = getenv("LUMIO_MAIN_PICTURE");
    if (!file)
        GTEST_SKIP() << "LUMIO_MAIN_PICTURE not set";
    std::string stem = file;
    const size_t dot = stem.rfind('.');
    const std::string ext = dot == std::string::npos ? ".bmp" : stem.substr(dot);
    if (dot != std::string::npos)
        stem.erase(dot);
    Open();
    dlg->ShowWindow(SW_SHOW);
    dlg->PageOf<CPageSiteSurveyDlg>()->m_listScan.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    Send(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
    Pump();
    SavePicture(dlg, file);
    dlg->ScrollRightButton()->SendMessage(BM_CLICK);
    Pump();
    SavePicture(dlg, stem + "-scrolled" + ext);
    dlg->OnToggleLowerFrame();
    Pump();
    SavePicture(dlg, stem + "-collapsed" + ext);
}

} // namespace

namespace {

// Opening and closing the main dialog, as the tray does it, holds nothing
// more afterwards: no window, icon, font, brush, pen or bitmap of the
// program's own classes stays behind, however often it is done. (Windows'
// GDI and USER counts are not available under every system the tests run
// on, so the window layer's own counts are read.)
TEST_F(MainDialog, OpeningAndClosingFiftyTimesHoldsNothingMore)
{
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    auto openAndClose = [&] {
        auto* main = new CLumio2008Dlg(&owner);
        ASSERT_TRUE(main->Create(CLumio2008Dlg::IDD, &owner));
        main->ShowWindow(SW_SHOW);
        // What a user does: switch the lower frame and scroll the tab row.
        main->SendMessage(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
        main->OnToggleLowerFrame();
        main->OnScrollTabsRight();
        main->OnScrollTabsLeft();
        main->SetRadioState(0);
        main->SetRadioState(1);
        main->DestroyPages();
        main->DestroyWindow();
        delete main;
    };
    openAndClose(); // the first opening may keep what lasts for the program (classes, the font cache)
    const AfxHeldCounts before = AfxHeldSnapshot();
    for (int i = 0; i < 50; ++i)
        openAndClose();
    const AfxHeldCounts after = AfxHeldSnapshot();
    for (int k = 0; k < AFX_HELD_KINDS; ++k)
        EXPECT_EQ(before.count[k], after.count[k]) << AfxHeldName(static_cast<AfxHeldKind>(k));
}

} // namespace
