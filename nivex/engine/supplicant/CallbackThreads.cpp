/*
 * Keeps a packed array of thread identifiers and handles, in which a signalled handle means the
 * thread has ended. FollowCurrent adds the caller, Prune and Drop remove the dead, and Snapshot
 * duplicates what remains.
 */
#include "CallbackThreads.h"

CallbackThreads::~CallbackThreads()
{
    for (DWORD i = 0; i < m_count; ++i)
        CloseHandle(m_entries[i].handle);
}

bool CallbackThreads::Ended(HANDLE thread)
{
    return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
}

void CallbackThreads::Drop(DWORD at)
{
    CloseHandle(m_entries[at].handle);
    // The last entry fills the gap, so order is not kept and a loop must look at the same index
    // again, as Prune does.
    m_entries[at] = m_entries[--m_count];
}

bool CallbackThreads::FollowCurrent()
{
    const DWORD id = GetCurrentThreadId();
    for (DWORD i = 0; i < m_count; ++i) {
        if (m_entries[i].id != id)
            continue;
        if (!Ended(m_entries[i].handle))
            return true;
        // An ended thread whose identifier the system gave this one.
        Drop(i);
        break;
    }
    if (m_count == kMost)
        Prune();
    HANDLE self = nullptr;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it; duplicating
    // makes a real one that others can wait on.
    if (m_count == kMost ||
        !DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, SYNCHRONIZE, FALSE, 0)) {
        m_lost = true;
        return false;
    }
    m_entries[m_count++] = Entry{id, self};
    return true;
}

DWORD CallbackThreads::Prune()
{
    for (DWORD i = 0; i < m_count;) {
        if (Ended(m_entries[i].handle))
            Drop(i);
        else
            ++i;
    }
    return m_count;
}

DWORD CallbackThreads::Snapshot(HANDLE* out)
{
    Prune();
    DWORD n = 0;
    for (DWORD i = 0; i < m_count; ++i)
        if (DuplicateHandle(GetCurrentProcess(), m_entries[i].handle, GetCurrentProcess(), &out[n], SYNCHRONIZE, FALSE,
                            0))
            ++n;
        else
            m_lost = true;
    return n;
}
