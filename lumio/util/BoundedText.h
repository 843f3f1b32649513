// Texts copied and formatted into fixed fields: never past the field, always
// terminated, whatever the source holds.
#pragma once

#include <stddef.h>

#include <string>

// Copies at most srcMax bytes of src, up to its first zero, into dst of
// dstSize bytes, always terminated; returns the characters copied.
size_t CopyBoundedText(char* dst, size_t dstSize, const void* src, size_t srcMax);
// Formats into out (always terminated, cut to fit) like snprintf.
void FormatBounded(char* out, size_t outSize, const char* format, ...);
// A language text with one argument: its first "%s" stands for the argument
// and "%%" for one "%"; any other "%" stays as it is, so neither the language
// file nor the argument is ever taken as a format.
std::string FillFirstArgument(const char* pattern, const std::string& argument);
