/*
 * Proposes an SSID made from the adapter's address, leaves the key blank and closes on OK only
 * once both pass the shared check. SetConfig has to come before the dialog runs, since OnOK builds
 * on that record, writes it through Nivex and keeps it for Config().
 */
#include "lumio/extap/ExtAPSsidPWDlg.h"

#include <string.h>

#include "lumio/resources/CcxExtApIds.h"
#include "lumio/extap/ExtApRules.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/dialogs/PanelLook.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CExtAPSsidPWDlg, CResizeDlg)
END_MESSAGE_MAP()

CExtAPSsidPWDlg::CExtAPSsidPWDlg(CWnd* parent) : CResizeDlg(IDD, parent)
{
    memset(&m_Config, 0, sizeof m_Config);
}

CExtAPSsidPWDlg::~CExtAPSsidPWDlg()
{
    SecureWipe(m_strKey);
    SecureZeroMemory(&m_Config, sizeof m_Config);
}

void CExtAPSsidPWDlg::SetConfig(VdExtApConfig config)
{
    m_Config = config;
    // The by-value parameter is a second copy of the key, so it is wiped as well.
    SecureZeroMemory(&config, sizeof config);
}

void CExtAPSsidPWDlg::DoDataExchange(CDataExchange* dx)
{
    CResizeDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_EXTAPDLG_SSID, m_strSsid);
    DDX_Text(dx, IDC_EXTAPDLG_KEY, m_strKey);
}

BOOL CExtAPSsidPWDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    ApplyPanelFont(this, m_font);
    ::SetDlgItemTextA(m_hWnd, IDC_EXTAPDLG_PROMPT, g_LangTable[IDS_EXTAP_DEFAULTVALUE]);
    ::SetDlgItemTextA(m_hWnd, IDC_EXTAPDLG_SSID_LABEL, g_LangTable[IDS_PROF_SSID]);
    ::SetDlgItemTextA(m_hWnd, IDC_EXTAPDLG_KEY_LABEL, g_LangTable[IDS_KEY_MATERIAL]);
    ::SetDlgItemTextA(m_hWnd, IDOK, g_LangTable[IDS_OK]);
    ::SetDlgItemTextA(m_hWnd, IDCANCEL, g_LangTable[IDS_CANCEL]);
    ::SendDlgItemMessageA(m_hWnd, IDC_EXTAPDLG_SSID, EM_LIMITTEXT, 32, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_EXTAPDLG_KEY, EM_LIMITTEXT, 64, 0);
    // Zeroed first: if the query fills nothing in, the proposed SSID is RiveVO-01.
    NDIS_802_11_MAC_ADDRESS mac = {};
    g_WlanApi.NIVR_QueryMacAddrs(&mac);
    uint8_t bytes[6];
    memcpy(bytes, mac, sizeof bytes);
    m_strSsid = ExtApProposedSsid(bytes);
    SecureWipe(m_strKey);
    UpdateData(FALSE);
    return TRUE;
}

void CExtAPSsidPWDlg::OnOK()
{
    UpdateData(TRUE);
    // The same check as the page's: a key of 8 to 63 characters or 64
    // hexadecimal digits.
    const int refused = ExtApCheckMessage(CheckExtApSettings(m_strSsid, m_strKey, kExtApMostClients));
    // The limit passed in is within range, so a negative result can only mean Ok.
    if (refused >= 0) {
        ShowMessageBox(this, g_LangTable[refused]);
        return;
    }
    m_Config = ExtApRecord(m_Config, m_strSsid, m_strKey, m_Config.Channel, kExtApDefaultClients);
    g_WlanApi.NIVR_WriteExtAPConfig(m_Config);
    // After OK the key is found only in Config(), no longer in m_strKey.
    SecureWipe(m_strKey);
    EndDialog(IDOK);
}
