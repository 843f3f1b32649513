/*
 * Holds recent log texts in a fixed ring that several threads share. Writers store at the write
 * index and get back the slot number, which a reader later passes to Read to copy the text out.
 * Each public method takes the lock for its whole access to slots and index, so no half-written
 * text is seen.
 */
#include "lumio/events/AuthLog.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "lumio/app/LumioGlobals.h"

AuthLogRing::AuthLogRing()
{
    ::InitializeCriticalSection(&m_lock);
    memset(m_slots, 0, sizeof m_slots);
}

AuthLogRing::~AuthLogRing()
{
    ::DeleteCriticalSection(&m_lock);
}

// The caller must hold the lock and move the index afterwards; this only fills the slot. A null
// text is stored as an empty one.
int AuthLogRing::StoreLocked(const char* text)
{
    const int slot = m_writeIndex;
    CopyBoundedText(m_slots[slot], kSlotBytes, text ? text : "", kSlotBytes - 1);
    return slot;
}

int AuthLogRing::Write(const char* text)
{
    ::EnterCriticalSection(&m_lock);
    const int slot = StoreLocked(text);
    // After slot 199 the index is (199 + 1) % 200 = 0, so the oldest texts are overwritten.
    m_writeIndex = (slot + 1) % kSlots;
    ::LeaveCriticalSection(&m_lock);
    return slot;
}

int AuthLogRing::WriteDone()
{
    ::EnterCriticalSection(&m_lock);
    const int slot = StoreLocked("OK");
    m_writeIndex = 0;
    ::LeaveCriticalSection(&m_lock);
    return slot;
}

bool AuthLogRing::Read(int slot, char* out, size_t outSize) const
{
    if (!out || outSize == 0)
        return false;
    // Set before the range check, so a refused slot leaves an empty text instead of old bytes.
    out[0] = 0;
    if (slot < 0 || slot >= kSlots)
        return false;
    ::EnterCriticalSection(&m_lock);
    CopyBoundedText(out, outSize, m_slots[slot], kSlotBytes);
    ::LeaveCriticalSection(&m_lock);
    return true;
}

int AuthLogRing::WriteIndex() const
{
    ::EnterCriticalSection(&m_lock);
    const int index = m_writeIndex;
    ::LeaveCriticalSection(&m_lock);
    return index;
}

void AuthLogRing::Clear()
{
    ::EnterCriticalSection(&m_lock);
    memset(m_slots, 0, sizeof m_slots);
    m_writeIndex = 0;
    ::LeaveCriticalSection(&m_lock);
}

void AuthLogRing::ClearAfterDone()
{
    ::EnterCriticalSection(&m_lock);
    // With the index at 3, slots 3 to 199 are cleared and 0 to 2 stay. The index is at most 199,
    // so at least one slot is cleared.
    memset(m_slots[m_writeIndex], 0, sizeof m_slots[0] * static_cast<size_t>(kSlots - m_writeIndex));
    ::LeaveCriticalSection(&m_lock);
}

// Declared with the program-wide state (LumioGlobals.h).
AuthLogRing g_AuthLog;
