#include "afxmodal.h"

#include "afxwnd.h"

#include <algorithm>
#include <utility>

namespace {

struct PendingClose {
    HWND window;
    std::function<void()> close;
};

// The chains of the loops running now and the closes that wait for them.
// Each program keeps its windows on one thread; the lock only keeps test
// programs with windows on several threads sound.
struct Registry {
    Registry() { ::InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    std::vector<const CModalScope*> loops;
    std::vector<PendingClose> pending;
    UINT_PTR timer = 0;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

class Locked {
public:
    Locked() : m_registry(TheRegistry()) { ::EnterCriticalSection(&m_registry.lock); }
    ~Locked() { ::LeaveCriticalSection(&m_registry.lock); }
    Registry* operator->() { return &m_registry; }
    const Registry& operator*() const { return m_registry; }

private:
    Registry& m_registry;
};

bool RunsIn(const Registry& registry, HWND window)
{
    if (!window)
        return false;
    for (const CModalScope* loop : registry.loops)
        if (std::find(loop->Chain().begin(), loop->Chain().end(), window) != loop->Chain().end())
            return true;
    return false;
}

HWND Container(HWND window)
{
    // A child's parent, or a top-level window's owner.
    if (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD)
        return ::GetParent(window);
    return ::GetWindow(window, GW_OWNER);
}

void CALLBACK RunFreeClosesLater(HWND, UINT, UINT_PTR, DWORD)
{
    {
        Locked registry;
        ::KillTimer(nullptr, registry->timer);
        registry->timer = 0;
    }
    RunFreeCloses();
}

} // namespace

CModalScope::CModalScope(HWND window, std::function<void()> end, Kind kind) : m_end(std::move(end)), m_kind(kind)
{
    // The chain is taken now: the windows may be destroyed before the loop
    // ends, and a handle must not be looked up then.
    for (HWND h = window; h && m_chain.size() < 64; h = Container(h))
        m_chain.push_back(h);
    Locked()->loops.push_back(this);
}

CModalScope::~CModalScope()
{
    Locked registry;
    auto& loops = registry->loops;
    loops.erase(std::remove(loops.begin(), loops.end(), this), loops.end());
    // The code that ran the loop goes on after it (a handler writing its
    // members after a box): the closes it held back run from the message
    // loop around it, once that code has returned.
    if (registry->timer)
        return;
    for (const PendingClose& close : registry->pending) {
        if (!RunsIn(*registry, close.window)) {
            registry->timer = ::SetTimer(nullptr, 0, 0, RunFreeClosesLater);
            return;
        }
    }
}

void RunFreeCloses()
{
    for (;;) {
        std::function<void()> close;
        {
            Locked registry;
            auto& pending = registry->pending;
            for (size_t i = 0; i < pending.size(); ++i) {
                if (!RunsIn(*registry, pending[i].window)) {
                    close = std::move(pending[i].close);
                    pending.erase(pending.begin() + static_cast<ptrdiff_t>(i));
                    break;
                }
            }
        }
        // Outside the lock: a close may run loops or ask for more closes.
        if (!close)
            return;
        close();
    }
}

bool ModalLoopRunsIn(HWND window)
{
    Locked registry;
    return RunsIn(*registry, window);
}

bool BoxAskedBy(HWND window)
{
    if (!window)
        return false;
    Locked registry;
    for (const CModalScope* loop : registry->loops)
        if (loop->WhatRuns() == CModalScope::Box && !loop->Chain().empty() && loop->Chain().front() == window)
            return true;
    return false;
}

bool CloseWhenFree(HWND window, std::function<void()> close)
{
    std::vector<std::function<void()>> ends;
    {
        Locked registry;
        if (RunsIn(*registry, window)) {
            registry->pending.push_back(PendingClose{window, std::move(close)});
            for (const CModalScope* loop : registry->loops)
                if (std::find(loop->Chain().begin(), loop->Chain().end(), window) != loop->Chain().end())
                    ends.push_back([loop] { loop->End(); });
        }
    }
    if (ends.empty()) {
        if (close)
            close();
        return true;
    }
    // Only flags are set here: each loop ends when control returns to it.
    for (auto& end : ends)
        end();
    return false;
}

bool WaitHandlingMessages(HWND window, DWORD ms)
{
    CModalScope scope(window);
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (!msg.hwnd || !AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        // Wrap-safe: only the difference of two tick counts is used.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms)
            return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    }
}
