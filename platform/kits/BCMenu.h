// BCMenu: the popup menus of the button kit, loaded from the program's menu
// resources. Its items can be drawn by the menu itself in a font of the
// caller's (the page's, where the system's menu font would differ): each
// item keeps its text, its check and its greying, and the window that owns
// the open menu hands WM_MEASUREITEM and WM_DRAWITEM of ODT_MENU to
// MeasureItem and DrawItem. The texts live in the BCMenu object, which
// must outlast the open menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afxwin.h"

class BCMenu : public CMenu {
public:
    // The text of the item with this command, replaced in place.
    BOOL SetMenuText(UINT id, LPCSTR text) { return ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text); }

    // Turns the popup's text items into items drawn here in the font;
    // separators and submenus stay as they are.
    void DrawItemsWithFont(HMENU popup, HFONT font);

    // An owner-drawn item of such a menu: its size measured on the
    // window's screen, and its face drawn. False for any other item.
    static BOOL MeasureItem(HWND window, LPMEASUREITEMSTRUCT measure);
    static BOOL DrawItem(LPDRAWITEMSTRUCT draw);

    // Room left of an item's text for its check, and beside it.
    enum { kCheckRoom = 18, kTextMargin = 6 };

private:
    struct Item {
        unsigned magic;
        std::string text;
        HFONT font;
    };
    static const Item* ItemOf(ULONG_PTR data);
    std::vector<std::unique_ptr<Item>> m_items;
};
