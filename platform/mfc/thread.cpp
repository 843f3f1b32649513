/*
 * Runs a worker function on a new thread through a CWinThread object, which Start deletes after
 * the function ends if m_bAutoDelete is set.
 */
#include "afxthread.h"

#include <process.h>

#include <new>

unsigned __stdcall CWinThread::Start(void* self)
{
    auto* thread = static_cast<CWinThread*>(self);
    UINT result = 0;
    try {
        result = thread->m_pfnThreadProc(thread->m_pThreadParams);
    } catch (...) {
        ::OutputDebugStringA("thread: exception in a worker thread\n");
        result = static_cast<UINT>(-1);
    }
    if (thread->m_bAutoDelete)
        delete thread;
    return result;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    auto* thread = new (std::nothrow) CWinThread(proc, param);
    if (!thread)
        return nullptr;
    unsigned id = 0;
    // Created suspended whatever the caller asked for, so that handle, id and priority are in
    // place before Start can run and perhaps delete the object.
    uintptr_t handle = _beginthreadex(security, stackSize, CWinThread::Start, thread, CREATE_SUSPENDED, &id);
    if (!handle) {
        delete thread;
        return nullptr;
    }
    thread->m_hThread = reinterpret_cast<HANDLE>(handle);
    thread->m_nThreadID = id;
    ::SetThreadPriority(thread->m_hThread, priority);
    if (!(createFlags & CREATE_SUSPENDED))
        ::ResumeThread(thread->m_hThread);
    return thread;
}
