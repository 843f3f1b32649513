#include "PageWPSDlg.h"

#include <string.h>

#include <new>

#include "PageIds.h"
#include "SecureText.h"
#include "SurveyMerge.h"
#include "WlanApiDll.h"
#include "WpsCredentials.h"

CPageWPSDlg::CPageWPSDlg(CWnd* parent) : CLumioPage(IDD, parent, IDS_TAB_WPS)
{
    m_pScanList = static_cast<NDIS_802_11_BSSID_LIST_EX*>(::operator new(kScanListBytes, std::nothrow));
    if (m_pScanList)
        memset(m_pScanList, 0, kScanListBytes);
}

CPageWPSDlg::~CPageWPSDlg()
{
    ::operator delete(m_pScanList);
    SecureZeroMemory(&m_CredentialList, sizeof m_CredentialList);
    SecureWipe(m_strKeyHex);
    SecureWipe(m_strKeyText);
}

void CPageWPSDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_listAp);
    DDX_Control(dx, IDC_PAGE_LIST2, m_listCredential);
}

BOOL CPageWPSDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    m_listAp.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_listCredential.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_listAp.InsertColumn(0, "SSID", LVCFMT_LEFT, 160);
    m_listAp.InsertColumn(1, "BSSID", LVCFMT_LEFT, 120);
    m_listCredential.InsertColumn(0, "SSID", LVCFMT_LEFT, 160);
    FillApList();
    RefreshCredentialList();
    return TRUE;
}

void CPageWPSDlg::FillApList()
{
    if (!m_pScanList)
        return;
    if (g_WlanApi.m_pSurveyList)
        memcpy(m_pScanList, g_WlanApi.m_pSurveyList, kScanListBytes);
    else
        memset(m_pScanList, 0, kScanListBytes);
    if (!m_listAp.m_hWnd)
        return;
    m_listAp.DeleteAllItems();
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_pScanList);
    int row = 0;
    for (const ScanEntryRef& ref : WalkScanList(base, kScanListBytes)) {
        const NDIS_WLAN_BSSID_EX* e = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(base + ref.offset);
        const ULONG n = e->Ssid.SsidLength > 32 ? 32 : e->Ssid.SsidLength;
        const int item = m_listAp.InsertItem(row++, CString(reinterpret_cast<const char*>(e->Ssid.Ssid), static_cast<int>(n)));
        CString bssid;
        bssid.Format("%02X:%02X:%02X:%02X:%02X:%02X", e->MacAddress[0], e->MacAddress[1], e->MacAddress[2],
                     e->MacAddress[3], e->MacAddress[4], e->MacAddress[5]);
        m_listAp.SetItemText(item, 1, bssid);
    }
    UpdateButtons();
}

void CPageWPSDlg::UpdateButtons()
{
    // Until a session can run here, a session starts only with the radio
    // on, which the main dialog switches through EnableStartButtons.
}

void CPageWPSDlg::EnableStartButtons(bool enable)
{
    for (int id : {IDC_WPS_PBC, IDC_WPS_PIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CPageWPSDlg::WriteProfiles()
{
    VdWpsProfileList stored = WpsBoundedList(m_CredentialList);
    g_WlanApi.NIVR_WriteWPSProfile(m_Config, stored);
    SecureZeroMemory(&stored, sizeof stored);
}

void CPageWPSDlg::RefreshCredentialList()
{
    if (!m_listCredential.m_hWnd)
        return;
    m_listCredential.DeleteAllItems();
    const uint32_t count = WpsCredentialCount(m_CredentialList);
    for (uint32_t i = 0; i < count; ++i)
        m_listCredential.InsertItem(static_cast<int>(i), WpsSsidText(m_CredentialList.Credentials[i]));
    if (count > 0)
        m_listCredential.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
