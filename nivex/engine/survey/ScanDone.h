// The pending scan-done callbacks: at most ten, each run once when the scan
// that registered it is taken as finished. The driver path runs them from a
// thread timer of the scanning thread five seconds after the request; the
// Native Wi-Fi path runs them when the service reports the scan complete.
#pragma once

#include <windows.h>

#include "NivexTypes.h"

constexpr int kMaxScanDoneCallbacks = 10;
constexpr UINT kScanDoneDelayMs = 5000;

// Empties the table (the engine's constructor does this).
void ClearScanDoneCallbacks();

// True when another callback fits in the table.
bool HasScanDoneRoom();

// Stores a callback; false (and nothing stored) when the table is full.
bool AddScanDoneCallback(VdScanDoneCallback callback);

// Number of callbacks waiting.
int PendingScanDoneCallbacks();

// Runs every waiting callback in the order stored and empties the table.
// Callbacks registered while they run wait for the next round.
void RunScanDoneCallbacks();

// Starts a window-less timer on the calling thread that runs the waiting
// callbacks after kScanDoneDelayMs and stops itself; 0 when none started.
UINT_PTR StartScanDoneTimer(TIMERPROC procedure);

// Stops one timer of StartScanDoneTimer, or all of them (they must belong to
// the calling thread, as the timers of the scanning thread do).
void StopScanDoneTimer(UINT_PTR id);
void StopAllScanDoneTimers();

// Identifier of the last scan timer started (0 for none).
UINT_PTR LastScanDoneTimer();

// Stops every scan timer and drops the waiting callbacks: the engine is
// being released or destroyed.
void CancelScanDone();
