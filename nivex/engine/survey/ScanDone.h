// The scan-done callbacks of the driver path, pending in one table for the
// library: at most ten, each run once, five seconds after the scan that
// stored it, from a thread timer (SetTimer with a procedure, no window) of
// the thread that asked for the scan. No thread of the library calls them:
// the timer's procedure runs on that thread, from its message loop, between
// its messages, so a callback may end the engine or send to the host's
// windows, and the host's thread never waits for one.
//
// The first timer that fires on a thread runs every callback that thread
// stored until then, in the order stored; a later timer that finds none
// stops. Ending the pending callbacks (the engine's release and end) drops
// them all and kills the timers of the calling thread; a timer of another
// thread fires later, finds nothing to run and stops. The library's unload
// kills the timers of the unloading thread, so none of them calls into the
// unloaded code.
#pragma once

#include <windows.h>

#include "NivexTypes.h"

constexpr int kMaxScanDoneCallbacks = 10;
constexpr DWORD kScanDoneDelayMs = 5000;

namespace scandone {

// True when another callback fits.
bool HasRoom();
// Stores the callback for the calling thread and starts a timer of that
// thread with the procedure proc (which calls Fired), to fire delayMs from
// now. False, with nothing stored, when ten wait already or no timer can be
// started.
bool Schedule(VdScanDoneCallback callback, TIMERPROC proc, DWORD delayMs = kScanDoneDelayMs);
// A timer of the calling thread fired: runs what is due.
void Fired(UINT_PTR id);
// The callbacks waiting, of every thread.
int Pending();
// The timers still to fire, of every thread.
int Timers();
// Drops every waiting callback and kills the calling thread's timers. Any
// thread may call it, a callback included; it waits for nothing.
void CancelAll();
// The library's unload: kills the unloading thread's timers. A timer that
// another thread started stays with that thread; the number of such timers
// is returned (their thread must not dispatch them after the unload).
int KillAtUnload();

}  // namespace scandone
