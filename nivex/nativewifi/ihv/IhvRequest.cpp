/*
 * Lays out the fixed-size request block byte by byte and holds the two SDDL strings for the
 * channel's permissions.
 */
#include "IhvRequest.h"

#include <string.h>

namespace ihv {

// Entries are checked in order, so the closing deny for everyone (WD) must stay last. Users (BU)
// get CCDCWPRC here and only CCRC in the other string.
const wchar_t kStandardUsersAllowed[] =
    L"O:SYG:SYD:(A;;CCDCWPRC;;;BU)(A;;CCRC;;;NO)(A;;CCDCWPSDRCWD;;;NO)(A;;CCRC;;;BA)(A;;CCDCWPSDRCWD;;;BA)"
    L"(D;;FA;;;WD)";
const wchar_t kStandardUsersReadOnly[] =
    L"O:SYG:SYD:(A;;CCRC;;;BU)(A;;CCRC;;;NO)(A;;CCDCWPSDRCWD;;;NO)(A;;CCRC;;;BA)(A;;CCDCWPSDRCWD;;;BA)(D;;FA;;;WD)";

bool BuildRequest(uint32_t code, const wchar_t* text, uint8_t (&out)[kRequestSize])
{
    memset(out, 0, sizeof out);
    size_t length = 0;
    if (text) {
        // The bound is tested first, so at most 128 characters are looked at.
        while (length <= kMaxTextLength && text[length])
            ++length;
        if (length > kMaxTextLength)
            return false;
    }
    out[0] = 0x00;
    out[1] = 0x40;
    out[2] = 0x96;
    out[3] = 1;
    // A code of 1 gives the bytes 01 00 00 00.
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(code >> (8 * i));
    for (size_t i = 0; i < length; ++i) {
        const uint16_t c = static_cast<uint16_t>(text[i]);
        // 127 characters fill bytes 8 to 261; the last two bytes stay zero as the terminator.
        out[kTextOffset + 2 * i] = static_cast<uint8_t>(c & 0xFF);
        out[kTextOffset + 2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
    return true;
}

}  // namespace ihv
