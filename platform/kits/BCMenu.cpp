/*
 * Turns a popup's plain text items into owner-drawn ones and answers the measure and draw requests
 * that Windows then sends for them. DrawItemsWithFont stores a pointer to a record of text and
 * font in each item's data. MeasureItem and DrawItem are static and find that record again through
 * the data in the request, so they need no menu object. Both use the same font and margins, which
 * keeps the drawn text inside the measured width.
 */
#include "BCMenu.h"

namespace {

// Marks the item data that one of these menus gave an item.
const unsigned kItemMagic = 0x42434d49;

} // namespace

// Null for zero data or a record with another magic; both callers then return FALSE.
const BCMenu::Item* BCMenu::ItemOf(ULONG_PTR data)
{
    const Item* item = reinterpret_cast<const Item*>(data);
    return item && item->magic == kItemMagic ? item : nullptr;
}

void BCMenu::DrawItemsWithFont(HMENU popup, HFONT font)
{
    if (!popup || !font)
        return;
    const int count = ::GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        char text[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        if (!::GetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &info))
            continue;
        // Skipping owner-drawn items also makes a second call harmless to items already converted:
        // they keep their first record and font.
        if (info.hSubMenu || (info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)))
            continue;
        std::unique_ptr<Item> item(new Item{kItemMagic, text, font});
        MENUITEMINFOA owner = {};
        owner.cbSize = sizeof owner;
        owner.fMask = MIIM_FTYPE | MIIM_DATA;
        // The state is not in the mask, so checks and greying stay as they were.
        owner.fType = (info.fType & (MFT_RADIOCHECK | MFT_RIGHTJUSTIFY)) | MFT_OWNERDRAW;
        owner.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        // The record is kept only once the item points to it; on failure it is freed here and the
        // system goes on drawing the item. Growth of the vector moves the owners, not the records,
        // so the stored pointers hold.
        if (::SetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &owner))
            m_items.push_back(std::move(item));
    }
}

BOOL BCMenu::MeasureItem(HWND window, LPMEASUREITEMSTRUCT measure)
{
    if (!measure || measure->CtlType != ODT_MENU)
        return FALSE;
    const Item* item = ItemOf(measure->itemData);
    if (!item)
        return FALSE;
    HDC dc = ::GetDC(window);
    if (!dc)
        return FALSE;
    HGDIOBJ old = ::SelectObject(dc, item->font);
    RECT r = {};
    ::DrawTextA(dc, item->text.c_str(), static_cast<int>(item->text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    // Text 50 wide gives 18 + 50 + 12 = 80. Text 13 high gives 17, raised to 18 so that the
    // check's room stays square.
    measure->itemWidth = static_cast<UINT>(kCheckRoom + (r.right - r.left) + 2 * kTextMargin);
    const int height = (r.bottom - r.top) + 4;
    measure->itemHeight = static_cast<UINT>(height > kCheckRoom ? height : kCheckRoom);
    return TRUE;
}

BOOL BCMenu::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw || draw->CtlType != ODT_MENU)
        return FALSE;
    const Item* item = ItemOf(draw->itemData);
    if (!item)
        return FALSE;
    HDC dc = draw->hDC;
    const RECT& r = draw->rcItem;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    // Grey wins over selection: a disabled item under the cursor gets no highlight.
    const bool grayed = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    ::FillRect(dc, &r, ::GetSysColorBrush(selected && !grayed ? COLOR_HIGHLIGHT : COLOR_MENU));
    const COLORREF ink = ::GetSysColor(grayed ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    if (draw->itemState & ODS_CHECKED) {
        // The current choice: a round mark in the check's room.
        const int size = 6;
        // In a row 18 high the mark starts 6 pixels in from the left and from the top.
        const int x = r.left + (kCheckRoom - size) / 2;
        const int y = r.top + (r.bottom - r.top - size) / 2;
        // The brush must be out of the DC before it is deleted, hence the order of the restores
        // below.
        HBRUSH brush = ::CreateSolidBrush(ink);
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        ::Ellipse(dc, x, y, x + size + 1, y + size + 1);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(brush);
    }
    HGDIOBJ oldFont = ::SelectObject(dc, item->font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldInk = ::SetTextColor(dc, ink);
    RECT text = r;
    text.left += kCheckRoom + kTextMargin;
    ::DrawTextA(dc, item->text.c_str(), static_cast<int>(item->text.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | ((draw->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
    ::SetTextColor(dc, oldInk);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    return TRUE;
}
