// Texts that must read whole where the page has the room, each measured at
// the font its window draws with, in the main dialog in-process over the
// scripted Nivex table; the program runs as Windows XP and as Windows 7.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "lumio/binding/WlanApiDll.h"
#include "lumio/diagnostics/DiagnosticDlg.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/panels/LinkStatusDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/resources/EapIds.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/resources/WpsIds.h"
#include "lumio/resources/PageIds.h"
#include "lumio/resources/resource.h"
#include "lumio/util/ListColumns.h"
#include "lumio/util/TextWidth.h"
#include "tests/support/KitControls.h"
#include "tests/support/MainDialogHost.h"
#include "tests/support/ScriptedNivex.h"

namespace {

class OwnerWindow : public CWnd {};

VdProfile Profile(const char* name, const char* ssid)
{
    VdProfile p = {};
    lstrcpynA(p.ProfileName, name, sizeof p.ProfileName);
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    p.AuthMode = VD_AUTH_WPA2;
    p.CipherMode = VD_CIPHER_AES;
    p.NetworkType = 1;
    p.Use8021X = 1;
    p.ProfileID = 1;
    return p;
}

// The Windows version the program runs as, as Nivex reports it.
int WinOsOfThisRun()
{
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
    ::GetVersionExA(&v);
    return v.dwMajorVersion >= 6 ? VD_OS_WIN7 : VD_OS_WINXP;
}

RECT RectIn(HWND parent, HWND control)
{
    RECT r = {};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct Overlap {
    HWND self;
    RECT text;
    HWND hit;
};

BOOL CALLBACK FindOverlap(HWND child, LPARAM data)
{
    auto* o = reinterpret_cast<Overlap*>(data);
    // Shown with its page (the page itself may be out of sight).
    const bool shown = (::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0;
    if (child == o->self || ::GetParent(child) != ::GetParent(o->self) || !shown)
        return TRUE;
    RECT r = RectIn(::GetParent(o->self), child);
    RECT both = {};
    if (::IntersectRect(&both, &r, &o->text)) {
        o->hit = child;
        return FALSE;
    }
    return TRUE;
}

// Room between a text and what follows it on its row: what a dialog keeps
// between two controls.
const int kGapAfterText = 8;

// What is wrong with a control's room for a text drawn after `lead` pixels
// (a check box's box), at the control's font: "" when it reads whole on one
// line and keeps a gap to its neighbours.
std::string RoomFault(HWND control, const char* text, int lead)
{
    if (!control)
        return "no control";
    const int width = TextWidthAtWindowFont(control, text);
    if (width <= 0)
        return "not measured";
    HWND parent = ::GetParent(control);
    const RECT r = RectIn(parent, control);
    const int needed = lead + width;
    if (needed > r.right - r.left)
        return std::string(text) + " needs " + std::to_string(needed) + " pixels, has " +
               std::to_string(r.right - r.left);
    Overlap o = {control, {r.left, r.top, r.left + needed + kGapAfterText, r.bottom}, nullptr};
    ::EnumChildWindows(parent, FindOverlap, reinterpret_cast<LPARAM>(&o));
    if (o.hit)
        return std::string(text) + " ends at " + std::to_string(r.left + needed) + ", control " +
               std::to_string(::GetDlgCtrlID(o.hit)) + " begins at " +
               std::to_string(RectIn(parent, o.hit).left);
    return "";
}

class TextRoom : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.userAdmin = 1;
        g_script.winOs = WinOsOfThisRun();
        g_script.stored = {Profile("Office LEAP", "Vandek-Office"), Profile("Office PEAP", "Vandek-Office")};
        g_script.activeProfile = "Office LEAP";
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
    }
    void TearDown() override
    {
        testsupport::DestroyMainDialog(dlg, owner);
        g_WlanApi.ClearTable();
    }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
};

}  // namespace

