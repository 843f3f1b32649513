/*
 * Sizes the drop-down list each time it opens. OnDropDown measures every row and DropDownWidth
 * turns the widths into one: rows of 40 and 75 with a scroll bar of 17 and a zero of 7 give 99.
 */
#include "ostra/controls/ResizeWidthComboBox.h"

int DropDownWidth(const std::vector<int>& rowWidths, int scrollBarWidth, int zeroWidth)
{
    int widest = 0;
    for (int width : rowWidths)
        if (width + scrollBarWidth > widest)
            widest = width + scrollBarWidth;
    return widest + zeroWidth;
}

BEGIN_MESSAGE_MAP(CResizeWidthComboBox, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

BOOL CResizeWidthComboBox::OnDropDown()
{
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return FALSE;
    // Without the combo's own font, the widths would be those of the device context's default
    // font.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    std::vector<int> widths;
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        GetLBText(i, text);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
        widths.push_back(size.cx);
    }
    SIZE zero = {};
    ::GetTextExtentPoint32A(dc, "0", 1, &zero);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    SetDroppedWidth(static_cast<UINT>(DropDownWidth(widths, ::GetSystemMetrics(SM_CXVSCROLL), zero.cx)));
    return FALSE;
}
