#include "LumioUtil.h"

#include <string.h>

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return std::string();
    char* slash = strrchr(path, '\\');
    if (slash)
        slash[1] = '\0';
    return path;
}

std::string ProgramSettingsPath(const char* extension)
{
    char path[MAX_PATH] = "";
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return std::string();
    std::string result = path;
    size_t dot = result.rfind('.');
    size_t slash = result.rfind('\\');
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
    char value[256] = "";
    ::GetPrivateProfileStringA(section, key, def ? def : "", value, sizeof value, ProgramSettingsPath(extension).c_str());
    lstrcpynA(out, value, static_cast<int>(outSize));
}

void DelayMs(unsigned ms)
{
    DWORD start = ::GetTickCount();
    while (!TicksElapsed(start, ::GetTickCount(), ms)) {
    }
}

namespace {

typedef BOOLEAN(WINAPI* Wow64EnableFn)(BOOLEAN);

Wow64EnableFn Wow64Switch()
{
    // Looked up once: XP without the 64-bit edition has no such function.
    static Wow64EnableFn fn = reinterpret_cast<Wow64EnableFn>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "Wow64EnableWow64FsRedirection")));
    return fn;
}

} // namespace

int EnableWow64FsRedirection()
{
    Wow64EnableFn fn = Wow64Switch();
    return fn ? fn(TRUE) : 0;
}

int DisableWow64FsRedirection()
{
    Wow64EnableFn fn = Wow64Switch();
    return fn ? fn(FALSE) : 0;
}
