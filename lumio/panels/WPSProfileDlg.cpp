#include "WPSProfileDlg.h"

#include "MessageBoxDlg.h"
#include "PageIds.h"
#include "SecureText.h"
#include "MainRouteKeys.h"
#include "WpsCredentials.h"
#include "WpsPanelRules.h"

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

int CPageWPSProfile::TypedKeyError(const VdWpsCredential& c, const CString& typed)
{
    if (c.EncryType != VD_WPS_ENCR_WEP)
        return WpsPanelKeyError(64, typed);
    // A WEP key may be typed in any of its four forms; the tip names the
    // form of the credential's own key otherwise.
    const int n = typed.GetLength();
    for (const WpsKeyLengthItem& item : kWpsKeyLengthItems)
        if (item.limit == n)
            return WpsPanelKeyError(n, typed);
    return WpsPanelKeyError(WpsPanelSelectorsOf(c).keyLimit, typed);
}

void CPageWPSProfile::OnPanelOK()
{
    // The shown key becomes the credential's key when it was edited and
    // fits the credential's security; a credential without one keeps none.
    m_nKeyError = 0;
    if (m_nSelected >= 0 && static_cast<uint32_t>(m_nSelected) < WpsCredentialCount(m_List) && m_hWnd) {
        VdWpsCredential& c = m_List.Credentials[m_nSelected];
        CString typed = GetDlgItem(IDC_PAGE_EDIT)->GetWindowText();
        const bool keyless = c.AuthType == VD_WPS_AUTH_OPEN && c.EncryType == VD_WPS_ENCR_NONE;
        if (typed != m_strShownKey && !keyless) {
            m_nKeyError = TypedKeyError(c, typed);
            if (m_nKeyError) {
                SecureWipe(typed);
                GetDlgItem(IDC_PAGE_EDIT)->SetFocus();
                ShowMessageBox(g_LangTable[m_nKeyError]);
                return;
            }
            SecureZeroMemory(c.Key, sizeof c.Key);
            memcpy(c.Key, typed.GetString(), static_cast<size_t>(typed.GetLength()));
            c.KeyLength = static_cast<uint32_t>(typed.GetLength());
        }
        SecureWipe(typed);
    }
    SendToMain(WM_VD_WPS_PROFILE, kPanelClose, kCloseOk);
}