// Labels and check boxes: each text whole on its line, clear of the next
// control, on the page, panel or tab that shows it.
TEST_F(TextRoom, LabelsAndBoxesReadWholeBesideTheirControls)
{
    CProfileEditorDlg& profileEditor = *dlg->PanelOf<CProfileEditorDlg>();
    CSecurityEditorDlg& securityEditor = *dlg->PanelOf<CSecurityEditorDlg>();
    CPageAdvanceDlg& advanced = *dlg->PageOf<CPageAdvanceDlg>();
    CPageWPSDlg& wps = *dlg->PageOf<CPageWPSDlg>();
    // The 802.1X tab makes its credential tabs when it is first shown.
    profileEditor.m_tab8021X.ShowWindow(SW_SHOW);
    CPageEAPFastDlg& fast = profileEditor.m_tab8021X.m_tabFast;
    // The advanced page's 802.11n rows, as an 802.11n mode shows them.
    for (int id : {IDC_ADV_EXT_NONE, IDC_ADV_EXT_ABOVE, IDC_ADV_EXT_BELOW})
        ::ShowWindow(::GetDlgItem(advanced.m_hWnd, id), SW_SHOW);
    // The tunnel buttons on their longest choice, greyed as the 802.1X tab's
    // is for EAP-FAST and the EAP-FAST tab's while provisioning is off.
    for (HWND tunnel : {::GetDlgItem(fast.m_hWnd, IDC_FAST_TUNNEL),
                        ::GetDlgItem(profileEditor.m_tab8021X.m_hWnd, IDC_8021X_TUNNEL)}) {
        ::EnableWindow(tunnel, FALSE);
        ::SetWindowTextA(tunnel, g_LangTable[IDS_8021X_PEAP_TUNNEL_TLS_GTC]);
    }
    // A standard check box's box and the space after it; the kit's box is
    // one pixel in, 13 wide, with 4 pixels before its caption; a kit push
    // button keeps 3 pixels inside either edge.
    const int standardBox = 20;
    const int kitBox = 1 + 13 + 4;
    const int kitButton = 3 + 3;
    const struct {
        const char* where;
        CWnd* window;
        int id;
        const char* text;
        int lead;
    } cases[] = {
        {"security editor, authentication tab", &securityEditor.m_tabAuth, IDC_AUTH_LABEL, g_LangTable[IDS_AUTHTYPE], 0},
        {"profile editor, authentication tab", &profileEditor.m_tabAuth, IDC_AUTH_LABEL, g_LangTable[IDS_AUTHTYPE], 0},
        {"security editor, 802.1X tab", &securityEditor.m_tab8021X, IDC_8021X_METHOD_LABEL,
         g_LangTable[IDS_AUTH_AUTH_TYPE], 0},
        {"profile editor, 802.1X tab", &profileEditor.m_tab8021X, IDC_8021X_METHOD_LABEL,
         g_LangTable[IDS_AUTH_AUTH_TYPE], 0},
        {"advanced page", &advanced, IDC_ADV_TX_BURST, g_LangTable[IDS_ENABLE_TX_BURST], standardBox},
        {"advanced page", &advanced, IDC_ADV_TCP_WINDOW, g_LangTable[IDS_ENABLE_TCP_WINDOW], standardBox},
        {"advanced page, extension channel", &advanced, IDC_ADV_EXT_NONE, "None", standardBox},
        {"advanced page, extension channel", &advanced, IDC_ADV_EXT_ABOVE, "Above", standardBox},
        {"advanced page, extension channel", &advanced, IDC_ADV_EXT_BELOW, "Below", standardBox},
        {"system tab", &profileEditor.m_tabSystem, IDC_SYS_USE_FRAG, g_LangTable[IDS_SYS_CHECK_FRAG], kitBox},
        {"system tab", &profileEditor.m_tabSystem, IDC_SYS_USE_RTS, g_LangTable[IDS_SYS_CHECK_RTS], kitBox},
        {"WPS page", &wps, IDC_WPS_ROLE_LABEL, g_LangTable[IDS_CONFIG_MODE], 0},
        {"802.1X tab, greyed protocol", &profileEditor.m_tab8021X, IDC_8021X_TUNNEL,
         g_LangTable[IDS_8021X_PEAP_TUNNEL_TLS_GTC], kitButton},
        {"EAP-FAST tab", &fast, IDC_FAST_TUNNEL_LABEL, g_LangTable[IDS_PROVISIONING_TUNNEL], 0},
        {"EAP-FAST tab, greyed tunnel", &fast, IDC_FAST_TUNNEL, g_LangTable[IDS_8021X_PEAP_TUNNEL_TLS_GTC], kitButton},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.window->m_hWnd) << c.where;
        HWND control = ::GetDlgItem(c.window->m_hWnd, c.id);
        EXPECT_EQ("", RoomFault(control, c.text, c.lead)) << c.where << ", Windows " << g_script.winOs;
    }
}

// The detail panel's SSID value holds the longest SSID, 32 of the widest
// letter, whole.
TEST_F(TextRoom, TheDetailPanelsSsidReadsWhole)
{
    CAPDetailInfoDlg& detail = *dlg->PanelOf<CAPDetailInfoDlg>();
    const std::string ssid(32, 'W');
    detail.m_pageGeneral.Show(CPageGeneralDlg::V_SSID, ssid);
    HWND value = ::GetDlgItem(detail.m_pageGeneral.m_hWnd, IDC_DETAIL_VALUE + CPageGeneralDlg::V_SSID);
    EXPECT_EQ("", RoomFault(value, ssid.c_str(), 0)) << "Windows " << g_script.winOs;
}

