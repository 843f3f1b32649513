// The threads that have run a callback of the supplicant and may still be
// inside its library: one entry per thread, by its identifier, with a handle
// that tells when the thread has ended. Not locked: its owner locks it.
#pragma once

#include <windows.h>

class CallbackThreads {
public:
    // As many as one wait can take.
    static constexpr DWORD kMost = MAXIMUM_WAIT_OBJECTS;

    CallbackThreads() = default;
    ~CallbackThreads();
    CallbackThreads(const CallbackThreads&) = delete;
    CallbackThreads& operator=(const CallbackThreads&) = delete;

    // Follows the calling thread until it ends; a thread followed already is
    // not added again. False when it cannot be followed (every entry taken by
    // a living thread, or no handle): from then on Lost() is true.
    bool FollowCurrent();
    // Forgets the threads that have ended; the number still alive.
    DWORD Prune();
    // The living threads, one handle each (the caller closes them), into
    // out, which has room for kMost: their number.
    DWORD Snapshot(HANDLE* out);
    // A thread ran a callback without being followed: nobody can tell when it
    // has left the library.
    bool Lost() const { return m_lost; }

private:
    struct Entry {
        DWORD id;
        HANDLE handle;
    };
    static bool Ended(HANDLE thread);
    void Drop(DWORD at);

    Entry m_entries[kMost] = {};
    DWORD m_count = 0;
    bool m_lost = false;
};
