// What the profile store tests share: a registry access object over the
// Wine prefix's registry, an adapter key of the test's own that starts empty
// and is removed afterwards, raw registry access to look behind the store,
// and an engine whose driver slots record what they are sent.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeDriverEngine.h"
#include "MS80211.h"
#include "RegProxy.h"

namespace profiletest {

// The registry access object in place for one test, with the adapter key of
// a subkey of its own wiped before and after.
class ScopedProfileRegistry {
public:
    ScopedProfileRegistry(const char* driverInstance, int encryptedPassword);
    ~ScopedProfileRegistry();
    ScopedProfileRegistry(const ScopedProfileRegistry&) = delete;
    ScopedProfileRegistry& operator=(const ScopedProfileRegistry&) = delete;

    const std::string& AdapterKey() const { return m_adapterKey; }
    std::string StationKey() const { return m_adapterKey + "\\Profile\\Station"; }
    std::string ProfileKey(const std::string& name) const { return StationKey() + "\\" + name; }
    // Stores a profile in the registry form a connect writes, under its own
    // name (the adapter key for an empty one).
    void Seed(const VdProfile& profile) const;

private:
    std::string m_adapterKey;
    std::unique_ptr<CRegProxy> m_proxy;
    int m_savedOs;
};

// A record with every stored field set to something other than its default.
VdProfile FullProfile(const char* name);

// A text into a fixed array, terminated inside it.
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    memset(field, 0, N);
    strncpy(field, text, N - 1);
}

// The stored profile as the engine reads it back, over a record filled with
// 0x5A so that a field the reader leaves alone shows.
VdProfile ReadBack(MS80211& engine, const char* name);

// Raw registry access under HKEY_LOCAL_MACHINE.
void RawWriteText(const std::string& keyPath, const char* name, const std::string& text);
void RawWrite(const std::string& keyPath, const char* name, DWORD type, const void* data, DWORD length);
// The value's bytes as stored (a text without its terminator); false when absent.
bool RawRead(const std::string& keyPath, const char* name, std::string* bytes, DWORD* type = nullptr);
// The same, or "(absent)".
std::string RawOrAbsent(const std::string& keyPath, const char* name);
bool KeyExists(const std::string& keyPath);
DWORD ValueCount(const std::string& keyPath);
void RawDeleteTree(const std::string& keyPath);

}  // namespace profiletest
