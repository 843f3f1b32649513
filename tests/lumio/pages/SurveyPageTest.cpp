// The site survey page and the access-point detail panel in-process, inside
// the main dialog over the scripted Nivex table: sorting, rows and images,
// buttons, the connected mark, connecting (open, secured, EAP-FAST through
// EapHost), hostile lists, and the detail panel's tabs.
#include <gtest/gtest.h>

#include <string.h>

#include "tests/support/KitControls.h"
#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/hidden/HideDlg.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/lumio/survey/ScanListBuilder.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

class Owner : public CWnd {
public:
    int requests = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_VD_CONNECT_REQUEST)
            ++requests;
        return CWnd::WindowProc(message, w, l);
    }
};

// Collects the visible windows captioned as the security editor.
BOOL CALLBACK CollectCaption(HWND child, LPARAM found)
{
    char text[64] = "";
    ::GetWindowTextA(child, text, sizeof text);
    if (::IsWindowVisible(child) && strcmp(text, "Authentication and Security") == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

class SurveyPage : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.winOs = 12;
        g_script.userAdmin = 1;
        ScanListBuilder b;
        NDIS_WLAN_BSSID_EX open = ScanListBuilder::Header("Open-Cafe", 1, 2412000, -70);
        NDIS_WLAN_BSSID_EX wpa2 = ScanListBuilder::Header("Home-WPA2", 2, 2437000, -40);
        wpa2.Privacy = 1;
        NDIS_WLAN_BSSID_EX ht = ScanListBuilder::Header("bigger-ht", 3, 2462000, -55);
        ht.Privacy = 1;
        NDIS_WLAN_BSSID_EX hidden = ScanListBuilder::Header("", 4, 2484000, -80);
        NDIS_WLAN_BSSID_EX corp = ScanListBuilder::Header("Corp", 5, 2440000, -60); // no channel maps back
        corp.Privacy = 1;
        b.AddEntry(open).AddEntry(wpa2).AddEntry(ht).AddEntry(hidden).AddEntry(corp);
        survey = b.Padded();
        g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(survey.data());
        VdIeInfo psk = {};
        psk.AuthBits = VD_IE_AUTH_WPA2_PSK;
        psk.CipherBits = VD_IE_CIPHER_AES;
        Script(2, psk);
        VdIeInfo htInfo = psk;
        htInfo.HasHtInfo = 1;
        htInfo.HasWps = 1;
        htInfo.HtChannelWidth = 1;
        htInfo.HtShortGi40 = 1;
        htInfo.SupportedMcsSet[0] = 0xFF;
        htInfo.SupportedMcsSet[1] = 0xFF;
        htInfo.HtMpduDensity = 5;
        strcpy(htInfo.WpsDevicePasswordId, "Unknown");
        strcpy(htInfo.WpsVersion, "1.0");
        Script(3, htInfo);
        VdIeInfo enterprise = {};
        enterprise.AuthBits = VD_IE_AUTH_WPA2;
        enterprise.CipherBits = VD_IE_CIPHER_AES;
        Script(5, enterprise);
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        dlg = new CLumio2008Dlg(&owner);
        ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
        page = dlg->PageOf<CPageSiteSurveyDlg>();
        ASSERT_NE(nullptr, page);
    }
    void TearDown() override
    {
        if (dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        owner.DestroyWindow();
        g_WlanApi.m_pSurveyList = nullptr;
        g_WlanApi.ClearTable();
    }
    static void Script(uint8_t last, const VdIeInfo& info)
    {
        std::array<uint8_t, 6> mac = {0, 0, 0, 0, 0, last};
        g_script.surveyIeInfo.push_back({mac, info});
    }
    std::string Cell(int row, int column)
    {
        return static_cast<const char*>(page->m_listScan.GetItemText(row, column));
    }
    int Image(int row, int column)
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        page->m_listScan.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    void Select(int row)
    {
        page->m_listScan.SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    }
    void Click(CWnd* window, int id) { ::SendMessageA(::GetDlgItem(window->m_hWnd, id), BM_CLICK, 0, 0); }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }

    Owner owner;
    CLumio2008Dlg* dlg = nullptr;
    CPageSiteSurveyDlg* page = nullptr;
    std::vector<uint8_t> survey;
};

