/*
 * Builds paths under the network adapter class key and reads, writes and deletes what lies there
 * through the ANSI registry calls. The two setters share one helper that creates the key when it
 * is missing, while the reader and the deleters only open what exists. Each call opens and closes
 * its own handle, so no state is kept between calls.
 */
#include "AdapterKey.h"

#include <vector>

#include "SimMachine.h"

namespace testsupport {

std::string AdapterKeyPath(const std::string& instance, const std::string& subkey)
{
    std::string path = std::string("SYSTEM\\CurrentControlSet\\Control\\Class\\") + nivexsim::kNetClassGuid + "\\" +
                       instance;
    if (!subkey.empty())
        path += "\\" + subkey;
    return path;
}

namespace {

bool SetValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD length)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG error = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), length);
    RegCloseKey(key);
    return error == ERROR_SUCCESS;
}

}  // namespace

bool SetRegText(const std::string& path, const char* name, const std::string& text)
{
    // The length counts the terminating NUL, as REG_SZ data should: "abc" is stored as 4 bytes.
    return SetValue(path, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool SetRegDword(const std::string& path, const char* name, DWORD value)
{
    return SetValue(path, name, REG_DWORD, &value, sizeof value);
}

bool GetRegText(const std::string& path, const char* name, std::string* text)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    std::vector<char> buffer(4096);
    // Data longer than 4095 bytes makes the query fail, and the caller gets false rather than a
    // cut text.
    DWORD length = static_cast<DWORD>(buffer.size() - 1), type = REG_NONE;
    const LONG error =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &length);
    RegCloseKey(key);
    if (error != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    text->assign(buffer.data(), length);
    // Stored text may end in one NUL, several or none, so all trailing ones are dropped.
    while (!text->empty() && text->back() == '\0')
        text->pop_back();
    return true;
}

void DeleteRegValue(const std::string& path, const char* name)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

void DeleteRegTree(const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        // Names are collected before anything is deleted, because removing a subkey during
        // enumeration shifts the indexes and would skip some.
        std::vector<std::string> children;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            children.push_back(name);
        }
        RegCloseKey(key);
        for (const std::string& child : children)
            DeleteRegTree(path + "\\" + child);
    }
    // RegDeleteKeyA refuses a key that still has subkeys, hence the children go first.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str());
}

}  // namespace testsupport
