// Texts copied and formatted into fixed fields: never past the field, always
// terminated, whatever the source holds.
#pragma once

#include <stddef.h>

// Copies at most srcMax bytes of src, up to its first zero, into dst of
// dstSize bytes, always terminated; returns the characters copied.
size_t CopyBoundedText(char* dst, size_t dstSize, const void* src, size_t srcMax);
// Formats into out (always terminated, cut to fit) like snprintf.
void FormatBounded(char* out, size_t outSize, const char* format, ...);
