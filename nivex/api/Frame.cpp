#include "Frame.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "AdapterFunc.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "ScanDone.h"
#include "SectionLock.h"
#include "SentMessageWait.h"
#include "SupplicantCallback.h"
#include "SysInfo.h"
#include "WorkerThread.h"

bool g_bInitialized = false;
VdAdapterInfo g_SelectedAdapter;

namespace frame {

// An engine and its holders: the frame (while it is the library's engine),
// each export that uses it, each callback of the service that runs for it.
struct EngineRecord {
    MS80211* engine;
    bool owned;                    // freed by its last holder
    volatile LONG holds;
    volatile LONG callbacks;       // callbacks of the service running for it
    volatile LONG selecting;       // an adapter selection under way
};

}  // namespace frame

using frame::EngineRecord;

struct EngineHoldAccess {
    static EngineHold Make(EngineRecord* record) { return EngineHold(record); }
    static EngineRecord* Record(const EngineHold& hold) { return hold.m_record; }
};

namespace {

struct FrameLock {
    CRITICAL_SECTION section;
    FrameLock() { InitializeCriticalSection(&section); }
};

// Made when the library loads; kept to the process's end.
FrameLock& g_frameLock = *new FrameLock();

class Locked : public SectionLock {
public:
    Locked() : SectionLock(g_frameLock.section) {}
};

// The library's engine; read and written under the frame's lock only, and
// handed out with a hold (HoldEngine), never read by an export itself.
EngineRecord* g_pEngine = nullptr;

// The record of the service's callback that the calling thread runs, if any.
thread_local EngineRecord* t_serving = nullptr;

void Free(EngineRecord* record)
{
    if (record->owned)
        delete record->engine;
    delete record;
}

DWORD FreeMain(void* job)
{
    Free(static_cast<EngineRecord*>(job));
    return 0;
}

// One holder lets go; the last frees the engine. A thread of the service
// never tears the engine down itself (its end waits for the service's
// callbacks, this thread's own among them): a worker does. Nor does a thread
// that runs a callback of the supplicant, which returns into the supplicant's
// library that the engine frees: a worker does once the supplicant's
// callbacks have ended. With no worker the engine is left to the process's
// end.
void LetGo(EngineRecord* record)
{
    if (InterlockedDecrement(&record->holds) != 0)
        return;
    if (supplicantcallback::Serving()) {
        if (!supplicantcallback::RunAfterCallbacks(&FreeMain, record))
            DebugLog("[VQ][Nivex] no worker to free the ended engine off the supplicant's thread; it stays to the "
                     "process's end\n");
        return;
    }
    if (!t_serving) {
        Free(record);
        return;
    }
    if (!StartDetachedWorker(&FreeMain, record))
        DebugLog("[VQ][Nivex] no worker to free the ended engine off the service's thread; it stays to the "
                 "process's end\n");
}

EngineHold Put(MS80211* engine, bool owned)
{
    EngineRecord* record = nullptr;
    if (engine) {
        record = new (std::nothrow) EngineRecord{engine, owned, 1, 0, 0};
        if (!record) {
            DebugLog("[VQ][Nivex] the engine could not be taken into the frame\n");
            if (owned)
                delete engine;
        }
    }
    EngineRecord* previous;
    {
        Locked locked;
        previous = g_pEngine;
        g_pEngine = record;
    }
    return EngineHoldAccess::Make(previous);
}

}  // namespace

EngineHold& EngineHold::operator=(EngineHold&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_record = other.m_record;
        other.m_record = nullptr;
    }
    return *this;
}

MS80211* EngineHold::get() const noexcept
{
    return m_record ? m_record->engine : nullptr;
}

void EngineHold::Reset() noexcept
{
    EngineRecord* record = m_record;
    m_record = nullptr;
    if (record)
        LetGo(record);
}

bool EngineHold::BeginSelection() const noexcept
{
    return m_record && InterlockedCompareExchange(&m_record->selecting, 1, 0) == 0;
}

void EngineHold::EndSelection() const noexcept
{
    if (m_record)
        InterlockedExchange(&m_record->selecting, 0);
}

EngineHold HoldEngine()
{
    Locked locked;
    if (!g_pEngine)
        return EngineHold();
    InterlockedIncrement(&g_pEngine->holds);
    return EngineHoldAccess::Make(g_pEngine);
}

bool IsFrameEngine(const MS80211* engine)
{
    Locked locked;
    return engine && g_pEngine && g_pEngine->engine == engine;
}

EngineHold ExchangeEngine(MS80211* engine)
{
    return Put(engine, true);
}

EngineHold LendEngine(MS80211* engine)
{
    return Put(engine, false);
}

void EndEngine(EngineHold engine)
{
    EngineRecord* record = EngineHoldAccess::Record(engine);
    if (!record)
        return;
    // It left the frame: no callback of the service starts for it any more.
    // The driver path's pending scan-done callbacks go with it.
    scandone::CancelAll();
    engine->Release();
    // A callback into the host already running on another thread may wait
    // for this one (a message sent to its window): answered meanwhile. This
    // thread's own callback, if it runs one for this engine, is not waited
    // for; nor is this engine by an end inside a wait for it already (the
    // outer wait is). An end inside a wait for another engine waits.
    if (!InsideSentMessageWaitFor(record->engine)) {
        const LONG own = t_serving == record ? 1 : 0;
        WaitAnsweringSent(record->engine,
                          [&] { return InterlockedCompareExchange(&record->callbacks, 0, 0) <= own; });
    }
}

ServiceCallbackScope::ServiceCallbackScope(const MS80211* engine) : m_record(nullptr), m_outer(t_serving)
{
    Locked locked;
    if (engine && g_pEngine && g_pEngine->engine == engine) {
        m_record = g_pEngine;
        InterlockedIncrement(&m_record->holds);
        InterlockedIncrement(&m_record->callbacks);
        t_serving = m_record;
    }
}

ServiceCallbackScope::~ServiceCallbackScope()
{
    if (!m_record)
        return;
    InterlockedDecrement(&m_record->callbacks);
    // Still on the service's thread: a last hold goes on a worker.
    LetGo(m_record);
    t_serving = m_outer;
}

bool PassGuard(const GuardKind& kind, int* answer, EngineHold* engine)
{
    if (g_bInitialized)
        *engine = HoldEngine();
    if (!g_bInitialized || !*engine) {
        *answer = kind.notInitialized;
        return false;
    }
    if (kind.testDevice && !AdapterFunc::IsDeviceExist(g_SelectedAdapter.DevicePath)) {
        *answer = kind.noDevice;
        return false;
    }
    return true;
}
