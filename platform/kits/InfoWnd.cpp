#include "InfoWnd.h"

BEGIN_MESSAGE_MAP(CInfoWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

static const UINT_PTR kHideTimer = 1;

void CInfoWnd::ShowBeside(CWnd* control, LPCSTR text, UINT milliseconds)
{
    m_strText = text;
    if (!m_hWnd) {
        // Owned by the control's window: an owned popup never gets a
        // button of its own on the taskbar, and goes with its owner.
        CRect none(0, 0, 0, 0);
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, "", WS_POPUP | WS_BORDER, none,
                      control->GetTopLevelParent(), 0))
            return;
    }
    CRect anchor;
    control->GetWindowRect(&anchor);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(control->GetFont());
    CSize size = dc.GetTextExtent(m_strText);
    dc.SelectObject(old);
    SetFont(control->GetFont(), FALSE);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, anchor.left, anchor.bottom + 2, size.cx + 10, size.cy + 6,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    SetTimer(kHideTimer, milliseconds);
}

void CInfoWnd::Hide()
{
    if (m_hWnd) {
        KillTimer(kHideTimer);
        ShowWindow(SW_HIDE);
    }
}

void CInfoWnd::OnTimer(UINT_PTR id)
{
    if (id == kHideTimer)
        Hide();
}

void CInfoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_INFOBK));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    CFont* old = dc.SelectObject(GetFont());
    dc.DrawText(m_strText, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    dc.SelectObject(old);
}
