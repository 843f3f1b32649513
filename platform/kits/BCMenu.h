// BCMenu: the popup menus of the button kit, loaded from the program's menu
// resources; plain menus here (the items carry no bitmaps).
#pragma once

#include "afxwin.h"

class BCMenu : public CMenu {
public:
    // The text of the item with this command, replaced in place.
    BOOL SetMenuText(UINT id, LPCSTR text) { return ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text); }
};
