// The WPS PIN: eight decimal digits whose last is the check digit of the
// first seven. The station shows a generated one as enrollee and checks a
// typed one as registrar.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Fills count bytes with random values; false when the source failed.
using WpsRandomSource = bool (*)(void* buffer, size_t count);

// The system's cryptographic random source.
bool FillRandomBytes(void* buffer, size_t count);

// The check digit (0-9) of a seven-digit value.
uint32_t WpsPinChecksum(uint32_t sevenDigits);

// A new PIN (0 to 99,999,999, its last digit the check digit). A failed
// source makes no PIN: false, and *pin is left as it was.
bool GenerateWpsPin(WpsRandomSource random, uint32_t* pin);

enum class WpsPinCheck {
    Ok,
    WrongLength,    // not exactly eight decimal digits
    WrongChecksum,  // eight digits, but the last is not the check digit
};

// Checks a typed or pasted PIN text; on Ok *value holds it.
WpsPinCheck CheckWpsPinText(const char* text, uint32_t* value);

// The PIN of a stored configuration: its decimal digits, read from at
// most eight characters up to the first that is not a digit.
uint32_t StoredWpsPin(const char (&pinCode)[8]);
