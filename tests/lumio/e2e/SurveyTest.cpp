// The site survey end to end: Lumio's hidden window on a thread of its own
// with the configuration window open, over the Nivex.dll built here and the
// demonstration world's networks, as Windows XP (the driver path, the
// stand-in supplicant in the system folder; run as Windows 7 it takes the
// simulated Native Wi-Fi service). What the user does on the page brings the
// adapter's link up, and what the adapter then holds comes back as the
// row's connected mark; a hidden network is joined by the name typed for
// it; a hostile scan list leaves the page answering with the valid rows.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lumio/panels/APDetailInfoDlg.h"
#include "sim/air/BssEntry.h"
#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/dialogs/HiddenSsidDlg.h"
#include "lumio/hidden/HideDlg.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "sim/harness/SimControl.h"
#include "tests/support/SimWlan.h"
#include "sim/wlanapi/SimWlanControl.h"
#include "tests/support/SimWorld.h"
#include "tests/lumio/e2e/StandInFiles.h"
#include "tests/lumio/e2e/UserHands.h"
#include "lumio/survey/SurveyRows.h"
#include "tests/support/TestSupport.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

using namespace testsupport;
using namespace e2e;

namespace {

class SurveyE2e : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        index = world.Index(0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(kUsbAdapterHwidIni));
        std::string error;
        ASSERT_TRUE(demoworld::ReadWorldFile(WindowsPath(LUMIO_WORLD_UNIX_PATH), &networks, &error)) << error;
        // The world's file beside the stand-ins: the supplicant reads it
        // when loaded, the simulated service when this process first
        // loads it (through Nivex), so it lies there before Lumio starts.
        ASSERT_TRUE(standIns.Place(WindowsPath(LUMIO_WORLD_UNIX_PATH), WindowsPath(PARMIS_UNIX_PATH), &error)) << error;
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), networks, 1000, &error)) << error;
        ASSERT_NO_FATAL_FAILURE(StartLumio());
    }
    // Lumio started with its configuration window on the site survey, which
    // lists the world's networks.
    void StartLumio()
    {
        lumio.reset();
        lumio.reset(new RunningLumio);
        dlg = lumio->MainDialog();
        ASSERT_NE(nullptr, dlg);
        page = dlg->PageOf<CPageSiteSurveyDlg>();
        ASSERT_NE(nullptr, page);
        ::SendMessageA(dlg->PageButton(PAGE_SITESURVEY)->m_hWnd, BM_CLICK, 0, 0);
        list = ::GetDlgItem(page->m_hWnd, IDC_PAGE_LIST);
        ASSERT_TRUE(Eventually([&] { return Ssids().size() >= networks.size(); }, 30000)) << Ssids().size();
    }
    void TearDown() override
    {
        lumio.reset();
        standIns.Remove();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // The list's rows: their SSID texts and a cell's image.
    int Rows() const { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    std::string Cell(int row, int column) const { return ListCellText(list, row, column); }
    int Image(int row, int column) const
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        return ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ? item.iImage : -100;
    }
    std::vector<std::string> Ssids() const
    {
        std::vector<std::string> ssids;
        for (int row = 0, n = Rows(); row < n; ++row)
            ssids.push_back(Cell(row, SCOL_SSID));
        return ssids;
    }
    int RowOf(const std::string& ssid) const
    {
        const std::vector<std::string> ssids = Ssids();
        for (size_t i = 0; i < ssids.size(); ++i)
            if (ssids[i] == ssid)
                return static_cast<int>(i);
        return -1;
    }
    void Select(int row)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    // A button clicked as it tells its parent; the click has been handled
    // once the thread answers again.
    static void Click(CWnd* window, int id)
    {
        HWND button = ::GetDlgItem(window->m_hWnd, id);
        ::PostMessageA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        Answers(window->m_hWnd);
    }
    // A button pressed as the user presses it (radio buttons check
    // themselves), once it can be pressed: a user cannot press a disabled
    // button, and Wine's automatic radio button walks its group forever
    // when pressed disabled.
    static void Press(CWnd* window, int id)
    {
        HWND button = ::GetDlgItem(window->m_hWnd, id);
        if (Eventually([&] { return ::IsWindowEnabled(button) != 0; }, 30000))
            ::SendMessageA(button, BM_CLICK, 0, 0);
        else
            ADD_FAILURE() << "control " << id << " stays disabled";
    }
    static void Type(CWnd* window, int id, const char* text)
    {
        ::SendMessageA(::GetDlgItem(window->m_hWnd, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    static bool Shown(CWnd* window) { return window && window->m_hWnd && ::IsWindowVisible(window->m_hWnd); }

    bool JoinedTo(const unsigned char bssid[6]) const { return world.JoinedTo(0, bssid); }
    const demoworld::DemoNetwork& Network(const std::string& ssid) const
    {
        for (const demoworld::DemoNetwork& n : networks)
            if (n.ssid == ssid)
                return n;
        ADD_FAILURE() << ssid << " is not in the world";
        return networks.front();
    }
    // The row of the network shows the connected mark, and only that row.
    bool MarkedConnected(const std::string& row)
    {
        return Eventually([&] {
            const int at = RowOf(row);
            if (at < 0 || Image(at, SCOL_CONNECTED) != SIMG_CONNECTED)
                return false;
            for (int i = 0, n = Rows(); i < n; ++i)
                if (i != at && Image(i, SCOL_CONNECTED) == SIMG_CONNECTED)
                    return false;
            return true;
        });
    }
    // Connect on a row, then the security editor with its pass phrase.
    void ConnectSecured(const std::string& passPhrase)
    {
        CSecurityEditorDlg* editor = dlg->PanelOf<CSecurityEditorDlg>();
        ASSERT_TRUE(Eventually([&] { return Shown(editor); }, 10000));
        EXPECT_EQ(6, editor->m_tabAuth.m_nAuthMode);        // WPA2-PSK
        EXPECT_EQ(3, editor->m_tabAuth.m_nEncryption);  // AES
        Type(&editor->m_tabAuth, IDC_AUTH_PSK, passPhrase.c_str());
        Click(editor, IDC_PANEL_OK);
        EXPECT_TRUE(Eventually([&] { return !Shown(editor); }, 10000));
    }

    SimWorld world;
    int index = 0;
    std::vector<demoworld::DemoNetwork> networks;
    StandInFiles standIns;
    std::unique_ptr<RunningLumio> lumio;
    CLumio2008Dlg* dlg = nullptr;
    CPageSiteSurveyDlg* page = nullptr;
    HWND list = nullptr;
};

TEST_F(SurveyE2e, ListsTheWorldSortedWithItsImagesAndConnectsFromIt)
{
    // By SSID, letter case folded; the hidden network first: without a
    // name, as its beacons carry none.
    const std::vector<std::string> bySsid = {"", "Corner Cafe", "CorpNet", "HomeNet", "Vandek-11n", "Vandek-Guest",
                                             "Vandek-WPS"};
    EXPECT_EQ(bySsid, Ssids());
    EXPECT_EQ(I_IMAGENONE, Image(RowOf("Vandek-Guest"), SCOL_SECURITY));
    EXPECT_EQ(SIMG_KEY, Image(RowOf("Corner Cafe"), SCOL_SECURITY));
    EXPECT_EQ(SIMG_KEY, Image(RowOf("HomeNet"), SCOL_SECURITY));
    EXPECT_EQ(SIMG_KEY, Image(RowOf("CorpNet"), SCOL_SECURITY));
    EXPECT_EQ(SIMG_WPS, Image(RowOf("Vandek-WPS"), SCOL_SECURITY));
    EXPECT_EQ(SIMG_BAND_N, Image(RowOf("Vandek-11n"), SCOL_N));
    EXPECT_EQ(I_IMAGENONE, Image(RowOf("HomeNet"), SCOL_N));
    EXPECT_EQ("11", Cell(RowOf("HomeNet"), SCOL_CHANNEL));
    EXPECT_EQ(SIMG_AP, Image(RowOf("HomeNet"), SCOL_TYPE));

    // By signal, strongest first.
    Press(page, IDC_SURVEY_SORT_SIGNAL);
    const std::vector<std::string> bySignal = {"Vandek-Guest", "Vandek-11n", "HomeNet", "CorpNet",
                                               "Corner Cafe",  "Vandek-WPS", ""};
    EXPECT_EQ(bySignal, Ssids());
    Press(page, IDC_SURVEY_SORT_SSID);
    EXPECT_EQ(bySsid, Ssids());

    // WPA2-PSK: the security editor with WPA2-PSK and AES, the pass phrase,
    // OK: the link comes up, the row shows it.
    const std::string home = "HomeNet";
    Select(RowOf(home));
    Click(page, IDC_SURVEY_CONNECT);
    ASSERT_NO_FATAL_FAILURE(ConnectSecured(Network(home).key));
    EXPECT_TRUE(Eventually([&] { return JoinedTo(Network(home).bssid); }));
    EXPECT_TRUE(MarkedConnected(home));

    // An open network connects at once.
    const std::string guest = "Vandek-Guest";
    Select(RowOf(guest));
    EXPECT_TRUE(Eventually([&] { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDC_SURVEY_CONNECT)) != 0; }));
    Click(page, IDC_SURVEY_CONNECT);
    EXPECT_FALSE(Shown(dlg->PanelOf<CSecurityEditorDlg>()));
    EXPECT_TRUE(Eventually([&] { return JoinedTo(Network(guest).bssid); }));
    EXPECT_TRUE(MarkedConnected(guest));

    // The hidden network asks for its name; typed, OK goes on to its
    // security and the link comes up with it.
    const demoworld::DemoNetwork* hidden = nullptr;
    for (const demoworld::DemoNetwork& n : networks)
        if (n.hidden)
            hidden = &n;
    ASSERT_NE(nullptr, hidden);
    Select(RowOf(""));
    Press(page, IDC_SURVEY_CONNECT);
    CHiddenSsidDlg* askSsid = dlg->PanelOf<CHiddenSsidDlg>();
    ASSERT_TRUE(Eventually([&] { return Shown(askSsid); }, 10000));
    Type(askSsid, IDC_HIDDEN_SSID_EDIT, hidden->ssid.c_str());
    Press(askSsid, IDC_PANEL_OK);
    EXPECT_FALSE(Shown(askSsid));
    ASSERT_NO_FATAL_FAILURE(ConnectSecured(hidden->key));
    EXPECT_TRUE(Eventually([&] { return JoinedTo(hidden->bssid); }));
    EXPECT_TRUE(MarkedConnected(""));
}

TEST_F(SurveyE2e, AWrongPassPhraseIsToldAsSuchInTheAuthenticationLog)
{
    if (!RunsAsXp())
        GTEST_SKIP() << "from Vista on the service authenticates: no log panel";
    CPageAdvanceDlg* advance = dlg->PageOf<CPageAdvanceDlg>();
    ASSERT_NE(nullptr, advance);
    e2e::Check(advance, IDC_ADVANCE_AUTH_LOG);
    ASSERT_TRUE(Eventually([&] { return advance->AuthLogChecked(); }));
    ::SendMessageA(dlg->PageButton(PAGE_SITESURVEY)->m_hWnd, BM_CLICK, 0, 0);

    const std::string home = "HomeNet";
    ASSERT_TRUE(Eventually([&] { return RowOf(home) >= 0; }, 30000));
    Select(RowOf(home));
    Click(page, IDC_SURVEY_CONNECT);
    ASSERT_NO_FATAL_FAILURE(ConnectSecured("not the pass phrase"));

    HWND log = ::GetDlgItem(dlg->AuthStatusPanel(), IDC_AUTH_LIST);
    ASSERT_NE(nullptr, log);
    const auto lines = [&] {
        std::vector<std::string> texts;
        for (int i = 0, n = static_cast<int>(::SendMessageA(log, LVM_GETITEMCOUNT, 0, 0)); i < n; ++i)
            texts.push_back(ListCellText(log, i, 1));
        return texts;
    };
    // The log's lines, one a line, for a failure's message.
    const auto shown = [](const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& t : texts)
            out += "\n  " + t;
        return out.empty() ? std::string(" (none)") : out;
    };
    // The lines are read once for each look: lines keep arriving meanwhile,
    // so a count and a search must come from the same reading.
    const std::string refusal = "Authentication failed - Pass phrase is invalid.";
    std::vector<std::string> all;
    const auto at = [&](const std::string& text) {
        return static_cast<int>(std::find(all.begin(), all.end(), text) - all.begin());
    };
    ASSERT_TRUE(Eventually([&] {
        all = lines();
        return at(refusal) < static_cast<int>(all.size());
    })) << "the log does not tell of the pass phrase; its lines:" << shown(all);
    // Authenticating is told, before the refusal, with no EAP method (the
    // network has none) and no account.
    EXPECT_LT(at("Authenticating ..."), at(refusal)) << "the log's lines:" << shown(all);
    for (const char* method : {"PEAP", "TLS", "TTLS", "EAP-FAST", "MD5", "LEAP"})
        EXPECT_EQ(static_cast<int>(all.size()), at(std::string(method) + " Authenticating ..."))
            << method << " is no method of the network; the log's lines:" << shown(all);
    EXPECT_EQ(static_cast<int>(all.size()), at("Authentication failed - Identity or password is invalid."))
        << "the log's lines:" << shown(all);
    // The refusal is in view (the panel comes up by itself for 802.1X only).
    const int refused = at(refusal);
    const int top = static_cast<int>(::SendMessageA(log, LVM_GETTOPINDEX, 0, 0));
    const int perPage = static_cast<int>(::SendMessageA(log, LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_TRUE(refused >= top && refused < top + perPage)
        << "line " << refused << "; lines " << top << " to " << top + perPage - 1 << "; the log's lines:" << shown(all);
    EXPECT_FALSE(JoinedTo(Network(home).bssid));
}

TEST_F(SurveyE2e, DetailsOfTheHtNetworkAndAProfileMadeFromAnEntry)
{
    // A double click shows the detail panel; the 802.11n network has its tab.
    Select(RowOf("Vandek-11n"));
    NMHDR click = {list, static_cast<UINT_PTR>(IDC_PAGE_LIST), static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageA(page->m_hWnd, WM_NOTIFY, IDC_PAGE_LIST, reinterpret_cast<LPARAM>(&click));
    CAPDetailInfoDlg* detail = dlg->PanelOf<CAPDetailInfoDlg>();
    ASSERT_TRUE(Eventually([&] { return Shown(detail); }, 10000));
    Answers(detail->m_hWnd);
    EXPECT_EQ("Vandek-11n", detail->m_pageGeneral.Value(CPageGeneralDlg::V_SSID));
    EXPECT_EQ("02-56-44-00-00-06", detail->m_pageGeneral.Value(CPageGeneralDlg::V_MAC));
    EXPECT_EQ("WPA2-PSK", detail->m_pageGeneral.Value(CPageGeneralDlg::V_AUTH));
    EXPECT_EQ("AES", detail->m_pageGeneral.Value(CPageGeneralDlg::V_ENCRYPTION));
    EXPECT_TRUE(detail->TabButtonShown(CAPDetailInfoDlg::TAB_80211N));
    EXPECT_TRUE(Eventually([&] {
        Click(detail, IDC_DETAIL_TAB + CAPDetailInfoDlg::TAB_80211N);
        return Shown(&detail->m_page80211n);
    }, 10000));
    EXPECT_EQ(64, static_cast<int>(::SendMessageA(detail->m_page80211n.m_list.m_hWnd, LVM_GETITEMCOUNT, 0, 0)));
    // The open network has no 802.11n tab.
    Select(RowOf("Vandek-Guest"));
    ::SendMessageA(page->m_hWnd, WM_NOTIFY, IDC_PAGE_LIST, reinterpret_cast<LPARAM>(&click));
    Answers(dlg->m_hWnd);
    EXPECT_TRUE(Eventually([&] { return detail->m_pageGeneral.Value(CPageGeneralDlg::V_SSID) == "Vandek-Guest"; }));
    EXPECT_FALSE(detail->TabButtonShown(CAPDetailInfoDlg::TAB_80211N));

    // Add To Profile: the editor filled from the entry; saved, the profile
    // is listed.
    Select(RowOf("Vandek-Guest"));
    Click(page, IDC_SURVEY_ADD_PROFILE);
    CProfileEditorDlg* editor = dlg->PanelOf<CProfileEditorDlg>();
    ASSERT_TRUE(Eventually([&] { return Shown(editor); }, 10000));
    char ssid[64] = "";
    ::GetDlgItemTextA(editor->m_tabSystem.m_hWnd, IDC_SYS_SSID, ssid, sizeof ssid);
    EXPECT_STREQ("Vandek-Guest", ssid);
    Type(&editor->m_tabSystem, IDC_SYS_NAME, "Guest");
    Click(editor, IDC_PANEL_OK);
    // A new name: no box says it is taken, and the editor closes.
    EXPECT_TRUE(Eventually([&] { return !Shown(editor); }, 10000));
    CPageProfileDlg* profiles = dlg->PageOf<CPageProfileDlg>();
    ASSERT_NE(nullptr, profiles);
    HWND profileList = ::GetDlgItem(profiles->m_hWnd, IDC_PAGE_LIST);
    auto listed = [&] {
        const int rows = static_cast<int>(::SendMessageA(profileList, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 4; ++column) {
                if (ListCellText(profileList, row, column) == "Guest")
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(Eventually(listed, 20000));

    // Lumio started again over the stored profile lists the world as before.
    ASSERT_NO_FATAL_FAILURE(StartLumio());
}

// A hostile scan list: an entry whose Length is 0, one with a 40-byte SSID
// and 300 entries in all. The page keeps answering and lists the valid ones.
TEST_F(SurveyE2e, AHostileScanListLeavesThePageAnsweringWithTheValidRows)
{
    const int kMany = 298;
    if (RunsAsXp()) {
        air::Bytes list = air::EmptyList();
        air::BssFields f;
        const air::Bytes body = air::FixedFields(0x0001);
        const uint8_t longSsid[40] = {'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L',
                                      'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L',
                                      'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L', 'L'};
        f.mac[0] = 0x02;
        f.mac[5] = 0xEE;
        f.ssid = longSsid;
        f.ssidLength = 32;
        air::Bytes entry = air::BssEntry(f, body);
        // The SSID's length field (offset 8) says 40.
        entry[8] = 40;
        air::AppendEntry(list, entry);
        for (int i = 0; i < kMany; ++i) {
            char name[8];
            snprintf(name, sizeof name, "n%03d", i);
            f.mac[4] = static_cast<uint8_t>(i >> 8);
            f.mac[5] = static_cast<uint8_t>(i);
            f.mac[3] = 0x11;
            f.ssid = reinterpret_cast<const uint8_t*>(name);
            f.ssidLength = strlen(name);
            f.frequencyKHz = air::ChannelKHz(1 + i % 11);
            f.rssi = -40 - i % 50;
            air::AppendEntry(list, air::BssEntry(f, body));
        }
        f.mac[3] = 0x22;
        f.ssid = reinterpret_cast<const uint8_t*>("zero");
        f.ssidLength = 4;
        air::Bytes zero = air::BssEntry(f, body);
        memset(zero.data(), 0, 4);  // Length 0
        air::AppendEntry(list, zero);
        ASSERT_TRUE(world.Control().SetScanList(index, list.data(), static_cast<unsigned>(list.size()), 500));
    } else {
        HMODULE service = GetModuleHandleA("wlanapi.dll");
        ASSERT_NE(nullptr, service);
        auto addNetwork = reinterpret_cast<PfnSimWlanAddNetwork>(
            reinterpret_cast<void*>(GetProcAddress(service, "SimWlanAddNetwork")));
        ASSERT_NE(nullptr, addNetwork);
        const GUID usb = SimWlan::GuidOf(world.Adapters()[0].guid);
        for (int i = 0; i < kMany + 2; ++i) {
            SimWlanNetwork n = {};
            n.Ssid.uSSIDLength = static_cast<ULONG>(snprintf(reinterpret_cast<char*>(n.Ssid.ucSSID), 32, "n%03d", i));
            n.BssType = 1;
            n.AuthAlgorithm = 1;
            n.CipherAlgorithm = 0;
            n.BssCount = 1;
            n.Bss[0].Bssid[0] = 0x02;
            n.Bss[0].Bssid[3] = 0x11;
            n.Bss[0].Bssid[4] = static_cast<UCHAR>(i >> 8);
            n.Bss[0].Bssid[5] = static_cast<UCHAR>(i);
            n.Bss[0].Rssi = -40 - i % 50;
            n.Bss[0].LinkQuality = 50;
            n.Bss[0].PhyType = 6;
            n.Bss[0].FrequencyKHz = air::ChannelKHz(1 + i % 11);
            n.Bss[0].BeaconPeriod = 100;
            n.Bss[0].Capability = 1;
            ASSERT_TRUE(addNetwork(&usb, &n)) << i;
        }
    }
    Click(page, IDC_SURVEY_RESCAN);
    ASSERT_TRUE(Eventually([&] { return RowOf("n100") >= 0; })) << Rows();
    // Busy with the long list for some seconds, the page counts as hung and
    // a send to it gives up at once: it is asked again until it answers.
    EXPECT_TRUE(Eventually([&] { return Answers(page->m_hWnd); }));
    const std::vector<std::string> ssids = Ssids();
    int many = 0;
    for (const std::string& s : ssids) {
        many += s.size() == 4 && s[0] == 'n';
        EXPECT_NE("zero", s);
        EXPECT_LE(s.size(), 32u);
    }
    EXPECT_EQ(RunsAsXp() ? kMany : kMany + 2, many);
    if (RunsAsXp()) {
        EXPECT_GE(RowOf(std::string(32, 'L')), 0);
    }
    // Still usable: sorted by signal, a row selected, the detail shown.
    Press(page, IDC_SURVEY_SORT_SIGNAL);
    EXPECT_TRUE(Eventually([&] { return Answers(page->m_hWnd); }));
    Select(RowOf("n100"));
    NMHDR click = {list, static_cast<UINT_PTR>(IDC_PAGE_LIST), static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageA(page->m_hWnd, WM_NOTIFY, IDC_PAGE_LIST, reinterpret_cast<LPARAM>(&click));
    CAPDetailInfoDlg* detail = dlg->PanelOf<CAPDetailInfoDlg>();
    EXPECT_TRUE(Eventually([&] { return Shown(detail) && detail->m_pageGeneral.Value(CPageGeneralDlg::V_SSID) == "n100"; },
                           10000));
}

}  // namespace
