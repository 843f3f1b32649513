/*
 * Presents one scan entry in four tab pages that live in a host window, while the tab buttons
 * belong to the panel itself. OnInitDialog builds the host first, then the buttons and pages, and
 * selects the General tab. Each show runs Fill, which copies and parses the entry, hands the
 * results to the pages and decides which tab buttons are visible. Button clicks and Fill both
 * change tabs through SelectTab, so m_nTab follows them.
 */
#include "lumio/panels/APDetailInfoDlg.h"

#include <string.h>

#include "lumio/apdetail/ApDetailTexts.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/resources/PageIds.h"
#include "lumio/resources/resource.h"
#include "lumio/survey/SurveyRows.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CAPDetailInfoDlg, CLumioPanel)
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_DETAIL_TAB + 0, OnGeneralTab)
    ON_BN_CLICKED(IDC_DETAIL_TAB + 1, OnWpsTab)
    ON_BN_CLICKED(IDC_DETAIL_TAB + 2, OnCcxTab)
    ON_BN_CLICKED(IDC_DETAIL_TAB + 3, On80211nTab)
END_MESSAGE_MAP()

CAPDetailInfoDlg::CAPDetailInfoDlg(CWnd* parent) : CLumioPanel(IDD, parent, IDS_WPS_INFO, WM_VD_SHOW_APDETAIL) {}

CString CAPDetailInfoDlg::DescribeEntry(const NDIS_WLAN_BSSID_EX* e)
{
    if (!e)
        return CString();
    CString text;
    text.Format("%s (%s)", SsidText(e->Ssid).c_str(), DetailMacText(e->MacAddress).c_str());
    return text;
}

CLumioPage* CAPDetailInfoDlg::Tab(int tab)
{
    switch (tab) {
    case TAB_GENERAL: return &m_pageGeneral;
    case TAB_WPS: return &m_pageWps;
    case TAB_CCX: return &m_pageCcx;
    case TAB_80211N: return &m_page80211n;
    default: return nullptr;
    }
}

BOOL CAPDetailInfoDlg::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    ShadeOkCancel();
    SetControlText(IDC_PANEL_CANCEL, IDS_BTN_CLOSE);
    m_RateTable.Init();
    // The tab host sits in the tab area's place, two pixels lower.
    CRect area;
    if (HWND place = ::GetDlgItem(m_hWnd, IDC_DETAIL_AREA)) {
        ::GetWindowRect(place, &area);
        // GetWindowRect gives screen coordinates, but MoveWindow on a child needs the parent's
        // client coordinates.
        ScreenToClient(&area);
    }
    area.OffsetRect(0, 2);
    if (!m_host.Create(CTabDialog::IDD, this))
        return FALSE;
    m_host.MoveWindow(&area);
    m_host.ShowWindow(SW_SHOW);
    // The tab buttons' font: 20 pixels high, 16 on a small screen.
    LOGFONTA lf = g_LangTable.MakeLogFont(g_bSmallScreen ? 16 : 20);
    // The font is a member because a control does not own the font set on it, so it must live as
    // long as the buttons use it.
    m_tabFont.CreateFontIndirect(&lf);
    // Both arrays are indexed by tab number and must keep the order of the TAB_ constants.
    const int texts[] = {IDS_GENERAL, IDS_TAB_WPS, IDS_TAB_CCX_CONFIG, IDS_TAB_80211N};
    const UINT templates[] = {CPageGeneralDlg::IDD, CPageWPSStatusDlg::IDD, CPageCCXDlg::IDD, CPage80211nDlg::IDD};
    for (int i = 0; i < TAB_COUNT; ++i) {
        m_btnTab[i].SubclassDlgItem(static_cast<UINT>(IDC_DETAIL_TAB + i), this);
        m_btnTab[i].SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        if (m_tabFont.m_hObject)
            m_btnTab[i].SetFont(&m_tabFont);
        SetControlText(IDC_DETAIL_TAB + i, texts[i]);
        // The page's parent is the host, so m_host must already exist here.
        if (!Tab(i)->Create(templates[i], &m_host))
            return FALSE;
        Tab(i)->ShowWindow(SW_HIDE);
        m_host.AddPage(Tab(i), &m_btnTab[i]);
    }
    // The pages are placed in the host's own client coordinates, so the rectangle starts at 0,0
    // and takes only the size of area.
    m_host.PlacePages(CRect(0, 0, area.Width(), area.Height()), TAB_GENERAL);
    SelectTab(TAB_GENERAL);
    return TRUE;
}

void CAPDetailInfoDlg::SelectTab(int tab)
{
    // Tab returns null for a number outside the four tabs, which also keeps the m_btnTab index
    // below in range.
    if (!Tab(tab))
        return;
    m_nTab = tab;
    // The host shows the tab alone and marks its button.
    if (m_btnTab[tab].m_hWnd)
        m_host.OnCommand(MAKEWPARAM(IDC_DETAIL_TAB + tab, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnTab[tab].m_hWnd));
}

