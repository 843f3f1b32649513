/*
 * Wraps the messages of the list view control in typed calls. Each method fills a zeroed
 * structure, marks in its mask or message the fields that count, and sends it to the control's
 * window.
 */
#include "afxlistctrl.h"

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem)
{
    LVCOLUMNA c = {};
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.fmt = format;
    c.pszText = const_cast<LPSTR>(heading ? heading : "");
    // A negative width or subItem leaves its mask bit off, so the control ignores that field.
    if (width >= 0) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem >= 0) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::InsertItem(int item, LPCSTR text, int image)
{
    LVITEMA it = {};
    it.mask = LVIF_TEXT;
    it.iItem = item;
    it.pszText = const_cast<LPSTR>(text ? text : "");
    // A negative image means none is given; 0 is a valid image index.
    if (image >= 0) {
        it.mask |= LVIF_IMAGE;
        it.iImage = image;
    }
    return InsertItem(&it);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    // This message takes the item from wParam and needs no mask, so only the subitem and text are
    // filled in.
    LVITEMA it = {};
    it.iSubItem = subItem;
    it.pszText = const_cast<LPSTR>(text ? text : "");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    // Grow the buffer until the text fits.
    for (int size = 256;; size *= 2) {
        CString text;
        LVITEMA it = {};
        it.iSubItem = subItem;
        it.cchTextMax = size;
        it.pszText = text.GetBuffer(size);
        int n = static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
        text.ReleaseBuffer(n < 0 ? 0 : n);
        // A full buffer may mean cut text: with 256 bytes, 254 characters are accepted, but 255
        // lead to another try with 512. At 65536 the text is returned even if cut, which ends the
        // loop.
        if (n < size - 1 || size >= 65536)
            return text;
    }
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMA it = {};
    it.state = state;
    // Only the bits in mask change: state 0 with mask LVIS_SELECTED deselects the item and leaves
    // its focus alone.
    it.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMA it = {};
    it.mask = LVIF_PARAM;
    it.iItem = item;
    it.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMA it = {};
    it.mask = LVIF_PARAM;
    it.iItem = item;
    // If the item does not exist, lParam keeps its 0, which looks the same as an item whose data
    // is 0.
    SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    return static_cast<DWORD_PTR>(it.lParam);
}

int CListCtrl::HitTest(POINT p, UINT* flags) const
{
    LVHITTESTINFO info = {};
    info.pt = p;
    int item = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // The item is -1 when the point hits none; the flags then tell where it lies.
    if (flags)
        *flags = info.flags;
    return item;
}
