// The CCX page in the main dialog: the word's cascade, APPLY storing and
// sending the word, Busy Sense and call admission, the controls an older
// adapter lacks, the profile selector, and the diagnostic test on both
// paths with its results in the authentication log.
#include "tests/lumio/pages/CcxExtApFixture.h"

#include <string.h>

#include "lumio/resources/CcxExtApIds.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/main/MainPanels.h"
#include "lumio/pages/PageCCXConfigDlg.h"
#include "lumio/resources/PageIds.h"

namespace {

VdProfile Profile(const char* name, const char* ssid)
{
    VdProfile p = {};
    lstrcpynA(p.ProfileName, name, sizeof p.ProfileName);
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    return p;
}

} // namespace

TEST_F(CcxExtApPage, CcxOptionsCascadeAndApplyStoresAndSendsTheWord)
{
    g_script.featureConfig.Ccx2Control = 0x00004620;  // CCX off; fast roaming at -70 dBm
    Recreate(4, 7);
    ShowPage(PAGE_CCX);
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    EXPECT_FALSE(Checked(&ccx, IDC_CCX_ON));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_CCKM));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_CONNECT));
    EXPECT_EQ("0", Text(&ccx, IDC_CCX_LIMIT));  // the stored word's
    // The boxes are the kit's, their labels beside them greyed with them.
    EXPECT_EQ(g_LangTable[IDS_LEAP_CCKM], Text(&ccx, IDC_CCX_CCKM + IDC_CCX_LABEL_OFFSET));
    EXPECT_EQ("", Text(&ccx, IDC_CCX_CCKM));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_CCKM + IDC_CCX_LABEL_OFFSET));
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_ON + IDC_CCX_LABEL_OFFSET));

    // CCX on: radio and non-serving measurement on, every other option off.
    Click(&ccx, IDC_CCX_ON);
    EXPECT_TRUE(Checked(&ccx, IDC_CCX_RADIO));
    EXPECT_TRUE(Checked(&ccx, IDC_CCX_NONSERVING));
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_CCKM));
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_CCKM + IDC_CCX_LABEL_OFFSET));
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_LIMIT));
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_CONNECT));
    Check(&ccx, IDC_CCX_CCKM, true);
    Check(&ccx, IDC_CCX_VOICE, true);
    SetText(&ccx, IDC_CCX_LIMIT, "100");
    Click(&ccx, IDC_CCX_APPLY);
    const uint32_t word = 0x4620u | 0x0Fu | (4096u + 100u) << 16;
    ASSERT_EQ(1u, g_script.ccxRegWritten.size());
    EXPECT_EQ("CCX2Control", g_script.ccxRegWritten[0].first);
    EXPECT_EQ(word, g_script.ccxRegWritten[0].second);
    ASSERT_FALSE(g_script.featureCcxInfo.empty());
    EXPECT_EQ(std::make_pair(1, word), g_script.featureCcxInfo.back());

    // Radio measurement off: non-serving off, the limit back to 250 and its
    // edit disabled.
    Click(&ccx, IDC_CCX_RADIO);
    EXPECT_FALSE(Checked(&ccx, IDC_CCX_NONSERVING));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_NONSERVING));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_NONSERVING + IDC_CCX_LABEL_OFFSET));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_LIMIT));
    EXPECT_EQ("250", Text(&ccx, IDC_CCX_LIMIT));

    // An emptied limit shows 0.
    Check(&ccx, IDC_CCX_RADIO, true);
    Check(&ccx, IDC_CCX_NONSERVING, true);
    SetText(&ccx, IDC_CCX_LIMIT, "");
    EXPECT_EQ("0", Text(&ccx, IDC_CCX_LIMIT));

    // A limit above 1023 is refused and nothing is stored.
    SetText(&ccx, IDC_CCX_LIMIT, "2000");
    const std::vector<std::string> boxes = Boxes([&] { Click(&ccx, IDC_CCX_APPLY); });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(g_LangTable[IDS_INVALID_MEASURE_TIME], boxes[0]);
    EXPECT_EQ(1u, g_script.ccxRegWritten.size());

    // CCX off over a word with every bit set keeps what is not the page's.
    g_script.featureConfig.Ccx2Control = static_cast<int32_t>(0xFFFFFFFFu);
    ccx.LoadCcx2Control();
    EXPECT_TRUE(Checked(&ccx, IDC_CCX_ON));
    EXPECT_EQ("1023", Text(&ccx, IDC_CCX_LIMIT));
    Click(&ccx, IDC_CCX_ON);
    Click(&ccx, IDC_CCX_APPLY);
    ASSERT_EQ(2u, g_script.ccxRegWritten.size());
    EXPECT_EQ(0xF3FFFF20u, g_script.ccxRegWritten[1].second);

    // A word that cannot be read leaves the page as it is.
    g_script.ccxReadResult = 0;
    g_script.featureConfig.Ccx2Control = 0x1F;
    ccx.LoadCcx2Control();
    EXPECT_FALSE(Checked(&ccx, IDC_CCX_ON));
}

