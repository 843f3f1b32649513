/*
 * Shows two certificate pages, one for the user and one for the AS, behind a pair of shaded
 * buttons. The buttons are children of this page while a hosted tab dialog does the switching, so
 * OnCommand passes their clicks on to it. ShowTab imitates such a click, which gives both routes
 * the same effect.
 */
#include "lumio/panels/tabs/PageWAPIDlg.h"

#include "lumio/dialogs/ControlPlacement.h"
#include "lumio/resources/PageIds.h"

namespace {

// These tables, and the two arrays in OnInitDialog, are indexed by the same tab number, so their
// order must agree.
const int kTabIds[CPageWAPIDlg::kTabs] = {IDC_WAPI_TAB_USER, IDC_WAPI_TAB_AS};
const int kTabSlots[CPageWAPIDlg::kTabs] = {IDC_WAPI_SLOT_USER, IDC_WAPI_SLOT_AS};
const int kTabTexts[CPageWAPIDlg::kTabs] = {IDS_TAB_WAPI_USER_CERT, IDS_TAB_WAPI_AS_CERT};

// The rectangle of a placeholder control in the page's client coordinates.
CRect PlaceOf(CWnd* page, int id)
{
    CRect r;
    GetDlgItemClientRect(&r, page, id);
    return r;
}

}  // namespace

CPageWAPIDlg::~CPageWAPIDlg() = default;

BOOL CPageWAPIDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    // The tab buttons' font is taller than the page's.
    LOGFONTA lf = g_LangTable.MakeLogFont(20);
    m_tabFont.CreateFontIndirect(&lf);
    const CRect area = PlaceOf(this, IDC_WAPI_AREA);
    const CRect frame = PlaceOf(this, IDC_WAPI_FRAME);
    // The host must exist before the loop, since it is the parent window of both sub-pages.
    m_host.Create(CTabDialog::IDD, this);
    m_host.MoveWindow(&area);
    m_host.ShowWindow(SW_SHOW);
    CWapiCertTab* tabs[kTabs] = {&m_tabUser, &m_tabAs};
    const UINT templates[kTabs] = {CPageUserCertDlg::IDD, CPageASCertDlg::IDD};
    for (int t = 0; t < kTabs; ++t) {
        tabs[t]->Create(templates[t], &m_host);
        m_btnTab[t].Create(g_LangTable[kTabTexts[t]], WS_CHILD | WS_VISIBLE | WS_TABSTOP, PlaceOf(this, kTabSlots[t]),
                           this, static_cast<UINT>(kTabIds[t]));
        // Falls back to the page's own font if the larger one could not be created.
        m_btnTab[t].SetFont(m_tabFont.m_hObject ? &m_tabFont : &m_font);
        m_btnTab[t].SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        m_host.AddPage(tabs[t], &m_btnTab[t]);
    }
    // Follows the loop, as both pages have to be added before they can be placed.
    m_host.PlacePages(frame, TAB_USER);
    ShowTab(TAB_USER);
    return TRUE;
}

BOOL CPageWAPIDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The tab buttons sit on the page; their host switches the sub-tabs.
    const HWND from = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands carry no window handle, so they skip the search and go to the
    // base class.
    if (HIWORD(wParam) == BN_CLICKED && from)
        for (int t = 0; t < kTabs; ++t)
            if (from == m_btnTab[t].m_hWnd) {
                m_nFront = t;
                return m_host.OnCommand(wParam, lParam);
            }
    return CLumioPage::OnCommand(wParam, lParam);
}

// A number outside the tabs is ignored. Before the buttons are created just m_nFront changes, and
// OnInitDialog later sets it to the user tab.
void CPageWAPIDlg::ShowTab(int tab)
{
    if (tab < 0 || tab >= kTabs)
        return;
    m_nFront = tab;
    if (m_btnTab[tab].m_hWnd)
        m_host.OnCommand(MAKEWPARAM(kTabIds[tab], BN_CLICKED), reinterpret_cast<LPARAM>(m_btnTab[tab].m_hWnd));
}

// Also brings the user tab to the front, so a cleared page opens as a fresh one does.
void CPageWAPIDlg::Clear()
{
    m_tabUser.Clear();
    m_tabAs.Clear();
    ShowTab(TAB_USER);
}

// Leaves the front tab as it is, unlike Clear.
void CPageWAPIDlg::SetPaths(const CString& userCert, const CString& asCert)
{
    m_tabUser.ShowPath(userCert);
    m_tabAs.ShowPath(asCert);
}
