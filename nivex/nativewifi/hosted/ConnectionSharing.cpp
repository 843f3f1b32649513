/*
 * Starts the sharing program from the host program's folder, either with an adapter identifier or
 * with the stop argument. The public functions build the path and command line and pass them to
 * Launch, which puts them in a heap block for a detached thread; RunProgram creates the process
 * there and frees the block. True therefore means that the thread was started, not that the
 * program ran.
 */
#include "ConnectionSharing.h"

#include <windows.h>
#include <string.h>

#include <string>

#include "DebugLog.h"
#include "HostedConfig.h"
#include "WorkerThread.h"

namespace hosted {

namespace {

constexpr char kProgram[] = "Hoskel.exe";

// What a start thread runs; each thread owns its block.
struct ProgramStart {
    std::string program;
    std::string commandLine;
};

// The full path of a file in the host program's folder; empty when the
// folder is unknown.
std::string BesideHostProgram(const char* name)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that does not fit is cut and reported with a length of MAX_PATH, so that length
    // counts as failure too.
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    const char* slash = strrchr(path, '\\');
    if (!slash)
        return std::string();
    // The backslash is kept: C:\Nivex\app.exe gives C:\Nivex\Hoskel.exe.
    return std::string(path, static_cast<size_t>(slash + 1 - path)) + name;
}

DWORD RunProgram(void* argument)
{
    ProgramStart* start = static_cast<ProgramStart*>(argument);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_MINIMIZE;
    PROCESS_INFORMATION process;
    memset(&process, 0, sizeof process);
    std::string commandLine = start->commandLine;  // CreateProcess may write into it
    if (CreateProcessA(start->program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        // Closing the handles does not end the program; it only gives up this process's hold on
        // it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        DebugLog("[VQ][Nivex] CHostedNetwork: %s did not start (%lu)\n", start->program.c_str(), GetLastError());
    }
    delete start;
    return 1;
}

bool Launch(const std::string& program, const std::string& commandLine)
{
    ProgramStart* start = new ProgramStart{program, commandLine};
    // The thread owns the block only if it was started. Otherwise RunProgram will not free it, so
    // it is freed here.
    if (!StartDetachedWorker(RunProgram, start)) {
        delete start;
        return false;
    }
    return true;
}

}  // namespace

bool StartConnectionSharing(const char* hardwareId)
{
    const std::string program = BesideHostProgram(kProgram);
    if (program.empty() || !IsHoskelArgument(hardwareId))
        return false;
    return Launch(program, HoskelStartCommandLine(program, hardwareId));
}

bool StopConnectionSharing()
{
    const std::string program = BesideHostProgram(kProgram);
    if (program.empty())
        return false;
    return Launch(program, HoskelStopCommandLine(program));
}

}  // namespace hosted
