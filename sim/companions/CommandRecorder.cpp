// A program that only records how it was started: it appends its command
// line, exactly as received, and a line break to <its own name>.log in its
// own folder (VdSwap.exe writes VdSwap.log), then ends with exit code 0.
#include <windows.h>

#include <string>

int main()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return 1;
    std::string log(path, n);
    const size_t dot = log.rfind('.');
    const size_t slash = log.rfind('\\');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return 1;
    log.replace(dot, std::string::npos, ".log");
    HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const std::string line = std::string(GetCommandLineA()) + "\r\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
