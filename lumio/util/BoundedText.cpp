/*
 * Bounded copying, formatting and filling in of texts.
 */
#include "lumio/util/BoundedText.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

size_t CopyBoundedText(char* dst, size_t dstSize, const void* src, size_t srcMax)
{
    if (!dst || dstSize == 0)
        return 0;
    size_t n = 0;
    if (src) {
        const char* s = static_cast<const char*>(src);
        // The limit is tested before the byte is read, so src may lack a terminator; n + 1 keeps
        // one place free for the zero.
        while (n < srcMax && n + 1 < dstSize && s[n])
            ++n;
        memcpy(dst, s, n);
    }
    // Clears the whole rest of the field, leaving no old bytes behind the text.
    memset(dst + n, 0, dstSize - n);
    return n;
}

void FormatBounded(char* out, size_t outSize, const char* format, ...)
{
    if (!out || outSize == 0)
        return;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(out, outSize, format, args);
    va_end(args);
    if (written < 0)
        out[0] = 0;
    out[outSize - 1] = 0;
}

std::string FillFirstArgument(const char* pattern, const std::string& argument)
{
    std::string text;
    bool filled = false;
    for (const char* p = pattern ? pattern : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !filled) {
            // The argument goes straight to the result and is not scanned: "%s 5%%" with "a%s"
            // gives "a%s 5%".
            text += argument;
            filled = true;
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}
