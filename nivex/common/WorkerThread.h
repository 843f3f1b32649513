// The one way Nivex runs code of its own on a thread that it did not get from
// its caller: a worker thread, a worker that runs after a delay, a worker
// whose owner waits for it. Nothing else in the library starts a thread or
// hands a callback to the system's timer queue or thread pool, whose threads
// hold no reference to the library.
//
// A worker holds a reference to the module its code lives in (Nivex.dll)
// from before it starts until its very end, which it releases as it exits
// (FreeLibraryAndExitThread): a client that unloads the library while a
// worker runs, a configuration dialog or a scan-done callback for one,
// unloads it once that worker is done, never under it.
//
// What the worker uses besides its own job (a client handle, a bound entry
// point, the engine that its callback may reach through the exports) stays
// its owner's to keep alive: the owner joins the thread (the handle
// returned, or a WorkerGroup), or gives it nothing that the owner frees.
#pragma once

#include <windows.h>

#include <vector>

// The worker's body: its job in, its exit code out. The job belongs to the
// worker once the thread started.
typedef DWORD (*WorkerProc)(void* job);

// Starts proc(job) on a new thread. The thread's handle (the caller waits on
// it or closes it), or null when no thread started: then proc never runs and
// the job stays the caller's.
HANDLE StartWorkerThread(WorkerProc proc, void* job);

// Starts proc(job) on a thread that nobody joins; false when none started
// (the job stays the caller's).
bool StartDetachedWorker(WorkerProc proc, void* job);

// The workers of one owner, which it waits for before it goes: an engine
// whose workers call the client back (and the client may call the exports
// from there) joins them before it is destroyed. A worker never touches its
// group, so the group may go while the worker that ended its owner, from
// inside its own job, runs its last instructions.
class WorkerGroup {
public:
    WorkerGroup();
    // Joins.
    ~WorkerGroup();
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    // Starts proc(job) on a worker of the group; false when none started
    // (the job stays the caller's).
    bool Start(WorkerProc proc, void* job);
    // Waits until every worker of the group has ended, those started while
    // it waits included. A worker of the group that calls it is not waited
    // for (it cannot wait for its own end): it stays in the group, so that a
    // later join from another thread waits for it.
    void Join();

private:
    struct Member {
        HANDLE thread;
        DWORD id;
    };
    // Closes the handles of the members that ended; under the lock.
    void ForgetEndedLocked();

    CRITICAL_SECTION m_lock;
    std::vector<Member> m_members;
};