TEST_F(SurveyPage, ListsSortedRowsWithTheirImages)
{
    ASSERT_EQ(5, page->m_listScan.GetItemCount());
    // By SSID, letter case folded: the hidden network first.
    const char* bySsid[] = {"", "bigger-ht", "Corp", "Home-WPA2", "Open-Cafe"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bySsid[i], Cell(i, SCOL_SSID)) << i;
    EXPECT_EQ("11", Cell(1, SCOL_CHANNEL));
    EXPECT_EQ("", Cell(2, SCOL_CHANNEL)); // 2440 MHz maps to no channel
    EXPECT_EQ(SIMG_BAND_N, Image(1, SCOL_N));
    EXPECT_EQ(SIMG_WPS, Image(1, SCOL_SECURITY));
    EXPECT_EQ(SIMG_KEY, Image(3, SCOL_SECURITY));
    EXPECT_EQ(I_IMAGENONE, Image(4, SCOL_SECURITY));
    EXPECT_EQ("40%", Cell(0, SCOL_SIGNAL_TEXT));
    // The signal column draws the row's bar in the colour of its percent.
    HWND header = reinterpret_cast<HWND>(page->m_listScan.SendMessage(LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SCOL_COUNT, static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)));
    page->m_listScan.SendMessage(LVM_SETCOLUMNWIDTH, SCOL_SIGNAL, 100);
    NMLVCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = page->m_listScan.m_hWnd;
    draw.nmcd.hdr.idFrom = IDC_PAGE_LIST;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.nmcd.dwItemSpec = 0; // the hidden network, -80 dBm: 40 %, yellow
    draw.iSubItem = SCOL_SIGNAL;
    HDC dc = ::GetDC(page->m_listScan.m_hWnd);
    draw.nmcd.hdc = dc;
    EXPECT_EQ(CDRF_SKIPDEFAULT, page->SendMessage(WM_NOTIFY, IDC_PAGE_LIST, reinterpret_cast<LPARAM>(&draw)));
    RECT cell = {LVIR_BOUNDS, SCOL_SIGNAL, 0, 0};
    page->m_listScan.SendMessage(LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(SignalColour(40), ::GetPixel(dc, cell.left + 10, (cell.top + cell.bottom) / 2));
    ::ReleaseDC(page->m_listScan.m_hWnd, dc);

    // By signal, strongest first; the dBm texts.
    Click(page, IDC_SURVEY_SORT_SIGNAL);
    EXPECT_EQ(2, page->m_nSortMode);
    const char* bySignal[] = {"Home-WPA2", "bigger-ht", "Corp", "Open-Cafe", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bySignal[i], Cell(i, SCOL_SSID)) << i;
    Click(page, IDC_PAGE_EDIT);
    EXPECT_EQ("-40 dBm", Cell(0, SCOL_SIGNAL_TEXT));
    // A refresh keeps the selected access point selected, wherever it lands.
    Select(3);
    Click(page, IDC_SURVEY_SORT_SSID);
    EXPECT_EQ(4, page->m_listScan.GetNextItem(-1, LVNI_SELECTED)); // Open-Cafe
    Click(page, IDC_SURVEY_SORT_SIGNAL);
    // The detail request finds row i's entry: row i is entry i.
    Select(2);
    dlg->SendMessage(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
    ASSERT_NE(nullptr, dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry);
    EXPECT_EQ(5, dlg->PanelOf<CAPDetailInfoDlg>()->m_pEntry->MacAddress[5]);
}

TEST_F(SurveyPage, TheListButtonsHeadingAndDbmBoxAreTheKits)
{
    // A virtual list that asks the page for its cells.
    EXPECT_TRUE(testsupport::IsKit<CQuickList>(page, IDC_PAGE_LIST));
    EXPECT_TRUE(page->m_listScan.GetStyle() & LVS_OWNERDATA);
    EXPECT_TRUE(page->m_listScan.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP);
    for (int id : {IDC_SURVEY_RESCAN, IDC_SURVEY_CONNECT, IDC_SURVEY_ADD_PROFILE})
        EXPECT_TRUE(testsupport::IsShadedButton(page, id)) << id;
    EXPECT_TRUE(testsupport::IsKit<CSeparator>(page, IDC_PAGE_TITLE));
    char title[64] = "";
    ::GetDlgItemTextA(page->m_hWnd, IDC_PAGE_TITLE, title, sizeof title);
    EXPECT_STREQ(g_LangTable[IDS_SITESUR_AP_LIST], title);
    EXPECT_TRUE(testsupport::IsKit<CButtonST>(page, IDC_PAGE_EDIT));
    EXPECT_EQ(BS_OWNERDRAW, ::GetWindowLongPtrA(::GetDlgItem(page->m_hWnd, IDC_PAGE_EDIT), GWL_STYLE) & BS_TYPEMASK);
    // The kit box still answers the user's click: the signal reads in dBm.
    Click(page, IDC_PAGE_EDIT);
    EXPECT_EQ(1, page->m_bShowDbm);
    EXPECT_EQ("-80 dBm", Cell(0, SCOL_SIGNAL_TEXT));
    Click(page, IDC_PAGE_EDIT);
    EXPECT_EQ("40%", Cell(0, SCOL_SIGNAL_TEXT));
}

TEST_F(SurveyPage, ColumnsTakeTheirSharesAndKeepTheirTextsAndImagesWhole)
{
    CListCtrl& list = page->m_listScan;
    CRect client;
    list.GetClientRect(&client);
    const int w = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    auto width = [&list](int column) { return static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, column, 0)); };
    auto textWidth = [&list](const char* text) {
        HDC dc = ::GetDC(list.m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT, 0, 0)));
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(list.m_hWnd, dc);
        return static_cast<int>(size.cx);
    };
    // The SSID keeps its share; the signal bar is the widest column.
    EXPECT_EQ(w * 270 / 1000, width(SCOL_SSID));
    for (int c = 0; c < SCOL_COUNT; ++c) {
        if (c != SCOL_SIGNAL) {
            EXPECT_GT(width(SCOL_SIGNAL), width(c)) << c;
        }
    }
    EXPECT_GE(width(SCOL_SIGNAL), w * 370 / 1000 - 80);
    // Every image column holds its 16-pixel image; the texts show whole.
    for (int c : {0, 2, 4, 5, 6, 7, 8})
        EXPECT_GE(width(c), 16 + 4) << c;
    EXPECT_GT(width(SCOL_CHANNEL), textWidth("165") + 6);
    EXPECT_GT(width(SCOL_SIGNAL_TEXT), textWidth("-100 dBm") + 6);
    int total = 0;
    for (int c = 0; c < SCOL_COUNT; ++c)
        total += width(c);
    EXPECT_LE(total, w);
}

