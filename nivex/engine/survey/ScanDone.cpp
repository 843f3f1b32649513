#include "ScanDone.h"

#include <algorithm>
#include <vector>

namespace {

// The table is shared with the Native Wi-Fi notification thread.
class TableLock {
public:
    TableLock() { EnterCriticalSection(Section()); }
    ~TableLock() { LeaveCriticalSection(Section()); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    static CRITICAL_SECTION* Section()
    {
        static CRITICAL_SECTION* section = [] {
            static CRITICAL_SECTION s;
            InitializeCriticalSection(&s);
            return &s;
        }();
        return section;
    }
};

VdScanDoneCallback g_ScanDoneCallbacks[kMaxScanDoneCallbacks];
int g_nScanDoneCallbacks = 0;
UINT_PTR g_nScanTimerId = 0;
// Timers started and not yet stopped.
std::vector<UINT_PTR> g_ActiveScanTimers;

}  // namespace

void ClearScanDoneCallbacks()
{
    TableLock lock;
    for (VdScanDoneCallback& entry : g_ScanDoneCallbacks)
        entry = nullptr;
    g_nScanDoneCallbacks = 0;
}

bool HasScanDoneRoom()
{
    TableLock lock;
    return g_nScanDoneCallbacks < kMaxScanDoneCallbacks;
}

bool AddScanDoneCallback(VdScanDoneCallback callback)
{
    TableLock lock;
    if (g_nScanDoneCallbacks >= kMaxScanDoneCallbacks)
        return false;
    g_ScanDoneCallbacks[g_nScanDoneCallbacks++] = callback;
    return true;
}

int PendingScanDoneCallbacks()
{
    TableLock lock;
    return g_nScanDoneCallbacks;
}

void RunScanDoneCallbacks()
{
    VdScanDoneCallback due[kMaxScanDoneCallbacks] = {};
    int count = 0;
    {
        TableLock lock;
        count = g_nScanDoneCallbacks;
        for (int i = 0; i < count; ++i) {
            due[i] = g_ScanDoneCallbacks[i];
            g_ScanDoneCallbacks[i] = nullptr;
        }
        g_nScanDoneCallbacks = 0;
    }
    // Called outside the lock: a callback may start the next scan.
    for (int i = 0; i < count; ++i)
        if (due[i])
            due[i]();
}

UINT_PTR StartScanDoneTimer(TIMERPROC procedure)
{
    const UINT_PTR id = SetTimer(nullptr, 0, kScanDoneDelayMs, procedure);
    if (id) {
        TableLock lock;
        g_nScanTimerId = id;
        g_ActiveScanTimers.push_back(id);
    }
    return id;
}

void StopScanDoneTimer(UINT_PTR id)
{
    KillTimer(nullptr, id);
    TableLock lock;
    g_ActiveScanTimers.erase(std::remove(g_ActiveScanTimers.begin(), g_ActiveScanTimers.end(), id),
                             g_ActiveScanTimers.end());
}

void StopAllScanDoneTimers()
{
    std::vector<UINT_PTR> timers;
    {
        TableLock lock;
        timers.swap(g_ActiveScanTimers);
    }
    for (UINT_PTR id : timers)
        KillTimer(nullptr, id);
}

UINT_PTR LastScanDoneTimer()
{
    TableLock lock;
    return g_nScanTimerId;
}

void CancelScanDone()
{
    StopAllScanDoneTimers();
    ClearScanDoneCallbacks();
}
