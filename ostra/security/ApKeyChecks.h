// The key checks of the security dialog and the rows it offers.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// A WPA pre-shared key: 8 to 63 characters as a pass phrase, or exactly 64
// hexadecimal digits.
bool IsValidPsk(const std::string& key);

// A WEP key: format 0 wants 10 or 26 hexadecimal digits, format 1 (ASCII)
// 5 or 13 characters.
bool IsValidWepKey(const std::string& key, uint32_t format);

// Hexadecimal keys are shown and kept in lower case; ASCII keys keep their case.
std::string NormaliseWepKey(const std::string& key, uint32_t format);

enum class KeyProblem { None, Psk, HexWep, AsciiWep };
struct KeyVerdict {
    KeyProblem problem = KeyProblem::None;
    int keyNumber = 0;  // 1..4 for a WEP key
};

// The keys the chosen authentication and encryption need, checked in order:
// the pre-shared key for the PSK modes; for shared, or open with WEP, each
// WEP key that is not empty or is the default key. The first fault stops.
KeyVerdict CheckSecurityKeys(uint32_t authMode, uint32_t encryption, const std::string& psk,
                             const std::string wepKeys[4], const uint32_t formats[4], uint32_t defaultKey);

// The rows of the two combos as their item data, in order.
std::vector<uint32_t> AuthenticationRows(bool n11, bool prohibitWep);
std::vector<uint32_t> EncryptionRows(uint32_t authMode, bool n11, bool prohibitTkip, bool prohibitWep);

// The group rekey interval: decimal digits with a value above 0.
bool IsValidRekeyInterval(const std::string& text, uint32_t* value);
