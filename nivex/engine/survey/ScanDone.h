// The pending scan-done callbacks of one engine: at most ten, each run once
// when the scan that registered it is taken as finished. The driver path
// runs them from a timer five seconds after the request (one timer runs
// every callback waiting then); the Native Wi-Fi path runs them when the
// service reports the scan complete.
//
// Every callback runs on a worker of the queue (WorkerThread.h), never on a
// thread of the system's: the worker holds the library while the client's
// code runs, and the engine's end (Cancel, the destructor) waits for it. A
// callback may itself end the engine: the queue is not touched once the
// callbacks of a round have been taken.
#pragma once

#include <windows.h>

#include "NivexTypes.h"
#include "WorkerThread.h"

constexpr int kMaxScanDoneCallbacks = 10;
constexpr DWORD kScanDoneDelayMs = 5000;

class ScanDoneQueue {
public:
    ScanDoneQueue();
    // Cancels, and waits for the callbacks running (but the caller's own).
    ~ScanDoneQueue();
    ScanDoneQueue(const ScanDoneQueue&) = delete;
    ScanDoneQueue& operator=(const ScanDoneQueue&) = delete;

    // True when another callback fits.
    bool HasRoom() const;
    // Stores a callback to run when the service reports the scan complete;
    // false (nothing stored) when ten wait already.
    bool Add(VdScanDoneCallback callback);
    // Stores a callback and makes sure a timer runs the waiting callbacks
    // delayMs from now (or sooner, with the timer already armed). False,
    // with nothing stored, when the table is full or no timer can be armed.
    bool Schedule(VdScanDoneCallback callback, DWORD delayMs = kScanDoneDelayMs);
    // Runs one callback on a worker of the queue now; false when no worker
    // started.
    bool RunOnWorker(VdScanDoneCallback callback);
    int Pending() const;
    bool TimerArmed() const;
    // Runs every waiting callback in the order stored. Callbacks stored
    // while they run wait for the next round.
    void RunAll();
    // Stops the timer, drops the waiting callbacks and waits until no
    // callback of the queue runs any more, but for the calling thread's own:
    // any thread may cancel, a callback included. While it waits, no timer
    // is armed and no worker starts.
    void Cancel();

private:
    struct Timer;
    static DWORD TimerMain(void* job);
    static DWORD CallbackMain(void* job);
    // Takes the waiting callbacks out under the lock.
    int TakeAll(VdScanDoneCallback* due);
    // Runs the callbacks taken; touches nothing of the queue.
    static void RunTaken(const VdScanDoneCallback* due, int count);

    mutable CRITICAL_SECTION m_lock;
    VdScanDoneCallback m_callbacks[kMaxScanDoneCallbacks];
    int m_count;
    Timer* m_timer;     // the armed timer, owned by its worker
    int m_cancelling;   // cancels waiting for the workers
    WorkerGroup m_workers;
};
