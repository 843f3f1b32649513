#include "LinkStatusDlg.h"

#include "LanguageTable.h"
#include "PageIds.h"
#include "WlanApiDll.h"

BEGIN_MESSAGE_MAP(CLinkStatusDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CLinkStatusDlg::CLinkStatusDlg(CWnd* parent) : CLumioPage(IDD, parent, IDS_TAB_LINKSTATUS) {}

BOOL CLinkStatusDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    m_bPrivateMsg = 0;
    return TRUE;
}

void CLinkStatusDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (show) {
        UpdateStatus();
        SetTimer(TIMER_STATUS, 2000);
    } else {
        KillTimer(TIMER_STATUS);
    }
}

void CLinkStatusDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_STATUS)
        UpdateStatus();
}

void CLinkStatusDlg::UpdateStatus()
{
    if (!g_WlanApi.NIVR_QueryWLANStatus)
        return;
    VdWlanStatus status = {};
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    g_WlanApi.NIVR_QueryWLANStatus(&status, query);
    CString text;
    if (status.State == VdStatus_Connected) {
        const ULONG n = status.Ssid.SsidLength > 32 ? 32 : status.Ssid.SsidLength;
        text.Format("%s: %s", static_cast<const char*>(g_LangTable[IDS_CONNECTED]),
                    static_cast<const char*>(CString(reinterpret_cast<const char*>(status.Ssid.Ssid), static_cast<int>(n))));
    } else {
        text = g_LangTable[IDS_DISCONNECTED];
    }
    SetDlgItemText(IDC_PAGE_TEXT, text);
}
