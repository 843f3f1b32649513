// The stand-in for VdSwap.exe, the outside program that hands the adapter
// from one utility to the other. It switches nothing: it appends its whole
// command line, as it received it, and the way it was shown to
// VdSwapCalls.log beside itself, and ends with 0. A test reads the log.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return 1;
    std::string log(path, n);
    log.erase(log.find_last_of('\\') + 1);
    log += "VdSwapCalls.log";
    std::string line = GetCommandLineA();
    line += "\t";
    line += std::to_string(showCommand);
    line += "\r\n";
    HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return ok ? 0 : 1;
}
