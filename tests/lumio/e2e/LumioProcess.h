// Lumio.exe driven from a test program as a user drives it: started in a
// folder of its own as the same Windows version as the test, its main
// dialog opened from the tray, its windows found and read, and ended with
// everything it showed.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/lumio/e2e/E2eSupport.h"
#include "tests/support/TestSupport.h"
#include "lumio/resources/resource.h"

namespace lumioprocess {

using e2e::Eventually;
using e2e::kUsbAdapterHwidIni;
using e2e::RunsAsXp;
using e2e::SystemFolder;

inline std::string TextOf(HWND window)
{
    char text[512] = "";
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             5000, &got))
        return std::string();
    return std::string(text, got < sizeof text ? got : sizeof text - 1);
}

inline std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

inline std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> found;
    EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The visible control of a window with this identifier; null for none.
inline HWND VisibleControl(HWND parent, int id)
{
    for (HWND child : Children(parent))
        if (GetDlgCtrlID(child) == id && IsWindowVisible(child))
            return child;
    return nullptr;
}

// A control's notification as it tells its parent of it, handled once the
// parent's thread answers again; false when there was no control.
inline bool PostNotification(HWND control, WORD notification)
{
    if (!control)
        return false;
    PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notification),
                 reinterpret_cast<LPARAM>(control));
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetParent(control), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    Sleep(300);
    return true;
}

// The image of a cell of another process's list view, read through that
// process's memory (a list view answers only there); -100 when unread.
inline int ListImage(HANDLE process, HWND list, int row, int column)
{
    if (!list)
        return -100;
    void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMA), MEM_COMMIT, PAGE_READWRITE);
    if (!remote)
        return -100;
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &result);
    ReadProcessMemory(process, remote, &item, sizeof item, nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return result ? item.iImage : -100;
}

// Lumio as installed in dir (ending in a backslash): the program built at
// exe with the library and the language file beside it, and the HWID.ini
// given; false when a file could not be put there.
inline bool InstallLumio(const std::string& exe, const std::string& dir, const char* hwidIni)
{
    const std::string from = exe.substr(0, exe.rfind('\\') + 1);
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA((dir + "Languages").c_str(), nullptr);
    for (const char* file : {"Nivex.dll", "Languages\\Lang0409.ini"})
        if (!CopyFileA((from + file).c_str(), (dir + file).c_str(), FALSE))
            return false;
    if (!CopyFileA(exe.c_str(), (dir + "Lumio.exe").c_str(), FALSE))
        return false;
    testsupport::WriteTextFile(dir + "HWID.ini", hwidIni);
    return true;
}

// Lumio.exe as installed in a folder of its own, running as the same Windows
// version as this program, ended with everything it showed.
class LumioProcess {
public:
    explicit LumioProcess(const std::string& dir) : m_dir(dir) {}
    ~LumioProcess()
    {
        if (m_pi.hProcess) {
            if (m_hidden)
                PostMessageA(m_hidden, WM_COMMAND, ID_TRAY_EXIT, 0);
            if (WaitForSingleObject(m_pi.hProcess, 20000) != WAIT_OBJECT_0)
                TerminateProcess(m_pi.hProcess, 1);
            WaitForSingleObject(m_pi.hProcess, 5000);
            CloseHandle(m_pi.hProcess);
            CloseHandle(m_pi.hThread);
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, kVersionKey);
    }

    bool Start()
    {
        const char* version = RunsAsXp() ? "winxp" : "win7";
        RegSetKeyValueA(HKEY_CURRENT_USER, kVersionKey, "Version", REG_SZ, version,
                        static_cast<DWORD>(strlen(version) + 1));
        const std::string exe = m_dir + "Lumio.exe";
        std::string cmd = "\"" + exe + "\" -S";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, m_dir.c_str(), &si, &m_pi))
            return false;
        return Eventually([this]() { return (m_hidden = FindWindowA("#32770", "Vandek Utility")) != nullptr; });
    }

    // The main dialog, opened from the tray as a double click opens it.
    HWND OpenMain()
    {
        // The tray answers once the adapter is set up: asked again until then.
        HWND main = nullptr;
        for (int tries = 0; tries < 15 && !main; ++tries) {
            PostMessageA(m_hidden, WM_USER + 100, 0, WM_LBUTTONDBLCLK);
            Eventually([&]() { return (main = Visible("Korrin Technology")) != nullptr; }, 2000);
        }
        return main;
    }

    // A visible top-level window of the process whose title holds the text.
    HWND Visible(const std::string& title) const
    {
        for (HWND w : TopLevels())
            if (IsWindowVisible(w) && TextOf(w).find(title) != std::string::npos)
                return w;
        return nullptr;
    }

    // A visible dialog of the process other than `except`: a message box or
    // a file dialog.
    HWND Dialog(HWND except) const
    {
        for (HWND w : TopLevels())
            if (w != except && IsWindowVisible(w) && ClassOf(w) == "#32770" && GetWindow(w, GW_OWNER))
                return w;
        return nullptr;
    }

    // A visible tip of a field (the edit kit's popup) that the window owns.
    HWND Tip(HWND owner) const
    {
        for (HWND w : TopLevels())
            if (IsWindowVisible(w) && ClassOf(w) == "InfoWnd" && GetWindow(w, GW_OWNER) == owner)
                return w;
        return nullptr;
    }

    HANDLE Handle() const { return m_pi.hProcess; }
    bool Running() const { return WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT; }

private:
    std::vector<HWND> TopLevels() const
    {
        std::vector<HWND> all, found;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
        for (HWND w : all) {
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            if (process == m_pi.dwProcessId)
                found.push_back(w);
        }
        return found;
    }

    static constexpr const char* kVersionKey = "Software\\Wine\\AppDefaults\\Lumio.exe";
    std::string m_dir;
    PROCESS_INFORMATION m_pi = {};
    HWND m_hidden = nullptr;
};

} // namespace lumioprocess
