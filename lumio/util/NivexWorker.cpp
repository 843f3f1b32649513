#include "lumio/util/NivexWorker.h"

#include <new>

#include "lumio/binding/WlanApiDll.h"

namespace {

// Workers running now, and the round of stopping: a worker stops once the
// round moved past the one it started in.
volatile LONG g_running = 0;
volatile LONG g_stopRound = 0;
// Releases of Nivex in progress: no worker starts meanwhile.
volatile LONG g_releasing = 0;

// The round the calling worker started in (-1 on a thread not a worker).
thread_local LONG t_startRound = -1;

struct HeldWork {
    AFX_THREADPROC proc;
    LPVOID param;
    HMODULE nivex;
    LONG round;
};

LONG Read(volatile LONG* value)
{
    return ::InterlockedCompareExchange(value, 0, 0);
}

UINT __cdecl RunHeld(LPVOID raw)
{
    HeldWork* work = static_cast<HeldWork*>(raw);
    t_startRound = work->round;
    const UINT result = work->proc(work->param);
    HMODULE nivex = work->nivex;
    delete work;
    ::InterlockedDecrement(&g_running);
    // This code is Lumio's: the library may go with this reference.
    ::FreeLibrary(nivex);
    return result;
}

} // namespace

bool StartNivexWorker(AFX_THREADPROC proc, LPVOID param)
{
    HMODULE bound = g_WlanApi.m_hNivex;
    if (!bound || !proc)
        return false;
    // A reference of the thread's own, taken by the library's full path.
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(bound, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return false;
    HMODULE held = ::LoadLibraryA(path);
    if (!held)
        return false;
    // Counted as running before the release is looked at: a release that
    // begins after the look waits for this worker and stops it (its round
    // is the one before), and one that began before it is refused.
    const LONG round = Read(&g_stopRound);
    ::InterlockedIncrement(&g_running);
    HeldWork* work = Read(&g_releasing) == 0 ? new (std::nothrow) HeldWork{proc, param, held, round} : nullptr;
    if (!work) {
        ::InterlockedDecrement(&g_running);
        ::FreeLibrary(held);
        return false;
    }
    if (!AfxBeginThread(RunHeld, work)) {
        ::InterlockedDecrement(&g_running);
        delete work;
        ::FreeLibrary(held);
        return false;
    }
    return true;
}

bool NivexWorkerStopping(DWORD ms)
{
    const DWORD kSlice = 100;
    for (;;) {
        if (t_startRound >= 0 && Read(&g_stopRound) != t_startRound)
            return true;
        if (ms == 0)
            return false;
        const DWORD wait = ms < kSlice ? ms : kSlice;
        ::Sleep(wait);
        ms -= wait;
    }
}

bool StopNivexWorkers(DWORD timeoutMs)
{
    ::InterlockedIncrement(&g_stopRound);
    const DWORD start = ::GetTickCount();
    while (Read(&g_running) != 0) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(10);
    }
    return true;
}

NivexReleaseScope::NivexReleaseScope(DWORD timeoutMs)
{
    ::InterlockedIncrement(&g_releasing);
    m_ended = StopNivexWorkers(timeoutMs);
}

NivexReleaseScope::~NivexReleaseScope()
{
    ::InterlockedDecrement(&g_releasing);
}
