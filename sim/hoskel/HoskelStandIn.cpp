// Stands in for the outside program Hoskel.exe, which shares the Internet
// connection of the adapter named on its command line ("ICS_DOWN" ends the
// sharing): appends its command line as received and the show mode it was
// given to Hoskel.log beside itself, and ends with exit code 0.
#include <windows.h>
#include <stdio.h>
#include <string.h>

int main()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = n && n < MAX_PATH ? strrchr(path, '\\') : nullptr;
    if (!slash || static_cast<size_t>(slash + 1 - path) + sizeof "Hoskel.log" > sizeof path)
        return 1;
    strcpy(slash + 1, "Hoskel.log");
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    char show[32];
    snprintf(show, sizeof show, " |show=%u\r\n",
             (startup.dwFlags & STARTF_USESHOWWINDOW) ? static_cast<unsigned>(startup.wShowWindow) : 0xFFFFu);
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const char* line = GetCommandLineA();
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
    WriteFile(file, show, static_cast<DWORD>(strlen(show)), &written, nullptr);
    CloseHandle(file);
    return 0;
}