volatile LONG g_percentCalls = 0;

int __stdcall CountPercentCall(int)
{
    ::InterlockedIncrement(&g_percentCalls);
    return 0;
}

// After Nivex was released (a log-off while a box holds the window) the
// list may still be painted and read: its rows keep the percent they were
// built with and ask Nivex nothing.
TEST_F(SurveyPage, APaintAfterNivexWasReleasedAsksItNothing)
{
    ASSERT_EQ(5, page->m_listScan.GetItemCount());
    g_percentCalls = 0;
    g_WlanApi.NIVR_RssiToPercent = CountPercentCall;
    dlg->ShowWindow(SW_SHOW);
    page->ShowWindow(SW_SHOW);
    Select(1);
    // The signal bars' and texts' cells, drawn now, and read as text.
    page->m_listScan.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ("40%", Cell(0, SCOL_SIGNAL_TEXT)); // -80 dBm, as built
    EXPECT_EQ(0, g_percentCalls);
}

TEST_F(SurveyPage, AScanResultKeepsTheSelectedAccessPointSelected)
{
    // The timer's query lands while a row is selected: the row that stays
    // selected is the same access point's, whatever the answer held.
    Select(3); // Home-WPA2
    page->QueryScanResult();
    EXPECT_EQ(3, page->m_listScan.GetNextItem(-1, LVNI_SELECTED));
    ASSERT_TRUE(page->SelectEntry(page->m_listScan.GetNextItem(-1, LVNI_SELECTED)));
    EXPECT_EQ(2, page->m_pSelectedEntry->MacAddress[5]);
}

