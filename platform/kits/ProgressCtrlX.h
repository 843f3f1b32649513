// CProgressCtrlX: a progress bar that paints itself as a gradient between two
// colours over a background colour, with an optional centred text (a printf
// format given the percentage, e.g. "%d%%").
#pragma once

#include "afxwin.h"

class CProgressCtrlX : public CProgressCtrl {
public:
    void SetGradientColors(COLORREF start, COLORREF end)
    {
        m_crStart = start;
        m_crEnd = end;
        if (m_hWnd)
            Invalidate();
    }
    void SetBkColor(COLORREF color) { m_crBack = color; }
    void SetTextColor(COLORREF color) { m_crText = color; }
    void SetTextFormat(LPCSTR format) { m_strFormat = format ? format : ""; }
    // The filled share in percent of the range, 0 to 100.
    int GetPercent() const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crStart = RGB(0, 160, 0);
    COLORREF m_crEnd = RGB(160, 230, 120);
    COLORREF m_crBack = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_crText = RGB(0, 0, 0);
    CString m_strFormat;
};
