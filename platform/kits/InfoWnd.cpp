#include "InfoWnd.h"

BEGIN_MESSAGE_MAP(CInfoWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
    ON_MESSAGE(WM_SETFOCUS, OnTakeFocus)
END_MESSAGE_MAP()

const char CInfoWnd::kClassName[] = "InfoWnd";

namespace {

// How often the tip looks whether its control is still seen, and where.
const UINT kFollowMs = 100;
// Lines wrap at the control's width, or at this where the control is narrower.
const int kMinWrapWidth = 300;
const int kPadX = 5;
const int kPadY = 3;
// The room kept between a tip and its window's edge.
const int kEdgeGap = 4;

LPCSTR TipClass()
{
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
        wc.lpszClassName = CInfoWnd::kClassName;
        atom = ::RegisterClassA(&wc);
    }
    return CInfoWnd::kClassName;
}

} // namespace

void CInfoWnd::ShowBeside(CWnd* control, LPCSTR text, UINT milliseconds)
{
    if (!control || !control->m_hWnd)
        return;
    m_strText = text;
    if (!m_hWnd) {
        // Owned by the control's window: an owned popup never gets a
        // button of its own on the taskbar, stays above its owner and goes
        // with it.
        CRect none(0, 0, 0, 0);
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TipClass(), "", WS_POPUP | WS_BORDER, none,
                      control->GetTopLevelParent(), 0))
            return;
    }
    m_hControl = control->m_hWnd;
    // Its window text is the tip's, for whoever reads windows from outside.
    SetWindowText(m_strText);
    SetFont(control->GetFont(), FALSE);
    Place();
    Invalidate();
    SetTimer(TIMER_HIDE, milliseconds);
    SetTimer(TIMER_FOLLOW, kFollowMs);
}

void CInfoWnd::Place()
{
    CRect anchor;
    ::GetWindowRect(m_hControl, &anchor);
    m_rcAnchor = anchor;
    CRect text(0, 0, anchor.Width() > kMinWrapWidth ? anchor.Width() : kMinWrapWidth, 0);
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetFont());
        dc.DrawText(m_strText, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(old);
    }
    const int width = text.Width() + 2 * kPadX + 2;
    const int height = text.Height() + 2 * kPadY + 2;
    RECT work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Inside the control's window where it fits (a little off its edge),
    // and on the screen.
    RECT owner = work;
    if (HWND top = ::GetWindow(m_hWnd, GW_OWNER)) {
        ::GetClientRect(top, &owner);
        POINT corner = {owner.right - kEdgeGap, 0};
        ::ClientToScreen(top, &corner);
        owner.right = corner.x;
    }
    int x = anchor.left;
    if (x + width > owner.right)
        x = owner.right - width;
    if (x + width > work.right)
        x = work.right - width;
    if (x < work.left)
        x = work.left;
    int y = anchor.bottom + 2;
    if (y + height > work.bottom)
        y = anchor.top - 2 - height;
    ::SetWindowPos(m_hWnd, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CInfoWnd::Hide()
{
    if (m_hWnd) {
        KillTimer(TIMER_HIDE);
        KillTimer(TIMER_FOLLOW);
        ShowWindow(SW_HIDE);
    }
}

void CInfoWnd::OnTimer(UINT_PTR id)
{
    if (id == TIMER_HIDE) {
        Hide();
    } else if (id == TIMER_FOLLOW) {
        // Gone with its control's page or window; moved with its window.
        if (!::IsWindow(m_hControl) || !::IsWindowVisible(m_hControl)) {
            Hide();
            return;
        }
        RECT now;
        ::GetWindowRect(m_hControl, &now);
        if (now.left != m_rcAnchor.left || now.top != m_rcAnchor.top || now.right != m_rcAnchor.right ||
            now.bottom != m_rcAnchor.bottom)
            Place();
    }
}

LRESULT CInfoWnd::OnMouseActivate(WPARAM, LPARAM)
{
    // A click on the tip leaves the focus where it is.
    return MA_NOACTIVATE;
}

LRESULT CInfoWnd::OnTakeFocus(WPARAM lost, LPARAM)
{
    // Activated all the same (the system may choose it when another window
    // goes, whatever its styles say): the focus goes back to the control the
    // tip is about, which brings the activation back to its window; else to
    // the window that had it, else to the owner.
    HWND back = m_hControl;
    if (!back || !::IsWindow(back) || !::IsWindowVisible(back) || !::IsWindowEnabled(back))
        back = reinterpret_cast<HWND>(lost);
    if (!back || back == m_hWnd || !::IsWindow(back))
        back = ::GetWindow(m_hWnd, GW_OWNER);
    if (back && back != m_hWnd)
        ::SetFocus(back);
    return 0;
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
    r.DeflateRect(kPadX, kPadY);
    dc.DrawText(m_strText, &r, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}