TEST_F(SurveyPage, ScansOnceAfterItOpensAndNotAgainAfterEachResult)
{
    // The scan finishes at once, as the Native Wi-Fi service reports it:
    // the page scans 2 s after it opened and then only reads the result
    // (every 2 s); it does not start a scan after each one.
    const int before = g_script.scans;
    int seen = before;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 7500; Sleep(20)) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (g_script.scans != seen) {
            seen = g_script.scans;
            SiteSurveyScanDone();
        }
    }
    EXPECT_EQ(1, g_script.scans - before);
    // Buttons stay usable between scans.
    EXPECT_TRUE(Enabled(IDC_SURVEY_CONNECT));
    EXPECT_TRUE(Enabled(IDC_SURVEY_RESCAN));
    // The Rescan button scans once more, and only once.
    Click(page, IDC_SURVEY_RESCAN);
    EXPECT_EQ(2, g_script.scans - before);
}

TEST_F(SurveyPage, AScanTheAdapterRefusesLeavesThePageUsableAndIsTriedAgain)
{
    // The adapter refuses the scans (no device for a moment): no scan-done
    // report will come, so the page does not wait for one.
    g_script.surveyScanAnswer = NIVR_ERROR_NO_DEVICE;
    const int before = g_script.scans;
    Click(page, IDC_SURVEY_RESCAN);
    EXPECT_EQ(1, g_script.scans - before);
    EXPECT_TRUE(Enabled(IDC_SURVEY_RESCAN));
    EXPECT_TRUE(Enabled(IDC_SURVEY_CONNECT));
    // It scans again on its own, and once the adapter answers, the result
    // is read.
    g_script.surveyScanAnswer = 1;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 20000 && g_script.scans - before < 2; Sleep(20)) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    EXPECT_EQ(2, g_script.scans - before);
}

TEST_F(SurveyPage, ButtonsFollowTheEntryAndTheAdapter)
{
    page->UpdateButtons();
    EXPECT_TRUE(Enabled(IDC_SURVEY_CONNECT));
    EXPECT_TRUE(Enabled(IDC_SURVEY_ADD_PROFILE));
    EXPECT_TRUE(Enabled(IDC_SURVEY_RESCAN));
    g_script.userAdmin = 0;
    page->UpdateButtons();
    EXPECT_TRUE(Enabled(IDC_SURVEY_CONNECT));
    EXPECT_FALSE(Enabled(IDC_SURVEY_ADD_PROFILE));
    g_script.userAdmin = 1;
    g_script.wpaCapable = 0;
    ASSERT_TRUE(page->SelectEntry(3)); // Home-WPA2
    EXPECT_EQ(AUTH_CLASS_WPA2_PSK, page->m_nAuthClass);
    page->UpdateButtons();
    EXPECT_FALSE(Enabled(IDC_SURVEY_CONNECT));
    g_script.radioOn = 0;
    page->UpdateButtons();
    EXPECT_FALSE(Enabled(IDC_SURVEY_RESCAN));
    EXPECT_FALSE(Enabled(IDC_SURVEY_SORT_SIGNAL));
}

