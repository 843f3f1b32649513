/*
 * Holds the rules for PAC records and PAC file names, working only on memory and text. The file
 * bytes, the folder and the test for an existing name come from the caller. An identity is first
 * reduced to its I-ID, which CheckPacFile then compares with the one inside a file's bytes. A base
 * name must pass through SafePacBaseName before the name builders use it, because they join their
 * parts unchecked.
 */
#include "PacFile.h"

#include <string.h>

namespace {

constexpr uint32_t kPacKeyLength = 32;
constexpr int kMaxFileNumber = 9999;
// A base name is taken from at most this many characters.
constexpr size_t kMaxBaseNameInput = 260;

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameTextIgnoringCase(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool IsDeviceName(const std::string& name)
{
    // Windows takes these as devices even with an extension.
    static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                           "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                           "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // The part before the first dot decides, so "con.5" is a device name and "console" is not.
    const std::string stem = name.substr(0, name.find('.'));
    for (const char* device : kDevices)
        if (stem.size() == strlen(device) && SameTextIgnoringCase(stem.c_str(), device, stem.size()))
            return true;
    return false;
}

}  // namespace

PacIid PacIidOf(const char* identity, size_t length)
{
    if (!identity)
        return {"", 0};
    length = strnlen(identity, length);
    const char* at = static_cast<const char*>(memchr(identity, '@', length));
    size_t n = at ? static_cast<size_t>(at - identity) : length;
    const char* backslash = static_cast<const char*>(memchr(identity, '\\', n));
    if (!backslash)
        return {identity, n};
    const size_t skipped = static_cast<size_t>(backslash - identity) + 1;
    return {backslash + 1, n - skipped};
}

bool IsSavablePacRecord(const VdPacRecord& pac)
{
    if (pac.AidLen == 0 || pac.IidLen == 0 || pac.OpaqueLen == 0 || pac.KeyLen != kPacKeyLength)
        return false;
    // Summed in 64 bits, since four 32-bit lengths could wrap to a small total and pass.
    const uint64_t total = uint64_t{pac.AidLen} + pac.IidLen + pac.KeyLen + pac.OpaqueLen;
    return total <= sizeof pac.Data;
}

PacFileVerdict CheckPacFile(const uint8_t* bytes, size_t size, PacIid iid)
{
    if (!bytes || size != sizeof(VdPacRecord))
        return PacFileVerdict::kWrongSize;
    // The lengths alone are copied out; the key stays where it is.
    uint32_t lengths[4];
    // Relies on the four length fields lying one after another in VdPacRecord, starting with
    // AidLen.
    memcpy(lengths, bytes + offsetof(VdPacRecord, AidLen), sizeof lengths);
    const uint32_t aidLength = lengths[0];
    const uint32_t iidLength = lengths[1];
    const uint64_t total = uint64_t{lengths[0]} + lengths[1] + lengths[2] + lengths[3];
    // Must come before the I-ID is read, because it keeps the offset aidLength and the text after
    // it inside Data.
    if (total > sizeof(VdPacRecord::Data))
        return PacFileVerdict::kInvalid;
    // Equal lengths let the comparison below run over both texts without passing the end of
    // either.
    if (iidLength != iid.length)
        return PacFileVerdict::kOtherIidLength;
    const char* fileIid = reinterpret_cast<const char*>(bytes + offsetof(VdPacRecord, Data) + aidLength);
    if (!SameTextIgnoringCase(fileIid, iid.text, iid.length))
        return PacFileVerdict::kOtherIid;
    return PacFileVerdict::kMatch;
}

std::string SafePacBaseName(const char* baseName)
{
    if (!baseName)
        return std::string();
    const size_t length = strnlen(baseName, kMaxBaseNameInput);
    size_t start = 0;
    // Only the text after the last separator is kept, so "..\x\card" becomes "card" and the name
    // cannot lead out of the folder.
    for (size_t i = 0; i < length; ++i)
        if (baseName[i] == '\\' || baseName[i] == '/')
            start = i + 1;
    std::string name;
    for (size_t i = start; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(baseName[i]);
        // The colon is among the refused characters because Windows reads what follows it as a
        // stream name; "a:b" becomes "a_b".
        const bool refused = c < 0x20 || c == 0x7F || strchr("<>:\"|?*", c);
        name += refused ? '_' : static_cast<char>(c);
    }
    // Windows ignores dots and spaces at the end of a name. They go before the device test, so
    // "NUL." becomes "NUL" and then "_NUL". A base of dots alone ends up empty, and MakeFilename
    // then gives no name.
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    if (!name.empty() && IsDeviceName(name))
        name.insert(name.begin(), '_');
    return name;
}

std::string NumberedPacFileName(const std::string& folder, const std::string& base,
                                const std::function<bool(const std::string&)>& exists)
{
    // With "card.1.pac" present the result is "card.2.pac"; when all 9999 numbers are taken it is
    // empty.
    for (int n = 1; n <= kMaxFileNumber; ++n) {
        const std::string candidate = folder + "\\" + base + "." + std::to_string(n) + ".pac";
        if (!exists(candidate))
            return candidate;
    }
    return std::string();
}

std::string BackupPacFileName(const std::string& folder, const std::string& base)
{
    return folder + "\\" + base + ".pac.bak";
}

const char* PacFileNameOf(const char* path)
{
    // The result points into path, so it lives only as long as path does. Only a backslash counts
    // as a separator.
    const char* slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}
