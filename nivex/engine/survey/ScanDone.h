// The pending scan-done callbacks of one engine: at most ten, each run once
// when the scan that registered it is taken as finished. The driver path
// runs them from a timer five seconds after the request (one timer runs
// every callback waiting then); the Native Wi-Fi path runs them when the
// service reports the scan complete. The timer runs on a thread of the
// system's timer queue, and any thread may cancel it.
#pragma once

#include <windows.h>

#include "NivexTypes.h"

constexpr int kMaxScanDoneCallbacks = 10;
constexpr DWORD kScanDoneDelayMs = 5000;

class ScanDoneQueue {
public:
    ScanDoneQueue();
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
    int Pending() const;
    bool TimerArmed() const;
    // Runs every waiting callback in the order stored. Callbacks stored
    // while they run wait for the next round.
    void RunAll();
    // Stops the timer and drops the waiting callbacks. With wait, a timer
    // already running is waited for (not from inside its own callback).
    void Cancel(bool wait = true);

    // Every queue of the library, cancelled without waiting: the library is
    // being unloaded and no timer may run into its code afterwards.
    static void CancelAllForUnload();

private:
    static void CALLBACK OnTimer(void* context, BOOLEAN fired);
    // Takes the waiting callbacks out under the lock.
    int TakeAll(VdScanDoneCallback* due);

    mutable CRITICAL_SECTION m_lock;
    VdScanDoneCallback m_callbacks[kMaxScanDoneCallbacks];
    int m_count;
    HANDLE m_timer;
    DWORD m_callbackThread;  // the thread that last ran this queue's timer callback
};
