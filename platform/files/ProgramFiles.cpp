/*
 * Derives paths from the running module's own path and reads INI values through the Windows
 * profile calls. Folder and settings path both start from ModulePath, and its empty string on
 * failure comes out of either as an empty result.
 */
#include "ProgramFiles.h"

#include <string.h>

namespace {

std::string ModulePath()
{
    char path[MAX_PATH] = "";
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    // A count equal to the buffer size means the path was cut short, so it is a failure too.
    if (n == 0 || n >= sizeof path)
        return std::string();
    return std::string(path, n);
}

} // namespace

std::string ProgramFolder()
{
    std::string path = ModulePath();
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ProgramSettingsPath(const char* extension)
{
    std::string result = ModulePath();
    if (result.empty())
        return result;
    size_t dot = result.rfind('.');
    size_t slash = result.rfind('\\');
    // A dot before the last backslash belongs to a folder: with "ini", C:\a.b\prog becomes
    // C:\a.b\prog.ini and is not cut at a.b.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        result.erase(dot + 1);
    else
        result += '.';
    return result + (extension ? extension : "");
}

void ReadIniString(const char* section, const char* key, const char* def, char* out, const char* extension,
                   size_t outSize)
{
    if (!out || outSize == 0)
        return;
    // At most 255 characters get through this buffer, even when outSize is larger.
    char value[256] = "";
    ::GetPrivateProfileStringA(section, key, def ? def : "", value, sizeof value, ProgramSettingsPath(extension).c_str());
    lstrcpynA(out, value, static_cast<int>(outSize));
}

std::string ReadLanguageString(const char* section, const char* key, const char* def, const char* path)
{
    char value[512] = "";
    ::GetPrivateProfileStringA(section, key, def ? def : "", value, sizeof value, path);
    return value;
}

std::string SystemLanguageDigits()
{
    char language[8] = "";
    if (!::GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, language, sizeof language))
        return std::string();
    // The count GetLocaleInfoA returns includes the terminator, so the length is measured instead.
    return std::string(language, strnlen(language, sizeof language));
}

std::string LanguageFilePath(const std::string& folder, const char* prefix, const std::string& digits)
{
    return folder + "Languages\\" + (prefix ? prefix : "") + digits + ".ini";
}
