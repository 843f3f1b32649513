#include "IniStoreText.h"

#include <string.h>

#include "Hex.h"
#include "IniStoreNames.h"
#include "PwdScrambler.h"

namespace inistore {

namespace {

constexpr size_t kMaxSsidLength = 32;

unsigned DigitOrAll(char c)
{
    const int value = HexDigitValue(c);
    return value < 0 ? 255u : static_cast<unsigned>(value);
}


// The name of a section header line: between its first '[' and first ']'
// (to the line's end without a ']').
std::string HeaderName(const std::string& line)
{
    const size_t open = line.find('[');
    size_t close = line.find(']', open + 1);
    if (close == std::string::npos) {
        close = line.find_first_of("\r\n", open + 1);
        if (close == std::string::npos)
            close = line.size();
    }
    return line.substr(open + 1, close - open - 1);
}


}  // namespace

std::string SsidHexText(const uint8_t* ssid, size_t length)
{
    return HexEncode(ssid, length, HexCase::Lower);
}

std::string SsidFromHexText(const std::string& text)
{
    size_t count = text.size() / 2;
    if (count > kMaxSsidLength)
        count = kMaxSsidLength;
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t byte = static_cast<uint8_t>(DigitOrAll(text[2 * i]) * 16 + DigitOrAll(text[2 * i + 1]));
        if (byte == 0)
            break;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::string BlobRecord(const std::string& section, const std::string& value)
{
    return "<" + section + ">" + value + "}";
}

bool FindBlobRecord(const std::string& text, const std::string& section, size_t chars, std::string* value)
{
    const std::string head = "<" + section + ">";
    const size_t at = text.find(head);
    if (at == std::string::npos)
        return false;
    const size_t start = at + head.size();
    if (text.size() - start < chars)
        return false;
    value->assign(text, start, chars);
    return true;
}

bool RemoveBlobRecord(std::string* text, const std::string& section)
{
    const std::string head = "<" + section + ">";
    const size_t at = text->find(head);
    if (at == std::string::npos)
        return false;
    const size_t end = text->find('}', at + head.size());
    text->erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    return true;
}

std::string RemoveSection(const std::string& text, const std::string& section)
{
    std::string out;
    out.reserve(text.size());
    bool dropping = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        if (!line.empty() && line[0] == '[')
            dropping = SameProfileName(HeaderName(line), section);
        if (!dropping)
            out += line;
        at = end;
    }
    return out;
}

std::string RenameSection(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    out.reserve(text.size() + to.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        const size_t close = line.find(']');
        if (!line.empty() && line[0] == '[' && close != std::string::npos && SameProfileName(HeaderName(line), from))
            out += "[" + to + line.substr(close);
        else
            out += line;
        at = end;
    }
    return out;
}

SecretForm SecretFormOf(const std::string& stored)
{
    const size_t tag = sizeof kProtectedTextTag - 1;
    if (stored.size() > tag && stored.compare(0, tag, kProtectedTextTag) == 0 && (stored.size() - tag) % 2 == 0 &&
        IsHexDigits(stored.data() + tag, stored.size() - tag))
        return SecretForm::Protected;
    if (CPwdScrambler::IsScrambled(stored.c_str(), static_cast<int>(stored.size())))
        return SecretForm::Scrambled;
    return SecretForm::Plain;
}

}  // namespace inistore
