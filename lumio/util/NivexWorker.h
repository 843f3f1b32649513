// Lumio's worker threads that call Nivex: each holds Nivex.dll loaded for its
// whole run, so a release of the library meanwhile (program exit, log-off)
// never unmaps code the thread is in or about to call; and before Lumio
// releases Nivex's engine it stops them, so that none calls an export while
// the engine goes.
#pragma once

#include "platform/mfc/afxthread.h"

// Starts proc(param) on a thread of its own with a reference of its own to
// the module Nivex is bound from; false (and nothing started) when Nivex is
// not loaded or the thread could not start.
bool StartNivexWorker(AFX_THREADPROC proc, LPVOID param);

// Inside a worker: waits ms milliseconds, or less when the worker was asked
// to stop; true when it was (the worker then returns without calling Nivex
// again).
bool NivexWorkerStopping(DWORD ms = 0);

// Asks the running workers to stop and waits for them to end, at most
// timeoutMs milliseconds; true when none is left. Workers started later are
// not affected.
bool StopNivexWorkers(DWORD timeoutMs);

// Held while Nivex is released: made, it stops the running workers as
// StopNivexWorkers does, and until it goes no worker starts (the supplicant's
// thread may still ask for one meanwhile). By then the library is let go,
// and nothing starts without it.
class NivexReleaseScope {
public:
    explicit NivexReleaseScope(DWORD timeoutMs);
    ~NivexReleaseScope();
    NivexReleaseScope(const NivexReleaseScope&) = delete;
    NivexReleaseScope& operator=(const NivexReleaseScope&) = delete;
    // Every worker running when it was made has ended.
    bool WorkersEnded() const { return m_ended; }

private:
    bool m_ended;
};
