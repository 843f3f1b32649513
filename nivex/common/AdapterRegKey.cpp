/*
 * Checks an adapter's subkey once, on construction, and builds registry paths from it. A refused
 * subkey leaves the key empty, and each path method then answers empty text, so no caller is led
 * to the class key that all adapters share.
 */
#include "AdapterRegKey.h"

#include <string.h>

#include "NivexTypes.h"
#include "SysInfo.h"

const char* NetClassKeyPath(int osCode)
{
    return osCode < VD_OS_WIN2000 ? "SYSTEM\\CurrentControlSet\\Services\\Class\\Net\\"
                                  : "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\";
}

AdapterKey::AdapterKey(const char* text, size_t size, bool below)
{
    if (!text)
        return;
    const size_t n = strnlen(text, size);
    for (size_t i = 0; i < n; ++i) {
        const bool separator = text[i] == '\\';
        // The cast matters for bytes from 0x80 up, which would be negative as signed char and pass
        // for control characters. With below set, "0007\WscProfile" is accepted, but a leading,
        // trailing or doubled backslash is refused, as it would make an empty key name.
        if (static_cast<unsigned char>(text[i]) < 0x20 ||
            (separator && (!below || i == 0 || i + 1 == n || text[i - 1] == '\\')))
            return;
    }
    // Reached only when all characters passed; the early returns leave m_subkey empty, never
    // partly filled.
    m_subkey.assign(text, n);
}

AdapterKey AdapterKey::FromSubkey(const char* subkey)
{
    return subkey ? AdapterKey(subkey, strlen(subkey), true) : AdapterKey();
}

std::string AdapterKey::Path() const
{
    // The OS code is read at each call and not stored, so a path asked for before g_nOsCode is set
    // may take the wrong form.
    return Path(g_nOsCode);
}

std::string AdapterKey::Path(int osCode) const
{
    return Empty() ? std::string() : NetClassKeyPath(osCode) + m_subkey;
}

std::string AdapterKey::Below(const std::string& relative) const
{
    return Empty() ? std::string() : Path() + "\\" + relative;
}

std::string AdapterKey::StationPath() const
{
    return Below("Profile\\Station");
}

std::string AdapterKey::ProfilePath(const char* profileName) const
{
    if (!profileName || !*profileName)
        return Path();
    return Empty() ? std::string() : StationPath() + "\\" + profileName;
}
