/*
 * Keeps the latest calls in a ring of slots, each pointing to its text in a second ring of bytes;
 * both lie in one block. Add drops calls from the old end until the new text fits in one piece,
 * and Read counts from the oldest that is left. A call larger than the text store is held in
 * m_oversize instead, and m_count is 0 as long as it is there. The class does no locking of its
 * own.
 */
#include "CallRecord.h"

#include <string.h>

// A limit of 0 becomes 1, because slot positions are taken modulo the limit.
CallRecord::CallRecord(size_t callLimit, size_t textBytes)
    : m_callLimit(callLimit ? callLimit : 1), m_textBytes(textBytes)
{
    const size_t bytes = m_callLimit * sizeof(Slot) + m_textBytes;
    m_block = static_cast<BYTE*>(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    // Without the block there is one static slot and no text store. A call with any text then
    // takes the oversize way, so the record still holds the latest one.
    if (!m_block) {
        m_callLimit = 1;
        m_textBytes = 0;
        static Slot one;
        m_slots = &one;
        return;
    }
    // Every page now: the record's memory is the process's from the start.
    memset(m_block, 0, bytes);
    m_slots = reinterpret_cast<Slot*>(m_block);
    m_text = m_block + m_callLimit * sizeof(Slot);
}

CallRecord::~CallRecord()
{
    if (m_block)
        VirtualFree(m_block, 0, MEM_RELEASE);
}

// A name of 3 bytes with 2 wide characters needs 3 + 4 = 7 bytes and takes 8.
size_t CallRecord::BytesOf(const Slot& slot)
{
    // Each call starts on an even offset (its text is in wide characters).
    return (slot.functionBytes + slot.argumentChars * sizeof(wchar_t) + 1) & ~static_cast<size_t>(1);
}

void CallRecord::DropOldest()
{
    if (m_hasOversize) {
        m_oversize.clear();
        m_oversize.shrink_to_fit();
        m_hasOversize = false;
    } else if (m_count) {
        m_first = (m_first + 1) % m_callLimit;
        --m_count;
    } else {
        return;
    }
    // The count stays at its highest value instead of wrapping round to 0.
    if (m_dropped != MAXDWORD)
        ++m_dropped;
}

void CallRecord::Add(const char* function, const std::wstring& arguments)
{
    Slot slot = {0, function ? strlen(function) : 0, arguments.size()};
    const size_t need = BytesOf(slot);
    if (m_hasOversize)
        DropOldest();
    if (need > m_textBytes) {
        // Alone and apart: everything before it goes.
        while (m_count)
            DropOldest();
        m_oversize.assign(function ? function : "", slot.functionBytes);
        m_oversize.append(reinterpret_cast<const char*>(arguments.data()), arguments.size() * sizeof(wchar_t));
        m_oversizeSlot = slot;
        m_hasOversize = true;
        return;
    }
    // With all slots in use the new one would fall on the oldest, so that one goes first, even if
    // there is room for the text.
    if (m_count == m_callLimit)
        DropOldest();
    // The calls lie in the store in their order, the newest possibly
    // wrapped round to its start: the new one goes after the newest, or at
    // the store's start, once the oldest calls have made room there.
    for (;;) {
        if (!m_count) {
            slot.offset = 0;
            break;
        }
        const Slot& oldest = At(0);
        const Slot& newest = At(m_count - 1);
        const size_t head = oldest.offset;
        const size_t tail = newest.offset + BytesOf(newest);
        // The used bytes run from head to tail, with free room at the end and before head. With a
        // store of 100, head 40, tail 90 and a need of 20, the 10 at the end are too few and the
        // text goes to 0.
        if (tail > head) {
            if (m_textBytes - tail >= need) {
                slot.offset = tail;
                break;
            }
            if (head >= need) {
                slot.offset = 0;
                break;
            }
        } else if (head - tail >= need) {
            slot.offset = tail;
            break;
        }
        DropOldest();
    }
    if (slot.functionBytes)
        memcpy(m_text + slot.offset, function, slot.functionBytes);
    if (slot.argumentChars)
        memcpy(m_text + slot.offset + slot.functionBytes, arguments.data(), slot.argumentChars * sizeof(wchar_t));
    m_slots[(m_first + m_count) % m_callLimit] = slot;
    ++m_count;
}

void CallRecord::Clear()
{
    m_first = m_count = 0;
    m_oversize.clear();
    m_oversize.shrink_to_fit();
    m_hasOversize = false;
    m_dropped = 0;
}

size_t CallRecord::Size() const
{
    return m_hasOversize ? 1 : m_count;
}

bool CallRecord::Read(size_t index, std::string* function, std::wstring* arguments) const
{
    if (index >= Size())
        return false;
    const BYTE* text;
    Slot slot;
    if (m_hasOversize) {
        text = reinterpret_cast<const BYTE*>(m_oversize.data());
        slot = m_oversizeSlot;
    } else {
        slot = At(index);
        text = m_text + slot.offset;
    }
    function->assign(reinterpret_cast<const char*>(text), slot.functionBytes);
    arguments->resize(slot.argumentChars);
    // Copied as bytes, since a name of odd length puts the wide text at an odd address.
    if (slot.argumentChars)
        memcpy(&(*arguments)[0], text + slot.functionBytes, slot.argumentChars * sizeof(wchar_t));
    return true;
}
