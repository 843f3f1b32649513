/*
 * Answers questions about the Windows it runs on: its version code, processor platform, the user's
 * membership of Administrators, running processes and the WZCSVC service. OsCodeFromVersion and
 * ZeroConfigState decide from their arguments alone, apart from the queries that ask the system.
 * IsWow64 and IsUserAdmin depend on g_nOsCode, and IsWow64 also needs the pointer that InitSysInfo
 * binds, so both must be set before NativeFileExists or these two are called.
 */
#include "SysInfo.h"

#include <windows.h>
#include <tlhelp32.h>
#include <string.h>

#include "DebugLog.h"
#include "NivexTypes.h"
#include "RegAccess.h"

// Compared by order as well as by value: IsWow64 and IsUserAdmin rely on the codes rising with the
// Windows version.
int g_nOsCode = VD_OS_UNKNOWN;

namespace {
typedef BOOL(WINAPI* IsWow64ProcessFn)(HANDLE, PBOOL);
IsWow64ProcessFn s_isWow64Process = nullptr;
}  // namespace

void InitSysInfo()
{
    // Looked up at run time because older Windows lacks IsWow64Process; the pointer then stays
    // null and IsWow64 answers 0. GetModuleHandleA takes no reference, so there is nothing to
    // release.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel)
        s_isWow64Process =
            reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
}

// Answers 1 for major versions 4 to 6. Under 4 and 5 an unlisted minor version still answers 1
// with code left at VD_OS_UNKNOWN, so a caller must look at code as well as the result.
int OsCodeFromVersion(unsigned major, unsigned minor, unsigned build, unsigned platformId, bool amd64, int* code)
{
    *code = VD_OS_UNKNOWN;
    switch (major) {
    case 4:
        // On Windows 9x the high word of the build number repeats the version, so only the low
        // word is compared: 0x040A08AE gives 0x08AE, which is 2222 and so Windows 98 SE.
        if (minor == 0)
            *code = platformId == VER_PLATFORM_WIN32_NT ? VD_OS_NT4 : VD_OS_WIN95;
        else if (minor == 10)
            *code = (build & 0xFFFF) >= 2000 ? VD_OS_WIN98SE : VD_OS_WIN98;
        else if (minor == 90)
            *code = VD_OS_WINME;
        return 1;
    case 5:
        if (minor == 0)
            *code = VD_OS_WIN2000;
        else if (minor == 1)
            *code = VD_OS_WINXP;
        else if (minor == 2)
            *code = amd64 ? VD_OS_NT52_X64 : VD_OS_NT52;
        return 1;
    // Needs each 64-bit code to be exactly one above its 32-bit code: 6.1 with amd64 gives
    // VD_OS_WIN7 + 1.
    case 6:
        *code = (minor == 1 ? VD_OS_WIN7 : VD_OS_VISTA) + (amd64 ? 1 : 0);
        return 1;
    default:
        return NIVR_ERROR_OTHER;
    }
}

int GetWinOS(int* code)
{
    *code = VD_OS_UNKNOWN;
    OSVERSIONINFOA info;
    memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    bool amd64 = IsAmd64Platform() == 1;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    // From Windows 8.1 on, the version reported here depends on what the host program's manifest
    // declares, not just on the system.
    if (!GetVersionExA(&info))
        return NIVR_ERROR_OTHER;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    return OsCodeFromVersion(info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId, amd64,
                             code);
}

// Reads the machine-wide variable from the registry, because a 32-bit process on 64-bit Windows
// finds "x86" in its own environment. A failed read answers 0, the same as another processor.
int IsAmd64Platform()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager\\Environment", 0,
                      KEY_READ, &key) != ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] Open Registry Key Fail!");
        return 0;
    }
    char value[128];
    // One byte is held back for the terminator written after the query, since the stored text may
    // lack one.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, "PROCESSOR_ARCHITECTURE", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] Get Platform Type Fail!");
        return 0;
    }
    value[size < sizeof value ? size : sizeof value - 1] = '\0';
    return strcmp(value, "AMD64") == 0 ? 1 : 0;
}

int IsWow64()
{
    if (g_nOsCode < VD_OS_NT52_X64 || !s_isWow64Process)
        return 0;
    BOOL wow64 = FALSE;
    if (!s_isWow64Process(GetCurrentProcess(), &wow64))
        return 0;
    return wow64 ? 1 : 0;
}