TEST_F(SurveyPage, MarksTheConnectedRow)
{
    g_script.status.State = 3;
    g_script.status.Bssid[5] = 2;
    g_script.status.InfrastructureMode = Ndis802_11Infrastructure;
    g_script.status.Configuration.DSConfig = 2437000;
    page->MarkConnectedRow();
    EXPECT_EQ(SIMG_CONNECTED, Image(3, SCOL_CONNECTED));
    EXPECT_EQ(1u, page->m_Rows[3].Connected);
    EXPECT_EQ(0u, page->m_Rows[0].Connected);
    g_script.status.State = 0;
    page->MarkConnectedRow();
    EXPECT_EQ(0u, page->m_Rows[3].Connected);
}

TEST_F(SurveyPage, ConnectsOpenAtOnceAndSecuredThroughTheEditor)
{
    Select(4); // Open-Cafe
    Click(page, IDC_SURVEY_CONNECT);
    EXPECT_EQ(1, owner.requests);
    EXPECT_EQ(uint32_t(VD_AUTH_OPEN), page->m_pConnectProfile->AuthMode);
    EXPECT_EQ(1u, page->m_pConnectProfile->FixedBssid);

    Select(3); // Home-WPA2
    Click(page, IDC_SURVEY_CONNECT);
    EXPECT_EQ(1, owner.requests);
    CSecurityEditorDlg& editor = *dlg->PanelOf<CSecurityEditorDlg>();
    ASSERT_TRUE(editor.IsWindowVisible());
    EXPECT_EQ(6, editor.m_tabAuth.m_nAuthMode); // WPA2-PSK
    EXPECT_EQ(3, editor.m_tabAuth.m_nEncryption); // AES
    // The heading never shows twice: the tab buttons name the tabs, and
    // the authentication tab's own heading stays hidden under them.
    std::vector<HWND> shown;
    ::EnumChildWindows(editor.m_hWnd, CollectCaption, reinterpret_cast<LPARAM>(&shown));
    EXPECT_GE(1u, shown.size());
    // No pass phrase: refused, the editor stays.
    Click(&editor, IDC_PANEL_OK);
    EXPECT_EQ(1, owner.requests);
    EXPECT_TRUE(editor.IsWindowVisible());
    editor.m_tabAuth.m_strPsk = "correct horse";
    Click(&editor, IDC_PANEL_OK);
    EXPECT_EQ(2, owner.requests);
    EXPECT_EQ(uint32_t(VD_AUTH_WPA2_PSK), page->m_pConnectProfile->AuthMode);
    EXPECT_EQ(uint32_t(VD_CIPHER_AES), page->m_pConnectProfile->CipherMode);
    EXPECT_EQ(13u, page->m_pConnectProfile->WPAPSKLen);
}

TEST_F(SurveyPage, EapFastWaitsForItsConfiguration)
{
    // The hidden window keeps the configuration Nivex writes: the page is
    // handed its link as the main dialog hands it.
    CHideDlg hidden(&CLumio2008Dlg::Make);
    page->SetHiddenLink(&hidden);
    ASSERT_TRUE(page->SelectEntry(2, true)); // Corp, WPA2
    // The security editor's choices: WPA2 with AES, EAP-FAST for domain CORP.
    ConnectChoicesUpdate choices;
    choices.choices.auth = 5;
    choices.choices.encryption = 3;
    choices.draft = true;
    ProfileDraft draft;
    draft.AuthenProtocol = VD_EAP_FAST;
    draft.DomainName = "CORP";
    page->TakeConnectChoices(choices, draft);
    // An end with no configuration pending connects nothing.
    page->SendMessage(NIVRM_EAP_UI_THREAD_END, 0, 0);
    EXPECT_EQ(0, owner.requests);
    page->ConnectToEntry();
    EXPECT_EQ(1, g_script.surveyEapConfigs);
    EXPECT_EQ(0, owner.requests);
    EXPECT_STREQ("CORP", page->m_pConnectProfile->DomainName);
    page->SendMessage(NIVRM_EAP_UI_THREAD_END, 0, 0);
    EXPECT_EQ(1, owner.requests);
    EXPECT_EQ(3u, page->m_pConnectProfile->EapConfigBlobLen);
    EXPECT_EQ(0, memcmp(page->m_pConnectProfile->EapConfigBlob, "EAP", 3));
    EXPECT_EQ(0u, hidden.EapConfig().length);
    page->SendMessage(NIVRM_EAP_UI_THREAD_END, 0, 0);
    EXPECT_EQ(1, owner.requests);
    page->SetHiddenLink(nullptr);
}

