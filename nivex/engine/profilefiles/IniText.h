// The text of an INI file in the form the Windows private-profile functions
// read and write: "[section]" lines and "key=value" lines. Pure functions
// over bytes, so that a profile file is checked before anything is stored.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

struct IniKey {
    std::string name;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniKey> keys;
    // The first key of that name (ignoring case), or null.
    const IniKey* Find(const char* keyName) const;
};

// The sections of a file's bytes, in file order. As the Windows functions
// read them: a UTF-8 byte-order mark is skipped; lines end with CR, LF or
// both; blanks around section names, key names and values are dropped; a
// value in double quotes loses them; lines before the first section, lines
// starting with ';' and lines without '=' carry no key. A NUL ends the text.
std::vector<IniSection> ParseIniText(const char* data, size_t size);

// How a value is written so that ParseIniText gives it back: in double
// quotes when it starts or ends with a blank, or starts and ends with a quote.
std::string IniValueText(const std::string& value);

// The text of a file that holds the one section.
std::string IniSectionText(const IniSection& section);
