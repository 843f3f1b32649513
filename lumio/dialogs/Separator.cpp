/*
 * Paints a two-pixel line through the middle of the control, then its caption. A control taller
 * than wide returns after the line, so a caption appears only on a horizontal one. The line has to
 * come first, because the caption's opaque background covers the part of it behind the text.
 */
#include "lumio/dialogs/Separator.h"

BEGIN_MESSAGE_MAP(CSeparator, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CSeparator::OnPaint()
{
    CPaintDC dc(this);
    CRect window;
    GetWindowRect(&window);
    int w = window.Width(), h = window.Height();
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (w < h) {
        dc.Draw3dRect(w / 2, 0, 2, h, shadow, light);
        return;
    }
    dc.Draw3dRect(0, h / 2, w, 2, shadow, light);
    CString text = GetWindowText();
    if (text.IsEmpty())
        return;
    DWORD style = GetStyle();
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if ((style & SS_TYPEMASK) == SS_CENTER) {
        // The spaces widen the opaque background, leaving a gap between text and line: on both
        // sides here, on the inner side alone for right- and left-aligned captions.
        text = "  " + text + "  ";
        format |= DT_CENTER;
    } else if ((style & SS_TYPEMASK) == SS_RIGHT) {
        text = "  " + text;
        format |= DT_RIGHT;
    } else {
        text += "  ";
        format |= DT_LEFT;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    CRect client;
    GetClientRect(&client);
    // The text sits on the face colour so the line stops around it.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    CFont* old = dc.SelectObject(GetFont());
    dc.DrawText(text, &client, format);
    dc.SelectObject(old);
}
