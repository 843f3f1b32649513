// CInfoWnd: the tip window of the smart-edit kit: a small borderless popup
// owned by the control's top-level window that shows a text just below the
// control (above it where the screen ends), wrapped to a few lines, and
// hides itself after a while. It never takes the focus, follows the control
// when its window moves, and hides as soon as the control is no longer seen.
#pragma once

#include "afxwin.h"

class CInfoWnd : public CWnd {
public:
    // The window class tips are made of (a tip is found by it from outside).
    static const char kClassName[];
    enum { TIMER_HIDE = 1, TIMER_FOLLOW = 2 };
    // Shows the text beside the control, for the given milliseconds.
    void ShowBeside(CWnd* control, LPCSTR text, UINT milliseconds = 4000);
    void Hide();
    const CString& GetText() const { return m_strText; }

protected:
    void OnPaint();
    void OnTimer(UINT_PTR id);
    LRESULT OnMouseActivate(WPARAM, LPARAM);
    LRESULT OnTakeFocus(WPARAM lost, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Sizes and places the tip by the control.
    void Place();
    CString m_strText;
    HWND m_hControl = nullptr;
    RECT m_rcAnchor = {};
};
