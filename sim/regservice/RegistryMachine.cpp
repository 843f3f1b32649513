/*
 * Answers questions about network adapters from the registry's network class key, where each
 * adapter has a numbered subkey. InterfaceAdapter finds the subkey for an interface id, and
 * AdapterHardwareId reads the hardware id from such a subkey. Both return false and leave the
 * output untouched when nothing is found.
 */
#include "RegistryMachine.h"

#include <windows.h>
#include <string.h>

namespace RegService {

namespace {

const char kNetClassKey[] = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";

// A text value of a key below the network class key, within 255 characters.
bool ReadText(HKEY key, const char* name, std::string* text)
{
    char buffer[256] = {};
    DWORD type = REG_NONE;
    // One byte is held back so the zeroed buffer stays terminated; longer values fail the query.
    DWORD length = sizeof buffer - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &length) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Registry strings may lack a terminator, and length includes one if stored: "abc" can give 4,
    // which strnlen cuts to 3.
    text->assign(buffer, strnlen(buffer, length));
    return true;
}

bool ReadAdapterText(const std::string& instance, const char* name, std::string* text)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kNetClassKey) + "\\" + instance).c_str(), 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return false;
    const bool read = ReadText(key, name, text);
    RegCloseKey(key);
    return read;
}

}  // namespace

bool RegistryMachine::AdapterHardwareId(const std::string& instance, std::string* hardwareId) const
{
    return ReadAdapterText(instance, "MatchingDeviceId", hardwareId);
}

bool RegistryMachine::InterfaceAdapter(const std::string& interfaceId, std::string* instance) const
{
    HKEY classKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kNetClassKey, 0, KEY_ENUMERATE_SUB_KEYS, &classKey) != ERROR_SUCCESS)
        return false;
    bool found = false;
    for (DWORD index = 0; !found; ++index) {
        char name[256];
        DWORD length = sizeof name;
        const LONG error = RegEnumKeyExA(classKey, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        // Skips only this entry; the loop still advances the index.
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            break;
        std::string id;
        // Subkeys without a readable id are passed over, and ids match regardless of case.
        if (ReadAdapterText(name, "NetCfgInstanceId", &id) && _stricmp(id.c_str(), interfaceId.c_str()) == 0) {
            *instance = name;
            found = true;
        }
    }
    RegCloseKey(classKey);
    return found;
}

}  // namespace RegService
