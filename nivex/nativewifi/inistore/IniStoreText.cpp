#include "IniStoreText.h"

#include <string.h>

#include <vector>

#include "Hex.h"
#include "IniStoreNames.h"
#include "PwdScrambler.h"
#include "Secret.h"

namespace inistore {

namespace {

constexpr size_t kMaxSsidLength = 32;

unsigned DigitOrAll(char c)
{
    const int value = HexDigitValue(c);
    return value < 0 ? 255u : static_cast<unsigned>(value);
}


// Whether a line is a section header as the Windows profile functions read
// one: after the blanks it begins with "[" and a "]" follows on the line.
// *open and *close are then the places of the two brackets; a line without
// the "]" is no header (the functions take it as a line of the section
// before it).
bool IsHeaderLine(const std::string& line, size_t* open, size_t* close)
{
    size_t at = 0;
    while (at < line.size() && IsSectionBlank(line[at]) && line[at] != '\n')
        ++at;
    if (at >= line.size() || line[at] != '[')
        return false;
    const size_t end = line.find(']', at + 1);
    if (end == std::string::npos)
        return false;
    *open = at;
    *close = end;
    return true;
}

// One line of a text, its line end kept; for a header line, the section's
// name and the places of its brackets.
struct TextLine {
    std::string text;
    bool header = false;
    size_t open = 0, close = 0;
    std::string Name() const { return header ? text.substr(open + 1, close - open - 1) : std::string(); }
};

// Calls visit(line) for every line of text, in order.
template <typename Visit>
void ForEachLine(const std::string& text, Visit visit)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        TextLine line;
        line.text = text.substr(at, end - at);
        line.header = IsHeaderLine(line.text, &line.open, &line.close);
        visit(line);
        at = end;
    }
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

namespace {

// The first record of section in text, its name compared as SameProfileName
// compares: the place of its "<", and *valueAt the first character after
// its ">"; npos when there is none.
size_t FindRecord(const std::string& text, const std::string& section, size_t from, size_t* valueAt)
{
    size_t at = text.find('<', from);
    while (at != std::string::npos) {
        const size_t close = text.find_first_of("<>", at + 1);
        if (close == std::string::npos)
            return std::string::npos;
        if (text[close] == '<') {  // no name ends here: the next one starts
            at = close;
            continue;
        }
        if (SameProfileName(text.substr(at + 1, close - at - 1), section)) {
            *valueAt = close + 1;
            return at;
        }
        at = text.find('<', close + 1);
    }
    return std::string::npos;
}

}  // namespace

bool FindBlobRecord(const std::string& text, const std::string& section, size_t chars, std::string* value)
{
    size_t start = 0;
    if (FindRecord(text, section, 0, &start) == std::string::npos)
        return false;
    if (text.size() - start < chars)
        return false;
    value->assign(text, start, chars);
    return true;
}

bool RemoveBlobRecord(std::string* text, const std::string& section)
{
    bool removed = false;
    size_t from = 0, start = 0;
    for (size_t at; (at = FindRecord(*text, section, from, &start)) != std::string::npos; from = at) {
        const size_t end = text->find('}', start);
        text->erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        removed = true;
    }
    return removed;
}

std::string RemoveSection(const std::string& text, const std::string& section)
{
    std::string out;
    out.reserve(text.size());
    bool dropping = false;
    ForEachLine(text, [&](const TextLine& line) {
        if (line.header)
            dropping = SameProfileName(line.Name(), section);
        if (!dropping)
            out += line.text;
    });
    return out;
}

std::string CopySectionBeside(const std::string& text, const std::string& section, const std::string& beside)
{
    std::string out;
    std::string body;
    bool found = false, copying = false, dropping = false;
    ForEachLine(text, [&](const TextLine& line) {
        if (line.header) {
            copying = !found && SameProfileName(line.Name(), section);
            found = found || copying;
            dropping = SameProfileName(line.Name(), beside);
        } else if (copying) {
            body += line.text;
        }
        if (!dropping)
            out += line.text;
    });
    if (!found || SameProfileName(section, beside))
        return out;
    if (!out.empty() && out.back() != '\n')
        out += "\r\n";
    out += "[" + beside + "]\r\n";
    out += body;
    if (!body.empty() && body.back() != '\n')
        out += "\r\n";
    if (!body.empty())
        SecureWipe(&body[0], body.size());
    return out;
}

bool SwitchSection(const std::string& text, const std::string& section, const std::string& beside, std::string* out)
{
    // The text as its leading lines and its sections, each a header line
    // and the lines after it.
    struct Block {
        std::string header, body, name;
    };
    std::vector<Block> blocks(1);
    ForEachLine(text, [&](const TextLine& line) {
        if (line.header)
            blocks.push_back({line.text, std::string(), line.Name()});
        else
            blocks.back().body += line.text;
    });
    *out = text;
    if (SameProfileName(section, beside))
        return false;
    const Block* target = nullptr;
    const Block* source = nullptr;
    for (size_t i = 1; i < blocks.size(); ++i) {
        if (!target && SameProfileName(blocks[i].name, section))
            target = &blocks[i];
        if (!source && SameProfileName(blocks[i].name, beside))
            source = &blocks[i];
    }
    if (!source)
        return false;
    // Lines are joined whole: a header or a last line without its line end
    // gets one before more lines follow it.
    const auto ended = [](std::string line) {
        if (!line.empty() && line.back() != '\n')
            line += "\r\n";
        return line;
    };
    out->clear();
    out->reserve(text.size() + section.size());
    out->append(blocks[0].body);
    for (size_t i = 1; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        if (&block == target) {
            out->append(source->body.empty() ? block.header : ended(block.header));
            out->append(ended(source->body));
        } else if (&block == source && !target) {
            const size_t open = block.header.find('[');
            const size_t close = block.header.find(']', open + 1);
            const std::string header = block.header.substr(0, open + 1) + section + block.header.substr(close);
            out->append(source->body.empty() ? header : ended(header));
            out->append(ended(source->body));
        } else if (!SameProfileName(block.name, beside)) {
            out->append(block.header);
            out->append(block.body);
        }
    }
    return true;
}

std::string RenameSection(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    out.reserve(text.size() + to.size());
    ForEachLine(text, [&](const TextLine& line) {
        if (line.header && SameProfileName(line.Name(), from))
            out += line.text.substr(0, line.open + 1) + to + line.text.substr(line.close);
        else
            out += line.text;
    });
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
