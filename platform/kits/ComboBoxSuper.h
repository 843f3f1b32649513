// CComboBoxSuper: an owner-drawn combo box whose items show several text
// columns separated by grey lines. Column 0 is the item's own string; the
// other columns' texts, and an item's colour and boldness, live in a record
// kept as the item's data and freed when the item is deleted.
#pragma once

#include <map>
#include <vector>

#include "afxwin.h"

class CComboBoxSuper : public CComboBox {
public:
    CComboBoxSuper() : m_widths(100, 50) {}

    // Resizes the column list; added columns are 50 pixels wide.
    void SetColumnCount(int count);
    int GetColumnCount() const { return static_cast<int>(m_widths.size()); }
    // 0 for a negative column, the column count for one beyond the last
    // (nothing changes then); otherwise sets the width and returns it.
    int SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    // Column 0 is the item's string; an unknown column or item gives "".
    CString GetItemText(int item, int column) const;
    void SetItemText(int item, int column, LPCSTR text);
    void SetItemColor(int item, COLORREF color);
    void SetItemBold(int item, BOOL bold);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    void DeleteItem(LPDELETEITEMSTRUCT dis) override;

private:
    struct ItemRecord {
        std::map<int, CString> texts;
        COLORREF color = RGB(0, 0, 0);
        bool bold = false;
    };
    ItemRecord* Record(int item) const;
    ItemRecord* MakeRecord(int item);

    std::vector<int> m_widths;
    CFont m_boldFont;
};