// On 64-bit Windows a 32-bit process has its System32 paths redirected to SysWOW64; this looks at
// the path as written. When redirection can't be switched off, the ordinary lookup answers
// instead. A folder counts as existing too.
bool NativeFileExists(const char* path)
{
    typedef BOOL(WINAPI * DisableFn)(PVOID*);
    typedef BOOL(WINAPI * RevertFn)(PVOID);
    if (IsWow64() == 1) {
        // Bound at run time: 32-bit Windows XP has neither.
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        const auto disable = kernel ? reinterpret_cast<DisableFn>(reinterpret_cast<void*>(
                                          GetProcAddress(kernel, "Wow64DisableWow64FsRedirection")))
                                    : nullptr;
        const auto revert = kernel ? reinterpret_cast<RevertFn>(reinterpret_cast<void*>(
                                         GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")))
                                   : nullptr;
        PVOID old = nullptr;
        // Both functions must be there before redirection is switched off, or it could not be
        // restored. The setting belongs to the thread and affects its other file access, so only
        // the one query stands between the two calls.
        if (disable && revert && disable(&old)) {
            const DWORD attributes = GetFileAttributesA(path);
            revert(old);
            return attributes != INVALID_FILE_ATTRIBUTES;
        }
    }
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Looks for the Administrators group in the process token's group list. Systems coded below
// VD_OS_WIN2000 answer 1 without a check; a group SID or token that can't be obtained answers 0.
int IsUserAdmin()
{
    if (g_nOsCode < VD_OS_WIN2000)
        return 1;

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID admins = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                  0, &admins))
        return 0;

    int result = 0;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 1024;
        BYTE* buffer = static_cast<BYTE*>(LocalAlloc(LPTR, size));
        DWORD needed = 0;
        while (buffer && !GetTokenInformation(token, TokenGroups, buffer, size, &needed)) {
            LocalFree(buffer);
            buffer = nullptr;
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= size)
                break;
            size = needed;
            buffer = static_cast<BYTE*>(LocalAlloc(LPTR, size));
        }
        if (buffer) {
            // A group present only for deny (User Account Control) counts too.
            const TOKEN_GROUPS* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer);
            for (DWORD i = 0; i < groups->GroupCount && !result; ++i)
                if (EqualSid(groups->Groups[i].Sid, admins))
                    result = 1;
            LocalFree(buffer);
        }
        CloseHandle(token);
    }
    FreeSid(admins);
    return result;
}

// Counts exact matches of the file name without its folder, and upper and lower case differ. A
// failed snapshot also answers 0, so 0 does not prove that no such process runs.
int CountProcessesNamed(const char* exeName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        DebugLog("[NIVEX] Detect Process CreateToolhelp32Snapshot (of processes)\n");
        return 0;
    }
    PROCESSENTRY32 entry;
    memset(&entry, 0, sizeof entry);
    // Process32First fails unless dwSize holds the size of the structure.
    entry.dwSize = sizeof entry;
    if (!Process32First(snapshot, &entry)) {
        DebugLog("[NIVEX] Detect Process Can't Open Process32First\n");
        CloseHandle(snapshot);
        return 0;
    }
    int count = 0;
    do {
        DebugLog("[NIVEX] Detect Process Name :%.260s\n", entry.szExeFile);
        if (strcmp(entry.szExeFile, exeName) == 0)
            ++count;
    } while (Process32Next(snapshot, &entry));
    CloseHandle(snapshot);
    return count;
}

// Answers 1 only for a service in the running state; one that is stopped, still starting or not
// installed gives 0, as does a failed query.
int IsWzcRunning()
{
    int running = 0;
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return 0;
    SC_HANDLE service = OpenServiceA(manager, "WZCSVC", SERVICE_QUERY_STATUS);
    if (service) {
        SERVICE_STATUS status;
        if (QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_RUNNING)
            running = 1;
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return running;
}

int IsWzcInterfaceEnabled(const char* netCfgInstanceId)
{
    char path[256];
    // The precision bounds the path: 48 characters of prefix, at most 64 of the id and the
    // terminator make 113 bytes.
    wsprintfA(path, "SOFTWARE\\Microsoft\\WZCSVC\\Parameters\\Interfaces\\%.64s", netCfgInstanceId ? netCfgInstanceId : "");
    // The service keeps its interfaces under HKLM\Software: in the 64-bit
    // view on 64-bit Windows.
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | NativeRegistryView(), &key) != ERROR_SUCCESS) {
        DebugLog("RegOpenKeyEx '%s' failed\n", path);
        // A key that can't be opened counts as enabled, whereas an opened key without a readable
        // ControlFlags value answers 0.
        return 1;
    }
    DWORD flags = 0, size = sizeof flags, type = 0;
    LONG rc = RegQueryValueExA(key, "ControlFlags", nullptr, &type, reinterpret_cast<BYTE*>(&flags), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && size == sizeof flags && (flags & 0x8000) ? 1 : 0;
}

// Tells how the service is set to start, not whether it runs now. As with the interface query, a
// key that can't be opened answers 1.
int IsWzcAutoStart()
{
    static const char kPath[] = "System\\CurrentControlSet\\Services\\WZCSVC";
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        DebugLog("RegOpenKeyEx '%s' failed\n", kPath);
        return 1;
    }
    DWORD start = 0, size = sizeof start, type = 0;
    LONG rc = RegQueryValueExA(key, "Start", nullptr, &type, reinterpret_cast<BYTE*>(&start), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && size == sizeof start && start == SERVICE_AUTO_START ? 1 : 0;
}

// Reduces the four facts to a state from 0 to 3. For an administrator the running state decides
// and autoStart is ignored; for other users it is the reverse. With the interface enabled, the
// service stopped and autoStart set, an administrator gets 0 and another user gets 2.
int ZeroConfigState(bool admin, bool serviceRunning, bool interfaceEnabled, bool autoStart)
{
    if (admin) {
        if (!serviceRunning)
            return 0;
        return interfaceEnabled ? 2 : 1;
    }
    if (!interfaceEnabled)
        return 1;
    return autoStart ? 2 : 3;
}
