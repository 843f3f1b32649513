/*
 * Asks for an identity and a password and delivers the answer in one of two ways: to a PromptWait
 * on which a thread waits, or as the result of a modal loop. AskFor or OfferIdentity prepares the
 * texts before the panel shows; OK and Cancel both go through Finish, and End settles the
 * question. After an OK in a modal loop the caller must use CopyAnswer and then Forget, since only
 * that ending leaves the password in place.
 */
#include "lumio/panels/PeapSettingDlg.h"

#include "lumio/eap/IdentityPrompt.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/dialogs/PanelLook.h"
#include "lumio/resources/PromptIds.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

BEGIN_MESSAGE_MAP(CPeapSettingDlg, CLumioPanel)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPeapSettingDlg::~CPeapSettingDlg()
{
    SecureWipe(m_strPassword);
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
}

void CPeapSettingDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PANEL_OK, m_btnOK);
    DDX_Control(dx, IDC_PANEL_CANCEL, m_btnCancel);
}

BOOL CPeapSettingDlg::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    SetWindowText("PeapSettingDlg");
    SetControlText(IDC_PROMPT_ID_LABEL, IDS_TUNNEL_ID);
    SetControlText(IDC_PROMPT_PASSWORD_LABEL, IDS_TUNNEL_PASSWORD);
    ShadePanelButton(m_btnOK);
    ShadePanelButton(m_btnCancel);
    for (int id : {IDC_PROMPT_ID, IDC_PROMPT_PASSWORD})
        ::SendDlgItemMessageA(m_hWnd, id, EM_LIMITTEXT, kPromptTextChars, 0);
    return TRUE;
}

LRESULT CPeapSettingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        return 0;
    return CLumioPanel::WindowProc(message, wParam, lParam);
}

void CPeapSettingDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    // Runs on hiding as well as on showing, ahead of the early return, so no typed password stays
    // in the hidden field.
    SetDlgItemText(IDC_PROMPT_PASSWORD, "");
    if (!show)
        return;
    // The texts depend on the profile's protocol, so the profile must be filled in before the
    // panel is shown.
    const PromptTexts texts = PromptTextsFor(m_Profile.AuthenProtocol);
    SetWindowText(texts.title);
    SetDlgItemText(IDC_PAGE_TITLE, texts.title);
    SetDlgItemText(IDC_PROMPT_DESCRIPTION, texts.description);
    SetDlgItemText(IDC_PROMPT_ID_LABEL, texts.identityLabel);
    SetDlgItemText(IDC_PROMPT_PASSWORD_LABEL, texts.passwordLabel);
    SetDlgItemText(IDC_PROMPT_ID, m_strIdentity);
    HWND identity = ::GetDlgItem(m_hWnd, IDC_PROMPT_ID);
    ::EnableWindow(identity, texts.identityEditable);
    ::SetFocus(texts.identityEditable ? identity : ::GetDlgItem(m_hWnd, IDC_PROMPT_PASSWORD));
}

void CPeapSettingDlg::AskFor(const VdProfile& profile)
{
    m_Profile = profile;
    // The last byte is forced to zero because the assignment below reads ID up to its terminator.
    m_Profile.ID[sizeof m_Profile.ID - 1] = 0;
    m_strIdentity = m_Profile.ID;
    SecureWipe(m_strPassword);
}

void CPeapSettingDlg::OfferIdentity(const char* identity)
{
    if (identity)
        m_strIdentity.Format("%s", identity);
    SecureWipe(m_strPassword);
}

void CPeapSettingDlg::CopyAnswer(char* identity, char* password) const
{
    // Copies at most 127 characters and a terminator. It must come before Forget, which wipes the
    // password.
    lstrcpynA(identity, m_strIdentity, 128);
    lstrcpynA(password, m_strPassword, 128);
}

void CPeapSettingDlg::Forget()
{
    SecureWipe(m_strPassword);
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
}

void CPeapSettingDlg::OnPanelOK()
{
    GetDlgItemText(IDC_PROMPT_ID, m_strIdentity);
    GetDlgItemText(IDC_PROMPT_PASSWORD, m_strPassword);
    if (m_strIdentity.IsEmpty() || m_strPassword.IsEmpty()) {
        // The question stays open: the waiter or loop is not told, and OK can be pressed again.
        // With both texts empty, the identity is asked for first.
        SecureWipe(m_strPassword);
        ShowMessageBox(this, m_strIdentity.IsEmpty() ? "Must input Identity" : "Must input Password");
        return;
    }
    ApplyPromptAnswer(m_Profile, m_strIdentity, m_strPassword);
    char identity[128] = "", password[128] = "";
    lstrcpynA(identity, m_strIdentity, sizeof identity);
    lstrcpynA(password, m_strPassword, sizeof password);
    // The entry is a pointer that may be null; the answer then still reaches the waiter or the
    // loop through Finish.
    if (auto write = g_WlanApi.NIVR_WriteIDnPasswd)
        write(identity, password);
    SecureZeroMemory(password, sizeof password);
    Finish(PROMPT_OK);
}


void CPeapSettingDlg::OnPanelCancel()
{
    Finish(PROMPT_CANCELLED);
}

// Ends the question with the result and asks the main dialog to close
// the panel.
void CPeapSettingDlg::Finish(int result)
{
    // The answer is given before the main dialog hears of it, so closing the panel cannot turn an
    // OK to a waiting thread into a cancel. The message carries kCloseCancel in both cases; the
    // result does not travel with it.
    End(result);
    SendToMain(WM_VD_PEAP_PROMPT, kPanelClose, kCloseCancel);
}

// Ends the wait or the loop with the result (the typed texts go with an
// OK) and wipes the password.
void CPeapSettingDlg::End(int result)
{
    if (m_hWnd)
        SetDlgItemText(IDC_PROMPT_PASSWORD, "");
    if (PromptWait* wait = m_pWait) {
        // Cleared before Answer so that a later End or OnDestroy does not answer the same wait
        // twice.
        m_pWait = nullptr;
        if (result == PROMPT_OK)
            wait->Answer(result, m_strIdentity, m_strPassword);
        else
            wait->Answer(result, nullptr, nullptr);
    }
    // The copy of the profile that asked holds the answer too.
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
    // EndModalLoop clears WF_CONTINUEMODAL but leaves WF_MODALLOOP set until the loop returns, so
    // the test below still recognises a modal question.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(result);
    // The loop's caller copies an OK's answer and wipes it (Forget).
    if (result != PROMPT_OK || !(m_nFlags & WF_MODALLOOP))
        SecureWipe(m_strPassword);
}

void CPeapSettingDlg::OnDestroy()
{
    Default();
    SecureWipe(m_strPassword);
    if (PromptWait* wait = m_pWait) {
        m_pWait = nullptr;
        wait->Answer(PROMPT_CANCELLED, nullptr, nullptr);
    }
    // WF_MODALLOOP is still set after End, so an OK that the loop has not yet returned becomes a
    // cancel here, in step with the password just wiped.
    if (m_nFlags & WF_MODALLOOP)
        EndModalLoop(PROMPT_CANCELLED);
}
