/*
 * Keeps the extra look of each combo item in a heap record whose pointer is the item's data, and
 * paints items from it. The setters go through MakeRecord, which creates the record on first use;
 * reading and drawing go through Record, which never creates one. DeleteItem frees the record when
 * the control drops the item, so the item data must hold nothing but these pointers.
 */
#include "ComboBoxSuper.h"

#include <new>

void CComboBoxSuper::SetColumnCount(int count)
{
    // Only added columns get 50; the widths of columns that stay are kept. A count of zero or less
    // leaves no columns, and DrawItem then shows just the item's string.
    m_widths.resize(count > 0 ? static_cast<size_t>(count) : 0, 50);
    if (m_hWnd)
        Invalidate();
}

int CComboBoxSuper::SetColumnWidth(int column, int width)
{
    if (column < 0)
        return 0;
    if (column >= GetColumnCount())
        return GetColumnCount();
    m_widths[static_cast<size_t>(column)] = width;
    if (m_hWnd)
        Invalidate();
    return width;
}

int CComboBoxSuper::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_widths[static_cast<size_t>(column)] : 0;
}

CComboBoxSuper::ItemRecord* CComboBoxSuper::Record(int item) const
{
    if (item < 0 || item >= GetCount())
        return nullptr;
    // Zero data becomes a null pointer, meaning an item without a record. CB_ERR is the control's
    // failure value and must not be used as a pointer.
    DWORD_PTR data = GetItemData(item);
    return data == static_cast<DWORD_PTR>(CB_ERR) ? nullptr : reinterpret_cast<ItemRecord*>(data);
}

CComboBoxSuper::ItemRecord* CComboBoxSuper::MakeRecord(int item)
{
    if (item < 0 || item >= GetCount())
        return nullptr;
    if (ItemRecord* record = Record(item))
        return record;
    auto* record = new (std::nothrow) ItemRecord;
    // The control holds the only lasting pointer to the record, so one it did not accept has to be
    // freed here.
    if (record && SetItemDataPtr(item, record) == CB_ERR) {
        delete record;
        record = nullptr;
    }
    return record;
}

CString CComboBoxSuper::GetItemText(int item, int column) const
{
    if (item < 0 || item >= GetCount())
        return CString();
    if (column == 0) {
        CString text;
        GetLBText(item, text);
        return text;
    }
    ItemRecord* record = Record(item);
    if (!record)
        return CString();
    // A find rather than operator[], which would add an empty text for each column merely asked
    // about.
    auto at = record->texts.find(column);
    return at == record->texts.end() ? CString() : at->second;
}

void CComboBoxSuper::SetItemText(int item, int column, LPCSTR text)
{
    if (ItemRecord* record = MakeRecord(item))
        record->texts[column] = text;
}

void CComboBoxSuper::SetItemColor(int item, COLORREF color)
{
    if (ItemRecord* record = MakeRecord(item))
        record->color = color;
}

void CComboBoxSuper::SetItemBold(int item, BOOL bold)
{
    if (ItemRecord* record = MakeRecord(item))
        record->bold = bold != FALSE;
}

void CComboBoxSuper::DeleteItem(LPDELETEITEMSTRUCT dis)
{
    // The control clears the data it reports for an item it never had.
    if (dis->itemData && dis->itemData != static_cast<ULONG_PTR>(CB_ERR))
        delete reinterpret_cast<ItemRecord*>(dis->itemData);
}

void CComboBoxSuper::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // An item ID of -1, sent for an empty combo's selection field, turns negative in the cast and
    // is skipped.
    if (static_cast<int>(dis->itemID) < 0 || static_cast<int>(dis->itemID) >= GetCount())
        return;
    int item = static_cast<int>(dis->itemID);
    CString text = GetItemText(item, 0);
    ItemRecord* record = Record(item);
    CDC dc;
    dc.Attach(dis->hDC);
    COLORREF oldText = dc.GetTextColor();
    COLORREF oldBack = dc.GetBkColor();
    CRect rect(dis->rcItem);
    if (dis->itemState & ODS_SELECTED) {
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        dc.FillSolidRect(&rect, dc.GetBkColor());
        // A record's text keeps its colour (black unless set), enabled or not.
        if (record)
            dc.SetTextColor(record->color);
    }
    CFont* oldFont = nullptr;
    if (record && record->bold) {
        if (!m_boldFont.m_hObject) {
            LOGFONTA lf = {};
            if (CFont* font = GetFont())
                font->GetLogFont(&lf);
            lf.lfWeight = FW_BOLD;
            m_boldFont.CreateFontIndirect(&lf);
        }
        oldFont = dc.SelectObject(&m_boldFont);
    }
    CRect work = rect;
    work.DeflateRect(1, 0, 1, 0);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (GetColumnCount() < 2) {
        dc.DrawText(text, &work, format);
    } else {
        CPen pen(PS_SOLID, 1, RGB(192, 192, 192));
        CPen* oldPen = dc.SelectObject(&pen);
        int x = 0;
        // With three columns of 50 and an item from 0 to 200, work spans 1 to 199: lines fall at
        // 51 and 101, and the cells are 2-51, 52-101 and 102-199. The last column ignores its
        // width, and columns starting beyond the right edge are skipped.
        for (int i = 0; i < GetColumnCount() && work.left + x < work.right; ++i) {
            int width = m_widths[static_cast<size_t>(i)];
            bool last = i == GetColumnCount() - 1;
            if (!last) {
                dc.MoveTo(work.left + x + width, work.top);
                dc.LineTo(work.left + x + width, work.bottom);
            }
            CRect cell(work.left + x + 1, work.top, last ? work.right : work.left + x + width, work.bottom);
            x += width;
            if (i == 0) {
                dc.DrawText(text, &cell, format);
            } else if (record) {
                auto at = record->texts.find(i);
                if (at != record->texts.end())
                    dc.DrawText(at->second, &cell, format);
            }
        }
        // The pen is destroyed at the end of this block and must not still be selected then.
        dc.SelectObject(oldPen);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    // The DC belongs to the control; without the detach, dc's destructor would delete it.
    dc.Detach();
}
