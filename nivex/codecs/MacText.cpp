/*
 * Converts between six address bytes and dashed upper-case text; whatever FormatMacText writes,
 * ParseMacText reads back to the same bytes.
 */
#include "MacText.h"

#include <stdio.h>

#include "Hex.h"

int HexDigit(char c)
{
    return HexDigitValue(c);
}

std::string FormatMacText(const uint8_t mac[6])
{
    // Twelve digits, five dashes and the NUL.
    char text[18];
    snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

bool ParseMacText(const char* text, uint8_t mac[6])
{
    if (!text)
        return false;
    int digits[12];
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '-')
            continue;
        const int d = HexDigit(*p);
        // Testing n before the store makes a thirteenth digit fail instead of overrunning digits.
        if (d < 0 || n == 12)
            return false;
        digits[n++] = d;
    }
    if (n != 12)
        return false;
    for (int i = 0; i < 6; ++i)
        mac[i] = static_cast<uint8_t>(digits[2 * i] << 4 | digits[2 * i + 1]);
    return true;
}