// The graphs' scale label holds a throughput of hundreds of kilobits whole.
TEST_F(TextRoom, TheLinkGraphsScaleLabelsReadWhole)
{
    CLinkStatusDlg& link = *dlg->PanelOf<CLinkStatusDlg>();
    for (CTirelStaticHistogram* graph : {&link.m_graphTx, &link.m_graphRx}) {
        for (const char* text : {"947.520 Kbps", "999.999 Mbps"}) {
            const int width = TextWidthAtWindowFont(graph->m_hWnd, text);
            ASSERT_GT(width, 0);
            // A pixel free at either side of the centred text.
            EXPECT_LE(width + 2, graph->LabelWidth()) << text << ", Windows " << g_script.winOs;
        }
    }
}

// Two names that differ only at their end both read whole while the SSID
// column has the room.
TEST_F(TextRoom, TheProfileListsNamesReadWhole)
{
    CPageProfileDlg& page = *dlg->PageOf<CPageProfileDlg>();
    page.RefreshProfileList(1);
    CQuickList& list = page.m_listProfile;
    const int name = static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, CPageProfileDlg::COL_NAME, 0));
    const int ssid = static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, CPageProfileDlg::COL_SSID, 0));
    for (const char* text : {"Office LEAP", "Office PEAP"})
        EXPECT_LE(TextWidthAtWindowFont(list.m_hWnd, text) + kTextCellPadding, name)
            << text << ", Windows " << g_script.winOs;
    EXPECT_LE(TextWidthAtWindowFont(list.m_hWnd, "Vandek-Office") + kTextCellPadding, ssid);
    // The columns still fit the list.
    CRect client;
    list.GetClientRect(&client);
    int total = 0;
    for (int c = 0; c <= CPageProfileDlg::COL_TYPE; ++c)
        total += static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    EXPECT_LE(total, client.Width());
}

// A name too long for the list: every column stays in the list's view, the
// images whole and the SSID whole; the name is cut (the list ends it in
// "...").
TEST_F(TextRoom, ALongProfileNameKeepsEveryColumnInView)
{
    const std::string longName(32, 'W');
    g_script.stored = {Profile(longName.c_str(), "Vandek-Office"), Profile("Office PEAP", "Vandek-Office")};
    CPageProfileDlg& page = *dlg->PageOf<CPageProfileDlg>();
    page.RefreshProfileList(1);
    CQuickList& list = page.m_listProfile;
    const auto width = [&list](int c) { return static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, c, 0)); };
    CRect client;
    list.GetClientRect(&client);
    ASSERT_GT(TextWidthAtWindowFont(list.m_hWnd, longName.c_str()) + kTextCellPadding, client.Width() / 2)
        << "the name should not fit beside the other columns";
    int total = 0;
    for (int c = 0; c <= CPageProfileDlg::COL_TYPE; ++c)
        total += width(c);
    EXPECT_LE(total, client.Width()) << "Windows " << g_script.winOs;
    for (int c : {CPageProfileDlg::COL_MARK, CPageProfileDlg::COL_SECURED, CPageProfileDlg::COL_TYPE})
        EXPECT_GE(width(c), kImageColumnMinimum) << c;
    EXPECT_LE(TextWidthAtWindowFont(list.m_hWnd, "Vandek-Office") + kTextCellPadding, width(CPageProfileDlg::COL_SSID))
        << "Windows " << g_script.winOs;
    EXPECT_GE(width(CPageProfileDlg::COL_NAME), width(CPageProfileDlg::COL_SSID));
}

// The diagnostics dialog's four buttons stay shaded whichever of them the
// user chose (the dialog manager makes the focused push button the default
// one through its style).
TEST_F(TextRoom, TheDiagnosticsButtonsStayShadedWhenChosen)
{
    CDiagnosticDlg diag;
    ASSERT_TRUE(diag.Create(CDiagnosticDlg::IDD, &owner));
    diag.ShowWindow(SW_SHOW);
    const int buttons[] = {IDC_DIAG_LOCAL, IDC_DIAG_NETWORK, IDC_DIAG_CLEAR, IDC_DIAG_CLOSE};
    for (int chosen : buttons) {
        diag.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(diag.m_hWnd, chosen)), TRUE);
        for (int id : buttons)
            EXPECT_TRUE(testsupport::IsShadedButton(&diag, id)) << id << " after " << chosen << " was chosen";
    }
    diag.DestroyWindow();
}
