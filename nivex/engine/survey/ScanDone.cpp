#include "ScanDone.h"

#include <new>
#include <vector>

#include "DebugLog.h"
#include "SectionLock.h"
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

// One timer that is due: its thread, the identifier the system gave it, and
// the hold on the library that it keeps until it fired or was killed.
struct Timer {
    DWORD thread;
    UINT_PTR id;
    HMODULE held;
};

// The table, its timers and their lock. Made when the library loads and
// kept until the process ends: a timer procedure never finds it gone. The
// lock is taken under the loader lock (a thread's end), so nothing under it
// calls the window manager or the loader.
struct Table {
    CRITICAL_SECTION lock;
    Entry entries[kMaxScanDoneCallbacks];
    int count = 0;
    std::vector<Timer> timers;
    unsigned long stored = 0;
    Table() : entries() { InitializeCriticalSection(&lock); }
};

Table& TheTable()
{
    static Table* table = new Table();
    return *table;
}

// Made at load, before any thread can ask for a scan.
Table& g_table = TheTable();

class Locked : public SectionLock {
public:
    Locked() : SectionLock(g_table.lock) {}
};

void EraseEntry(int index)
{
    for (int i = index; i + 1 < g_table.count; ++i)
        g_table.entries[i] = g_table.entries[i + 1];
    --g_table.count;
    g_table.entries[g_table.count] = Entry{};
}

// Lets the holds of timers that will not fire go, on a worker: the caller
// may be running on the last of them.
void LetGo(HMODULE held, unsigned count)
{
    if (held && count && !ReleaseLibraryHolds(held, count))
        DebugLog("[VQ][Nivex] scan timers: no worker to let the library go; it stays loaded\n");
}

// Takes the calling thread's timers out of the table, under the lock; their
// number, and their hold in *held.
unsigned TakeOwnTimersLocked(std::vector<UINT_PTR>* ids, HMODULE* held)
{
    const DWORD self = GetCurrentThreadId();
    unsigned taken = 0;
    for (auto it = g_table.timers.begin(); it != g_table.timers.end();) {
        if (it->thread == self) {
            if (ids)
                ids->push_back(it->id);
            *held = it->held;
            ++taken;
            it = g_table.timers.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// Takes out the first callback of the calling thread stored up to `last`;
// null when none is left.
VdScanDoneCallback TakeNext(unsigned long last)
{
    Locked locked;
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
    if (!callback || !HasRoom())
        return false;
    // The hold and the timer come first, outside the lock; the timer cannot
    // fire before this thread runs its messages again.
    const HMODULE held = HoldLibrary();
    const UINT_PTR id = held ? SetTimer(nullptr, 0, delayMs, &NivexScanTimerProc) : 0;
    if (!id) {
        DebugLog("[VQ][Nivex] SiteSurveyScan: the scan timer was not started (%lu)\n",
                 static_cast<unsigned long>(GetLastError()));
        LetGo(held, 1);
        return false;
    }
    bool stored = false;
    {
        Locked locked;
        if (g_table.count < kMaxScanDoneCallbacks) {
            try {
                const DWORD self = GetCurrentThreadId();
                g_table.timers.push_back(Timer{self, id, held});
                g_table.entries[g_table.count++] = Entry{callback, self, ++g_table.stored};
                stored = true;
            } catch (const std::bad_alloc&) {
            }
        }
    }
    if (!stored) {
        KillTimer(nullptr, id);
        LetGo(held, 1);
    }
    return stored;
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
    std::vector<UINT_PTR> ids;
    HMODULE held = nullptr;
    unsigned taken = 0;
    {
        Locked locked;
        while (g_table.count > 0)
            EraseEntry(g_table.count - 1);
        try {
            ids.reserve(g_table.timers.size());
        } catch (const std::bad_alloc&) {
            return;  // the timers stay due, and find nothing when they fire
        }
        taken = TakeOwnTimersLocked(&ids, &held);
    }
    for (UINT_PTR id : ids)
        KillTimer(nullptr, id);
    LetGo(held, taken);
}

// Runs under the loader lock: nothing inside the table's lock waits for it,
// and the holds go on a worker, which starts once the loader lets it.
void ThreadEnded()
{
    HMODULE held = nullptr;
    unsigned taken = 0;
    {
        Locked locked;
        const DWORD self = GetCurrentThreadId();
        for (int i = g_table.count - 1; i >= 0; --i)
            if (g_table.entries[i].thread == self)
                EraseEntry(i);
        // The thread's timers go with its message queue.
        taken = TakeOwnTimersLocked(nullptr, &held);
    }
    LetGo(held, taken);
}

}  // namespace scandone

// Runs on the thread that asked for the scan, from its message loop. The
// timer stops and leaves the table, its hold now the procedure's; the
// thread's other timers stay due. Then that thread's callbacks stored so far
// run one at a time and outside the lock: a callback may ask for the next
// scan (which the thread's next timer runs), cancel, or end the engine
// (then those after it do not run), and free the library: the timer's hold
// keeps it loaded until the procedure has left it.
extern "C" __attribute__((used)) HANDLE WINAPI NivexScanTimerBody(HWND, UINT, UINT_PTR id, DWORD)
{
    HANDLE leaving = nullptr;
    ShieldedVoid("MS80211::ScanTimerProc", [id, &leaving] {
        KillTimer(nullptr, id);
        const DWORD self = GetCurrentThreadId();
        HMODULE held = nullptr;
        unsigned long last = 0;
        {
            Locked locked;
            for (auto it = g_table.timers.begin(); it != g_table.timers.end(); ++it)
                if (it->thread == self && it->id == id) {
                    held = it->held;
                    g_table.timers.erase(it);
                    break;
                }
            last = g_table.stored;
        }
        // A timer no longer in the table was killed: it runs nothing.
        if (!held)
            return;
        while (VdScanDoneCallback callback = TakeNext(last))
            ShieldedVoid("scan-done callback", callback);
        leaving = ReleaseLibraryHoldOnSignal(held);
        if (!leaving)
            DebugLog("[VQ][Nivex] ScanTimerProc: no worker to let the library go; it stays loaded\n");
    });
    return leaving;
}
