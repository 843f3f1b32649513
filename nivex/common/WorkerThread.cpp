#include "WorkerThread.h"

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

// The one place that creates a thread.
HANDLE StartWorker(WorkerProc proc, void* job, DWORD* id)
{
    if (!proc)
        return nullptr;
    const HMODULE self = ReferenceToThisModule();
    if (!self)
        return nullptr;
    WorkerStart* start = new (std::nothrow) WorkerStart{proc, job, self};
    HANDLE thread = start ? CreateThread(nullptr, 0, WorkerMain, start, 0, id) : nullptr;
    if (!thread) {
        delete start;
        FreeLibrary(self);
    }
    return thread;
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

WorkerGroup::WorkerGroup()
{
    InitializeCriticalSection(&m_lock);
}

WorkerGroup::~WorkerGroup()
{
    Join();
    // Left: the calling thread itself, when a worker of the group ends it.
    for (const Member& member : m_members)
        CloseHandle(member.thread);
    DeleteCriticalSection(&m_lock);
}

void WorkerGroup::ForgetEndedLocked()
{
    for (auto it = m_members.begin(); it != m_members.end();) {
        if (WaitForSingleObject(it->thread, 0) == WAIT_OBJECT_0) {
            CloseHandle(it->thread);
            it = m_members.erase(it);
        } else {
            ++it;
        }
    }
}

bool WorkerGroup::Start(WorkerProc proc, void* job)
{
    EnterCriticalSection(&m_lock);
    ForgetEndedLocked();
    bool started = false;
    try {
        m_members.reserve(m_members.size() + 1);  // no failure once the thread runs
        DWORD id = 0;
        if (HANDLE thread = StartWorker(proc, job, &id)) {
            m_members.push_back(Member{thread, id});
            started = true;
        }
    } catch (const std::bad_alloc&) {
    }
    LeaveCriticalSection(&m_lock);
    return started;
}

void WorkerGroup::Join()
{
    const DWORD self = GetCurrentThreadId();
    for (;;) {
        // One worker at a time, through a handle of this call's own: another
        // thread may join or start meanwhile and close the group's handles.
        HANDLE other = nullptr;
        EnterCriticalSection(&m_lock);
        ForgetEndedLocked();
        for (const Member& member : m_members) {
            HANDLE copy = nullptr;
            if (member.id != self &&
                DuplicateHandle(GetCurrentProcess(), member.thread, GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE, 0)) {
                other = copy;
                break;
            }
        }
        LeaveCriticalSection(&m_lock);
        if (!other)
            return;
        WaitForSingleObject(other, INFINITE);
        CloseHandle(other);
    }
}
