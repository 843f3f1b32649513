#include "SingleInstance.h"

namespace {

// The first top-level window of that class and caption that is not a
// message box: the program's boxes carry its caption too.
HWND FindInstanceWindow(const InstanceWindow& wanted)
{
    HWND found = nullptr;
    while ((found = ::FindWindowExA(nullptr, found, wanted.className, wanted.caption)) != nullptr)
        if (!(::GetWindowLongA(found, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME))
            return found;
    return nullptr;
}

} // namespace

bool StartSingleInstance(const char* mutexName, const InstanceWindow* windows, size_t windowCount, UINT command,
                         HANDLE* mutex)
{
    *mutex = ::CreateMutexA(nullptr, FALSE, mutexName);
    if (::GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    if (*mutex)
        ::CloseHandle(*mutex);
    *mutex = nullptr;
    for (size_t i = 0; i < windowCount; ++i) {
        HWND running = FindInstanceWindow(windows[i]);
        if (!running)
            continue;
        DWORD process = 0;
        ::GetWindowThreadProcessId(running, &process);
        ::AllowSetForegroundWindow(process);
        ::PostMessageA(running, WM_COMMAND, command, 0);
        break;
    }
    return false;
}

void EndSingleInstance(HANDLE* mutex)
{
    // Made unowned, the mutex only holds the name: closing it frees that.
    if (*mutex)
        ::CloseHandle(*mutex);
    *mutex = nullptr;
}
