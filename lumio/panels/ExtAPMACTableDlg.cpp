#include "lumio/panels/ExtAPMACTableDlg.h"

#include "lumio/resources/PageIds.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CExtAPMACTableDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CExtAPMACTableDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_listStations);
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
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_PAGE_EDIT, m_strBssid);
    m_listStations.DeleteAllItems();
    for (size_t i = 0; i < m_Stations.size(); ++i) {
        const int row = m_listStations.InsertItem(static_cast<int>(i), ExtApMacText(m_Stations[i].mac));
        m_listStations.SetItemText(row, 1, m_Stations[i].authenticated ? "Authenticated" : "Invalid");
    }
}
