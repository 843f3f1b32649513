#include "PeapSettingDlg.h"

#include "LumioGlobals.h"
#include "PageIds.h"
#include "SecureText.h"
#include "MainRouteKeys.h"

BEGIN_MESSAGE_MAP(CPeapSettingDlg, CLumioPanel)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPeapSettingDlg::~CPeapSettingDlg()
{
    SecureWipe(m_strPassword);
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
}

int CPeapSettingDlg::RunModalLoop(DWORD flags)
{
    g_bWpsSessionActive = 0;
    return CLumioPanel::RunModalLoop(flags);
}

void CPeapSettingDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (show) {
        SetDlgItemText(IDC_PAGE_EDIT, m_strIdentity);
        SetDlgItemText(IDC_PAGE_EDIT2, "");
    }
}

void CPeapSettingDlg::Finish(int result)
{
    if (result == 1) {
        m_strIdentity = GetDlgItem(IDC_PAGE_EDIT)->GetWindowText();
        m_strPassword = GetDlgItem(IDC_PAGE_EDIT2)->GetWindowText();
    }
    SetDlgItemText(IDC_PAGE_EDIT2, "");
    if (PromptWait* wait = m_pWait) {
        m_pWait = nullptr;
        wait->Answer(result, m_strIdentity, m_strPassword);
        SecureWipe(m_strPassword);
    }
    if (m_nFlags & WF_MODALLOOP)
        EndModalLoop(result);
    SendToMain(WM_VD_PEAP_PROMPT, kPanelClose, kCloseCancel);
}

void CPeapSettingDlg::OnPanelOK()
{
    Finish(1);
}

void CPeapSettingDlg::OnPanelCancel()
{
    Finish(2);
}

void CPeapSettingDlg::OnDestroy()
{
    if (PromptWait* wait = m_pWait) {
        m_pWait = nullptr;
        wait->Answer(2, nullptr, nullptr);
    }
    if (m_nFlags & WF_MODALLOOP)
        EndModalLoop(2);
    Default();
}
