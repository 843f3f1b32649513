// The registry glue of the profile store: a key's values as the profile
// reader asks for them, and the profile keys under "Profile\Station", over
// the library's registry functions (RegAccess.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ProfileStore.h"
#include "RegAccess.h"

// The values of one key as the profile reader asks for them.
class RegistryValueSource : public ProfileValueSource {
public:
    explicit RegistryValueSource(std::string keyPath) : m_keyPath(std::move(keyPath)) {}
    bool ReadText(const char* name, std::string* text) override { return ReadRegText(m_keyPath, name, text); }
    bool ReadWord(const char* name, uint32_t* value) override;

private:
    std::string m_keyPath;
};

// The names of the profile keys under stationPath: names longer than a
// profile name may be are skipped; limit (when not 0) ends the enumeration
// after that many names. False when the key does not open.
bool EnumProfileKeyNames(const std::string& stationPath, std::vector<std::string>* names, int limit);

// The "ProfileID" numbers of the stored profiles (of the first limit
// profiles when limit is not 0); a profile key that does not open is
// skipped. False when the station key does not open.
bool ReadStoredProfileIds(const std::string& stationPath, int limit, std::vector<int>* ids);
