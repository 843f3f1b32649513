// CQuickList: a report list in owner-data (virtual) mode that asks its
// parent for every cell it shows: it sends WM_QUICKLIST_GETLISTITEMDATA
// (3003) with wParam = the list's window and lParam = a CQuickList::CListItemData
// to fill. The list holds no rows of its own; SetItemCount sets how many.
#pragma once

#include "afxwin.h"

#define WM_QUICKLIST_GETLISTITEMDATA 3003

class CQuickList : public CListCtrl {
public:
    struct CListItemData {
        CQuickList* m_pList = nullptr;
        int m_item = 0;
        int m_subItem = 0;
        CString m_text;   // the cell's text, filled by the parent
        int m_image = -1; // the cell's image index; I_IMAGENONE: none in an image cell; -1: a text cell
        COLORREF m_textColor = CLR_DEFAULT;
        COLORREF m_backColor = CLR_DEFAULT;
        bool m_bold = false;
    };

    // Asks the parent for one cell.
    bool GetCellData(int item, int subItem, CListItemData& data);

protected:
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_boldFont;
};
