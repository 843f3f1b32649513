// A station profile in an export file: which stored values become which
// keys, and how a file's keys become stored values again. Pure functions;
// the registry and the file are the callers' business.
//
// A file holds one section named after the profile. Its keys are the
// stored values' names with their data as stored (protected values in
// their stored form, scrambled or plain); the SSID goes as hexadecimal
// digits with "SSID_inHex" 1; the PAC list as its strings joined by '|'.
// Authentication and cipher go under both names that Windows versions
// store them by ("AuthenType"/"AuthMode", "Encryption"/"CipherMode"), so a
// file made on one imports on the other.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "IniText.h"

// A stored value's type and bytes (a text without its NUL); false when the
// profile does not hold it or it does not fit the stored-value buffer.
using StoredValueReader = std::function<bool(const char* name, DWORD* type, std::string* bytes)>;

// The keys of a profile's section in file order. False when a stored value
// cannot be written as a line (a line break or other control character);
// *refused names it.
bool ProfileFileKeys(const StoredValueReader& read, std::vector<IniKey>* keys, std::string* refused);

struct StoredProfileValue {
    std::string name;
    DWORD type;        // REG_SZ, or REG_MULTI_SZ for the PAC list
    std::string data;  // without a terminating NUL for REG_SZ
};

// The stored values of an imported section: every name of the file format,
// those the file lacks empty. False when a key's value does not fit its
// field or is not of its kind (a number, hexadecimal digits, a PAC list),
// or the section has no SSID; *refused names the key.
bool ProfileStoredValues(const IniSection& section, std::vector<StoredProfileValue>* values, std::string* refused);

// Whether a file's bytes can be a profile file: text without NUL or other
// control characters than tab and line ends.
bool IsProfileFileText(const std::string& bytes);

// The check of an imported section that both profile stores share: its
// SSID, when it has one, fits, and its numbers, hexadecimal values and PAC list are
// of their kind. Texts and secrets are each store's business. False names
// the first key that fails in *refused.
bool ProfileSectionIsProfile(const IniSection& section, std::string* refused);
