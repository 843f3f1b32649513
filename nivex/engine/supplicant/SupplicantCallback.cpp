#include "SupplicantCallback.h"

#include <new>

#include "DebugLog.h"
#include "SectionLock.h"
#include "Shield.h"

namespace supplicantcallback {

namespace {

// The threads that left a callback while a worker waited: at most this many
// are followed; beyond them the worker cannot tell that they left.
constexpr DWORD kFollowedThreads = 32;
// How long a worker gives the threads that left a callback to end. A thread
// that lives on after the supplicant ended (or serves its next session)
// stays where it is: what it may return into stays loaded.
constexpr DWORD kThreadEndMs = 30000;

// A job that waits for the callbacks in progress when it was made.
struct Retirement {
    WorkerProc proc;
    void* job;
    HANDLE leavers[kFollowedThreads];
    DWORD leaverCount;
    bool untracked;  // more threads left than are followed
    Retirement* next;
};

struct State {
    CRITICAL_SECTION lock;
    VdNotifyCallback host = nullptr;
    HMODULE held = nullptr;  // the library's hold on itself for the session
    LONG inProgress = 0;
    HANDLE idle;             // set while no callback is in progress
    Retirement* waiting = nullptr;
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
// On a retirement's worker: false when a thread that left a callback may
// still be inside the supplicant's library.
thread_local bool t_unsettled = false;

VdNotifyCallback Enter()
{
    ++t_depth;
    Locked locked;
    if (g_state.inProgress++ == 0)
        ResetEvent(g_state.idle);
    return g_state.host;
}

// The thread leaves its callback; it still returns into the supplicant, so
// each waiting worker follows it until it has ended.
void Leave()
{
    {
        Locked locked;
        for (Retirement* r = g_state.waiting; r; r = r->next) {
            HANDLE self = nullptr;
            if (r->leaverCount < kFollowedThreads &&
                DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, SYNCHRONIZE,
                                FALSE, 0))
                r->leavers[r->leaverCount++] = self;
            else
                r->untracked = true;
        }
        if (--g_state.inProgress == 0)
            SetEvent(g_state.idle);
    }
    --t_depth;
}

// A retirement no longer follows the threads that leave a callback.
void Unlink(Retirement* r)
{
    Locked locked;
    for (Retirement** link = &g_state.waiting; *link; link = &(*link)->next)
        if (*link == r) {
            *link = r->next;
            return;
        }
}

void CloseLeavers(Retirement* r)
{
    for (DWORD i = 0; i < r->leaverCount; ++i)
        CloseHandle(r->leavers[i]);
}

DWORD RetireMain(void* job)
{
    Retirement* r = static_cast<Retirement*>(job);
    WaitForSingleObject(g_state.idle, INFINITE);
    Unlink(r);
    bool settled = !r->untracked;
    if (r->leaverCount > 0 &&
        WaitForMultipleObjects(r->leaverCount, r->leavers, TRUE, kThreadEndMs) >= WAIT_OBJECT_0 + r->leaverCount)
        settled = false;
    CloseLeavers(r);
    t_unsettled = !settled;
    r->proc(r->job);
    t_unsettled = false;
    delete r;
    return 0;
}

// Lets the session's hold go; the worker's own hold keeps the library
// loaded until it ends.
DWORD LetHoldGo(void* held)
{
    FreeLibrary(static_cast<HMODULE>(held));
    return 0;
}

DWORD FreeModuleMain(void* module)
{
    FreeLibraryAfterCallbacks(static_cast<HMODULE>(module));
    return 0;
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
    if (held && !RunAfterCallbacks(&LetHoldGo, held))
        DebugLog("[VQ][Nivex] no worker to let the library go after the supplicant's callbacks; it stays loaded\n");
}

bool Serving()
{
    return t_depth > 0;
}

bool RunAfterCallbacks(WorkerProc proc, void* job)
{
    Retirement* r = new (std::nothrow) Retirement{proc, job, {}, 0, false, nullptr};
    if (!r)
        return false;
    {
        Locked locked;
        r->next = g_state.waiting;
        g_state.waiting = r;
    }
    if (StartDetachedWorker(&RetireMain, r))
        return true;
    Unlink(r);
    CloseLeavers(r);
    delete r;
    return false;
}

void FreeLibraryAfterCallbacks(HMODULE module)
{
    if (!module)
        return;
    if (t_unsettled) {
        DebugLog("[VQ][Nivex] a thread of the supplicant may still run in its library: it stays loaded\n");
        return;
    }
    bool now;
    {
        Locked locked;
        now = g_state.inProgress == 0;
    }
    if (now && !Serving()) {
        FreeLibrary(module);
        return;
    }
    if (!RunAfterCallbacks(&FreeModuleMain, module))
        DebugLog("[VQ][Nivex] no worker to free the supplicant's library after its callbacks; it stays loaded\n");
}

}  // namespace supplicantcallback
