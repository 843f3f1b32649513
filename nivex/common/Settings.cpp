/*
 * Reads the library's options from an ini file found through the running executable's path. The
 * Settings constructor and ReadNivexIniString both build that path with GetNivexIniPath.
 */
#include "Settings.h"

#include <windows.h>
#include <string.h>

Settings* g_pSettings = nullptr;

bool GetNivexIniPath(char* path, size_t size)
{
    char exe[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
    // A result equal to the buffer size means that the path was cut, so its folder can't be relied
    // on.
    if (n == 0 || n >= sizeof exe)
        return false;
    char* slash = strrchr(exe, '\\');
    size_t folder = slash ? static_cast<size_t>(slash - exe) + 1 : 0;
    static const char kName[] = "Nivex.ini";
    // sizeof kName counts the terminator. For "C:\App\host.exe" folder is 7, so path needs 7 + 10
    // = 17 bytes.
    if (folder + sizeof kName > size)
        return false;
    memcpy(path, exe, folder);
    memcpy(path + folder, kName, sizeof kName);
    return true;
}

void ReadNivexIniString(const char* section, const char* key, const char* defaultText, char* out,
                        size_t size)
{
    if (!out || size == 0)
        return;
    char ini[MAX_PATH];
    DWORD limit = static_cast<DWORD>(size < 256 ? size : 256);
    if (!GetNivexIniPath(ini, sizeof ini)) {
        lstrcpynA(out, defaultText ? defaultText : "", static_cast<int>(limit));
        return;
    }
    GetPrivateProfileStringA(section, key, defaultText, out, limit, ini);
}

namespace {
int ReadInt(const char* key, int defaultValue, const char* ini)
{
    return static_cast<int>(GetPrivateProfileIntA("Settings", key, defaultValue, ini));
}
}  // namespace

Settings::Settings()
{
    char ini[MAX_PATH] = "";
    GetNivexIniPath(ini, sizeof ini);
    // The two permission switches become strictly 0 or 1: a 2 in the file gives 0. The three
    // values after them keep the number as read.
    m_allowStandardUserSetAdvance = ReadInt("AllowStandardUserSetAdvance", 1, ini) == 1 ? 1 : 0;
    m_allowStandardUserSetProfile = ReadInt("AllowStandardUserSetProfile", 0, ini) == 1 ? 1 : 0;
    m_debugMode = ReadInt("DebugMode", 0, ini);
    m_supplicant = ReadInt("Supplicant", 0, ini);
    m_encryptedPassword = ReadInt("EncryptedPassword", 1, ini);
}
