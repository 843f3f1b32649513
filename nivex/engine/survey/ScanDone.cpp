#include "ScanDone.h"

#include <new>
#include <vector>

#include "DebugLog.h"
#include "Shield.h"
#include "WorkerThread.h"

namespace {

// One stored callback: the thread that asked for its scan, and its place in
// the order of storing (counted across the library's life).
struct Entry {
    VdScanDoneCallback callback;
    DWORD thread;
    unsigned long order;
};

// One timer that has not fired: its thread, the identifier the system gave
// it, and the round of callbacks it belongs to (a cancel starts a new round).
struct Timer {
    DWORD thread;
    UINT_PTR id;
    unsigned long round;
};

// The table, its timers and their lock. Made when the library loads and
// kept until the process ends: a timer procedure never finds it gone.
struct Table {
    CRITICAL_SECTION lock;
    Entry entries[kMaxScanDoneCallbacks];
    int count = 0;
    std::vector<Timer> timers;
    unsigned long stored = 0;
    unsigned long round = 0;
    Table() : entries() { InitializeCriticalSection(&lock); }
};

Table& TheTable()
{
    static Table* table = new Table();
    return *table;
}

// Made at load, before any thread can ask for a scan.
Table& g_table = TheTable();

class Locked {
public:
    Locked() { EnterCriticalSection(&g_table.lock); }
    ~Locked() { LeaveCriticalSection(&g_table.lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

void EraseEntry(int index)
{
    for (int i = index; i + 1 < g_table.count; ++i)
        g_table.entries[i] = g_table.entries[i + 1];
    --g_table.count;
    g_table.entries[g_table.count] = Entry{};
}

// Kills the calling thread's timers; under the lock.
void KillOwnTimersLocked()
{
    const DWORD self = GetCurrentThreadId();
    for (auto it = g_table.timers.begin(); it != g_table.timers.end();) {
        if (it->thread == self) {
            KillTimer(nullptr, it->id);
            it = g_table.timers.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes out the first callback of the calling thread stored up to `last`,
// while the round is still `round`; null when none is left.
VdScanDoneCallback TakeNext(unsigned long round, unsigned long last)
{
    Locked locked;
    if (g_table.round != round)
        return nullptr;
    const DWORD self = GetCurrentThreadId();
    for (int i = 0; i < g_table.count; ++i) {
        const Entry entry = g_table.entries[i];
        if (entry.thread == self && entry.order <= last) {
            EraseEntry(i);
            return entry.callback;
        }
    }
    return nullptr;
}

}  // namespace

namespace scandone {

bool HasRoom()
{
    Locked locked;
    return g_table.count < kMaxScanDoneCallbacks;
}

bool Schedule(VdScanDoneCallback callback, DWORD delayMs)
{
    if (!callback)
        return false;
    DWORD failure = 0;
    {
        Locked locked;
        if (g_table.count >= kMaxScanDoneCallbacks)
            return false;
        try {
            g_table.timers.reserve(g_table.timers.size() + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        const UINT_PTR id = SetTimer(nullptr, 0, delayMs, &NivexScanTimerProc);
        if (id) {
            const DWORD self = GetCurrentThreadId();
            g_table.timers.push_back(Timer{self, id, g_table.round});
            g_table.entries[g_table.count++] = Entry{callback, self, ++g_table.stored};
            return true;
        }
        failure = GetLastError();
    }
    DebugLog("[VQ][Nivex] SiteSurveyScan: the scan timer was not started (%lu)\n", static_cast<unsigned long>(failure));
    return false;
}

int Pending()
{
    Locked locked;
    return g_table.count;
}

int Timers()
{
    Locked locked;
    return static_cast<int>(g_table.timers.size());
}

void CancelAll()
{
    Locked locked;
    ++g_table.round;
    while (g_table.count > 0)
        EraseEntry(g_table.count - 1);
    KillOwnTimersLocked();
}

// Runs under the loader lock: nothing inside the table's lock waits for it.
void ThreadEnded()
{
    Locked locked;
    const DWORD self = GetCurrentThreadId();
    for (int i = g_table.count - 1; i >= 0; --i)
        if (g_table.entries[i].thread == self)
            EraseEntry(i);
    // The thread's timers go with its message queue.
    for (auto it = g_table.timers.begin(); it != g_table.timers.end();)
        it = it->thread == self ? g_table.timers.erase(it) : it + 1;
}

int KillAtUnload()
{
    CancelAll();
    Locked locked;
    return static_cast<int>(g_table.timers.size());
}

}  // namespace scandone

// Runs on the thread that asked for the scan, from its message loop. The
// timer stops first, and with it the thread's other timers (their callbacks
// run now); then that thread's callbacks stored so far run one at a time
// and outside the lock: a callback may ask for the next scan (which waits
// for the next timer), cancel, or end the engine (then those after it do not
// run), and free the library: the hold taken before the first keeps it
// loaded until the procedure has left it.
extern "C" __attribute__((used)) HANDLE WINAPI NivexScanTimerBody(HWND, UINT, UINT_PTR id, DWORD)
{
    HANDLE leaving = nullptr;
    ShieldedVoid("MS80211::ScanTimerProc", [id, &leaving] {
        KillTimer(nullptr, id);
        const DWORD self = GetCurrentThreadId();
        unsigned long round = 0, last = 0;
        {
            Locked locked;
            bool mine = false;
            for (auto it = g_table.timers.begin(); it != g_table.timers.end(); ++it)
                if (it->thread == self && it->id == id) {
                    mine = it->round == g_table.round;
                    g_table.timers.erase(it);
                    break;
                }
            if (!mine)
                return;
            KillOwnTimersLocked();
            round = g_table.round;
            last = g_table.stored;
        }
        const HMODULE held = HoldLibrary();
        while (VdScanDoneCallback callback = TakeNext(round, last))
            ShieldedVoid("scan-done callback", callback);
        if (held) {
            leaving = ReleaseLibraryHoldOnSignal(held);
            if (!leaving)
                DebugLog("[VQ][Nivex] ScanTimerProc: no worker to let the library go; it stays loaded\n");
        }
    });
    return leaving;
}
