/*
 * Packs a registry operation into the byte layout the registry service takes. Chained Builder
 * calls append items behind a two-byte header and raise the item count as they go. A failure at
 * any step clears the buffer and turns the remaining calls into no-ops, so a single Ok at the end
 * decides for the whole request.
 */
#include "RegServiceRequest.h"

#include <string.h>

namespace RegServiceRequest {

uint32_t RootNumber(HKEY root)
{
    if (root == HKEY_CLASSES_ROOT)
        return kRootClassesRoot;
    if (root == HKEY_CURRENT_USER)
        return kRootCurrentUser;
    if (root == HKEY_USERS)
        return kRootUsers;
    if (root == HKEY_CURRENT_CONFIG)
        return kRootCurrentConfig;
    return kRootLocalMachine;
}

Builder::Builder(uint8_t* buffer, size_t size, Operation op) : m_buffer(buffer), m_size(size), m_used(2), m_ok(true)
{
    memset(m_buffer, 0, m_size);
    if (m_size < 2) {
        m_ok = false;
        return;
    }
    m_buffer[0] = op;
}

void Builder::Fail()
{
    m_ok = false;
    memset(m_buffer, 0, m_size);
}

bool Builder::Reserve(size_t bytes)
{
    if (!m_ok)
        return false;
    // The item count is one byte and must not wrap past 255. m_used never exceeds m_size, so the
    // subtraction cannot wrap.
    if (m_buffer[1] == 0xFF || bytes > m_size - m_used) {
        Fail();
        return false;
    }
    return true;
}

Builder& Builder::Data(const void* data, uint32_t length)
{
    if (!Reserve(4 + size_t(length)) || (length && !data)) {
        // When space ran out, Reserve has already failed the builder; m_ok is still true only for
        // a null pointer with a nonzero length.
        if (m_ok)
            Fail();
        return *this;
    }
    uint8_t* p = m_buffer + m_used;
    p[0] = static_cast<uint8_t>(length);
    p[1] = static_cast<uint8_t>(length >> 8);
    p[2] = static_cast<uint8_t>(length >> 16);
    p[3] = static_cast<uint8_t>(length >> 24);
    if (length)
        memcpy(p + 4, data, length);
    m_used += 4 + size_t(length);
    ++m_buffer[1];
    return *this;
}

Builder& Builder::Text(const char* text)
{
    if (!text)
        text = "";
    const size_t n = strnlen(text, m_size);
    if (n >= m_size) {
        Fail();
        return *this;
    }
    return Data(text, static_cast<uint32_t>(n + 1));
}

Builder& Builder::Number(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return Data(bytes, 4);
}

// The items carry no names, so their order must stay. The fixed parts take 40 bytes: 2 for the
// header, 5 for each text's length and NUL, 8 for each of the three numbers and 4 before the data.
// A 40-character path and a 10-character name thus leave 934 bytes for data.
bool BuildSetValue(uint8_t* buffer, const char* keyPath, const char* valueName, uint32_t type, const void* data,
                   uint32_t length, uint32_t root)
{
    return Builder(buffer, kSize, kOpSetValue)
        .Text(keyPath)
        .Text(valueName)
        .Number(type)
        .Data(data, length)
        .Number(length)
        .Number(root)
        .Ok();
}

bool BuildCreateKey(uint8_t* buffer, const char* keyPath, uint32_t root)
{
    return Builder(buffer, kSize, kOpCreateKey).Text(keyPath).Number(root).Ok();
}

bool BuildDeleteValue(uint8_t* buffer, const char* keyPath, const char* valueName)
{
    return Builder(buffer, kSize, kOpDeleteValue).Text(keyPath).Text(valueName).Ok();
}

bool BuildDeleteTree(uint8_t* buffer, const char* parentPath, const char* keyName)
{
    return Builder(buffer, kSize, kOpDeleteTree).Text(parentPath).Text(keyName).Ok();
}

bool BuildCopyKey(uint8_t* buffer, const char* sourceParentPath, const char* destinationPath,
                  const char* sourceSubkey)
{
    return Builder(buffer, kSize, kOpCopyKey).Text(sourceParentPath).Text(destinationPath).Text(sourceSubkey).Ok();
}

}  // namespace RegServiceRequest
