#include "afxdlg.h"

#include <exception>

#include "afxwin.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// The dialog procedure of every CDialog: WM_INITDIALOG goes to OnInitDialog;
// every other message has been through the object's WindowProc already.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    if (!dialog)
        return TRUE;
    try {
        return dialog->OnInitDialog();
    } catch (const std::exception& e) {
        ::OutputDebugStringA("dialog: exception in OnInitDialog: ");
        ::OutputDebugStringA(e.what());
        ::OutputDebugStringA("\n");
    } catch (...) {
        ::OutputDebugStringA("dialog: exception in OnInitDialog\n");
    }
    return TRUE;
}

LPCDLGTEMPLATE CDialog::LoadTemplate() const
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, m_lpszTemplateName, MAKEINTRESOURCEA(5)); // RT_DIALOG
    if (!found)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(module, found);
    return loaded ? static_cast<LPCDLGTEMPLATE>(::LockResource(loaded)) : nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE dialogTemplate, HWND parent)
{
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, parent, AfxDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    AfxUnhookWindowCreate();
    if (!hWnd && m_hWnd) {
        // Creation failed after the window was attached (OnInitDialog
        // destroyed it, or a control could not be made).
        Detach();
    }
    return hWnd != nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_lpszTemplateName = MAKEINTRESOURCEA(templateId);
    m_nIDHelp = templateId;
    if (parent)
        m_pParentWnd = parent;
    LPCDLGTEMPLATE dialogTemplate = LoadTemplate();
    if (!dialogTemplate)
        return FALSE;
    return CreateDlgIndirect(dialogTemplate, AfxSafeHwnd(m_pParentWnd));
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent)
{
    if (parent)
        m_pParentWnd = parent;
    return CreateDlgIndirect(dialogTemplate, AfxSafeHwnd(m_pParentWnd));
}

// The window that owns a modal dialog: the given parent's top-level window,
// else the main window (unless that is hidden or disabled, or is this one).
HWND CDialog::PreModal()
{
    HWND parent = AfxSafeHwnd(m_pParentWnd);
    if (parent) {
        while (::GetWindowLongPtrA(parent, GWL_STYLE) & WS_CHILD)
            parent = ::GetParent(parent);
        return parent;
    }
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    if (main && main != this && main->m_hWnd && ::IsWindowEnabled(main->m_hWnd))
        return main->m_hWnd;
    return nullptr;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE dialogTemplate = LoadTemplate();
    if (!dialogTemplate)
        return -1;
    return DoModalIndirect(dialogTemplate);
}

INT_PTR CDialog::DoModalIndirect(LPCDLGTEMPLATE dialogTemplate)
{
    HWND parent = PreModal();
    bool enableParent = parent && parent != ::GetDesktopWindow() && ::IsWindowEnabled(parent);
    if (enableParent)
        ::EnableWindow(parent, FALSE);

    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(dialogTemplate, parent)) {
        if (m_nFlags & WF_CONTINUEMODAL)
            RunModalLoop(MLF_SHOWONIDLE);
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;

    if (enableParent)
        ::EnableWindow(parent, TRUE);
    if (parent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(parent);
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(result);
    if (m_hWnd) {
        ::EndDialog(m_hWnd, result);
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::SetFocusOnActivation(HWND control)
{
    if (!m_hWnd || !control || !::IsChild(m_hWnd, control))
        return;
    m_hWndActivationFocus = control;
    m_bActivationFocusMoved = true;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        // The dialog manager keeps the control that has the focus now, and
        // gives it the focus again on the next activation.
        const HWND focus = ::GetFocus();
        m_hWndActivationFocus = focus && ::IsChild(m_hWnd, focus) ? focus : nullptr;
        m_bActivationFocusMoved = false;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    if (message != WM_ACTIVATE && message != WM_SETFOCUS)
        return CWnd::WindowProc(message, wParam, lParam);
    // Activated, or the focus given to the window itself (a minimised
    // window restored): the dialog manager gives the focus to the control it
    // kept, and then it goes where it was moved meanwhile.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (::IsIconic(m_hWnd))
        return result;
    if (m_bActivationFocusMoved) {
        const HWND to = m_hWndActivationFocus;
        if (::IsWindow(to) && ::IsChild(m_hWnd, to) && ::GetActiveWindow() == m_hWnd)
            ::SetFocus(to);
    }
    m_bActivationFocusMoved = false;
    m_hWndActivationFocus = nullptr;
    return result;
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, msg);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // A command from no control that this dialog does not handle: its owner's.
    if (lParam == 0 && HIWORD(wParam) == 0) {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        if (owner) {
            ::SendMessageA(owner, WM_COMMAND, wParam, 0);
            return TRUE;
        }
    }
    return FALSE;
}
