// What the end-to-end programs share: the Windows version they run as, the
// system folder, waiting for another thread or process, and the texts of a
// list view of this process.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

namespace e2e {

const DWORD kWaitMs = 60000;

// HWID.ini naming the maker's USB adapter alone: no adapter choice comes up.
const char kUsbAdapterHwidIni[] = "[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n";

inline std::string SystemFolder()
{
    char dir[MAX_PATH] = "";
    GetSystemDirectoryA(dir, sizeof dir);
    return std::string(dir) + "\\";
}

inline bool RunsAsXp()
{
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
    GetVersionExA(&v);
    return v.dwMajorVersion < 6;
}

// Waits until the condition holds; false when the time ran out.
inline bool Eventually(const std::function<bool()>& holds, DWORD ms = kWaitMs)
{
    for (DWORD start = GetTickCount();; Sleep(100)) {
        if (holds())
            return true;
        if (GetTickCount() - start > ms)
            return false;
    }
}

// A window of another thread has handled everything sent to it so far;
// false when it did not answer within the time.
inline bool Answers(HWND window, UINT ms = 10000)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ms, &result) != 0;
}

// The text of a cell of a list view of this process ("" past its rows).
inline std::string ListCellText(HWND list, int row, int column)
{
    char text[128] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

}  // namespace e2e
