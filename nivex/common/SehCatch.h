// Windows structured exceptions caught around one call, for code built with
// a compiler that has no __try/__except: a generated RPC client stub reports
// a failed call (no server, access denied, a fault of the server) by raising
// the status as an exception, which would otherwise end the process.
#pragma once

#include <windows.h>

namespace SehCatch {

// Whether an exception with this code is caught; the others go on to the
// handlers further out.
typedef bool (*Filter)(DWORD code);

// Runs body(context) and answers 0 when it returns. When body raises an
// exception that filter accepts, the frames inside body are unwound (their
// termination handlers run) and the exception's code is the answer.
DWORD Run(void (*body)(void*), void* context, Filter filter);

// The filter for RPC calls: every exception except those that show the
// process itself is broken (access violation, misalignment, illegal or
// privileged instruction, breakpoint, stack overflow, in-page error, guard
// page, possible deadlock, closing a protected handle, failed assertion,
// stack buffer overrun), which must not be taken for a failed call.
bool IsRpcFailure(DWORD code);

}  // namespace SehCatch
