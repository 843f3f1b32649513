// Lumio's worker threads that call Nivex: each holds Nivex.dll loaded for its
// whole run, so a release of the library meanwhile (program exit, log-off)
// never unmaps code the thread is in or about to call.
#pragma once

#include "platform/mfc/afxthread.h"

// Starts proc(param) on a thread of its own with a reference of its own to
// the module Nivex is bound from; false (and nothing started) when Nivex is
// not loaded or the thread could not start.
bool StartNivexWorker(AFX_THREADPROC proc, LPVOID param);
