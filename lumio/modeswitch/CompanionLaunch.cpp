/*
 * Checks that a program file can be opened, then starts it with its own folder as the working
 * directory, without waiting for it to end.
 */
#include "lumio/modeswitch/CompanionLaunch.h"

bool FileReadable(const std::string& path)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

bool StartCompanionProgram(const std::string& path, const std::string& commandLine, WORD show)
{
    if (commandLine.empty() || !FileReadable(path))
        return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable command line, so it gets a copy of the caller's constant
    // string.
    std::string line = commandLine;
    const size_t slash = path.rfind('\\');
    // The path "C:\Lumio\Pickora.exe" gives "C:\Lumio\"; a path without a backslash gives an empty
    // folder, and the program inherits the current directory.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (!::CreateProcessA(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}
