// CPwdScrambler: the printable form in which password-like values are kept
// in the registry and in profile export files. It hides a value from a
// casual look; it has no secret and protects nothing.
//
// Form of a plain text of n bytes (n >= 1), 2n + 6 upper-case hex digits:
//   "VD", high digit of the key byte, n scrambled bytes ("%02X" each),
//   low digit of the key byte, check byte ("%02X").
// Scrambled byte i = plain byte i ^ ((i * kStep + key + kOffset) mod 256).
//
// The constants below are shared by every program that reads or writes the
// form (Nivex, Lumio and Ostra); changing them makes stored values unreadable.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace PwdScramblerForm {

constexpr uint8_t kStep = 0x3B;
constexpr uint8_t kOffset = 0xA5;
constexpr char kTag[] = "VD";

// The check byte that belongs to a key byte.
constexpr uint8_t CheckByte(uint8_t key)
{
    return static_cast<uint8_t>((key * 0x1Du + 0x47u) ^ 0x6Cu);
}

// Key-stream byte i for a key byte.
constexpr uint8_t KeyStream(uint8_t key, size_t i)
{
    return static_cast<uint8_t>(i * kStep + key + kOffset);
}

// Length of the form of a plain text of n bytes, without the NUL.
constexpr size_t ScrambledLength(size_t n)
{
    return 2 * n + 6;
}

// The longest protected value the system stores, and a buffer that holds its
// scrambled form with the terminating NUL.
constexpr size_t kMaxPlainLength = 128;
constexpr size_t kScrambledBufferSize = ScrambledLength(kMaxPlainLength) + 1;

}  // namespace PwdScramblerForm

class CPwdScrambler {
public:
    CPwdScrambler() = default;
    ~CPwdScrambler() = default;

    // Scrambles plainLength bytes of plain with a key byte taken from the
    // current time. Writes the form and a NUL into out (outSize bytes) and
    // returns its length, 2n + 6; 0 when plainLength < 1 or out is too small
    // (nothing is written then).
    int Encode(const char* plain, char* out, int plainLength, size_t outSize) const;

    // The same with a given key byte.
    static int EncodeWithKey(const char* plain, char* out, int plainLength, size_t outSize, uint8_t key);

    // Writes the plain text of a scrambled form, or the text itself when it is
    // not in the form, with a NUL, into out (outSize bytes); returns the
    // length of the result as a text. The result is cut to fit out; -1 when
    // out has no room at all.
    int Decode(const char* text, char* out, int textLength, size_t outSize) const;

    // 1 when the first textLength characters of text are in the scrambled
    // form: at least 7 characters, even length, "VD", upper-case hex digits,
    // and a check byte that belongs to the key byte; else 0.
    static int IsScrambled(const char* text, int textLength);
    static int IsScrambled(const char* text);
};
