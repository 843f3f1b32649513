/*
 * Writes and reads the "VD" text form of password-like values. Encode picks a key byte from the
 * clock and leaves the work to EncodeWithKey; the key byte travels inside the text, so Decode
 * needs nothing but the text. Decode asks IsScrambled first and passes other text through
 * unchanged, which lets callers read plain and scrambled values alike.
 */
#include "PwdScrambler.h"

#include <string.h>
#include <time.h>

using namespace PwdScramblerForm;

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Only upper-case digits count here, unlike HexDigitValue, so a form rewritten in lower case is no
// longer recognised.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int HexByte(const char* two)
{
    const int hi = HexValue(two[0]);
    const int lo = HexValue(two[1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// The key byte of a text already known to be in the form.
uint8_t KeyOf(const char* text, size_t length)
{
    // The two digits of the key byte are kept apart: the high one follows the tag and the low one
    // stands just before the check byte.
    return static_cast<uint8_t>(HexValue(text[2]) * 16 + HexValue(text[length - 3]));
}

// A small generator of our own, so that the host's rand() sequence is left alone.
uint8_t KeyFromTime()
{
    // The clock counts whole seconds, so calls within the same second get the same key byte.
    uint32_t state = static_cast<uint32_t>(time(nullptr));
    state = state * 1103515245u + 12345u;
    return static_cast<uint8_t>(state >> 16);
}

}  // namespace

int CPwdScrambler::Encode(const char* plain, char* out, int plainLength, size_t outSize) const
{
    return EncodeWithKey(plain, out, plainLength, outSize, KeyFromTime());
}

// Worked example: "A" (0x41) with key 0x12 has key-stream byte 0x12 + 0xA5 = 0xB7, giving F6, and
// check byte 3D. The result is "VD1F623D", 8 characters. plain and out must not overlap, since the
// output runs ahead of the input.
int CPwdScrambler::EncodeWithKey(const char* plain, char* out, int plainLength, size_t outSize, uint8_t key)
{
    if (!plain || !out || plainLength < 1)
        return 0;
    const size_t n = static_cast<size_t>(plainLength);
    const size_t length = ScrambledLength(n);
    if (outSize < length + 1)
        return 0;

    char* p = out;
    *p++ = kTag[0];
    *p++ = kTag[1];
    *p++ = kHexDigits[key >> 4];
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = static_cast<uint8_t>(plain[i]) ^ KeyStream(key, i);
        *p++ = kHexDigits[b >> 4];
        *p++ = kHexDigits[b & 0x0F];
    }
    *p++ = kHexDigits[key & 0x0F];
    const uint8_t check = CheckByte(key);
    *p++ = kHexDigits[check >> 4];
    *p++ = kHexDigits[check & 0x0F];
    *p = '\0';
    return static_cast<int>(length);
}

int CPwdScrambler::IsScrambled(const char* text, int textLength)
{
    // With the even length required too, the shortest accepted form has 8 characters and holds one
    // byte.
    if (!text || textLength < 7 || (textLength & 1))
        return 0;
    const size_t length = static_cast<size_t>(textLength);
    if (text[0] != kTag[0] || text[1] != kTag[1])
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (HexValue(text[i]) < 0)
            return 0;
    return HexByte(text + length - 2) == CheckByte(KeyOf(text, length)) ? 1 : 0;
}

int CPwdScrambler::IsScrambled(const char* text)
{
    return text ? IsScrambled(text, static_cast<int>(strlen(text))) : 0;
}

int CPwdScrambler::Decode(const char* text, char* out, int textLength, size_t outSize) const
{
    if (!out || outSize == 0)
        return -1;
    // A null text or negative length is treated as empty text, so the result is "" and 0.
    if (!text || textLength < 0)
        textLength = 0;

    size_t written = 0;
    if (!IsScrambled(text, textLength)) {
        written = static_cast<size_t>(textLength);
        if (written > outSize - 1)
            written = outSize - 1;
        // memmove allows out and text to be the same buffer.
        if (written)
            memmove(out, text, written);
        out[written] = '\0';
        return static_cast<int>(strlen(out));
    }

    const size_t length = static_cast<size_t>(textLength);
    // The key is taken before the loop because decoding in place overwrites its high digit at
    // index 2.
    const uint8_t key = KeyOf(text, length);
    const size_t n = (length - 6) / 2;
    // Decoding in place is allowed: byte i is written at i, read from 3 + 2i.
    for (size_t i = 0; i < n && written < outSize - 1; ++i)
        out[written++] = static_cast<char>(HexByte(text + 3 + 2 * i) ^ KeyStream(key, i));
    out[written] = '\0';
    // The count stops at the first NUL, so it can be less than written when the decoded bytes
    // contain one.
    return static_cast<int>(strlen(out));
}
