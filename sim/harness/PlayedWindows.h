// The Windows that a simulated machine plays. A 32-bit program in a 64-bit
// prefix plays 64-bit Windows (WoW64: the 64-bit registry view and system
// folder are the native ones) unless its Windows version says 32-bit Windows
// XP (5.1), which has a single registry view and a single system folder:
// there the program's own view and folder are the machine's.
#pragma once

#include <windows.h>

#include <string>

namespace simworld {

inline bool PlaysWow64()
{
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64)
        return false;
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return true;
    return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 2);
}

// The registry view where the played Windows keeps HKLM\Software's values.
inline REGSAM NativeRegistryView()
{
    return PlaysWow64() ? KEY_WOW64_64KEY : 0;
}

// The played Windows' own system folder, with no redirection, ending in '\'.
inline std::string NativeSystemFolder()
{
    char folder[MAX_PATH] = "";
    if (PlaysWow64()) {
        GetWindowsDirectoryA(folder, MAX_PATH);
        return std::string(folder) + "\\Sysnative\\";
    }
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\";
}

}  // namespace simworld
