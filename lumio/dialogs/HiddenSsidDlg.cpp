/*
 * Runs a panel that asks for one network name and reports the outcome to the main dialog. Each
 * showing starts with an empty answer and an empty edit; OK passes the typed text through
 * AcceptHiddenSsid and keeps the panel open when that refuses it, while Cancel reports without
 * storing anything.
 */
#include "lumio/dialogs/HiddenSsidDlg.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/resources/resource.h"

BEGIN_MESSAGE_MAP(CHiddenSsidDlg, CResizeDlg)
    ON_BN_CLICKED(IDC_PANEL_OK, OnPanelOK)
    ON_BN_CLICKED(IDC_PANEL_CANCEL, OnPanelCancel)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
END_MESSAGE_MAP()

bool AcceptHiddenSsid(const CString& typed, CString* ssid)
{
    // Trimming comes before the test, so blanks alone are refused, and before the cut, so leading
    // blanks use up none of the 32 characters. A refusal leaves ssid untouched.
    CString trimmed = typed;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    *ssid = trimmed.Left(32);
    return true;
}

void CHiddenSsidDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_HIDDEN_SSID_EDIT, m_editSsid);
    DDX_Control(dx, IDC_PANEL_OK, m_btnOK);
    DDX_Control(dx, IDC_PANEL_CANCEL, m_btnCancel);
}

BOOL CHiddenSsidDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    CreatePanelFont(m_font);
    for (int id : {IDC_HIDDEN_SSID_TEXT, IDC_HIDDEN_SSID_EDIT, IDC_PANEL_OK, IDC_PANEL_CANCEL})
        ::SendMessageA(::GetDlgItem(m_hWnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    SetDlgItemText(IDC_HIDDEN_SSID_TEXT, g_LangTable[IDS_HIDDEN_TEXT]);
    m_editSsid.SetCharClass(SES_ALL);
    m_editSsid.SetLimitText(32);
    m_editSsid.ShowWindow(SW_SHOW);
    ShadePanelButton(m_btnOK);
    ShadePanelButton(m_btnCancel);
    m_btnOK.SetWindowText(g_LangTable[IDS_OK]);
    m_btnCancel.SetWindowText(g_LangTable[IDS_CANCEL]);
    return TRUE;
}

void CHiddenSsidDlg::OnShowWindow(BOOL show, UINT status)
{
    CResizeDlg::OnShowWindow(show, status);
    if (show) {
        // Cleared on showing, not on hiding, so the answer survives the panel being hidden.
        m_strSsid.Empty();
        m_editSsid.SetWindowText("");
        m_editSsid.SetFocus();
    }
}

void CHiddenSsidDlg::OnPanelOK()
{
    CString typed = m_editSsid.GetWindowText();
    CString ssid;
    if (!AcceptHiddenSsid(typed, &ssid)) {
        ShowMessageBox(this, g_LangTable[IDS_HIDDEN_TEXT]);
        return;
    }
    // Stored before sending: SendToMainDialog returns only after the main dialog has handled the
    // message.
    m_strSsid = ssid;
    SendToMainDialog(this, WM_VD_HIDDEN_SSID, kPanelClose, kCloseOk);
}

void CHiddenSsidDlg::OnPanelCancel()
{
    SendToMainDialog(this, WM_VD_HIDDEN_SSID, kPanelClose, kCloseCancel);
    CResizeDlg::OnCancel();
}

void CHiddenSsidDlg::OnPaint()
{
    // Default validates the paint region; the line is then drawn on top through a client DC, which
    // validates nothing itself.
    Default();
    PaintPanelTopLine(this);
}

LRESULT CHiddenSsidDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_drag.OnMouseMessage(this, message, wParam, lParam))
        return 0;
    return CResizeDlg::WindowProc(message, wParam, lParam);
}
