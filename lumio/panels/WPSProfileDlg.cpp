#include "WPSProfileDlg.h"

#include "PageIds.h"
#include "SecureText.h"
#include "MainRouteKeys.h"

BEGIN_MESSAGE_MAP(CPageWPSProfile, CLumioPanel)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CPageWPSProfile::~CPageWPSProfile()
{
    SecureZeroMemory(&m_List, sizeof m_List);
    SecureWipe(m_strKey1);
    SecureWipe(m_strKey2);
    SecureWipe(m_strShownKey);
}

void CPageWPSProfile::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (!show)
        return;
    CString text;
    text.Format("SSID: %s\r\nBSSID: %s\r\n%s / %s\r\n%s  %s", static_cast<const char*>(m_strSsid),
                static_cast<const char*>(m_strBssid), static_cast<const char*>(m_strAuth),
                static_cast<const char*>(m_strEncry), static_cast<const char*>(m_strKeyIndex),
                static_cast<const char*>(m_strKeyLength));
    SetDlgItemText(IDC_PAGE_TEXT, text);
    SetDlgItemText(IDC_PAGE_EDIT, m_strShownKey);
}

void CPageWPSProfile::OnPanelOK()
{
    // The shown key becomes the credential's key when it was edited.
    if (m_nSelected >= 0 && static_cast<uint32_t>(m_nSelected) < VD_WPS_MAX_CREDENTIALS && m_hWnd) {
        CString typed = GetDlgItem(IDC_PAGE_EDIT)->GetWindowText();
        if (typed != m_strShownKey && typed.GetLength() <= static_cast<int>(VD_WPS_MAX_KEY_LENGTH)) {
            VdWpsCredential& c = m_List.Credentials[m_nSelected];
            memset(c.Key, 0, sizeof c.Key);
            memcpy(c.Key, typed.GetString(), static_cast<size_t>(typed.GetLength()));
            c.KeyLength = static_cast<uint32_t>(typed.GetLength());
        }
        SecureWipe(typed);
    }
    SendToMain(WM_VD_WPS_PROFILE, kPanelClose, kCloseOk);
}
