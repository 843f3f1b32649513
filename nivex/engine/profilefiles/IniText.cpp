/*
 * Splits INI text into sections and keys and writes one section back. ParseIniText walks the lines
 * once: a bracket line opens a new section, and a key line goes to the section opened last.
 * Sections of equal name are not merged, so a caller can count them. IniValueText and the parser's
 * quote handling mirror each other; a change to one needs the matching change in the other.
 */
#include "IniText.h"

#include <string.h>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const char* begin, const char* end)
{
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    return std::string(begin, end);
}

// Folds only A to Z, so the result does not depend on the locale and other bytes must match
// exactly.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Calls line(begin, end) for each line of the text, without its line end.
template <typename Fn>
void ForEachLine(const char* data, size_t size, Fn line)
{
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        line(p, stop);
        p = stop;
        // CR LF counts as one line end, while LF CR gives an empty line in between.
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n')
            ++p;
    }
}

// The section name of a "[name]" line; false for other lines.
bool SectionName(const char* begin, const char* end, std::string* name)
{
    while (begin < end && IsBlank(*begin))
        ++begin;
    if (begin == end || *begin != '[')
        return false;
    // Without a ']' the name runs to the end of the line; text after a ']' is ignored.
    const char* close = static_cast<const char*>(memchr(begin, ']', static_cast<size_t>(end - begin)));
    *name = Trim(begin + 1, close ? close : end);
    return true;
}

}  // namespace

const IniKey* IniSection::Find(const char* keyName) const
{
    for (const IniKey& key : keys)
        if (SameName(key.name, keyName))
            return &key;
    return nullptr;
}

std::vector<IniSection> ParseIniText(const char* data, size_t size)
{
    std::vector<IniSection> sections;
    if (!data)
        return sections;
    size = strnlen(data, size);
    if (size >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
    }
    ForEachLine(data, size, [&](const char* begin, const char* end) {
        std::string name;
        if (SectionName(begin, end, &name)) {
            sections.push_back({name, {}});
            return;
        }
        const std::string line = Trim(begin, end);
        // The first '=' splits the line, so a value may hold more of them: a=b=c is key a with
        // value b=c.
        const size_t equals = line.find('=');
        if (sections.empty() || line.empty() || line[0] == ';' || equals == std::string::npos)
            return;
        std::string value = Trim(line.data() + equals + 1, line.data() + line.size());
        // One pair of quotes goes, and a lone quote stays.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        sections.back().keys.push_back({Trim(line.data(), line.data() + equals), value});
    });
    return sections;
}

std::string IniValueText(const std::string& value)
{
    // The value "x" with its own quotes is written as ""x"", of which the parser removes the outer
    // pair.
    const bool quote = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                                          (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    return quote ? "\"" + value + "\"" : value;
}

std::string IniSectionText(const IniSection& section)
{
    std::string text = "[" + section.name + "]\r\n";
    for (const IniKey& key : section.keys)
        text += key.name + "=" + IniValueText(key.value) + "\r\n";
    return text;
}
