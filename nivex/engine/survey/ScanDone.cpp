#include "ScanDone.h"

#include <new>

#include "DebugLog.h"
#include "Shield.h"

// One armed timer: its worker waits for the delay or the cancel event. The
// worker owns it; the queue reaches it only under its lock while it is armed.
struct ScanDoneQueue::Timer {
    ScanDoneQueue* queue;
    DWORD delayMs;
    HANDLE cancelled;
};

ScanDoneQueue::ScanDoneQueue() : m_callbacks(), m_count(0), m_timer(nullptr), m_cancelling(0)
{
    InitializeCriticalSection(&m_lock);
}

ScanDoneQueue::~ScanDoneQueue()
{
    Cancel();
    DeleteCriticalSection(&m_lock);
}

bool ScanDoneQueue::HasRoom() const
{
    EnterCriticalSection(&m_lock);
    const bool room = m_count < kMaxScanDoneCallbacks;
    LeaveCriticalSection(&m_lock);
    return room;
}

bool ScanDoneQueue::Add(VdScanDoneCallback callback)
{
    EnterCriticalSection(&m_lock);
    const bool room = m_count < kMaxScanDoneCallbacks;
    if (room)
        m_callbacks[m_count++] = callback;
    LeaveCriticalSection(&m_lock);
    return room;
}

bool ScanDoneQueue::Schedule(VdScanDoneCallback callback, DWORD delayMs)
{
    EnterCriticalSection(&m_lock);
    bool stored = false;
    if (m_count < kMaxScanDoneCallbacks && !m_cancelling) {
        if (!m_timer) {
            Timer* timer = new (std::nothrow) Timer{this, delayMs, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
            if (timer && timer->cancelled && m_workers.Start(&ScanDoneQueue::TimerMain, timer)) {
                m_timer = timer;
            } else {
                DebugLog("[VQ][Nivex] SiteSurveyScan: the scan timer was not armed (%lu)\n",
                         static_cast<unsigned long>(GetLastError()));
                if (timer && timer->cancelled)
                    CloseHandle(timer->cancelled);
                delete timer;
            }
        }
        if (m_timer) {
            m_callbacks[m_count++] = callback;
            stored = true;
        }
    }
    LeaveCriticalSection(&m_lock);
    return stored;
}

bool ScanDoneQueue::RunOnWorker(VdScanDoneCallback callback)
{
    EnterCriticalSection(&m_lock);
    const bool started =
        callback && !m_cancelling && m_workers.Start(&ScanDoneQueue::CallbackMain, reinterpret_cast<void*>(callback));
    LeaveCriticalSection(&m_lock);
    return started;
}

int ScanDoneQueue::Pending() const
{
    EnterCriticalSection(&m_lock);
    const int count = m_count;
    LeaveCriticalSection(&m_lock);
    return count;
}

bool ScanDoneQueue::TimerArmed() const
{
    EnterCriticalSection(&m_lock);
    const bool armed = m_timer != nullptr;
    LeaveCriticalSection(&m_lock);
    return armed;
}

int ScanDoneQueue::TakeAll(VdScanDoneCallback* due)
{
    const int count = m_count;
    for (int i = 0; i < count; ++i) {
        due[i] = m_callbacks[i];
        m_callbacks[i] = nullptr;
    }
    m_count = 0;
    return count;
}

void ScanDoneQueue::RunTaken(const VdScanDoneCallback* due, int count)
{
    for (int i = 0; i < count; ++i)
        if (due[i])
            ShieldedVoid("scan-done callback", due[i]);
}

void ScanDoneQueue::RunAll()
{
    VdScanDoneCallback due[kMaxScanDoneCallbacks] = {};
    EnterCriticalSection(&m_lock);
    const int count = TakeAll(due);
    LeaveCriticalSection(&m_lock);
    // Called outside the lock: a callback may start the next scan.
    RunTaken(due, count);
}

DWORD ScanDoneQueue::TimerMain(void* job)
{
    Timer* timer = static_cast<Timer*>(job);
    WaitForSingleObject(timer->cancelled, timer->delayMs);
    // Fired or cancelled: the queue still exists, since its end waits for
    // this worker. Cancelled, it no longer holds this timer.
    ScanDoneQueue* self = timer->queue;
    VdScanDoneCallback due[kMaxScanDoneCallbacks] = {};
    int count = 0;
    EnterCriticalSection(&self->m_lock);
    if (self->m_timer == timer) {
        self->m_timer = nullptr;
        count = self->TakeAll(due);
    }
    LeaveCriticalSection(&self->m_lock);
    CloseHandle(timer->cancelled);
    delete timer;
    // From here on the queue is not touched: a callback may end the engine
    // that owns it.
    RunTaken(due, count);
    return 0;
}

DWORD ScanDoneQueue::CallbackMain(void* job)
{
    const VdScanDoneCallback callback = reinterpret_cast<VdScanDoneCallback>(job);
    RunTaken(&callback, 1);
    return 0;
}

void ScanDoneQueue::Cancel()
{
    EnterCriticalSection(&m_lock);
    if (m_timer) {
        SetEvent(m_timer->cancelled);
        m_timer = nullptr;
    }
    m_count = 0;
    for (VdScanDoneCallback& entry : m_callbacks)
        entry = nullptr;
    ++m_cancelling;
    LeaveCriticalSection(&m_lock);
    // Outside the lock: a callback that runs may call the exports meanwhile
    // (a scan it asks for gets no timer until the cancel is over).
    m_workers.Join();
    EnterCriticalSection(&m_lock);
    --m_cancelling;
    LeaveCriticalSection(&m_lock);
}
