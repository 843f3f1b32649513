/*
 * Keeps a byte buffer with one extra zero byte after the contents and wipes the whole allocation
 * before freeing it. Clear does the wiping and freeing for the assignments, Reserve and the
 * destructor. Moves hand the pointer over and leave the source empty.
 */
#include "Secret.h"

#include <string.h>

#include <new>

void SecureWipe(void* data, size_t size)
{
    // Volatile makes each store an observable effect, which the compiler must keep even when the
    // memory is freed right after.
    volatile uint8_t* p = static_cast<volatile uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

Secret::Secret(const char* text)
{
    if (text)
        Assign(text, strlen(text));
}

Secret::Secret(const void* data, size_t size)
{
    Assign(data, size);
}

Secret::Secret(const Secret& other)
{
    Assign(other.m_data, other.m_size);
}

Secret::Secret(Secret&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
    other.m_data = nullptr;
    other.m_size = 0;
}

Secret& Secret::operator=(const Secret& other)
{
    if (this != &other) {
        // The copy comes first, so a failed allocation leaves the old contents in place.
        Secret copy(other);
        *this = static_cast<Secret&&>(copy);
    }
    return *this;
}

Secret& Secret::operator=(Secret&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_data = other.m_data;
        m_size = other.m_size;
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

Secret::~Secret()
{
    Clear();
}

void Secret::Clear()
{
    if (m_data) {
        SecureWipe(m_data, m_size + 1);
        delete[] m_data;
    }
    m_data = nullptr;
    m_size = 0;
}

uint8_t* Secret::Reserve(size_t size)
{
    Clear();
    // The parentheses zero the storage: Reserve(16) gives 17 zero bytes, and the writer must leave
    // the last one alone for Text to end there.
    m_data = new uint8_t[size + 1]();
    m_size = size;
    return m_data;
}

void Secret::Assign(const void* data, size_t size)
{
    if (!data || !size) {
        Clear();
        return;
    }
    // Copied before the old contents go, so that assigning a part of itself works.
    uint8_t* fresh = new uint8_t[size + 1];
    memcpy(fresh, data, size);
    fresh[size] = 0;
    Clear();
    m_data = fresh;
    m_size = size;
}
