/*
 * Works out the texts and decisions the certificate tabs need from fixed-size fields whose
 * contents may be malformed. WapiFieldText bounds a field and the validity line builds on it; the
 * removal order builds on the clamped count. Nothing here keeps state.
 */
#include "lumio/wapi/WapiCertRules.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

namespace {

bool Digits(const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

}  // namespace

std::string WapiFieldText(const WapiCertField& field)
{
    size_t length = field.Length;
    if (length > sizeof field.Text)
        length = sizeof field.Text;
    // A zero inside the length ends the text early: length 5 over 'A', 'B', 0, 'C', 'D' gives
    // "AB".
    const void* zero = memchr(field.Text, '\0', length);
    if (zero)
        length = static_cast<size_t>(static_cast<const char*>(zero) - field.Text);
    return std::string(field.Text, length);
}

std::string WapiValidityText(uint32_t kind, const WapiCertField& validFrom, const WapiCertField& validTo)
{
    char text[64];
    if (kind != 0) {
        const auto* a = reinterpret_cast<const uint8_t*>(validFrom.Text);
        const auto* b = reinterpret_cast<const uint8_t*>(validTo.Text);
        snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X%02X%02X", a[0], a[1], a[2], a[3], b[0], b[1], b[2],
                 b[3]);
        return text;
    }
    const std::string to = WapiFieldText(validTo);
    // Both lengths must be 13: an embedded zero would shorten the copy, and the fixed offsets
    // below need twelve digits.
    if (validTo.Length == 13 && to.size() == 13 && Digits(to.data(), 12)) {
        const int year = 2000 + (to[0] - '0') * 10 + (to[1] - '0');
        // For example "250131235959Z" becomes "2025/01/31 23:59:59"; the closing character is not
        // examined.
        snprintf(text, sizeof text, "%d/%.2s/%.2s %.2s:%.2s:%.2s", year, to.data() + 2, to.data() + 4, to.data() + 6,
                 to.data() + 8, to.data() + 10);
        return text;
    }
    return WapiFieldText(validFrom) + "-" + to;
}

bool IsWapiCertFileName(const char* path)
{
    if (!path)
        return false;
    // Starting after the last separator keeps a dot in a folder name from passing as the
    // extension.
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    const char* dot = strrchr(name, '.');
    if (!dot || strlen(dot + 1) != 3)
        return false;
    return toupper(static_cast<unsigned char>(dot[1])) == 'C' && toupper(static_cast<unsigned char>(dot[2])) == 'E' &&
           toupper(static_cast<unsigned char>(dot[3])) == 'R';
}

int ClampWapiCount(int count)
{
    return count < 0 ? 0 : count > kWapiListMax ? kWapiListMax : count;
}

std::vector<int> WapiRemovalOrder(int count)
{
    std::vector<int> order;
    // Going downwards keeps the remaining indexes valid if the list closes up after a deletion; 3
    // gives 2, 1, 0.
    for (int index = ClampWapiCount(count) - 1; index >= 0; --index)
        order.push_back(index);
    return order;
}
