/*
 * Checks and builds the hand-over command line, then launches it as a separate process.
 */
#include "ostra/tray/StationSwitch.h"

#include <windows.h>

#include <vector>

bool BuildVdSwapCommandLine(const ApSettings& settings, const std::string& hardwareId, std::string* commandLine)
{
    const std::string& utility = settings.m_strUtilityFileName;
    if (utility.empty() || utility.find_first_of(" \t\"") != std::string::npos)
        return false;
    // The cast matters where char is signed: a byte such as 0xE9 would be negative and be refused
    // as a control character.
    for (const std::string* quoted : {&settings.m_strShortcutFolderName, &settings.m_strShortcutUiName, &hardwareId})
        for (char c : *quoted)
            if (c == '"' || static_cast<unsigned char>(c) < 0x20)
                return false;
    // A null pointer makes the call a check only.
    if (commandLine)
        *commandLine = "\"VdSwap.exe\" OFF " + utility + " Ostra \"" + settings.m_strShortcutFolderName + "\" \"" +
                       settings.m_strShortcutUiName + "\" \"" + hardwareId + "\"";
    return true;
}

bool StartVdSwap(const std::string& path, const std::string& commandLine)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a writable, terminated buffer, hence the copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // "C:\App\VdSwap.exe" gives "C:\App\"; without a backslash, npos + 1 wraps to 0, and the empty
    // folder means the child inherits the current directory.
    std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    if (!::CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return true;
}
