// The one way Nivex runs code of its own on a thread that it did not get from
// its caller: a worker thread, a worker that runs after a delay, a worker
// whose owner waits for it; and the library's hold on itself while the
// system may call it back. Nothing else in the library starts a thread or
// hands a callback to the system's timer queue or thread pool, whose threads
// hold no reference to the library.
//
// A worker holds a reference to the module its code lives in (Nivex.dll)
// from before it starts until its very end, which it releases as it exits
// (FreeLibraryAndExitThread): a client that unloads the library while a
// worker runs, a configuration dialog for one, unloads it once that worker
// is done, never under it.
//
// What the worker uses besides its own job (a client handle, a bound entry
// point, the engine that its callback may reach through the exports) stays
// its owner's to keep alive: the owner joins the thread (the handle
// returned), or gives it nothing that the owner frees.
#pragma once

#include <windows.h>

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

// A counted reference to the library, for as long as code outside it may
// call back into it (a notification callback handed to a service): a host's
// FreeLibrary then leaves it loaded. Null when none was taken.
HMODULE HoldLibrary();

// Lets a hold (may be null) go once nothing calls back any more: a worker
// releases it as it ends (FreeLibraryAndExitThread), so that no code of the
// library runs after the library's last reference went. When no worker
// starts the hold stays (the library is unloaded with the process) and the
// answer is false.
bool ReleaseLibraryHold(HMODULE held);

// The same for `count` holds on this library taken with HoldLibrary (each
// the same module): one worker lets them all go.
bool ReleaseLibraryHolds(HMODULE held, unsigned count);

// Lets a hold (not null) go once the event returned is signalled: a worker
// waits for it, closes it (the caller does not) and ends releasing the hold. For a hold that code
// running on its caller's thread took, and whose release may unload the
// library: that code's very last act signals the event from outside the
// library (a jump into the system's signalling function, so that nothing
// returns into the library afterwards). Null when no worker started: the
// hold then stays (the library is unloaded with the process).
HANDLE ReleaseLibraryHoldOnSignal(HMODULE held);
