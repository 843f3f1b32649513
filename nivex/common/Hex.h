// The hexadecimal codec: key material, stored byte values and log dumps are
// written and read as pairs of hexadecimal digits, one pair per byte.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// The value of one hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

// True when each of the first length characters is a hexadecimal digit.
bool IsHexDigits(const char* text, size_t length);

// Decodes pairs of digits from at most maxChars characters of text. Decoding
// stops at the first pair that is not two digits (a NUL ends the text), at
// an odd last digit, or once room bytes are written. The bytes written.
size_t HexDecode(const char* text, size_t maxChars, uint8_t* out, size_t room);

enum class HexCase { Lower, Upper };

// Two digits per byte into out (2 * length characters, no terminator).
void HexEncodeTo(const uint8_t* data, size_t length, char* out, HexCase letters = HexCase::Lower);
std::string HexEncode(const uint8_t* data, size_t length, HexCase letters = HexCase::Lower);
