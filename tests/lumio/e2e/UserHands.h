// The user's hands in the end-to-end programs, on windows of Lumio's thread:
// commands handled before the call returns, ticks, typing, list choices and
// the profile list's rows; and the profile store of Windows 7 emptied.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/lumio/e2e/E2eSupport.h"
#include "platform/mfc/afxwin.h"

namespace e2e {

inline bool Shown(CWnd* window)
{
    return window && window->m_hWnd && ::IsWindowVisible(window->m_hWnd);
}

// What a handler posted in turn has been handled too.
inline void Settle(CWnd* window)
{
    Sleep(100);
    Answers(window->m_hWnd);
}

// A command handled before this returns (a sent message: one posted could
// still wait behind the thread's current work when a later step looks), and
// then what its handler posted. Never waits for ever: a message box would
// hold the send until the time is up.
inline void Post(CWnd* window, int id, UINT code = BN_CLICKED)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code),
                               reinterpret_cast<LPARAM>(::GetDlgItem(window->m_hWnd, id)), SMTO_NORMAL, 30000, &result))
        ADD_FAILURE() << "command " << id << " is not handled";
    Settle(window);
}

inline void Check(CWnd* window, int id, bool on = true)
{
    ::CheckDlgButton(window->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED);
    Post(window, id);
}

inline void Type(CWnd* window, int id, const char* text)
{
    ::SendMessageA(::GetDlgItem(window->m_hWnd, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

inline void Pick(CWnd* window, int id, int row)
{
    ::SendDlgItemMessageA(window->m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Post(window, id, CBN_SELCHANGE);
}

// ---- a list view of this process ----------------------------------------

// The first row whose cell in the column reads name; -1 when none does.
inline int ListRowOf(HWND list, const char* name, int column)
{
    for (int row = 0, n = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); row < n; ++row)
        if (ListCellText(list, row, column) == name)
            return row;
    return -1;
}

// A row's image; -100 past the rows.
inline int ListImage(HWND list, int row)
{
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    return ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ? item.iImage : -100;
}

// A row selected and clicked, as its parent is told of a click.
inline void ClickListRow(CWnd* parent, HWND list, int row)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    NMITEMACTIVATE click = {};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list));
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    ::SendMessageA(parent->m_hWnd, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

// ---- files ----------------------------------------------------------------

// Every file below a folder, and the folder.
inline void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + "\\" + name);
            else
                DeleteFileA((folder + "\\" + name).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// The profile store of Windows 7 (in the common application-data folder)
// gone; false when the folder is not known.
inline bool RemoveProfileStore()
{
    char common[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common)))
        return false;
    RemoveTree(std::string(common) + "\\Vandek");
    return true;
}

}  // namespace e2e