TEST_F(CcxExtApPage, CcxBusySenseAndCallAdmissionGoToTheDriverOnly)
{
    g_script.featureConfig.Ccx2Control = 0x03FF0021;
    Recreate(4, 7);
    ShowPage(PAGE_CCX);
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    Click(&ccx, IDC_CCX_BUSY_SENSE);
    EXPECT_EQ(std::make_pair(1, 299u << 16 | 0x21u), g_script.featureCcxInfo.back());
    Click(&ccx, IDC_CCX_BUSY_SENSE);
    EXPECT_EQ(std::make_pair(1, 250u << 16 | 0x21u), g_script.featureCcxInfo.back());
    EXPECT_TRUE(g_script.ccxRegWritten.empty());
    EXPECT_EQ("1023", Text(&ccx, IDC_CCX_LIMIT));

    ::SendDlgItemMessageA(ccx.m_hWnd, IDC_CCX_CAC_CMD, CB_SETCURSEL, 1, 0);
    Click(&ccx, IDC_CCX_CAC_SET);
    ::SendDlgItemMessageA(ccx.m_hWnd, IDC_CCX_CAC_CMD, CB_SETCURSEL, 2, 0);
    Click(&ccx, IDC_CCX_CAC_SET);
    ASSERT_EQ(2u, g_script.ccxAcm.size());
    EXPECT_EQ(2, g_script.ccxAcm[0].Command);  // DELTS
    EXPECT_EQ(1, g_script.ccxAcm[0].DialogToken);
    EXPECT_EQ(3, g_script.ccxAcm[1].Command);  // RESET
    char items[3][32] = {};
    for (int i = 0; i < 3; ++i)
        ::SendDlgItemMessageA(ccx.m_hWnd, IDC_CCX_CAC_CMD, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(items[i]));
    EXPECT_STREQ("ADDTS(Directly send TS)", items[0]);
}

TEST_F(CcxExtApPage, CcxOlderAdaptersShowOnlyTheBaseOptions)
{
    const int advanced[] = {IDC_CCX_RF_ROAM, IDC_CCX_VOICE, IDC_CCX_CAC_CMD, IDC_CCX_CAC_SET,
                            IDC_CCX_BUSY_SENSE, IDC_CCX_PROFILE, IDC_CCX_CONNECT, IDC_CCX_PROFILE_GROUP};
    for (int family : {0, 3, 4}) {
        Recreate(family, 7);
        ShowPage(PAGE_CCX);
        CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
        EXPECT_TRUE(Visible(&ccx, IDC_CCX_CCKM)) << family;
        EXPECT_TRUE(Visible(&ccx, IDC_CCX_CCKM + IDC_CCX_LABEL_OFFSET)) << family;
        for (int id : advanced)
            EXPECT_EQ(family > 3, Visible(&ccx, id)) << family << " " << id;
        // A hidden box's label goes with it.
        for (int box : {IDC_CCX_RF_ROAM, IDC_CCX_VOICE, IDC_CCX_BUSY_SENSE})
            EXPECT_EQ(family > 3, Visible(&ccx, box + IDC_CCX_LABEL_OFFSET)) << family << " " << box;
    }
}

