#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string>

namespace {

#ifdef _WIN64
// A test that runs far longer than any does tells, once, what its program's
// windows show: a program ended at its time limit then says where it hung
// (a box that never came up, a loop waiting for a window), not only in which
// test. It only reports; the verdict stays the test's own.
const DWORD kHungTestMs = 100000;

struct Watch {
    CRITICAL_SECTION lock;
    std::string test;
    DWORD started = 0;
    bool told = false;
    DWORD mainThread = 0;
};
Watch g_watch;

BOOL CALLBACK TellWindow(HWND window, LPARAM)
{
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId())
        return TRUE;
    char cls[64] = "";
    char title[128] = "";
    ::GetClassNameA(window, cls, sizeof cls);
    // The text as the window keeps it: no message to a thread that may hang.
    WCHAR wide[128] = L"";
    ::InternalGetWindowText(window, wide, 128);
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, title, sizeof title, nullptr, nullptr);
    fprintf(stderr, "  window %p thread %lu %s%s class %s \"%s\" owner %p\n", static_cast<void*>(window),
            static_cast<unsigned long>(thread), ::IsWindowVisible(window) ? "visible" : "hidden",
            ::IsWindowEnabled(window) ? "" : " disabled", cls, title,
            static_cast<void*>(::GetWindow(window, GW_OWNER)));
    return TRUE;
}

void TellHang(const std::string& test, DWORD ms)
{
    fprintf(stderr, "[ HANGING? ] %s has run %lu s; the program's windows:\n", test.c_str(),
            static_cast<unsigned long>(ms / 1000));
    ::EnumWindows(TellWindow, 0);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (::GetGUIThreadInfo(g_watch.mainThread, &info))
        fprintf(stderr, "  main thread: active %p focus %p capture %p flags 0x%lx\n",
                static_cast<void*>(info.hwndActive), static_cast<void*>(info.hwndFocus),
                static_cast<void*>(info.hwndCapture), static_cast<unsigned long>(info.flags));
}

DWORD WINAPI WatchTests(LPVOID)
{
    for (;;) {
        ::Sleep(1000);
        std::string hung;
        DWORD ms = 0;
        ::EnterCriticalSection(&g_watch.lock);
        if (!g_watch.test.empty() && !g_watch.told) {
            ms = ::GetTickCount() - g_watch.started;
            if (ms >= kHungTestMs) {
                hung = g_watch.test;
                g_watch.told = true;
            }
        }
        ::LeaveCriticalSection(&g_watch.lock);
        if (!hung.empty())
            TellHang(hung, ms);
    }
}

class HangWatch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        ::EnterCriticalSection(&g_watch.lock);
        g_watch.test = std::string(info.test_suite_name()) + "." + info.name();
        g_watch.started = ::GetTickCount();
        g_watch.told = false;
        ::LeaveCriticalSection(&g_watch.lock);
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ::EnterCriticalSection(&g_watch.lock);
        g_watch.test.clear();
        ::LeaveCriticalSection(&g_watch.lock);
    }
};
#endif

}  // namespace

int main(int argc, char** argv)
{
    // Unbuffered, so a test program stopped by its time limit still shows
    // which test it was in.
    setvbuf(stdout, nullptr, _IONBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
#ifdef _WIN64
    // Not at 32 bits: the emulator some machines run 32-bit programs under
    // ends a program that starts a thread of its own.
    ::InitializeCriticalSection(&g_watch.lock);
    g_watch.mainThread = ::GetCurrentThreadId();
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatch);
    if (HANDLE watcher = ::CreateThread(nullptr, 0, WatchTests, nullptr, 0, nullptr))
        ::CloseHandle(watcher);
#endif
    return RUN_ALL_TESTS();
}
