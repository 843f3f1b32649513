// The authentication log: a ring of 200 texts of at most 255 characters
// that the supplicant's callback and the worker threads write and the
// main dialog's authentication-status panel reads, slot by slot, when told
// which slot was written. Every access holds the ring's lock.
#pragma once

#include <windows.h>

#include <stddef.h>

#include "lumio/util/BoundedText.h"

class AuthLogRing {
public:
    static const int kSlots = 200;
    static const size_t kSlotBytes = 256;

    AuthLogRing();
    ~AuthLogRing();
    AuthLogRing(const AuthLogRing&) = delete;
    AuthLogRing& operator=(const AuthLogRing&) = delete;

    // Stores the text (cut to 255 characters) in the slot at the write
    // index, advances the index (back to 0 after the last slot) and returns
    // the slot written.
    int Write(const char* text);
    // Stores "OK" at the write index and starts the ring over at slot 0;
    // returns the slot written.
    int WriteDone();
    // Copies a slot's text into out (always terminated); false for a slot
    // out of range.
    bool Read(int slot, char* out, size_t outSize) const;
    int WriteIndex() const;
    void Clear();
    // Once the panel has read "OK": empties the slots from the write index
    // on. Those before it were written after the "OK" (which started the
    // ring over) and their messages are still on their way to the panel:
    // they stay until it reads them.
    void ClearAfterDone();

private:
    int StoreLocked(const char* text);
    mutable CRITICAL_SECTION m_lock;
    char m_slots[kSlots][kSlotBytes];
    int m_writeIndex = 0;
};

