/*
 * Polls the hosted network on a timer that runs only while the page is shown, and keeps the result
 * in m_Stations and m_strBssid. The list control stores no rows: it is told a count and asks
 * OnGetListItem for each cell's text.
 */
#include "lumio/panels/ExtAPMACTableDlg.h"

#include "lumio/resources/PageIds.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CExtAPMACTableDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
END_MESSAGE_MAP()

void CExtAPMACTableDlg::DoDataExchange(CDataExchange* dx)
{
    // Attaches the list member to its control, which must happen before OnInitDialog sets styles
    // and columns on it.
    DDX_Control(dx, IDC_PAGE_LIST, m_listStations);
    DDX_Control(dx, IDC_PAGE_TITLE, m_sepTitle);
}

BOOL CExtAPMACTableDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_EXTAP_BSSID_LABEL, IDS_SITESUR_BSSID);
    m_listStations.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    CRect list;
    m_listStations.GetClientRect(&list);
    m_listStations.InsertColumn(0, "MAC", LVCFMT_CENTER, list.Width() / 2);
    m_listStations.InsertColumn(1, "Auth State", LVCFMT_CENTER, list.Width() / 2);
    return TRUE;
}

void CExtAPMACTableDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (show)
        SetTimer(TIMER_STATIONS, kStationPeriod);
    else
        KillTimer(TIMER_STATIONS);
}

void CExtAPMACTableDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_STATIONS)
        UpdateStations();
}

void CExtAPMACTableDlg::UpdateStations()
{
    VdHostedNetworkStatus status = {};
    g_WlanApi.NIVR_HostedNetworkQueryStatus(&status);
    m_Stations = ExtApStations(status);
    m_strBssid = ExtApBssidText(status);
    // The members are already refreshed here, so they can be read even without a window.
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_PAGE_EDIT, m_strBssid);
    // LVSICF_NOSCROLL keeps the user's scroll position across the periodic updates.
    m_listStations.SetItemCount(static_cast<int>(m_Stations.size()), LVSICF_NOSCROLL);
    // Repaints because cell texts may have changed while the count stayed the same.
    m_listStations.Invalidate(FALSE);
}

LRESULT CExtAPMACTableDlg::OnGetListItem(WPARAM, LPARAM cell)
{
    auto* data = reinterpret_cast<CQuickList::CListItemData*>(cell);
    // The row is checked against the current table, which may have shrunk since the last update; a
    // row outside it leaves the cell untouched.
    if (data && data->m_item >= 0 && static_cast<size_t>(data->m_item) < m_Stations.size())
        data->m_text = ExtApStationCell(m_Stations[static_cast<size_t>(data->m_item)], data->m_subItem);
    return 0;
}
