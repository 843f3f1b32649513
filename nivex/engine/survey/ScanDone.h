// The scan-done callbacks of the driver path, pending in one table for the
// library: at most ten, each run once, five seconds after the scan that
// stored it, from a thread timer (SetTimer with a procedure, no window) of
// the thread that asked for the scan. No thread of the library calls them:
// the timer's procedure runs on that thread, from its message loop, between
// its messages, so a callback may end the engine or send to the host's
// windows, and the host's thread never waits for one.
//
// Every timer that fires runs every callback its thread stored until then,
// in the order stored; a timer that finds none calls nothing. Each timer
// stays due until it fires or is killed, and while it is due it holds the
// library (a counted reference): a host that frees the library with a scan
// pending, inside a callback or just after one, leaves it loaded until its
// last timer has run (or until the process ends, when the thread never runs
// its messages again). A timer lets its hold go on a worker: one that fired
// once its procedure has left the library (ScanTimerExit.cpp), one that was
// killed at once.
//
// Ending the pending callbacks (the engine's end) drops them all and kills
// the timers of the calling thread; a timer of another thread fires later,
// finds nothing to run and stops. A thread that ends takes its callbacks and
// timers with it.
#pragma once

#include <windows.h>

#include "NivexTypes.h"

constexpr int kMaxScanDoneCallbacks = 10;
constexpr DWORD kScanDoneDelayMs = 5000;

namespace scandone {

// True when another callback fits.
bool HasRoom();
// Stores the callback for the calling thread and starts a timer of that
// thread, to fire delayMs from now, holding the library. False, with
// nothing stored, when ten wait already or no timer can be started.
bool Schedule(VdScanDoneCallback callback, DWORD delayMs = kScanDoneDelayMs);
// The callbacks waiting, of every thread.
int Pending();
// The timers still to fire, of every thread.
int Timers();
// Drops every waiting callback and kills the calling thread's timers. Any
// thread may call it, a callback included; it waits for nothing.
void CancelAll();
// The calling thread ends: its callbacks and timers leave the table (they
// could never run) and the timers' holds go. Called as the thread detaches
// from the library.
void ThreadEnded();

}  // namespace scandone

// The timer's procedure (the stop at the library's exit, ScanTimerExit.cpp),
// and the body that it calls: it runs what is due and answers the event
// that lets the library's hold go once signalled, or null when it took no
// hold.
extern "C" VOID CALLBACK NivexScanTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
extern "C" HANDLE WINAPI NivexScanTimerBody(HWND window, UINT message, UINT_PTR id, DWORD time);
