/*
 * Paints a gradient progress bar off screen and copies it to the window in one go. A timer
 * advances m_nStep, and each repaint passes that step to GradientColourAt, which shifts the
 * pattern. m_bRun records that the owner wants movement while m_bTimer records that the timer is
 * running, so a hidden bar can stop its timer and resume when shown.
 */
#include "ProgressCtrlX.h"
#include "afxsight.h"

BEGIN_MESSAGE_MAP(CProgressCtrlX, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The channel value t/span of the way from a to b.
int Blend(int a, int b, int t, int span)
{
    // At t equal to span the result is exactly b. A span of 0, as for the first half of a
    // two-pixel bar, gives a instead of dividing by zero.
    return span > 0 ? a + (b - a) * t / span : a;
}

COLORREF BlendColour(COLORREF a, COLORREF b, int t, int span)
{
    return RGB(Blend(GetRValue(a), GetRValue(b), t, span), Blend(GetGValue(a), GetGValue(b), t, span),
               Blend(GetBValue(a), GetBValue(b), t, span));
}

} // namespace

COLORREF GradientColourAt(COLORREF start, COLORREF middle, COLORREF end, bool threeColours, int x, int width,
                          int step)
{
    if (width <= 1)
        return start;
    // The remainder keeps the sign of step, so -1 is brought up to 39.
    int s = step % kGradientSteps;
    if (s < 0)
        s += kGradientSteps;
    // The pattern moves right: column x shows what column x - shift showed.
    const long long shift = static_cast<long long>(width) * s / kGradientSteps;
    // For width 100 and step 10 the shift is 25: column 25 shows pattern column 0, and column 0
    // gives -25, which wraps to 75.
    long long p = (static_cast<long long>(x) - shift) % width;
    if (p < 0)
        p += width;
    const int pos = static_cast<int>(p);
    const int last = width - 1;
    if (!threeColours)
        return BlendColour(start, end, pos, last);
    // At width 101, last is 100 and half is 50, so column 50 has exactly the middle colour and
    // column 100 the end colour.
    const int half = last / 2;
    if (pos <= half)
        return BlendColour(start, middle, pos, half);
    return BlendColour(middle, end, pos - half, last - half);
}

void CProgressCtrlX::SetGradientColors(COLORREF start, COLORREF end)
{
    m_crStart = start;
    m_crMiddle = start;
    m_crEnd = end;
    m_bMiddle = false;
    if (m_hWnd)
        Invalidate();
}

void CProgressCtrlX::SetGradientColors(COLORREF start, COLORREF middle, COLORREF end)
{
    m_crStart = start;
    m_crMiddle = middle;
    m_crEnd = end;
    m_bMiddle = true;
    if (m_hWnd)
        Invalidate();
}

int CProgressCtrlX::GetPercent() const
{
    int low = 0, high = 0;
    GetRange(low, high);
    int pos = GetPos();
    if (high <= low)
        return 0;
    // The 64-bit arithmetic keeps the multiplication and a wide range from overflowing. Position
    // 100 in a range of 0 to 300 gives 33.
    long long p = (static_cast<long long>(pos) - low) * 100 / (static_cast<long long>(high) - low);
    return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}

void CProgressCtrlX::SetAnimation(UINT periodMs)
{
    m_nAnimationMs = periodMs;
    // ArmTimer does nothing while a timer is armed, so the old one must go first for the new
    // period to take effect.
    StopTimer();
    if (m_bRun)
        ArmTimer();
}

void CProgressCtrlX::Animate(bool run)
{
    m_bRun = run;
    if (run)
        ArmTimer();
    else
        StopTimer();
}

void CProgressCtrlX::ArmTimer()
{
    // WS_VISIBLE is the bar's own style bit and says nothing of its parents; OnTimer checks
    // whether the bar can really be seen.
    if (m_bTimer || !m_hWnd || m_nAnimationMs == 0 || (GetStyle() & WS_VISIBLE) == 0)
        return;
    m_bTimer = SetTimer(TIMER_ANIMATE, m_nAnimationMs) != 0;
}

void CProgressCtrlX::StopTimer()
{
    if (m_bTimer && m_hWnd)
        KillTimer(TIMER_ANIMATE);
    m_bTimer = false;
}

void CProgressCtrlX::OnTimer(UINT_PTR id)
{
    if (id != TIMER_ANIMATE) {
        CProgressCtrl::OnTimer(id);
        return;
    }
    // A bar that went out of sight (its window hidden, minimised or cut
    // short) without being stopped stops itself; Animate(true) arms it again.
    if (!WindowInSight(m_hWnd)) {
        StopTimer();
        return;
    }
    m_nStep = (m_nStep + 1) % kGradientSteps;
    // The step advances even at 0 percent, but with no filled columns there is nothing to repaint.
    if (GetPercent() > 0)
        Invalidate(FALSE);
}

void CProgressCtrlX::OnShowWindow(BOOL show, UINT status)
{
    CProgressCtrl::OnShowWindow(show, status);
    // m_bRun stays set on hiding, which is what lets the next show start the timer again.
    if (!show)
        StopTimer();
    else if (m_bRun && m_nAnimationMs && !m_bTimer)
        m_bTimer = SetTimer(TIMER_ANIMATE, m_nAnimationMs) != 0;  // before WS_VISIBLE is set
}

void CProgressCtrlX::OnDestroy()
{
    StopTimer();
    m_bRun = false;
    CProgressCtrl::OnDestroy();
}

void CProgressCtrlX::OnPaint()
{
    // Constructed before the size check because it validates the update region; otherwise an empty
    // window would keep receiving WM_PAINT.
    CPaintDC paint(this);
    CRect r;
    GetClientRect(&r);
    int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0)
        return;
    CDC mem;
    mem.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, w, h);
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(&r, m_crBack);
    int percent = GetPercent();
    // At 250 pixels and 33 percent, 82 columns are filled. The gradient is still computed over the
    // full width, so growth uncovers more of the pattern instead of stretching it.
    int filled = w * percent / 100;
    const int step = m_nAnimationMs ? m_nStep : 0;
    for (int x = 0; x < filled; ++x)
        mem.FillSolidRect(x, 0, 1, h, GradientColourAt(m_crStart, m_crMiddle, m_crEnd, m_bMiddle, x, w, step));
    mem.Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHILIGHT));
    if (!m_strFormat.IsEmpty()) {
        CString text;
        text.Format(m_strFormat, percent);
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(m_crText);
        CFont* oldFont = mem.SelectObject(GetFont());
        mem.DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        mem.SelectObject(oldFont);
    }
    paint.BitBlt(0, 0, w, h, &mem, 0, 0, SRCCOPY);
    // The bitmap is destroyed before mem, so it has to be deselected first.
    mem.SelectObject(oldBitmap);
}
