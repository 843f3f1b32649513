// CDialog: a dialog from a template compiled into the program, run modally
// (DoModal: a modeless window, its owner disabled, inside RunModalLoop) or
// created modeless (Create). EndDialog ends a modal loop and hides the
// window; on a modeless dialog it only hides it. Commands that the dialog's
// map does not handle and that come from no control (menus, posted
// WM_COMMANDs) go on to its owner. Keyboard navigation works for every
// dialog, modal or not, through PreTranslateMessage and IsDialogMessage.
#pragma once

#include <windows.h>

#include "afxwnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent) {}

    // Modeless from the template with this identifier.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    // Runs modally from a template in memory.
    INT_PTR DoModalIndirect(LPCDLGTEMPLATE dialogTemplate);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void GotoDlgCtrl(CWnd* control) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(AfxSafeHwnd(control)), 1); }
    void SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }

    // While the window is not active: the control its next activation gives
    // the focus to, as the dialog manager keeps it when the window loses the
    // activation (null when none is kept), and a control moved there in its
    // place, so that what the window shows now has the focus once the user
    // comes back, without activating it now.
    HWND FocusOnActivation() const { return m_hWndActivationFocus; }
    void SetFocusOnActivation(HWND control);

    UINT m_nIDHelp = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnOK();
    virtual void OnCancel();

    // The template resource, or null when the module lacks it.
    LPCDLGTEMPLATE LoadTemplate() const;
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE dialogTemplate, HWND parent);
    HWND PreModal();

    LPCSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

private:
    HWND m_hWndActivationFocus = nullptr;
    // The kept control was moved: the activation puts the focus there.
    bool m_bActivationFocusMoved = false;

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
