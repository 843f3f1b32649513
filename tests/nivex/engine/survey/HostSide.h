// The host's side of a scan-done callback's life, for the tests that load
// Nivex.dll: the host's window on the test's thread, which answers a message
// that a callback sends it, and a pump that runs the thread's messages (its
// timers among them) until a condition holds.
#pragma once

#include <windows.h>

#include <functional>

namespace hostside {

// Runs this thread's messages until done() holds or a minute passed (a
// generous bound: a loaded machine may let a timer come late); done().
template <typename Done>
bool PumpUntil(Done done, DWORD boundMs = 60000)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < boundMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return done();
}

// A top-level window of the calling thread. A callback sends it kAsk
// (Ask); the window answers by running its action on its own thread and
// notes whether the host was inside a call of its own then (HostCall).
class HostWindow {
public:
    static constexpr UINT kAsk = WM_APP + 40;

    HostWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &HostWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "NivexTestHostWindow";
        RegisterClassA(&wc);
        m_window = CreateWindowA(wc.lpszClassName, "host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~HostWindow() { DestroyWindow(m_window); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Handle() const { return m_window; }
    void OnAsk(std::function<void()> action) { m_action = std::move(action); }
    LONG Answered() const { return m_answered; }
    LONG AnsweredInsideHostCall() const { return m_answeredInside; }

    // Runs the host's call with the window noting that the host is inside it.
    template <typename Call>
    void HostCall(Call call)
    {
        InterlockedExchange(&m_inside, 1);
        call();
        InterlockedExchange(&m_inside, 0);
    }

    // Sends kAsk to window from any thread; true when it was answered within
    // a generous bound (a host that never answers fails, it does not hang).
    static bool Ask(HWND window)
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(window, kAsk, 0, 0, SMTO_NORMAL, 20000, &result) != 0;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == kAsk && self) {
            InterlockedIncrement(&self->m_answered);
            if (InterlockedCompareExchange(&self->m_inside, 0, 0))
                InterlockedIncrement(&self->m_answeredInside);
            if (self->m_action)
                self->m_action();
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    std::function<void()> m_action;
    volatile LONG m_answered = 0;
    volatile LONG m_answeredInside = 0;
    volatile LONG m_inside = 0;
};

}  // namespace hostside
