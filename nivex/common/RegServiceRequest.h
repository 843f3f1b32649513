// The request that the registry service carries out for us: a 1024-byte
// buffer, zero-filled, then
//   byte 0      operation code
//   byte 1      number of items
//   byte 2...   items: u32 little-endian length n, then n bytes
// A text item holds the text and its NUL, a number item 4 bytes little-endian,
// a data item the bytes as given.
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

namespace RegServiceRequest {

constexpr size_t kSize = 1024;

enum Operation : uint8_t {
    kOpSetValue = 1,    // key path, value name, type, data, data length, root
    kOpCreateKey = 2,   // key path, root
    kOpDeleteValue = 4, // key path, value name (HKLM)
    kOpDeleteTree = 5,  // parent key path, name of the key to delete (HKLM)
    kOpCopyKey = 7,     // source parent path, destination path, source subkey name (HKLM)
};

enum Root : uint32_t {
    kRootLocalMachine = 0,
    kRootClassesRoot = 1,
    kRootCurrentUser = 2,
    kRootUsers = 3,
    kRootCurrentConfig = 4,
};

// The root number of a predefined key; HKEY_LOCAL_MACHINE's for any other.
uint32_t RootNumber(HKEY root);

// Fills a request buffer item by item. Once an item does not fit, the
// builder fails and the buffer holds nothing but zeros.
class Builder {
public:
    Builder(uint8_t* buffer, size_t size, Operation op);

    Builder& Text(const char* text);
    Builder& Number(uint32_t value);
    Builder& Data(const void* data, uint32_t length);

    bool Ok() const { return m_ok; }

private:
    bool Reserve(size_t bytes);
    void Fail();

    uint8_t* m_buffer;
    size_t m_size;
    size_t m_used;
    bool m_ok;
};

// The requests this library sends; false when one does not fit into kSize
// bytes (the buffer is then all zeros).
bool BuildSetValue(uint8_t* buffer, const char* keyPath, const char* valueName, uint32_t type, const void* data,
                   uint32_t length, uint32_t root);
bool BuildCreateKey(uint8_t* buffer, const char* keyPath, uint32_t root);
bool BuildDeleteValue(uint8_t* buffer, const char* keyPath, const char* valueName);
bool BuildDeleteTree(uint8_t* buffer, const char* parentPath, const char* keyName);
bool BuildCopyKey(uint8_t* buffer, const char* sourceParentPath, const char* destinationPath,
                  const char* sourceSubkey);

}  // namespace RegServiceRequest
