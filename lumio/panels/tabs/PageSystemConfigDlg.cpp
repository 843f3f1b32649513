#include "PageSystemConfigDlg.h"

#include "PageIds.h"
#include "WlanApiDll.h"

CString NewProfileId(const CString& id)
{
    return id == CString("0") || id.IsEmpty() ? CString("1") : id;
}

void CPageSystemConfigDlg::FillForScanEntry(const NDIS_WLAN_BSSID_EX* entry, const CString& name, const CString& id)
{
    FillForNewProfile(name, id);
    if (entry) {
        const ULONG n = entry->Ssid.SsidLength > 32 ? 32 : entry->Ssid.SsidLength;
        m_strSsid = CString(reinterpret_cast<const char*>(entry->Ssid.Ssid), static_cast<int>(n));
    }
    UpdateControls();
}

void CPageSystemConfigDlg::FillForNewProfile(const CString& name, const CString& id)
{
    m_strProfileName = name;
    m_strStoredName.Empty();
    m_strProfileId = NewProfileId(id);
    m_strSsid.Empty();
    UpdateControls();
}

void CPageSystemConfigDlg::FillForEdit()
{
    if (m_pProfile) {
        const ULONG n = m_pProfile->SSID.SsidLength > 32 ? 32 : m_pProfile->SSID.SsidLength;
        m_strSsid = CString(reinterpret_cast<const char*>(m_pProfile->SSID.Ssid), static_cast<int>(n));
    }
    UpdateControls();
}

void CPageSystemConfigDlg::QuerySTAConfig(int* member)
{
    VdStaConfig config = {};
    if (member && g_WlanApi.NIVR_QuerySTAConfig(&config) == 1)
        *member = static_cast<int>(reinterpret_cast<const uint32_t*>(&config)[4]);
}

void CPageSystemConfigDlg::UpdateControls()
{
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_PAGE_EDIT, m_strProfileName);
    SetDlgItemText(IDC_PAGE_EDIT2, m_strSsid);
}
