#include "APDetailInfoDlg.h"

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "PageIds.h"

BEGIN_MESSAGE_MAP(CAPDetailInfoDlg, CLumioPanel)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAPDetailInfoDlg::CAPDetailInfoDlg(CWnd* parent) : CLumioPanel(IDD, parent, IDS_WPS_INFO, WM_VD_SHOW_APDETAIL) {}

CString CAPDetailInfoDlg::DescribeEntry(const NDIS_WLAN_BSSID_EX* e)
{
    if (!e)
        return CString();
    const ULONG n = e->Ssid.SsidLength > 32 ? 32 : e->Ssid.SsidLength;
    CString text;
    text.Format("SSID: %s\r\nBSSID: %02X:%02X:%02X:%02X:%02X:%02X\r\n%s: %lu kHz\r\n%s: %ld dBm",
                static_cast<const char*>(CString(reinterpret_cast<const char*>(e->Ssid.Ssid), static_cast<int>(n))),
                e->MacAddress[0], e->MacAddress[1], e->MacAddress[2], e->MacAddress[3], e->MacAddress[4],
                e->MacAddress[5], static_cast<const char*>(g_LangTable[IDS_LINK_CHANNEL]),
                static_cast<unsigned long>(e->Configuration.DSConfig), static_cast<const char*>(g_LangTable[IDS_LINK]),
                static_cast<long>(e->Rssi));
    return text;
}

void CAPDetailInfoDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (show)
        SetDlgItemText(IDC_PAGE_TEXT, DescribeEntry(m_pEntry));
}
