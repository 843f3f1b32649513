// Secrets (pass phrases, keys, passwords) in memory: wiped in a way the
// compiler keeps before the memory is given back.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Overwrites size bytes with zeros; the stores are not optimised away.
void SecureWipe(void* data, size_t size);

// Wipes a record or array when the scope ends, on every return path.
template <typename T>
class WipeOnExit {
public:
    explicit WipeOnExit(T& record) : m_record(record) {}
    ~WipeOnExit() { SecureWipe(&m_record, sizeof m_record); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    T& m_record;
};

// A secret of any bytes (a typed key, a pass phrase, key material), kept
// terminated so that a text can be read as one. Its storage is wiped when it
// is replaced, cleared or destroyed; copies are deliberate and wipe likewise.
class Secret {
public:
    Secret() = default;
    explicit Secret(const char* text);
    Secret(const void* data, size_t size);
    Secret(const Secret& other);
    Secret(Secret&& other) noexcept;
    Secret& operator=(const Secret& other);
    Secret& operator=(Secret&& other) noexcept;
    ~Secret();

    // Replaces the contents (the old ones are wiped first).
    void Assign(const void* data, size_t size);
    void Clear();
    // Storage of size bytes, zeroed, for a writer that fills it in place.
    uint8_t* Reserve(size_t size);

    const uint8_t* Bytes() const { return m_data ? m_data : reinterpret_cast<const uint8_t*>(""); }
    uint8_t* Bytes() { return m_data; }
    const char* Text() const { return reinterpret_cast<const char*>(Bytes()); }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};
