/*
 * Shows list cells whose contents the parent window supplies on demand. Both handlers call
 * GetCellData, which sends the parent a synchronous message with a CListItemData to fill in:
 * OnGetDispInfo takes the text and image from it, OnCustomDraw the colours and boldness. The
 * parent may therefore be asked several times for one cell and should answer quickly.
 */
#include "QuickList.h"

BEGIN_MESSAGE_MAP(CQuickList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

bool CQuickList::GetCellData(int item, int subItem, CListItemData& data)
{
    data.m_pList = this;
    data.m_item = item;
    data.m_subItem = subItem;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent || item < 0 || item >= GetItemCount())
        return false;
    ::SendMessageA(parent, WM_QUICKLIST_GETLISTITEMDATA, reinterpret_cast<WPARAM>(m_hWnd),
                   reinterpret_cast<LPARAM>(&data));
    // True means that the parent was asked, not that it filled anything in.
    return true;
}

void CQuickList::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    LVITEMA& item = info->item;
    CListItemData data;
    if (!GetCellData(item.iItem, item.iSubItem, data)) {
        *result = 0;
        return;
    }
    // The buffer belongs to the list control. The copy is cut to fit with its terminator, so a
    // size of 260 takes at most 259 characters.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        lstrcpynA(item.pszText, data.m_text, item.cchTextMax);
    // -1 (I_IMAGECALLBACK) is a text cell: no image and no room for one;
    // I_IMAGENONE an image cell without its image.
    if (item.mask & LVIF_IMAGE)
        item.iImage = data.m_image;
    *result = 0;
}

void CQuickList::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
    // Each stage must request the next: without these replies the subitem stage, where cells get
    // their look, would not arrive.
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        CListItemData data;
        *result = CDRF_DODEFAULT;
        if (!GetCellData(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem, data))
            return;
        // CLR_DEFAULT leaves the colour the control has already chosen.
        if (data.m_textColor != CLR_DEFAULT)
            draw->clrText = data.m_textColor;
        if (data.m_backColor != CLR_DEFAULT)
            draw->clrTextBk = data.m_backColor;
        if (data.m_bold) {
            // The font is made from the list's own at the first bold cell and kept as a member,
            // since the control draws with it after this handler returns.
            if (!m_boldFont.m_hObject) {
                LOGFONTA lf = {};
                if (CFont* font = GetFont())
                    font->GetLogFont(&lf);
                lf.lfWeight = FW_BOLD;
                m_boldFont.CreateFontIndirect(&lf);
            }
            ::SelectObject(draw->nmcd.hdc, m_boldFont.m_hObject);
            *result = CDRF_NEWFONT;
        }
        return;
    }
    default:
        *result = CDRF_DODEFAULT;
    }
}
