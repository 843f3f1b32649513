// Language texts that take an argument ("Hex WEP key %d ..."). A text from
// the language file is never handed to printf as it is: it is used as a
// format only when its one conversion is exactly the expected one (and every
// other '%' is "%%"); otherwise it is shown as plain text.
#pragma once

#include <string>

// Whether text holds exactly one conversion, "%" followed by conversion (for
// example 'd' or 's'), without flags, width or precision, and no other '%'
// than "%%".
bool HasOnlyConversion(const std::string& text, char conversion);

// The text with its one %d replaced by value, or the text unchanged.
std::string FormatWithNumber(const std::string& text, int value);
// The text with its one %s replaced by value, or the text unchanged.
std::string FormatWithText(const std::string& text, const std::string& value);
