// The host's status callback, reached through the library: the supplicant
// calls Entry, which calls the host's callback of the session that runs now.
// The library counts the callbacks in progress and marks the thread that runs
// one. Whatever could unload code that such a thread returns into (the
// supplicant's library, the library's own hold on itself, the engine whose
// memory goes with them) is never freed on that thread nor while a callback
// runs: it goes to a worker (which holds the library) once every callback in
// progress has ended and the threads that ran them have left as well.
#pragma once

#include <windows.h>

#include "NivexTypes.h"
#include "WorkerThread.h"

namespace supplicantcallback {

// The callback handed to the supplicant in place of the host's.
void __cdecl Entry(uint32_t eventType, const void* data, void* reply);

// A session starts (or goes on) with host (may be null) as the callback
// that Entry calls; the library holds itself while the supplicant may call
// Entry. False when it cannot hold itself: then the supplicant gets the
// host's callback as it is.
bool Open(VdNotifyCallback host);

// The supplicant ended: Entry calls nobody from now on, and the library's
// hold goes once no callback is in progress any more.
void Close();

// True on a thread that runs a callback of the supplicant now.
bool Serving();

// Runs proc(job) on a worker once every callback in progress now has ended
// and each thread that left one meanwhile has ended as well (a thread that
// lives on is waited for a while, then the worker goes on without it: see
// FreeLibraryAfterCallbacks). False when no worker started: proc never runs.
bool RunAfterCallbacks(WorkerProc proc, void* job);

// Frees the supplicant's library: at once when no callback is in progress
// and the calling thread runs none; otherwise on a worker after them. A
// library that a thread may still be inside (one that did not end after its
// callback, or no worker) stays loaded to the process's end.
void FreeLibraryAfterCallbacks(HMODULE module);

}  // namespace supplicantcallback
