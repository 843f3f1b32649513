// Small helpers shared by Lumio's windows: the INI reader of the program's
// own settings file, the busy-wait delay, the WOW64 file-system redirection
// switches, the program's folder.
#pragma once

#include <windows.h>

#include <string>

// Reads [section] key from the file beside the program named after it with
// the given extension ("ini": Lumio.ini); the default when it is missing.
// At most outSize - 1 characters are copied; out is always terminated.
void ReadIniString(const char* section, const char* key, const char* def, char* out, const char* extension,
                   size_t outSize = 64);
// The path of that file.
std::string ProgramSettingsPath(const char* extension);
// The program's folder with a trailing backslash.
std::string ProgramFolder();

// Returns once more than ms milliseconds have passed, keeping the thread
// busy; measured with the tick count, so clock changes do not matter.
void DelayMs(unsigned ms);
// Whether more than ms milliseconds lie between two tick counts (wrap-safe).
inline bool TicksElapsed(DWORD start, DWORD now, unsigned ms)
{
    return static_cast<DWORD>(now - start) > ms;
}

// kernel32's Wow64EnableWow64FsRedirection(TRUE / FALSE) when the system has
// it; 0 otherwise.
int EnableWow64FsRedirection();
int DisableWow64FsRedirection();
