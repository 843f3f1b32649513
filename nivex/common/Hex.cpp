/*
 * Translates between bytes and pairs of hexadecimal digits. HexDigitValue is the single test of a
 * digit, on which both the checking and the decoding rest, so both cases are accepted in input.
 * The encoders write the case that the caller chooses.
 */
#include "Hex.h"

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsHexDigits(const char* text, size_t length)
{
    // A null text counts as valid only when it is also empty.
    if (!text)
        return length == 0;
    for (size_t i = 0; i < length; ++i)
        if (HexDigitValue(text[i]) < 0)
            return false;
    return true;
}

size_t HexDecode(const char* text, size_t maxChars, uint8_t* out, size_t room)
{
    size_t written = 0;
    if (!text || !out)
        return 0;
    for (size_t i = 0; i + 1 < maxChars && written < room; i += 2) {
        // The first digit is tested before the second is read, so a NUL there stops decoding
        // without a read beyond it. "4A6" with maxChars 3 gives the one byte 0x4A.
        const int high = HexDigitValue(text[i]);
        if (high < 0)
            break;
        const int low = HexDigitValue(text[i + 1]);
        if (low < 0)
            break;
        out[written++] = static_cast<uint8_t>(high << 4 | low);
    }
    return written;
}

void HexEncodeTo(const uint8_t* data, size_t length, char* out, HexCase letters)
{
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (size_t i = 0; i < length; ++i) {
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 0x0F];
    }
}

std::string HexEncode(const uint8_t* data, size_t length, HexCase letters)
{
    std::string text(length * 2, '\0');
    // Empty input skips the call, so data may be null when length is 0.
    if (length)
        HexEncodeTo(data, length, &text[0], letters);
    return text;
}
