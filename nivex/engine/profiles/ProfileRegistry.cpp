/*
 * Feeds stored registry data to the profile code: single values for DecodeProfileValues, the names
 * of the profile keys, and the numbers kept in them. ReadStoredProfileIds builds on
 * EnumProfileKeyNames and then opens each key found.
 */
#include "ProfileRegistry.h"

#include <stdlib.h>
#include <string.h>

#include "AdapterFunc.h"
#include "RegAccess.h"
#include "RegProxy.h"

bool RegistryValueSource::ReadWord(const char* name, uint32_t* value)
{
    if (m_keyPath.empty())
        return false;
    // Zeroed first, so data shorter than four bytes are filled up with zeros.
    BYTE buffer[kStoredValueSize];
    memset(buffer, 0, sizeof buffer);
    DWORD type = REG_NONE;
    DWORD length = sizeof buffer;
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, m_keyPath.c_str(), name, &type, buffer, &length) != 1)
        return false;
    memcpy(value, buffer, sizeof *value);
    return true;
}

bool EnumProfileKeyNames(const std::string& stationPath, std::vector<std::string>* names, int limit)
{
    ScopedRegKey station;
    if (!station.Open(stationPath, KEY_READ, kRegKindProfile) || !station.Handle())
        return false;
    // The limit counts names kept, not keys visited, and includes any the caller left in the
    // vector.
    for (DWORD index = 0; limit == 0 || static_cast<int>(names->size()) < limit; ++index) {
        char name[kStoredValueSize];
        // Set anew on every pass, because RegEnumKeyExA overwrites it with the length of the name
        // it returned.
        DWORD length = sizeof name;
        const LONG error = RegEnumKeyExA(station.Handle(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (error == ERROR_NO_MORE_ITEMS)
            break;
        // A name no profile can have, or one too long to read, is passed over.
        if (error == ERROR_MORE_DATA || (error == ERROR_SUCCESS && !IsStorableProfileName(name)))
            continue;
        // Another error ends the walk, yet the names found so far still count as a result.
        if (error != ERROR_SUCCESS)
            break;
        names->emplace_back(name);
    }
    return true;
}

bool ReadStoredProfileIds(const std::string& stationPath, int limit, std::vector<int>* ids)
{
    std::vector<std::string> names;
    if (!EnumProfileKeyNames(stationPath, &names, limit))
        return false;
    for (const std::string& name : names) {
        const std::string keyPath = stationPath + "\\" + name;
        // A key that does not open holds no number to avoid: the others count.
        if (AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, keyPath.c_str(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
            continue;
        std::string text;
        // A profile without a readable number adds 0, which lies outside 1..255 and so blocks no
        // number.
        ids->push_back(ReadRegText(keyPath, "ProfileID", &text) ? atoi(text.c_str()) : 0);
    }
    return true;
}
