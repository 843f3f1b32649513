#include "SingleInstance.h"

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
        HWND running = ::FindWindowA(windows[i].className, windows[i].caption);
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
