#include "ScanDone.h"

#include <algorithm>
#include <vector>

#include "DebugLog.h"
#include "Shield.h"

namespace {

// The live queues, for the unload step.
struct QueueList {
    CRITICAL_SECTION lock;
    std::vector<ScanDoneQueue*> queues;
    QueueList() { InitializeCriticalSection(&lock); }
};

QueueList& Queues()
{
    static QueueList* list = new QueueList();  // outlives every queue
    return *list;
}

}  // namespace

ScanDoneQueue::ScanDoneQueue() : m_callbacks(), m_count(0), m_timer(nullptr), m_callbackThread(0)
{
    InitializeCriticalSection(&m_lock);
    QueueList& list = Queues();
    EnterCriticalSection(&list.lock);
    list.queues.push_back(this);
    LeaveCriticalSection(&list.lock);
}

ScanDoneQueue::~ScanDoneQueue()
{
    QueueList& list = Queues();
    EnterCriticalSection(&list.lock);
    list.queues.erase(std::remove(list.queues.begin(), list.queues.end(), this), list.queues.end());
    LeaveCriticalSection(&list.lock);
    Cancel(true);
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
    if (m_count < kMaxScanDoneCallbacks) {
        if (m_timer || CreateTimerQueueTimer(&m_timer, nullptr, &ScanDoneQueue::OnTimer, this, delayMs, 0,
                                             WT_EXECUTEONLYONCE)) {
            m_callbacks[m_count++] = callback;
            stored = true;
        } else {
            m_timer = nullptr;
            DebugLog("[VQ][Nivex] SiteSurveyScan: the scan timer was not armed (%lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        }
    }
    LeaveCriticalSection(&m_lock);
    return stored;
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

void ScanDoneQueue::RunAll()
{
    VdScanDoneCallback due[kMaxScanDoneCallbacks] = {};
    EnterCriticalSection(&m_lock);
    const int count = TakeAll(due);
    LeaveCriticalSection(&m_lock);
    // Called outside the lock: a callback may start the next scan.
    for (int i = 0; i < count; ++i)
        if (due[i])
            ShieldedVoid("scan-done callback", due[i]);
}

void CALLBACK ScanDoneQueue::OnTimer(void* context, BOOLEAN)
{
    ScanDoneQueue* self = static_cast<ScanDoneQueue*>(context);
    VdScanDoneCallback due[kMaxScanDoneCallbacks] = {};
    EnterCriticalSection(&self->m_lock);
    HANDLE timer = self->m_timer;
    self->m_timer = nullptr;
    const int count = timer ? self->TakeAll(due) : 0;
    if (timer)
        self->m_callbackThread = GetCurrentThreadId();
    LeaveCriticalSection(&self->m_lock);
    if (!timer)
        return;  // cancelled meanwhile
    // The one-shot timer is released without waiting for itself.
    DeleteTimerQueueTimer(nullptr, timer, nullptr);
    // From here on the queue is not touched: a callback may release the
    // engine that owns it.
    for (int i = 0; i < count; ++i)
        if (due[i])
            ShieldedVoid("scan-done callback", due[i]);
}

void ScanDoneQueue::Cancel(bool wait)
{
    EnterCriticalSection(&m_lock);
    HANDLE timer = m_timer;
    m_timer = nullptr;
    m_count = 0;
    for (VdScanDoneCallback& entry : m_callbacks)
        entry = nullptr;
    const bool fromCallback = m_callbackThread == GetCurrentThreadId();
    LeaveCriticalSection(&m_lock);
    if (timer)
        DeleteTimerQueueTimer(nullptr, timer, wait && !fromCallback ? INVALID_HANDLE_VALUE : nullptr);
}

void ScanDoneQueue::CancelAllForUnload()
{
    QueueList& list = Queues();
    EnterCriticalSection(&list.lock);
    for (ScanDoneQueue* queue : list.queues)
        queue->Cancel(false);
    LeaveCriticalSection(&list.lock);
}
