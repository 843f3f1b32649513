// A critical section held for one scope.
#pragma once

#include <windows.h>

// Enters the critical section on construction and leaves it on destruction, so a return or an
// exception releases it too; the section must outlive the lock.
class SectionLock {
public:
    explicit SectionLock(CRITICAL_SECTION& section) : m_section(section) { EnterCriticalSection(&m_section); }
    ~SectionLock() { LeaveCriticalSection(&m_section); }
    SectionLock(const SectionLock&) = delete;
    SectionLock& operator=(const SectionLock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};
