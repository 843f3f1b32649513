// CInfoWnd: the tip window of the smart-edit kit: a small borderless popup
// that shows a text beside a control and hides itself after a while.
#pragma once

#include "afxwin.h"

class CInfoWnd : public CWnd {
public:
    // Shows the text just below the control, for the given milliseconds.
    void ShowBeside(CWnd* control, LPCSTR text, UINT milliseconds = 4000);
    void Hide();
    const CString& GetText() const { return m_strText; }

protected:
    void OnPaint();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strText;
};
