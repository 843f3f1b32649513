#include "SingleSignOn.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "DebugLog.h"
#include "ProfileRegistry.h"
#include "ProfileStore.h"
#include "RegAccess.h"
#include "SysInfo.h"

namespace SingleSignOn {

const char kWinlogonKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
const char kSsoKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek";
const char kGinaName[] = "VandekGina.DLL";

namespace {

const char kGinaValue[] = "GinaDLL";
// The hook that was in place before ours, put back when ours goes.
const char kPreviousGinaValue[] = "PreviousGinaDLL";
const char kMethodEapFast[] = "3";
const char kMethodLeap[] = "5";

bool OpensWithAllAccess(const char* keyPath)
{
    const LONG error = AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS);
    if (error != ERROR_SUCCESS)
        DebugLog("[VQ][Nivex] SingleSignOn: RegOpenKeyEx '%s' failed (%ld)\n", keyPath, static_cast<long>(error));
    return error == ERROR_SUCCESS;
}

void Write(const char* keyPath, const char* name, const std::string& text)
{
    if (AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, keyPath, name, text.c_str(), REG_SZ,
                                   static_cast<DWORD>(text.size())) != 1)
        DebugLog("[VQ][Nivex] SingleSignOn: writing %s failed\n", name);
}

// A string value into a field of size bytes, cut and terminated; the read's result.
int ReadText(const char* keyPath, const char* name, char* field, size_t size)
{
    memset(field, 0, size);
    DWORD type = REG_NONE;
    DWORD length = static_cast<DWORD>(size);
    const int result = AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, keyPath, name, &type, field, &length);
    if (result == 1 && type != REG_SZ && type != REG_EXPAND_SZ)
        memset(field, 0, size);
    field[size - 1] = '\0';
    return result;
}

bool ReadString(const char* keyPath, const char* name, std::string* text)
{
    char buffer[kStoredValueSize];
    if (ReadText(keyPath, name, buffer, sizeof buffer) != 1)
        return false;
    *text = buffer;
    return true;
}

// A field of the record as a terminated text.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

bool IsOurHook(const std::string& value)
{
    const char* name = strrchr(value.c_str(), '\\');
    return _stricmp(name ? name + 1 : value.c_str(), kGinaName) == 0;
}

bool LogonLibraryInstalled()
{
    char folder[MAX_PATH];
    const UINT n = GetSystemDirectoryA(folder, sizeof folder);
    if (n == 0 || n >= sizeof folder)
        return false;
    const std::string path = std::string(folder) + "\\" + kGinaName;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void InstallHook()
{
    // Windows Vista and later load no GINA; a hook there would do nothing.
    if (g_nOsCode >= VD_OS_VISTA || !LogonLibraryInstalled()) {
        DebugLog("[VQ][Nivex] SingleSignOn: the logon library is not installed; no hook\n");
        return;
    }
    std::string current;
    if (ReadString(kWinlogonKey, kGinaValue, &current) && !current.empty() && !IsOurHook(current)) {
        DebugLog("[VQ][Nivex] SingleSignOn: GinaDLL '%s' is replaced by %s\n", current.c_str(), kGinaName);
        Write(kSsoKey, kPreviousGinaValue, current);
    }
    Write(kWinlogonKey, kGinaValue, kGinaName);
}

// Removes the hook when it is ours, putting back the one it replaced.
void RemoveHook()
{
    std::string current;
    if (!ReadString(kWinlogonKey, kGinaValue, &current) || !IsOurHook(current))
        return;
    std::string previous;
    if (ReadString(kSsoKey, kPreviousGinaValue, &previous) && !previous.empty()) {
        Write(kWinlogonKey, kGinaValue, previous);
        AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kSsoKey, kPreviousGinaValue);
    } else if (AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kWinlogonKey, kGinaValue) != 1) {
        DebugLog("[VQ][Nivex] SingleSignOn: removing GinaDLL failed\n");
    }
}

// The adapter key of a DriverInstance of up to eight characters.
AdapterKey AdapterOf(const char* driverInstance)
{
    const std::string subkey(driverInstance ? driverInstance : "", driverInstance ? strnlen(driverInstance, 8) : 0);
    return AdapterKey::FromSubkey(subkey.c_str());
}

bool ReadNumber(const char* keyPath, const char* name, uint32_t* value)
{
    std::string text;
    if (!ReadString(keyPath, name, &text))
        return false;
    *value = static_cast<uint32_t>(strtol(text.c_str(), nullptr, 10));
    return true;
}

}  // namespace

