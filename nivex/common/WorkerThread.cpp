#include "WorkerThread.h"

#include <stdint.h>

#include <new>

namespace {

struct WorkerStart {
    WorkerProc proc;
    void* job;
    HMODULE self;
};

DWORD WINAPI WorkerMain(void* argument)
{
    const WorkerStart start = *static_cast<WorkerStart*>(argument);
    delete static_cast<WorkerStart*>(argument);
    const DWORD code = start.proc(start.job);
    // The library's last instruction that this thread runs: the reference
    // goes and the thread ends in one call that does not return here.
    FreeLibraryAndExitThread(start.self, code);
    return code;  // not reached
}

// A counted reference to the module that holds this code.
HMODULE ReferenceToThisModule()
{
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&WorkerMain), &self))
        return nullptr;
    return self;
}

// The one place that creates a thread: proc(job) runs on it, and the thread
// ends by releasing self, a reference to this module that it owns once it
// started.
HANDLE StartHolding(HMODULE self, WorkerProc proc, void* job, DWORD* id)
{
    WorkerStart* start = new (std::nothrow) WorkerStart{proc, job, self};
    HANDLE thread = start ? CreateThread(nullptr, 0, WorkerMain, start, 0, id) : nullptr;
    if (!thread)
        delete start;
    return thread;
}

HANDLE StartWorker(WorkerProc proc, void* job, DWORD* id)
{
    if (!proc)
        return nullptr;
    const HMODULE self = ReferenceToThisModule();
    if (!self)
        return nullptr;
    HANDLE thread = StartHolding(self, proc, job, id);
    if (!thread)
        FreeLibrary(self);  // not the last reference: the caller runs in the library
    return thread;
}

// Lets the holds beyond the worker's own go (their number is the job): none
// of them is the last, the worker's own goes as it ends.
DWORD LetOtherHoldsGo(void* others)
{
    uintptr_t n = reinterpret_cast<uintptr_t>(others);
    HMODULE self = nullptr;
    if (n == 0 || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                      reinterpret_cast<LPCSTR>(&WorkerMain), &self))
        return 0;
    for (; n > 0; --n)
        FreeLibrary(self);
    return 0;
}

// Waits until the code that holds the library has left it.
DWORD AwaitLeaving(void* gate)
{
    WaitForSingleObject(gate, INFINITE);
    CloseHandle(gate);
    return 0;
}

}  // namespace

HANDLE StartWorkerThread(WorkerProc proc, void* job)
{
    DWORD id = 0;
    return StartWorker(proc, job, &id);
}

bool StartDetachedWorker(WorkerProc proc, void* job)
{
    HANDLE thread = StartWorkerThread(proc, job);
    if (!thread)
        return false;
    CloseHandle(thread);
    return true;
}

HMODULE HoldLibrary()
{
    return ReferenceToThisModule();
}

bool ReleaseLibraryHold(HMODULE held)
{
    return ReleaseLibraryHolds(held, 1);
}

bool ReleaseLibraryHolds(HMODULE held, unsigned count)
{
    if (!held || count == 0)
        return true;
    DWORD id = 0;
    HANDLE thread = StartHolding(held, &LetOtherHoldsGo, reinterpret_cast<void*>(static_cast<uintptr_t>(count - 1)), &id);
    if (!thread)
        return false;
    CloseHandle(thread);
    return true;
}

HANDLE ReleaseLibraryHoldOnSignal(HMODULE held)
{
    if (!held)
        return nullptr;
    // One handle: the signal takes its hold on the event before it sets it,
    // and the worker closes the handle once it was set.
    HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!gate)
        return nullptr;
    DWORD id = 0;
    HANDLE thread = StartHolding(held, &AwaitLeaving, gate, &id);
    if (!thread) {
        CloseHandle(gate);
        return nullptr;
    }
    CloseHandle(thread);
    return gate;
}
