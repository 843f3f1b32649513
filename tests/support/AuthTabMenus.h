// The authentication and encryption tab's choices made in tests as the user
// makes them: through the menu its button drops, prepared by the tab as it
// is for a click. An item the menu does not hold, or holds greyed, cannot be
// chosen (the test fails); otherwise its command goes to the tab. Works from
// another thread than the tab's too.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonST.h"
#include "lumio/panels/tabs/PageAuthEncryDlg.h"
#include "lumio/resources/PageIds.h"

namespace testsupport {

// A menu button's items as its menu shows them now: command, text, greyed,
// marked as the current choice.
struct ShownMenuItem {
    UINT command;
    std::string text;
    bool greyed;
    bool checked;
};

inline std::vector<ShownMenuItem> ShownMenu(CButtonST& button)
{
    std::vector<ShownMenuItem> items;
    CMenu menu;
    HMENU popup = nullptr;
    if (!button.PrepareMenu(menu, &popup))
        return items;
    for (int i = 0, n = ::GetMenuItemCount(popup); i < n; ++i) {
        char text[128] = "";
        ::GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = ::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back(
            {::GetMenuItemID(popup, i), text, (state & (MF_GRAYED | MF_DISABLED)) != 0, (state & MF_CHECKED) != 0});
    }
    return items;
}

// The item chosen from the button's menu: false (and a failure) when the
// menu does not offer it.
inline bool ChooseMenuItem(CWnd* owner, CButtonST& button, UINT command)
{
    for (const ShownMenuItem& item : ShownMenu(button)) {
        if (item.command != command)
            continue;
        if (item.greyed) {
            ADD_FAILURE() << "item " << command << " (" << item.text << ") is greyed";
            return false;
        }
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutA(owner->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0, SMTO_NORMAL, 30000, &result)) {
            ADD_FAILURE() << "item " << command << " is not handled";
            return false;
        }
        return true;
    }
    ADD_FAILURE() << "no item " << command << " in the menu of button " << button.GetDlgCtrlID();
    return false;
}

// Authentication choices: 0 Open .. 10 CCKM; encryption: 0 None .. 6 AES-MFP.
inline bool ChooseAuthMode(CPageAuthEncryDlg& tab, int choice)
{
    return ChooseMenuItem(&tab, tab.m_btnAuthMode, static_cast<UINT>(ID_AUTH_MODE + choice));
}

inline bool ChooseEncryption(CPageAuthEncryDlg& tab, int choice)
{
    return ChooseMenuItem(&tab, tab.m_btnEncryption, static_cast<UINT>(ID_ENCRYPTION + choice));
}

// The two in turn.
inline bool ChooseSecurity(CPageAuthEncryDlg& tab, int auth, int encryption)
{
    return ChooseAuthMode(tab, auth) && ChooseEncryption(tab, encryption);
}

}  // namespace testsupport
