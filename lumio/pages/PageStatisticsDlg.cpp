/*
 * Shows the driver's transmit and receive counters on two tabs and lets the user clear them.
 * OnInitDialog builds the tab host, its pages and their buttons; from then on the page's
 * visibility decides whether the timer runs. Each tick makes one status query, whose record
 * becomes the texts of both tabs, so the two show the same moment. Reset skips that path: it puts
 * up zeros, clears the driver's counters and then tells the main dialog.
 */
#include "lumio/pages/PageStatisticsDlg.h"

#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "lumio/status/StatisticsTexts.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CPageStatisticsDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The rectangle of a placeholder control in its dialog's client coordinates.
CRect PlaceOf(CWnd* dialog, int id)
{
    CRect r;
    // GetWindowRect answers in screen coordinates. A null source window stands for the screen, and
    // the count 2 maps the rectangle as its two corner points.
    if (HWND item = ::GetDlgItem(dialog->m_hWnd, id)) {
        ::GetWindowRect(item, &r);
        ::MapWindowPoints(nullptr, dialog->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

} // namespace

BOOL CPageStatisticsDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    LOGFONTA lf = g_LangTable.MakeLogFont(g_bSmallScreen ? 16 : 20);
    m_fontTabs.CreateFontIndirect(&lf);

    // The tab host lies over its placeholder, two pixels lower.
    CRect hostRect = PlaceOf(this, IDC_STAT_HOST);
    hostRect.OffsetRect(0, 2);
    m_host.Create(CTabDialog::IDD, this);
    m_host.MoveWindow(&hostRect);
    m_host.ShowWindow(SW_SHOW);
    // The tab pages are children of the host, so the host's window has to exist first.
    m_tabTx.Create(CPageStatisticsTXDlg::IDD, &m_host);
    m_tabRx.Create(CPageStatisticsRXDlg::IDD, &m_host);

    struct {
        CShadeButtonST* button;
        int placeholder, slot;
        CDialog* page;
    } tabs[] = {{&m_btnTx, IDC_STAT_TX_TAB, IDS_STA_TX, &m_tabTx}, {&m_btnRx, IDC_STAT_RX_TAB, IDS_STA_RX, &m_tabRx}};
    for (auto& t : tabs) {
        // The button is a child of this page, not of the host, and reuses its placeholder's id.
        // Two windows then share that id, which is why OnCommand compares window handles.
        t.button->Create(g_LangTable[t.slot], WS_CHILD | WS_VISIBLE | WS_TABSTOP, PlaceOf(this, t.placeholder), this,
                         static_cast<UINT>(t.placeholder));
        t.button->SetFont(&m_fontTabs);
        t.button->SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        m_host.AddPage(t.page, t.button);
    }
    CRect pages;
    m_host.GetClientRect(&pages);
    m_host.PlacePages(pages, 0);

    m_btnReset.SubclassDlgItem(IDC_STAT_RESET, this);
    m_btnReset.SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
    SetControlText(IDC_STAT_RESET, IDS_STA_RESETCOUNTER);

    const CWlanApiDll& api = g_WlanApi;
    for (int row = 0; row < StatisticsTexts::kTxRows; ++row)
        m_tabTx.ShowRow(row, StatisticsTxRowShown(row, api.m_bRTSSuccessCount == 1, api.m_bRTSFailureCount == 1));
    return TRUE;
}

BOOL CPageStatisticsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The tab buttons sit on the page; their host switches the tabs.
    const HWND from = reinterpret_cast<HWND>(lParam);
    // BN_CLICKED is 0, the high word a menu command also carries, with a null lParam. Testing from
    // keeps such a command from matching a button that has no window yet.
    if (HIWORD(wParam) == BN_CLICKED && from && (from == m_btnTx.m_hWnd || from == m_btnRx.m_hWnd))
        return m_host.OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_STAT_RESET) {
        OnResetCounter();
        return TRUE;
    }
    return CLumioPage::OnCommand(wParam, lParam);
}

void CPageStatisticsDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    // The first tick comes two seconds after the page appears; until then the tabs keep their
    // earlier values.
    if (show)
        SetTimer(TIMER_COUNTERS, 2000);
    else
        KillTimer(TIMER_COUNTERS);
}

void CPageStatisticsDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_COUNTERS)
        RefreshCounters();
}

void CPageStatisticsDlg::OnDestroy()
{
    KillTimer(TIMER_COUNTERS);
    CLumioPage::OnDestroy();
}

void CPageStatisticsDlg::RefreshCounters()
{
    CWlanApiDll& api = g_WlanApi;
    // A failed query leaves the record zeroed: every value reads 0.
    VdWlanStatus status = {};
    VdStatusQuery query = {};
    query.QueryStatistics = 1;
    api.NIVR_QueryWLANStatus(&status, query);
    const StatisticsTexts texts = BuildStatisticsTexts(status, api.NIVR_GetWinOS());
    m_tabTx.ShowValues(texts.tx);
    m_tabRx.ShowValues(texts.rx);
}

void CPageStatisticsDlg::OnResetCounter()
{
    // The zeros go up first, so the user need not wait for the next tick to see them.
    const StatisticsTexts zero = ZeroStatisticsTexts();
    m_tabTx.ShowValues(zero.tx);
    m_tabRx.ShowValues(zero.rx);
    g_WlanApi.NIVR_ResetCounter();
    PostToMain(WM_VD_PAGE_NOTIFY, NOTIFY_COUNTERS_RESET, 0);
}