long ReadStatus(VdSsoRecord* record)
{
    const LONG error = AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, kSsoKey, KEY_ALL_ACCESS);
    if (error != ERROR_SUCCESS || !record)
        return error;
    ReadNumber(kSsoKey, "SSOInstall", &record->SSOInstall);
    if (!ReadNumber(kSsoKey, "SSOEnable", &record->SSOEnable)) {
        record->SSOEnable = 0;
        Write(kSsoKey, "SSOEnable", "0");
    }
    ReadText(kSsoKey, "SavedPassword", record->SavedPassword, sizeof record->SavedPassword);
    ReadText(kSsoKey, kGinaValue, record->GinaDLL, sizeof record->GinaDLL);
    ReadText(kSsoKey, "CardName", record->CardName, sizeof record->CardName);
    ReadText(kSsoKey, "ProfileName", record->ProfileName, sizeof record->ProfileName);
    ReadText(kSsoKey, "SSOProfilePath", record->SSOProfilePath, sizeof record->SSOProfilePath);
    ReadText(kSsoKey, "SSOEnablePersistentConnection", record->SSOEnablePersistentConnection,
             sizeof record->SSOEnablePersistentConnection);
    return ERROR_SUCCESS;
}

void WriteSetting(const VdSsoRecord& record, const char* driverInstance)
{
    if (!OpensWithAllAccess(kSsoKey))
        return;
    InstallHook();
    std::string profile = FieldText(record.ProfileName);
    if (!IsStorableProfileName(profile.c_str())) {
        DebugLog("[VQ][Nivex] SingleSignOn: '%s' is no profile name\n", profile.c_str());
        profile.clear();
    }
    const AdapterKey adapter = AdapterOf(driverInstance);
    const std::string device = adapter.Path();
    Write(kSsoKey, "SSOStringEncrypted", std::to_string(static_cast<int>(record.SSOStringEncrypted)));
    Write(kSsoKey, "SSOEnable", std::to_string(static_cast<int>(record.SSOEnable)));
    Write(kSsoKey, "CurProfile", profile);
    Write(kSsoKey, "DeviceRegistryPath", device);
    Write(kSsoKey, "SSOProfilePath", adapter.StationPath() + "\\" + profile);
    Write(kSsoKey, "ProfileName", "Profile Name: " + profile);
    Write(kSsoKey, "CardName", "Card Name: " + FieldText(record.CardName));
}

void WriteProfile(const char* profileName, const char* driverInstance)
{
    if (!IsStorableProfileName(profileName) || !*profileName)
        return;
    const std::string profileKey = AdapterOf(driverInstance).ProfilePath(profileName);
    if (AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, profileKey.c_str(), KEY_READ) != ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] MS80211::WriteSSOProfile(): RegOpenKeyEx '%s' failed\n", profileKey.c_str());
        return;
    }
    std::string method;
    ReadString(profileKey.c_str(), "AuthenProtocol", &method);
    const bool suitable = method == kMethodEapFast || method == kMethodLeap;
    if (!OpensWithAllAccess(kSsoKey))
        return;

    std::string installed;
    if (!ReadString(kSsoKey, "SSOInstall", &installed) || installed == "0") {
        RemoveHook();
        return;
    }
    if (!suitable)
        Write(kSsoKey, "SSOEnable", "0");
    std::string enabled;
    ReadString(kSsoKey, "SSOEnable", &enabled);
    Write(kSsoKey, "CurProfile", suitable && enabled != "0" ? profileName : "");
    Write(kSsoKey, "ProfileName", std::string("Profile Name: ") + profileName);
    if (!suitable)
        RemoveHook();
}

void Reset()
{
    if (OpensWithAllAccess(kSsoKey)) {
        Write(kSsoKey, "SSOEnable", "0");
        Write(kSsoKey, "CurProfile", "");
    }
    if (AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kSsoKey, kGinaValue) != 1)
        DebugLog("[VQ][Nivex] SingleSignOn: removing the SSO key's GinaDLL failed\n");
    RemoveHook();
}

int WriteNumber(const char* valueName, int value)
{
    const std::string text = std::to_string(value);
    return AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kSsoKey, valueName, text.c_str(), REG_SZ,
                                      static_cast<DWORD>(text.size()));
}

int ReadCurrentProfileName(char* out)
{
    char buffer[128];
    const int result = ReadText(kSsoKey, "CurProfile", buffer, sizeof buffer);
    if (out)
        memcpy(out, buffer, sizeof buffer);
    return result;
}

int ReadInfo(VdSsoInfo* out, const char* profileName, const char* driverInstance)
{
    if (!out || !IsStorableProfileName(profileName) || !*profileName)
        return 0;
    const std::string profileKey = AdapterOf(driverInstance).ProfilePath(profileName);
    std::string method;
    if (!ReadRegText(profileKey, "AuthenProtocol", &method))
        return 0;
    const char* protocol = method == kMethodEapFast ? "EAP-FAST" : method == kMethodLeap ? "LEAP" : nullptr;
    if (!protocol)
        return 1;
    std::string ssid;
    ReadRegText(profileKey, "SSID", &ssid);
    memset(out, 0, sizeof *out);
    lstrcpynA(out->Protocol, protocol, sizeof out->Protocol);
    memcpy(out->Ssid, ssid.data(), ssid.size() < sizeof out->Ssid - 1 ? ssid.size() : sizeof out->Ssid - 1);
    return 1;
}

}  // namespace SingleSignOn
