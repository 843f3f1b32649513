// The registry key of one adapter: its subkey under the network class key
// (the adapter's DriverInstance, such as "0007") and the key's path under
// HKEY_LOCAL_MACHINE in the form of the running Windows (Windows 9x and
// NT 4 keep their network adapters under Services\Class\Net), with the
// paths of the keys below it that the library keeps.
#pragma once

#include <stddef.h>

#include <string>

// The network class key with its trailing backslash for an OS code.
const char* NetClassKeyPath(int osCode);

class AdapterKey {
public:
    AdapterKey() = default;
    // From a DriverInstance field: up to its first NUL or its width. One
    // that is no single key name (a backslash, a control character) gives
    // the empty key.
    template <size_t N>
    explicit AdapterKey(const char (&driverInstance)[N]) : AdapterKey(driverInstance, N, false)
    {
    }
    // From a terminated subkey, which may go on to a key below the adapter
    // key ("0007\WscProfile"); null, an empty name inside it or a control
    // character gives the empty key.
    static AdapterKey FromSubkey(const char* subkey);

    bool Empty() const { return m_subkey.empty(); }
    // The subkey, terminated ("" for the empty key).
    const char* c_str() const { return m_subkey.c_str(); }
    const std::string& Subkey() const { return m_subkey; }

    // The key's path for the running Windows or an OS code; empty for the
    // empty key, which would name the class key itself.
    std::string Path() const;
    std::string Path(int osCode) const;
    // A key below it ("Default", "WscProfile\Profile0"); empty for the empty key.
    std::string Below(const std::string& relative) const;
    // "Profile\Station", the parent of the station profiles.
    std::string StationPath() const;
    // One station profile's key; the adapter key itself for an empty name.
    std::string ProfilePath(const char* profileName) const;

private:
    AdapterKey(const char* text, size_t size, bool below);

    std::string m_subkey;
};