bool CAPDetailInfoDlg::TabButtonShown(int tab) const
{
    HWND button = m_hWnd ? ::GetDlgItem(m_hWnd, IDC_DETAIL_TAB + tab) : nullptr;
    // Reads the button's own style bit, so the answer does not depend on whether the panel is on
    // screen.
    return button && (::GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CAPDetailInfoDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (show)
        Fill();
}

void CAPDetailInfoDlg::Fill()
{
    if (!m_hWnd)
        return;
    SelectTab(TAB_GENERAL);
    CWlanApiDll& api = g_WlanApi;
    VdIeInfo info = {};
    NDIS_WLAN_BSSID_EX e = {};
    if (m_pEntry) {
        // Copies only the fixed part before IEs. The variable-length elements stay in the scan
        // buffer, which is why the parser gets m_pEntry and not the copy.
        memcpy(&e, m_pEntry, offsetof(NDIS_WLAN_BSSID_EX, IEs));
        if (api.NIVR_ParseInfoElement(m_pEntry, &info) != 1)
            memset(&info, 0, sizeof info);
    }
    const std::string auth = m_pEntry ? DetailAuthText(info.AuthBits, info.Cckm) : std::string();
    const std::string encryption = m_pEntry ? DetailEncryptionText(info.CipherBits, e.Privacy) : std::string();
    CPageGeneralDlg& g = m_pageGeneral;
    if (!m_pEntry) {
        // Relies on the value ids from V_SSID to V_RATES being consecutive.
        for (int i = CPageGeneralDlg::V_SSID; i <= CPageGeneralDlg::V_RATES; ++i)
            g.Show(i, std::string());
        g.ShowSignal(0);
    } else {
        g.Show(CPageGeneralDlg::V_SSID, DetailSsidText(e.Ssid));
        g.Show(CPageGeneralDlg::V_MAC, DetailMacText(e.MacAddress));
        g.Show(CPageGeneralDlg::V_AUTH, auth);
        g.Show(CPageGeneralDlg::V_ENCRYPTION, encryption);
        int channel = api.NIVR_FrequencyToChannel(static_cast<int>(e.Configuration.DSConfig));
        // The channel is converted back to check it: a frequency that does not return exactly to
        // itself gets -1, and DetailChannelText also receives the raw frequency. A result of 0 or
        // less skips the check and is passed on unchanged.
        if (channel > 0 && api.NIVR_ChannelToFrequency(channel) != static_cast<int>(e.Configuration.DSConfig))
            channel = -1;
        g.Show(CPageGeneralDlg::V_CHANNEL, DetailChannelText(channel, e.Configuration.DSConfig));
        const uint32_t mode = EntryMode(e);
        g.Show(CPageGeneralDlg::V_NETWORK_TYPE,
               static_cast<const char*>(g_LangTable[mode == 1 ? IDS_INFRA : mode == 0 ? IDS_IBSS : IDS_UNKNOWN]));
        char beacon[16];
        // From Vista on the period comes from the entry's configuration, on older systems from the
        // parsed elements, where a failed parse gives 0.
        const unsigned period = api.NIVR_GetWinOS() >= VD_OS_VISTA ? e.Configuration.BeaconPeriod : info.BeaconInterval;
        snprintf(beacon, sizeof beacon, "%u", period);
        g.Show(CPageGeneralDlg::V_BEACON, beacon);
        std::string rates = std::string(static_cast<const char*>(g_LangTable[IDS_SUPPORT_RATE])) + ": " +
                            DetailRatesText(e.SupportedRates);
        // The 802.11n maximum is added below the basic rates only when the entry carries HT
        // information, as the width, guard interval and MCS fields have no meaning without it.
        if (info.HasHtInfo)
            rates += std::string("\n\n") + static_cast<const char*>(g_LangTable[IDS_11N_MAX_SUPPORT_RATE]) + ": " +
                     MaxHtRateText(m_RateTable, info.HtChannelWidth != 0, info.HtShortGi20 != 0,
                                   info.HtShortGi40 != 0, info.SupportedMcsSet);
        g.Show(CPageGeneralDlg::V_RATES, rates);
        g.ShowSignal(api.NIVR_RssiToPercent(static_cast<int>(e.Rssi)));
    }
    // Runs without an entry too: auth and encryption are then empty and info is all zero, so these
    // pages do not keep the previous entry's data.
    m_pageWps.Fill(auth, encryption, info);
    m_pageCcx.Fill(info);
    m_page80211n.FillHtInfoList(info);
    if (HWND ccx = ::GetDlgItem(m_hWnd, IDC_DETAIL_TAB + TAB_CCX))
        ::ShowWindow(ccx, SW_HIDE);
    if (HWND ht = ::GetDlgItem(m_hWnd, IDC_DETAIL_TAB + TAB_80211N))
        ::ShowWindow(ht, info.HasHtInfo ? SW_SHOW : SW_HIDE);
}
