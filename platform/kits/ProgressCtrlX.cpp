#include "ProgressCtrlX.h"

BEGIN_MESSAGE_MAP(CProgressCtrlX, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CProgressCtrlX::GetPercent() const
{
    int low = 0, high = 0;
    GetRange(low, high);
    int pos = GetPos();
    if (high <= low)
        return 0;
    long long p = (static_cast<long long>(pos) - low) * 100 / (static_cast<long long>(high) - low);
    return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}

void CProgressCtrlX::OnPaint()
{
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
    int filled = w * percent / 100;
    for (int x = 0; x < filled; ++x) {
        int t = w > 1 ? x * 256 / (w - 1) : 0;
        COLORREF c = RGB(GetRValue(m_crStart) + (GetRValue(m_crEnd) - GetRValue(m_crStart)) * t / 256,
                         GetGValue(m_crStart) + (GetGValue(m_crEnd) - GetGValue(m_crStart)) * t / 256,
                         GetBValue(m_crStart) + (GetBValue(m_crEnd) - GetBValue(m_crStart)) * t / 256);
        mem.FillSolidRect(x, 0, 1, h, c);
    }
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
    mem.SelectObject(oldBitmap);
}
