// The standard USB adapter's registry key as tests see it: values written
// and read as stored, and whole subkeys removed.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// "SYSTEM\CurrentControlSet\Control\Class\{net class}\<instance>[\<subkey>]"
std::string AdapterKeyPath(const std::string& instance = "0007", const std::string& subkey = "");

bool SetRegText(const std::string& path, const char* name, const std::string& text);
bool SetRegDword(const std::string& path, const char* name, DWORD value);
// A string value's text (without a terminating NUL), or false.
bool GetRegText(const std::string& path, const char* name, std::string* text);
void DeleteRegValue(const std::string& path, const char* name);
// Removes the key with everything below it (HKEY_LOCAL_MACHINE).
void DeleteRegTree(const std::string& path);

}  // namespace testsupport
