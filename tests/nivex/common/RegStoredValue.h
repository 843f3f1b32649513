// Reading a registry value as it is stored, string values as their text:
// the wide reader gives the stored characters, and one terminating NUL is
// dropped (the ANSI setter stores one whenever the byte after the counted
// data is a NUL, as Windows NT does). Test texts are ASCII.
#pragma once

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

inline bool ReadStoredValue(HKEY root, const std::string& path, const char* name, std::string* data,
                            DWORD* type = nullptr)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const std::wstring wideName(name, name + strlen(name));
    std::vector<BYTE> buffer(16384);
    DWORD length = static_cast<DWORD>(buffer.size()), storedType = REG_NONE;
    const LONG error = RegQueryValueExW(key, wideName.c_str(), nullptr, &storedType, buffer.data(), &length);
    RegCloseKey(key);
    if (error != ERROR_SUCCESS)
        return false;
    data->clear();
    if (storedType == REG_SZ || storedType == REG_EXPAND_SZ || storedType == REG_MULTI_SZ) {
        for (DWORD i = 0; i + 1 < length; i += 2)
            data->push_back(static_cast<char>(buffer[i] | buffer[i + 1] << 8));
        if (!data->empty() && data->back() == '\0')
            data->pop_back();
    } else {
        data->assign(reinterpret_cast<const char*>(buffer.data()), length);
    }
    if (type)
        *type = storedType;
    return true;
}
