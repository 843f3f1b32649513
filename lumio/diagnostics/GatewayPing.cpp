#include "lumio/diagnostics/GatewayPing.h"

#include <stdio.h>

namespace {

// A folder of our own under the user's temporary folder, so no other user
// or program can put a batch file where ours runs.
bool MakePrivateFolder(std::string* folder)
{
    char temp[MAX_PATH] = {};
    const DWORD n = ::GetTempPathA(MAX_PATH, temp);
    if (n == 0 || n >= MAX_PATH - 40)
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[MAX_PATH];
        snprintf(name, sizeof name, "%sLumioDiag-%08lx-%04x", temp, ::GetCurrentProcessId(),
                 static_cast<unsigned>((::GetTickCount() + attempt * 7919u) & 0xFFFFu));
        if (::CreateDirectoryA(name, nullptr)) {
            *folder = name;
            return true;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

bool WriteNewFile(const std::string& path, const std::string& text)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == text.size();
}

bool ReadAtMost(const std::string& path, size_t most, std::string* out)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    out->assign(most, '\0');
    DWORD got = 0;
    const BOOL ok = ::ReadFile(file, &(*out)[0], static_cast<DWORD>(most), &got, nullptr);
    ::CloseHandle(file);
    out->resize(ok ? got : 0);
    return ok != FALSE;
}

// Removes what a run left in its folder. A process of the run that has just
// ended (cmd.exe, the ping it started) may still hold a file for a moment, so
// a refused removal is tried again for about a second.
void RemoveRunFolder(const std::string& folder, const std::string& batch, const std::string& result)
{
    for (DWORD pause = 5;; pause *= 2) {
        ::DeleteFileA(result.c_str());
        ::DeleteFileA(batch.c_str());
        if (::RemoveDirectoryA(folder.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND ||
            ::GetLastError() == ERROR_PATH_NOT_FOUND || pause > 320)
            return;
        ::Sleep(pause);
    }
}

std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryA(folder, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(folder, n) : std::string();
}

} // namespace

PingRun RunGatewayPing(const uint8_t gateway[4], bool (*wait)(HWND, DWORD), HWND window, DWORD timeoutMs,
                       std::string* output)
{
    output->clear();
    const std::string system = SystemFolder();
    std::string folder;
    if (system.empty() || !MakePrivateFolder(&folder))
        return PingRun::CommandFileFailed;
    const std::string batch = folder + "\\PingTest.bat";
    const std::string result = folder + "\\PingResult.txt";
    char address[20];
    snprintf(address, sizeof address, "%u.%u.%u.%u", gateway[0], gateway[1], gateway[2], gateway[3]);
    PingRun run = PingRun::Done;
    PROCESS_INFORMATION process = {};
    HANDLE job = nullptr;
    bool started = false;
    if (!WriteNewFile(batch, "@\"" + system + "\\ping.exe\" " + address + " > \"" + result + "\"\r\n")) {
        run = PingRun::CommandFileFailed;
    } else {
        const std::string cmd = system + "\\cmd.exe";
        std::string line = "\"" + cmd + "\" /d /c \"\"" + batch + "\"\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        // Started suspended into a job of its own, so that a time-out ends the
        // ping that cmd.exe started too, not cmd.exe alone.
        started = ::CreateProcessA(cmd.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                                   nullptr, folder.c_str(), &startup, &process) != FALSE;
        if (!started) {
            run = PingRun::CommandFileFailed;
        } else {
            job = ::CreateJobObjectA(nullptr, nullptr);
            if (job && !::AssignProcessToJobObject(job, process.hProcess)) {
                ::CloseHandle(job);  // already in a job that allows no other: the process alone
                job = nullptr;
            }
            ::ResumeThread(process.hThread);
        }
    }
    if (started) {
        // Bounded: a ping that hangs leaves the dialog after the time-out.
        const DWORD begin = ::GetTickCount();
        while (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            if (::GetTickCount() - begin >= timeoutMs || !wait(window, 100))
                break;
        }
        if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            if (!job || !::TerminateJobObject(job, 1))
                ::TerminateProcess(process.hProcess, 1);
            ::WaitForSingleObject(process.hProcess, 2000);
        }
        if (job)
            ::CloseHandle(job);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        if (!ReadAtMost(result, kPingOutputMax, output))
            run = PingRun::ResultFileFailed;
    }
    RemoveRunFolder(folder, batch, result);
    return run;
}
