// Stands in for the DevCon program: appends its command line, as received, to
// DevCon.log beside itself and ends with exit code 0.
#include <windows.h>
#include <string.h>

int main()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return 1;
    char* slash = strrchr(path, '\\');
    if (!slash || static_cast<size_t>(slash + 1 - path) + sizeof "DevCon.log" > sizeof path)
        return 1;
    strcpy(slash + 1, "DevCon.log");
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const char* line = GetCommandLineA();
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
    return 0;
}
