/*
 * Turns PAC list entries into one multi-string and back. Encoding writes InUse and FilePath alone;
 * decoding rebuilds FileName from the path, so that field need not be stored. Both work on bytes
 * in memory and cap each string by its field or by the data left.
 */
#include "PacList.h"

#include <stdlib.h>
#include <string.h>

namespace {

// Cuts text that is too long to N - 1 characters, so the field always ends in a NUL.
template <size_t N>
void CopyText(const char* text, size_t length, char (&field)[N])
{
    const size_t n = length < N - 1 ? length : N - 1;
    memcpy(field, text, n);
    field[n] = '\0';
}

}  // namespace

std::string EncodePacList(const VdPacListEntry* entries, int count)
{
    std::string value;
    for (int i = 0; entries && i < count; ++i) {
        const VdPacListEntry& entry = entries[i];
        value += std::to_string(entry.InUse);
        value += ';';
        value.append(entry.FilePath, strnlen(entry.FilePath, sizeof entry.FilePath));
        value += '\0';
    }
    value += '\0';
    return value;
}

int DecodePacList(const char* data, size_t length, VdPacListEntry* out, int capacity)
{
    int count = 0;
    size_t pos = 0;
    while (data && pos < length) {
        const char* text = data + pos;
        const size_t n = strnlen(text, length - pos);
        if (n == 0)
            break;
        pos += n + 1;
        // The first ';' separates, so a path may hold further ones.
        const char* separator = static_cast<const char*>(memchr(text, ';', n));
        if (!separator)
            continue;
        if (out && count < capacity) {
            VdPacListEntry& entry = out[count];
            memset(&entry, 0, sizeof entry);
            entry.InUse = static_cast<uint32_t>(strtol(std::string(text, separator).c_str(), nullptr, 10));
            const char* path = separator + 1;
            const size_t pathLength = n - static_cast<size_t>(path - text);
            CopyText(path, pathLength, entry.FilePath);
            const char* slash = nullptr;
            for (size_t i = 0; i < pathLength; ++i)
                if (path[i] == '\\')
                    slash = path + i;
            const char* name = slash ? slash + 1 : path;
            CopyText(name, pathLength - static_cast<size_t>(name - path), entry.FileName);
        }
        // Entries beyond capacity are counted too, so a call with a null out gives the size
        // needed.
        ++count;
    }
    return count;
}
