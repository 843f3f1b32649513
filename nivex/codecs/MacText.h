// MAC addresses as the pages show them: "0A-1B-2C-3D-4E-5F".
#pragma once

#include <stdint.h>

#include <string>

// "%02X-%02X-%02X-%02X-%02X-%02X", upper case.
// The value of one hexadecimal digit, or -1.
int HexDigit(char c);

std::string FormatMacText(const uint8_t mac[6]);

// Reads a list row's address: every "-" is dropped and what is left must
// be exactly 12 hexadecimal digits (either case). Anything else gives false
// and leaves mac untouched.
bool ParseMacText(const char* text, uint8_t mac[6]);
