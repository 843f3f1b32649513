// The registry glue of the profile store: text values of a key under
// HKEY_LOCAL_MACHINE, the profile keys under "Profile\Station", and a key
// handle that closes itself. Everything goes through the registry access
// object, so protected values are scrambled and writes Windows refuses may
// go to the registry service.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ProfileStore.h"

// A string value of at most 255 characters (protected values unscrambled);
// false when absent, too long or not a string.
bool ReadRegText(const std::string& keyPath, const char* valueName, std::string* text);
// Writes a string value without its terminating NUL, creating the key; true
// when written.
bool WriteRegText(const std::string& keyPath, const char* valueName, const char* text);

// The values of one key as the profile reader asks for them.
class RegistryValueSource : public ProfileValueSource {
public:
    explicit RegistryValueSource(std::string keyPath) : m_keyPath(std::move(keyPath)) {}
    bool ReadText(const char* name, std::string* text) override { return ReadRegText(m_keyPath, name, text); }
    bool ReadWord(const char* name, uint32_t* value) override;

private:
    std::string m_keyPath;
};

// A key of HKEY_LOCAL_MACHINE opened through the registry access object.
// After an open that was handed to the registry service the handle is null
// and the operations go to the service with the key's path.
class ScopedRegKey {
public:
    ScopedRegKey() = default;
    ~ScopedRegKey() { Close(); }
    ScopedRegKey(const ScopedRegKey&) = delete;
    ScopedRegKey& operator=(const ScopedRegKey&) = delete;

    bool Open(const std::string& keyPath, REGSAM access, int kind);
    bool Create(const std::string& keyPath);
    // Deletes a subkey with everything beneath it.
    LONG DeleteTree(const char* subkeyName, const std::string& keyPath, int kind);
    HKEY Handle() const { return m_key; }
    void Close();

private:
    HKEY m_key = nullptr;
};

// The names of the profile keys under stationPath: names longer than a
// profile name may be are skipped; limit (when not 0) ends the enumeration
// after that many names. False when the key does not open.
bool EnumProfileKeyNames(const std::string& stationPath, std::vector<std::string>* names, int limit);

// The "ProfileID" numbers of the stored profiles (of the first limit
// profiles when limit is not 0); a profile key that does not open is
// skipped. False when the station key does not open.
bool ReadStoredProfileIds(const std::string& stationPath, int limit, std::vector<int>* ids);
