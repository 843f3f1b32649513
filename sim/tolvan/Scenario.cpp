/*
 * Reads the scenario from TolvanScenario.ini in the library's folder and turns its entries into
 * text, numbers, bytes or lists. The other readers go through Text, which asks for the entry anew
 * each time, so nothing is kept here between calls.
 */
#include "Scenario.h"

#include <windows.h>

#include <stdlib.h>

#include "CallLog.h"

namespace scenario {

namespace {

std::string Path()
{
    return ModuleFolder() + "TolvanScenario.ini";
}

int Digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Text(const char* section, const char* key, const char* fallback)
{
    // A longer entry is cut to 8191 characters; n does not count the NUL.
    std::vector<char> buffer(8192);
    DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       Path().c_str());
    return std::string(buffer.data(), n);
}

long long Number(const char* section, const char* key, long long fallback)
{
    std::string text = Text(section, key);
    if (text.empty())
        return fallback;
    // Base 0 follows the prefix: "0x10" gives 16 and "010" gives 8. Text that is no number gives
    // 0, not the fallback.
    return strtoll(text.c_str(), nullptr, 0);
}

size_t HexBytes(const char* section, const char* key, void* out, size_t room)
{
    std::string text = Text(section, key);
    uint8_t* bytes = static_cast<uint8_t*>(out);
    size_t n = 0;
    // Stops at a full buffer or the first pair that is not hex, and ignores an odd last digit:
    // "0A1" gives one byte.
    for (size_t i = 0; i + 1 < text.size() && n < room; i += 2) {
        int high = Digit(text[i]), low = Digit(text[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes[n++] = static_cast<uint8_t>(high * 16 + low);
    }
    return n;
}

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    // Empty text gives no fields, but "a," gives two, the second one empty.
    while (start <= text.size() && !text.empty()) {
        size_t comma = text.find(',', start);
        std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!field.empty() && field.front() == ' ')
            field.erase(0, 1);
        fields.push_back(field);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

// Empty fields are skipped, so "1,,3" gives two numbers and later ones move up.
std::vector<long long> Numbers(const char* section, const char* key)
{
    std::vector<long long> numbers;
    for (const std::string& f : Fields(Text(section, key)))
        if (!f.empty())
            numbers.push_back(strtoll(f.c_str(), nullptr, 0));
    return numbers;
}

// Takes twelve hex digits without separators. When it fails, mac may already be partly written.
bool ParseMac(const std::string& text, uint8_t mac[6])
{
    if (text.size() != 12)
        return false;
    for (int i = 0; i < 6; ++i) {
        int high = Digit(text[2 * i]), low = Digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        mac[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace scenario
