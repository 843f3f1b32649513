// The host's status callback, reached through the library: the supplicant
// calls Entry, which calls the host's callback of the session that runs now.
// The library counts the callbacks in progress and follows each thread that
// ran one until it ends, one record per thread: after its callback such a
// thread still returns into the supplicant's library (and, for a few
// instructions, runs this one's). Whatever could unload code that such a
// thread returns into (the supplicant's library, the library's own hold on
// itself, the engine whose memory goes with them) is never freed on that
// thread nor while one lives: it goes to a worker (which holds the library)
// once no callback is in progress and the threads that ran one have ended.
// With none in or just out of a callback, it goes on the spot.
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
// hold goes: at once when no callback is in progress and no thread that ran
// one lives, else on a worker afterwards (or never, when a thread lives on).
void Close();

// True on a thread that runs a callback of the supplicant now.
bool Serving();

// Runs proc(job) on a worker once no callback is in progress and every
// thread that ran one has ended (a thread that lives on is waited for a
// while, then the worker goes on without it, and what proc would free there
// stays: see FreeLibraryAfterCallbacks). False when no worker started: proc
// never runs.
bool RunAfterCallbacks(WorkerProc proc, void* job);

// Frees the supplicant's library: at once when no callback is in progress,
// no thread that ran one lives and the calling thread runs none; otherwise
// on a worker once that is so. A library that a thread may still be inside
// (one that did not end after its callback, or no worker) stays loaded to
// the process's end.
void FreeLibraryAfterCallbacks(HMODULE module);

}  // namespace supplicantcallback