TEST_F(SurveyPage, ACancelledEapFastConfigurationConnectsWithNothingNew)
{
    CHideDlg hidden(&CLumio2008Dlg::Make);
    page->SetHiddenLink(&hidden);
    const struct {
        const char* what;
        bool cancelled;
        uint32_t length;
    } rows[] = {
        {"configured", false, 3},
        {"cancelled", true, 0},
        {"configured after a cancel", false, 3},
    };
    int requests = 0;
    for (const auto& r : rows) {
        g_script.surveyEapConfigCancelled = r.cancelled;
        ASSERT_TRUE(page->SelectEntry(2, true)) << r.what; // Corp, WPA2
        ConnectChoicesUpdate choices;
        choices.choices.auth = 5;
        choices.choices.encryption = 3;
        choices.draft = true;
        ProfileDraft draft;
        draft.AuthenProtocol = VD_EAP_FAST;
        page->TakeConnectChoices(choices, draft);
        page->ConnectToEntry();
        page->SendMessage(NIVRM_EAP_UI_THREAD_END, 0, 0);
        // The connection goes either way; a cancel adds no configuration,
        // never a blob of zeros.
        EXPECT_EQ(++requests, owner.requests) << r.what;
        EXPECT_EQ(r.length, page->m_pConnectProfile->EapConfigBlobLen) << r.what;
        if (r.length) {
            EXPECT_EQ(0, memcmp(page->m_pConnectProfile->EapConfigBlob, "EAP", 3)) << r.what;
        }
    }
    page->SetHiddenLink(nullptr);
}

TEST_F(SurveyPage, HostileListsLeaveTheValidRows)
{
    ScanListBuilder b;
    NDIS_WLAN_BSSID_EX longSsid = ScanListBuilder::Header("x", 1);
    longSsid.Ssid.SsidLength = 40;
    memset(longSsid.Ssid.Ssid, 'L', 32);
    b.AddEntry(longSsid);
    for (int i = 0; i < 298; ++i)
        b.Add("n", static_cast<uint8_t>(i + 10));
    NDIS_WLAN_BSSID_EX zero = ScanListBuilder::Header("zero", 9);
    const size_t at = b.bytes.size();
    b.AddEntry(zero);
    memset(&b.bytes[at], 0, 4); // Length 0
    survey = b.Padded();
    g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(survey.data());
    page->RefreshList();
    ASSERT_EQ(299, page->m_listScan.GetItemCount());
    EXPECT_EQ(std::string(32, 'L'), Cell(0, SCOL_SSID)); // sorted first, cut to 32 bytes
}

