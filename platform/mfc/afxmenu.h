// CMenu: a menu or popup menu of the MFC class library, loaded from the
// program's resources or built at run time.
#pragma once

#include <windows.h>

#include "afxwnd.h"

// Owns one menu handle: LoadMenu and CreatePopupMenu fill an empty object through Attach, and
// DestroyMenu, which the destructor also runs, gives the menu back to Windows. Detach is needed
// when a window or another menu takes the menu over, as Windows then destroys it with its new
// owner. The remaining calls work on the held handle directly.
class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    static CMenu* FromHandle(HMENU menu) { return AfxTemporary<CMenu>(menu); }
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // For a borrowed handle: DetachTemporary must run before the destructor, which would otherwise
    // destroy a menu owned elsewhere.
    void AttachTemporary(HMENU menu) { m_hMenu = menu; }
    void DetachTemporary() { m_hMenu = nullptr; }
    BOOL Attach(HMENU menu)
    {
        if (!menu || m_hMenu)
            return FALSE;
        m_hMenu = menu;
        return TRUE;
    }
    HMENU Detach()
    {
        HMENU menu = m_hMenu;
        m_hMenu = nullptr;
        return menu;
    }

    BOOL LoadMenu(UINT id) { return Attach(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id))); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL DestroyMenu()
    {
        if (!m_hMenu)
            return FALSE;
        return ::DestroyMenu(Detach());
    }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // Gives 0xFFFFFFFF for an item that opens a submenu.
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    // With MF_POPUP the id is the handle of the submenu, which then belongs to this menu.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr)
    {
        return ::AppendMenuA(m_hMenu, flags, id, text);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr)
    {
        return ::ModifyMenuA(m_hMenu, position, flags, id, text);
    }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    UINT EnableMenuItem(UINT id, UINT enable) { return ::EnableMenuItem(m_hMenu, id, enable); }
    DWORD CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_hMenu, id, check); }
    int GetMenuString(UINT id, CString& text, UINT flags) const
    {
        // Holds 255 characters and the terminating zero; longer text is cut. Starting it empty
        // makes text empty when the item is not found.
        char buffer[256] = "";
        int n = ::GetMenuStringA(m_hMenu, id, buffer, sizeof buffer, flags);
        text = buffer;
        return n;
    }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT = nullptr)
    {
        // With TPM_RETURNCMD in flags the result is the identifier of the chosen command, or 0 for
        // none, not a success flag.
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, AfxSafeHwnd(wnd), nullptr);
    }
};
