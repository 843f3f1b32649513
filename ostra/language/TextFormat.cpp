/*
 * Checks a language text before using it as a format: both format functions return it untouched
 * unless HasOnlyConversion accepts it, so Substitute can treat a '%' that is not doubled as the
 * one conversion.
 */
#include "ostra/language/TextFormat.h"

namespace {

// Replaces the one conversion and turns "%%" into "%".
std::string Substitute(const std::string& text, const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            out += text[i + 1] == '%' ? std::string("%") : value;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

bool HasOnlyConversion(const std::string& text, char conversion)
{
    int found = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 >= text.size())
            return false;
        // Stepping past the second character keeps "%%d" from counting: the pair is skipped, 'd'
        // is plain text and found stays 0.
        char next = text[++i];
        if (next == '%')
            continue;
        if (next != conversion)
            return false;
        ++found;
    }
    return found == 1;
}

std::string FormatWithNumber(const std::string& text, int value)
{
    return HasOnlyConversion(text, 'd') ? Substitute(text, std::to_string(value)) : text;
}

std::string FormatWithText(const std::string& text, const std::string& value)
{
    return HasOnlyConversion(text, 's') ? Substitute(text, value) : text;
}