TEST_F(SurveyPage, DetailPanelShowsTheEntrysTabs)
{
    Click(page, IDC_SURVEY_SORT_SIGNAL);
    Select(1); // bigger-ht
    dlg->SendMessage(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
    CAPDetailInfoDlg& detail = *dlg->PanelOf<CAPDetailInfoDlg>();
    ASSERT_TRUE(detail.IsWindowVisible());
    EXPECT_EQ(CAPDetailInfoDlg::TAB_GENERAL, detail.SelectedTab());
    EXPECT_EQ("bigger-ht", detail.m_pageGeneral.Value(CPageGeneralDlg::V_SSID));
    EXPECT_EQ("00-00-00-00-00-03", detail.m_pageGeneral.Value(CPageGeneralDlg::V_MAC));
    EXPECT_EQ("WPA2-PSK", detail.m_pageGeneral.Value(CPageGeneralDlg::V_AUTH));
    EXPECT_EQ("AES", detail.m_pageGeneral.Value(CPageGeneralDlg::V_ENCRYPTION));
    EXPECT_EQ("11 <--> 2462 MHz", detail.m_pageGeneral.Value(CPageGeneralDlg::V_CHANNEL));
    EXPECT_NE(std::string::npos, detail.m_pageGeneral.Value(CPageGeneralDlg::V_RATES).find(": 300.0"));
    EXPECT_EQ("", detail.m_pageWps.Value(3)); // "Unknown" shows empty
    EXPECT_EQ("1.0", detail.m_pageWps.Value(6));
    EXPECT_TRUE(detail.TabButtonShown(CAPDetailInfoDlg::TAB_80211N));
    EXPECT_FALSE(detail.TabButtonShown(CAPDetailInfoDlg::TAB_CCX));
    // Shaded tab buttons in a tab host, the shown tab's marked; Close shaded.
    auto marked = [&detail]() {
        std::string s;
        for (int tab = 0; tab < CAPDetailInfoDlg::TAB_COUNT; ++tab)
            s += detail.m_btnTab[tab].m_bSelected ? '1' : '0';
        return s;
    };
    for (int tab = 0; tab < CAPDetailInfoDlg::TAB_COUNT; ++tab)
        EXPECT_TRUE(testsupport::IsShadedButton(&detail, IDC_DETAIL_TAB + tab)) << tab;
    EXPECT_TRUE(testsupport::IsShadedButton(&detail, IDC_PANEL_CANCEL));
    EXPECT_EQ(detail.m_host.m_hWnd, ::GetParent(detail.m_pageGeneral.m_hWnd));
    EXPECT_EQ("1000", marked());
    ::SendMessageA(::GetDlgItem(detail.m_hWnd, IDC_DETAIL_TAB + CAPDetailInfoDlg::TAB_80211N), BM_CLICK, 0, 0);
    EXPECT_TRUE(detail.m_page80211n.IsWindowVisible());
    EXPECT_FALSE(detail.m_pageGeneral.IsWindowVisible());
    EXPECT_EQ("0001", marked());
    ASSERT_EQ(64, detail.m_page80211n.m_list.GetItemCount());
    EXPECT_STREQ("5", detail.m_page80211n.m_list.GetItemText(27, 1));
    // Enter and Escape in the tab leave it shown.
    detail.m_page80211n.SendMessage(WM_COMMAND, IDOK, 0);
    detail.m_page80211n.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(detail.m_page80211n.IsWindowVisible());

    // The Tab key walks inside the tab that has the focus: from the 802.11n
    // list it stays on the list, the tab's one stop.
    dlg->ShowWindow(SW_SHOW);
    const HWND list = detail.m_page80211n.m_list.m_hWnd;
    EXPECT_EQ(list, ::GetNextDlgTabItem(detail.m_page80211n.m_hWnd, list, FALSE));

    // Another entry while shown: the open one, with no HT tab.
    Select(3);
    dlg->SendMessage(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
    EXPECT_EQ("Open-Cafe", detail.m_pageGeneral.Value(CPageGeneralDlg::V_SSID));
    EXPECT_EQ("Open", detail.m_pageGeneral.Value(CPageGeneralDlg::V_AUTH));
    EXPECT_EQ("NONE", detail.m_pageGeneral.Value(CPageGeneralDlg::V_ENCRYPTION));
    EXPECT_FALSE(detail.TabButtonShown(CAPDetailInfoDlg::TAB_80211N));
    EXPECT_STREQ("n/a", detail.m_page80211n.m_list.GetItemText(27, 1));
    EXPECT_EQ("1000", marked());
    EXPECT_TRUE(detail.m_pageGeneral.IsWindowVisible());
}

} // namespace
