// The record of the service's calls: the latest ones only, at most a number
// of calls and of bytes of their text, in storage taken in one block when
// the record is made and touched at once. The record so costs the process
// it lives in the same from its first call to its last: a long run of the
// client (Lumio under scripts/lumio-soak) shows the client's own memory,
// not the record filling up. The oldest calls go first and are counted.
// Only the newest call may be larger than the whole text store: it is then
// kept alone, apart, until the next call.
#pragma once

#include <windows.h>

#include <string>

class CallRecord {
public:
    CallRecord(size_t callLimit, size_t textBytes);
    ~CallRecord();
    CallRecord(const CallRecord&) = delete;
    CallRecord& operator=(const CallRecord&) = delete;

    void Add(const char* function, const std::wstring& arguments);
    // Empties the record and the count of dropped calls.
    void Clear();
    size_t Size() const;
    // The call at index (0 the oldest); false past the last.
    bool Read(size_t index, std::string* function, std::wstring* arguments) const;
    DWORD Dropped() const { return m_dropped; }

private:
    struct Slot {
        size_t offset;        // in the text store
        size_t functionBytes; // the function's name, then the arguments
        size_t argumentChars;
    };
    static size_t BytesOf(const Slot& slot);
    void DropOldest();
    const Slot& At(size_t index) const { return m_slots[(m_first + index) % m_callLimit]; }

    size_t m_callLimit;
    size_t m_textBytes;
    BYTE* m_block = nullptr;  // the slots, then the text store
    Slot* m_slots = nullptr;
    BYTE* m_text = nullptr;
    size_t m_first = 0;  // the oldest call's slot
    size_t m_count = 0;
    std::string m_oversize;  // the newest call when it is larger than the store
    Slot m_oversizeSlot = {};
    bool m_hasOversize = false;
    DWORD m_dropped = 0;
};