TEST_F(CcxExtApPage, CcxDiagnosticBeforeVistaStartsLogsAndStops)
{
    g_script.featureConfig.Ccx2Control = 1;
    g_script.stored = {Profile("Office", "CorpNet"), Profile("Home", "HomeNet")};
    g_script.ccxDiagnosticNames = {"Office"};
    Recreate(4, 7);
    ShowPage(PAGE_CCX);
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    // Before Vista the question names the profile; the selector keeps the
    // stored order.
    EXPECT_EQ("Office", g_script.ccxAsked.front());
    EXPECT_EQ("Office", Text(&ccx, IDC_CCX_NAME));
    EXPECT_EQ("YES", Text(&ccx, IDC_CCX_CAPABLE));
    const struct {
        int row;
        const char* name;
        const char* ssid;
        const char* capable;
    } rows[] = {{1, "Home", "HomeNet", "NO"}, {0, "Office", "CorpNet", "YES"}};
    for (const auto& r : rows) {
        ::SendDlgItemMessageA(ccx.m_hWnd, IDC_CCX_PROFILE, CB_SETCURSEL, static_cast<WPARAM>(r.row), 0);
        ccx.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CCX_PROFILE, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(::GetDlgItem(ccx.m_hWnd, IDC_CCX_PROFILE)));
        EXPECT_EQ(r.name, Text(&ccx, IDC_CCX_NAME));
        EXPECT_EQ(r.ssid, Text(&ccx, IDC_CCX_SSID));
        EXPECT_EQ(r.capable, Text(&ccx, IDC_CCX_CAPABLE));
    }

    // A start the supplicant refuses: shown in the log, the test idle.
    g_bAutoReconnect = 1;
    g_script.ccxDiagStartResult = 0;
    Click(&ccx, IDC_CCX_CONNECT);
    EXPECT_FALSE(ccx.DiagnosticRunning());
    EXPECT_EQ(1, g_bAutoReconnect);
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_CONNECT));
    EXPECT_TRUE(Visible(dlg->PanelOf<CAuthenStatusDlg>()));
    EXPECT_EQ(std::vector<std::string>{"The test could not be run"}, LogTexts());

    g_script.ccxDiagStartResult = 1;
    Click(&ccx, IDC_CCX_CONNECT);
    EXPECT_TRUE(ccx.DiagnosticRunning());
    EXPECT_EQ(0, g_bAutoReconnect);
    EXPECT_EQ(AutoReconnectReason::CcxDiagnostic, IHiddenWindowLink::AutoReconnectChangedBy());
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_CONNECT));
    EXPECT_EQ("Test Started", LogTexts().back());
    // The log's Cancel stops it: the supplicant is told, the reconnection
    // comes back, and the active profile is applied again.
    g_script.activeProfile = "Home";
    g_script.readNames.clear();
    dlg->SendMessage(WM_VD_AUTH_STATUS, 0, 2);
    EXPECT_EQ(std::vector<std::string>{"Home"}, g_script.readNames);
    EXPECT_FALSE(ccx.DiagnosticRunning());
    EXPECT_EQ(1, g_script.diagStops);
    EXPECT_EQ(1, g_bAutoReconnect);
    EXPECT_EQ(AutoReconnectReason::CcxDiagnosticEnded, IHiddenWindowLink::AutoReconnectChangedBy());
    EXPECT_TRUE(Enabled(&ccx, IDC_CCX_CONNECT));
    // A stop while idle tells nobody.
    ccx.StopDiagnostic();
    EXPECT_EQ(1, g_script.diagStops);

    // The page goes while a test runs (the main dialog closes): the test
    // stops and the reconnection comes back.
    Click(&ccx, IDC_CCX_CONNECT);
    ASSERT_TRUE(ccx.DiagnosticRunning());
    EXPECT_EQ(0, g_bAutoReconnect);
    dlg->DestroyWindow();
    EXPECT_EQ(2, g_script.diagStops);
    EXPECT_EQ(1, g_bAutoReconnect);
}

