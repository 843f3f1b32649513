/*
 * Wraps the Windows data protection calls and adds a text form of their result. ProtectToText
 * calls ProtectForMachine and writes the bytes as tagged hexadecimal digits; UnprotectText checks
 * and decodes that text, then hands the bytes to UnprotectBlob. Each function empties its output
 * first, so a failure never leaves an earlier value there.
 */
#include "DataProtection.h"

#include <windows.h>
#include <wincrypt.h>

#include <limits>

#include "Hex.h"

namespace {

// The machine flag ties the result to the computer instead of the user account; the other makes a
// call fail rather than show a prompt.
constexpr DWORD kFlags = CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN;

bool Fits(size_t size)
{
    // DATA_BLOB counts bytes in a DWORD, so a larger size_t would be cut silently by the casts
    // below.
    return size <= std::numeric_limits<DWORD>::max();
}

}  // namespace

bool ProtectForMachine(const void* data, size_t size, std::string* blob)
{
    // data must not point into blob, because the clearing comes before the read.
    blob->clear();
    if (!Fits(size))
        return false;
    DATA_BLOB in = {static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(data))};
    DATA_BLOB out = {0, nullptr};
    if (!CryptProtectData(&in, L"", nullptr, nullptr, nullptr, kFlags, &out))
        return false;
    blob->assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
    // Windows allocates the output, and it has to be released with LocalFree once its bytes are
    // copied.
    LocalFree(out.pbData);
    return true;
}

bool UnprotectBlob(const void* blob, size_t size, Secret* out)
{
    out->Clear();
    if (!Fits(size) || size == 0)
        return false;
    DATA_BLOB in = {static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(blob))};
    DATA_BLOB plain = {0, nullptr};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return false;
    out->Assign(plain.pbData, plain.cbData);
    // The plain bytes are wiped before the release so that they do not linger in freed heap
    // memory.
    SecureWipe(plain.pbData, plain.cbData);
    LocalFree(plain.pbData);
    return true;
}

bool ProtectToText(const void* data, size_t size, std::string* text)
{
    text->clear();
    std::string blob;
    if (!ProtectForMachine(data, size, &blob))
        return false;
    *text = kProtectedTextTag + HexEncode(reinterpret_cast<const uint8_t*>(blob.data()), blob.size(), HexCase::Upper);
    return true;
}

bool UnprotectText(const std::string& text, Secret* out)
{
    out->Clear();
    const size_t tag = sizeof kProtectedTextTag - 1;
    // With the six-character tag, "DPAPI:01AB" passes and decodes to two bytes; the bare tag or an
    // odd digit count is refused.
    if (text.size() <= tag || text.compare(0, tag, kProtectedTextTag) != 0 || (text.size() - tag) % 2 != 0 ||
        !IsHexDigits(text.data() + tag, text.size() - tag))
        return false;
    std::string blob((text.size() - tag) / 2, '\0');
    blob.resize(HexDecode(text.data() + tag, text.size() - tag, reinterpret_cast<uint8_t*>(&blob[0]), blob.size()));
    return UnprotectBlob(blob.data(), blob.size(), out);
}
