// Station profiles in the registry: where a profile's key lies, which names
// may become keys, and how the stored string values turn back into a
// VdProfile.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "AdapterRegKey.h"
#include "NivexTypes.h"

// The longest profile name the profile list shows (and the store accepts).
constexpr size_t kMaxProfileNameLength = 32;
// Stored values are read into buffers of this size; longer values count as absent.
constexpr size_t kStoredValueSize = 256;

// A name that may become a profile key: at most 32 characters and no
// backslash (which would make nested keys). The empty name is the adapter
// key itself and passes.
bool IsStorableProfileName(const char* name);
// Registry key names ignore case, and so do profile names.
bool SameProfileName(const char* a, const char* b);


// Where the reader takes a profile's values from.
class ProfileValueSource {
public:
    virtual ~ProfileValueSource() = default;
    // A string value; false when it is absent or does not fit its buffer.
    virtual bool ReadText(const char* name, std::string* text) = 0;
    // The first four bytes of a value's data (an adapter-level word).
    virtual bool ReadWord(const char* name, uint32_t* value) = 0;
};

// Fills a record (already holding its defaults) from the stored values.
// Every length is clamped to its field and every text stays terminated
// inside its array; hexadecimal text is decoded only as far as it goes.
// osCode chooses the names of authentication and cipher: "AuthenType" and
// "Encryption", and from Vista on "AuthMode" and "CipherMode" first.
// Returns false when "SSID" is absent.
bool DecodeProfileValues(ProfileValueSource& source, int osCode, VdProfile* profile);