TEST_F(CcxExtApPage, CcxDiagnosticFromVistaChecksTheProfileAndShowsTheChannelsResults)
{
    g_script.featureConfig.Ccx2Control = 1;
    g_script.stored = {Profile("Office", "CorpNet")};
    Recreate(4, 13);
    ShowPage(PAGE_CCX);
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    EXPECT_EQ("CorpNet", g_script.ccxAsked.front());  // the SSID from Vista on
    EXPECT_EQ("NO", Text(&ccx, IDC_CCX_CAPABLE));

    std::vector<std::string> boxes = Boxes([&] { Click(&ccx, IDC_CCX_CONNECT); });
    EXPECT_EQ(std::vector<std::string>{"Please activate the profile before diagnosing"}, boxes);
    g_script.ccxWindowsProfiles = {"CorpNet"};
    boxes = Boxes([&] { Click(&ccx, IDC_CCX_CONNECT); });
    EXPECT_EQ(std::vector<std::string>{"Please enable diagnostic function"}, boxes);
    EXPECT_TRUE(g_script.ccxS64Started.empty());

    g_script.ccxDiagnosticNames = {"CorpNet"};
    ccx.FillProfileSelector();
    // The service refuses the request (a Windows error code).
    g_script.ccxS64Result = 5;
    Click(&ccx, IDC_CCX_CONNECT);
    EXPECT_FALSE(ccx.DiagnosticRunning());
    ASSERT_EQ(1u, g_script.ccxS64Started.size());
    EXPECT_EQ(L"CorpNet", g_script.ccxS64Started[0]);
    EXPECT_EQ("The test could not be run", LogTexts().back());

    g_script.ccxS64Result = 0;
    Click(&ccx, IDC_CCX_CONNECT);
    ASSERT_TRUE(ccx.DiagnosticRunning());
    ccx.SendMessage(NIVRM_IHV_STATE, 0, 1);
    ccx.SendMessage(NIVRM_DIAG_EVENT, 14, 0);
    ccx.SendMessage(NIVRM_DIAG_EVENT, 99, 0);  // no text for it: nothing shown
    ccx.SendMessage(NIVRM_DIAG_EXITED, 0, 0);
    EXPECT_TRUE(ccx.DiagnosticRunning());
    ccx.SendMessage(NIVRM_IHV_STATE, 0, 0);
    EXPECT_FALSE(ccx.DiagnosticRunning());
    EXPECT_EQ(1, g_script.diagStops);  // the abort went to the channel
    const std::vector<std::string> log = LogTexts();
    const std::vector<std::string> tail(log.end() - 5, log.end());
    EXPECT_EQ((std::vector<std::string>{"Test Started", "Connect to the Diagnostic Channel successfully",
                                        "[DiagServ]event 14", "Test finished",
                                        "Could not connect to the Diagnostic Channel. Please try again later"}),
              tail);
    // Once stopped, the channel's late messages change nothing.
    ccx.SendMessage(NIVRM_IHV_EVENT, 0, 0);
    EXPECT_EQ(log.size(), LogTexts().size());
}

TEST_F(CcxExtApPage, CcxStartChecksTheResultOfEachPath)
{
    Recreate(4, 7);
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    // Windows 7: the SSID goes to the channel, at most 32 bytes of it.
    g_script.winOs = 12;
    g_script.ccxS64Result = -9;  // the adapter went
    EXPECT_FALSE(ccx.StartDiagnostic(CString('s', 40)));
    ASSERT_EQ(1u, g_script.ccxS64Started.size());
    EXPECT_EQ(std::wstring(32, L's'), g_script.ccxS64Started[0]);
    EXPECT_EQ(1, g_bAutoReconnect);
}

namespace {

// A click on a control's place as the mouse makes it: to the window the
// point finds (a label without SS_NOTIFY lets it through to the page).
void ClickOn(CWnd* page, int id)
{
    HWND control = ::GetDlgItem(page->m_hWnd, id);
    RECT r = {};
    ::GetWindowRect(control, &r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ASSERT_EQ(HTTRANSPARENT, ::SendMessageA(control, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    ::ScreenToClient(page->m_hWnd, &p);
    ::SendMessageA(page->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ::SendMessageA(page->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

} // namespace

TEST_F(CcxExtApPage, ACheckBoxsLabelIsOnlyALabel)
{
    g_script.featureConfig.Ccx2Control = 0x00004620;  // CCX off
    Recreate(4, 7);
    ShowPage(PAGE_CCX);
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    // Only the box itself answers a click: its label toggles nothing.
    ClickOn(&ccx, IDC_CCX_ON + IDC_CCX_LABEL_OFFSET);
    EXPECT_FALSE(Checked(&ccx, IDC_CCX_ON));
    EXPECT_FALSE(Enabled(&ccx, IDC_CCX_CCKM));
    ::SendMessageA(::GetDlgItem(ccx.m_hWnd, IDC_CCX_ON), BM_CLICK, 0, 0);
    ASSERT_TRUE(Checked(&ccx, IDC_CCX_ON));
    ASSERT_TRUE(Enabled(&ccx, IDC_CCX_CCKM));
    ClickOn(&ccx, IDC_CCX_CCKM + IDC_CCX_LABEL_OFFSET);
    EXPECT_FALSE(Checked(&ccx, IDC_CCX_CCKM));
    ClickOn(&ccx, IDC_CCX_ON + IDC_CCX_LABEL_OFFSET);
    EXPECT_TRUE(Checked(&ccx, IDC_CCX_ON));
}
