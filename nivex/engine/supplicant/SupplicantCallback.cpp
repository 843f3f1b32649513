#include "SupplicantCallback.h"

#include <new>

#include "CallbackThreads.h"
#include "DebugLog.h"
#include "SectionLock.h"
#include "Shield.h"

namespace supplicantcallback {

namespace {

// How long a worker gives the threads that ran a callback to end. A thread
// that lives on after the supplicant ended (or serves its next session)
// stays where it is: what it may return into stays loaded.
constexpr DWORD kThreadEndMs = 30000;

// A job that runs once nothing may return into the supplicant's library
// nor be left in this one's callback.
struct Retirement {
    WorkerProc proc;
    void* job;
};

struct State {
    CRITICAL_SECTION lock;
    VdNotifyCallback host = nullptr;
    HMODULE held = nullptr;  // the library's hold on itself for the session
    LONG inProgress = 0;
    HANDLE idle;             // set while no callback is in progress
    CallbackThreads threads;  // those that ran a callback, while they live
    State()
    {
        InitializeCriticalSection(&lock);
        idle = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    }
};

// Made when the library loads; kept to the process's end.
State& g_state = *new State();

class Locked : public SectionLock {
public:
    Locked() : SectionLock(g_state.lock) {}
};

// The callbacks the calling thread runs now (they may nest).
thread_local int t_depth = 0;
// On a retirement's worker: false when a thread that ran a callback may
// still be inside the supplicant's library.
thread_local bool t_unsettled = false;

VdNotifyCallback Enter()
{
    ++t_depth;
    Locked locked;
    // Followed until it ends: after its callback it still returns into
    // the supplicant.
    g_state.threads.FollowCurrent();
    if (g_state.inProgress++ == 0)
        ResetEvent(g_state.idle);
    return g_state.host;
}

void Leave()
{
    {
        Locked locked;
        if (--g_state.inProgress == 0)
            SetEvent(g_state.idle);
    }
    --t_depth;
}

// No callback runs and no thread that ran one lives, nor runs this code.
bool SettledHere()
{
    if (Serving())
        return false;
    Locked locked;
    return g_state.inProgress == 0 && !g_state.threads.Lost() && g_state.threads.Prune() == 0;
}

// Waits until no callback runs and every thread that ran one has ended: true,
// or false when one lives on past the bound or was never followed.
bool AwaitSettled()
{
    const DWORD start = GetTickCount();
    for (;;) {
        WaitForSingleObject(g_state.idle, INFINITE);
        HANDLE living[CallbackThreads::kMost];
        DWORD n = 0;
        {
            Locked locked;
            if (g_state.inProgress > 0)
                continue;  // another callback began meanwhile
            n = g_state.threads.Snapshot(living);
            if (g_state.threads.Lost()) {
                for (DWORD i = 0; i < n; ++i)
                    CloseHandle(living[i]);
                return false;
            }
        }
        if (n == 0)
            return true;
        const DWORD spent = GetTickCount() - start;
        const DWORD ended =
            spent < kThreadEndMs ? WaitForMultipleObjects(n, living, TRUE, kThreadEndMs - spent) : WAIT_TIMEOUT;
        for (DWORD i = 0; i < n; ++i)
            CloseHandle(living[i]);
        if (ended >= WAIT_OBJECT_0 + n)
            return false;
        // Ended: look again, for a thread that began a callback meanwhile.
    }
}

DWORD RetireMain(void* job)
{
    const Retirement r = *static_cast<Retirement*>(job);
    delete static_cast<Retirement*>(job);
    t_unsettled = !AwaitSettled();
    r.proc(r.job);
    t_unsettled = false;
    return 0;
}

// Frees a library that a thread of the supplicant may return into (its
// own, or this one's hold on itself) on a retirement's worker, whose own
// hold keeps this library loaded until it ends. One that a thread may still
// run in stays loaded for good.
DWORD FreeIfSettled(void* module)
{
    if (t_unsettled) {
        DebugLog("[VQ][Nivex] a thread of the supplicant may still run in the library: it stays loaded\n");
        return 0;
    }
    FreeLibrary(static_cast<HMODULE>(module));
    return 0;
}

// The same, at once when nothing is in or just out of a callback, else on
// a worker once that is so.
void FreeWhenSettled(HMODULE module)
{
    if (t_unsettled) {
        DebugLog("[VQ][Nivex] a thread of the supplicant may still run in the library: it stays loaded\n");
        return;
    }
    if (SettledHere()) {
        FreeLibrary(module);
        return;
    }
    if (!RunAfterCallbacks(&FreeIfSettled, module))
        DebugLog("[VQ][Nivex] no worker to free a library after the supplicant's callbacks; it stays loaded\n");
}

}  // namespace

void __cdecl Entry(uint32_t eventType, const void* data, void* reply)
{
    const VdNotifyCallback host = Enter();
    if (host)
        ShieldedVoid("supplicant callback", [&] { host(eventType, data, reply); });
    // The last touch of the library's state: a worker may free what this
    // thread returns into once the thread has ended.
    Leave();
}

bool Open(VdNotifyCallback host)
{
    Locked locked;
    if (!g_state.held)
        g_state.held = HoldLibrary();
    g_state.host = host;
    return g_state.held != nullptr;
}

void Close()
{
    HMODULE held;
    {
        Locked locked;
        g_state.host = nullptr;
        held = g_state.held;
        g_state.held = nullptr;
    }
    // Not the last reference: the caller runs in the library under a hold
    // of its own (the host's, or a worker's).
    if (held)
        FreeWhenSettled(held);
}

bool Serving()
{
    return t_depth > 0;
}

bool RunAfterCallbacks(WorkerProc proc, void* job)
{
    Retirement* r = new (std::nothrow) Retirement{proc, job};
    if (!r)
        return false;
    if (StartDetachedWorker(&RetireMain, r))
        return true;
    delete r;
    return false;
}

void FreeLibraryAfterCallbacks(HMODULE module)
{
    if (module)
        FreeWhenSettled(module);
}

}  // namespace supplicantcallback
