// The menu button: its owner prepares the menu before it opens, and the
// chosen item reaches the owner as a command once the menu has closed.
#include <gtest/gtest.h>

#include <string.h>

#include "ButtonST.h"
#include "KitsTestIds.h"

namespace {

const UINT kPrepareMenu = WM_USER + 133;

class CMenuOwnerDlg : public CDialog {
public:
    CMenuOwnerDlg() : CDialog(IDD_KITS) {}
    CButtonST button;
    int prepared = 0;
    UINT chosen = 0;
    bool menuOpenAtCommand = true;
    bool markFirst = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        button.SubclassDlgItem(IDC_MENU_BUTTON, this);
        button.SetMenu(IDM_KITS_MENU, m_hWnd, kPrepareMenu);
        return TRUE;
    }
    LRESULT OnPrepare(WPARAM menu, LPARAM control)
    {
        if (control == IDC_MENU_BUTTON && ::IsMenu(reinterpret_cast<HMENU>(menu)))
            ++prepared;
        ::ModifyMenuA(reinterpret_cast<HMENU>(menu), ID_KITS_SECOND, MF_BYCOMMAND | MF_STRING, ID_KITS_SECOND,
                      "the second");
        if (markFirst)
            ::CheckMenuItem(reinterpret_cast<HMENU>(menu), ID_KITS_FIRST, MF_BYCOMMAND | MF_CHECKED);
        return 0;
    }
    void OnChosen(UINT id)
    {
        chosen = id;
        menuOpenAtCommand = ::FindWindowA("#32768", nullptr) != nullptr &&
                            ::IsWindowVisible(::FindWindowA("#32768", nullptr));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuOwnerDlg, CDialog)
    ON_MESSAGE(kPrepareMenu, OnPrepare)
    ON_COMMAND_RANGE(ID_KITS_FIRST, ID_KITS_SECOND, OnChosen)
END_MESSAGE_MAP()

// A menu that stays open ends, so that a fault fails the test instead of
// holding it.
void CALLBACK EndAnyMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    ::EndMenu();
}

// Presses keys in the open menu, as the keyboard would: down to the second
// item, then Enter.
void CALLBACK PressInMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = ::FindWindowA("#32768", nullptr);
    if (!menu || !::IsWindowVisible(menu))
        return;
    ::KillTimer(nullptr, timer);
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        ::PostMessageA(menu, WM_KEYDOWN, key, 1);
        ::PostMessageA(menu, WM_KEYUP, key, 1 | (3u << 30));
    }
}

TEST(ButtonMenu, TheOwnerPreparesTheMenuAndHearsTheChosenItemOnceItClosed)
{
    CMenuOwnerDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS));
    dlg.ShowWindow(SW_SHOW);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PressInMenu);
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 15000, EndAnyMenu);
    // A click: the menu's own loop runs until an item is chosen.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MENU_BUTTON, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.button.m_hWnd));
    ::KillTimer(nullptr, timer);
    ::KillTimer(nullptr, guard);
    EXPECT_EQ(1, dlg.prepared);
    EXPECT_EQ(static_cast<UINT>(ID_KITS_SECOND), dlg.chosen);
    EXPECT_FALSE(dlg.menuOpenAtCommand);
    dlg.DestroyWindow();
}

}  // namespace

namespace {

// What the open menu showed: its items' kind, check and widths.
struct OpenMenu {
    bool seen = false;
    bool ownerDrawn[2] = {};
    bool checked[2] = {};
    int width = 0;
} g_open;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND window = ::FindWindowA("#32768", nullptr);
    if (!window || !::IsWindowVisible(window))
        return;
    ::KillTimer(nullptr, timer);
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(window, MN_GETHMENU, 0, 0));
    for (UINT i = 0; i < 2 && menu; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        ::GetMenuItemInfoA(menu, i, TRUE, &info);
        g_open.ownerDrawn[i] = (info.fType & MFT_OWNERDRAW) != 0;
        g_open.checked[i] = (info.fState & MFS_CHECKED) != 0;
    }
    RECT item = {};
    if (menu && ::GetMenuItemRect(nullptr, menu, 1, &item))
        g_open.width = item.right - item.left;
    g_open.seen = true;
    ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
}

} // namespace

TEST(ButtonMenu, TheMenuIsDrawnInTheButtonsFontWithTheOwnersCheck)
{
    CMenuOwnerDlg dlg;
    dlg.markFirst = true;
    ASSERT_TRUE(dlg.Create(IDD_KITS));
    dlg.ShowWindow(SW_SHOW);
    // A font much larger than the system's menu font.
    HFONT font = ::CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(nullptr, font);
    dlg.button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    g_open = OpenMenu();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadOpenMenu);
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 15000, EndAnyMenu);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MENU_BUTTON, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.button.m_hWnd));
    ::KillTimer(nullptr, timer);
    ::KillTimer(nullptr, guard);
    ASSERT_TRUE(g_open.seen);
    EXPECT_TRUE(g_open.ownerDrawn[0]);
    EXPECT_TRUE(g_open.ownerDrawn[1]);
    EXPECT_TRUE(g_open.checked[0]);
    EXPECT_FALSE(g_open.checked[1]);
    // The item is as wide as its text in the button's font.
    HDC dc = ::GetDC(dlg.m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE text = {};
    ::GetTextExtentPoint32A(dc, "the second", 10, &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(dlg.m_hWnd, dc);
    EXPECT_GE(g_open.width, text.cx);
    EXPECT_EQ(0u, dlg.chosen);
    dlg.DestroyWindow();
    ::DeleteObject(font);
}
