// The INI profile store's own text forms: SSIDs as hexadecimal text, EAP
// blob records ("<section>" + hexadecimal text + "}", one after another, in
// side files), removing a profile section from a file's text, and telling
// the three forms of a stored secret apart. Pure functions over the bytes
// of a file, so that whatever a file holds is handled within its bounds.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "DataProtection.h"

namespace inistore {

// An SSID's bytes as two lowercase hexadecimal digits each.
std::string SsidHexText(const uint8_t* ssid, size_t length);
// A hexadecimal SSID text back to the SSID: (its length rounded down to
// even) / 2 bytes, at most 32; a character that is not a digit counts as
// 255 in high * 16 + low, kept to 8 bits; the result ends at its first zero
// byte, as a text does.
std::string SsidFromHexText(const std::string& text);

// The record of section in a blob file's text: "<" + section + ">" +
// value + "}".
std::string BlobRecord(const std::string& section, const std::string& value);
// Record names compare as profile names do (SameProfileName), so that a
// profile's record is found by any name that finds its section.
// Exactly chars characters after the first "<section>" of text, when that
// many follow it; false (value untouched) when the record is missing or
// shorter.
bool FindBlobRecord(const std::string& text, const std::string& section, size_t chars, std::string* value);
// The text without the records of section (each from "<section>" through
// the first "}" after it, or to the end when none follows); false and the
// text unchanged when there is no such record.
bool RemoveBlobRecord(std::string* text, const std::string& section);

// A profile file's text without the sections named section (as
// SameProfileName compares). Lines end with "\n" (a last line without one is
// kept as it is); a section is a header line (after blanks, a "[" and then a
// "]" on the same line, as the Windows profile functions read headers) and
// the lines that follow it up to the next header; its name is the text
// between that "[" and "]". Lines before the first section are kept.
std::string RemoveSection(const std::string& text, const std::string& section);
// The text without its sections named beside, followed by a section named
// beside that holds the lines of the first section named section (both as
// SameProfileName compares); without such a section, only the sections
// named beside are gone.
std::string CopySectionBeside(const std::string& text, const std::string& section, const std::string& beside);
// The text in which the first section named section (as SameProfileName
// compares) holds the lines of the first section named beside in place of
// its own, its header line kept; the sections named beside are gone. With
// no section named section the beside section stays where it is, its header
// spelt section. False, text unchanged in *out, when there is no beside
// section.
bool SwitchSection(const std::string& text, const std::string& section, const std::string& beside, std::string* out);
// The text with the header of every section named from (ignoring case)
// spelt to, the rest of each header line kept.
std::string RenameSection(const std::string& text, const std::string& from, const std::string& to);

// The three forms of a stored secret: protected with the Windows data
// protection (kProtectedTextTag followed by the protected bytes as upper-case
// hexadecimal digits), scrambled (the password scrambler's form), or plain.
enum class SecretForm { Protected, Scrambled, Plain };
SecretForm SecretFormOf(const std::string& stored);

}  // namespace inistore
