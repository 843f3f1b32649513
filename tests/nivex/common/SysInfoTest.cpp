// The system probes as they answer on the Windows version this program runs
// under (Wine gives each copy of it its own version).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "NivexTypes.h"
#include "PlayedWindows.h"
#include "SysInfo.h"
#include "TestSupport.h"

using testsupport::ExeDir;
using testsupport::ScopedProcessorArchitecture;

namespace {

// Compares the system probes with facts the tests establish themselves: the version reported by
// GetVersionExA, registry flags they write, and processes they start. RunningVersion feeds
// ExpectedCode, which works out the OS code a probe should give. The global g_nOsCode steers some
// of the probes, so tests set it before calling them, and a changed value carries over to later
// calls unless it is put back.
OSVERSIONINFOA RunningVersion()
{
    OSVERSIONINFOA info = {};
    // GetVersionExA recognises the structure by this size and fails if it is not set.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&info);
#pragma GCC diagnostic pop
    return info;
}

int ExpectedCode(bool amd64)
{
    OSVERSIONINFOA v = RunningVersion();
    if (v.dwMajorVersion == 5 && v.dwMinorVersion == 1)
        return VD_OS_WINXP;
    // Version 6.1 gives the Windows 7 code and any other 6.x the Vista code. Adding 1 relies on
    // each 64-bit code directly following its 32-bit one: 6.1 with amd64 gives VD_OS_WIN7 + 1.
    if (v.dwMajorVersion == 6)
        return (v.dwMinorVersion == 1 ? VD_OS_WIN7 : VD_OS_VISTA) + (amd64 ? 1 : 0);
    ADD_FAILURE() << "unexpected version " << v.dwMajorVersion << "." << v.dwMinorVersion;
    return -1;
}

}  // namespace

TEST(GetWinOS, CodeFollowsVersionAndProcessorArchitecture)
{
    // The lower-case "amd64" expects false: the comparison is case-sensitive.
    const struct {
        const char* architecture;
        bool amd64;
    } cases[] = {{"x86", false}, {"AMD64", true}, {"amd64", false}, {"", false}};
    for (const auto& c : cases) {
        ScopedProcessorArchitecture arch(c.architecture);
        EXPECT_EQ(IsAmd64Platform(), c.amd64 ? 1 : 0) << c.architecture;
        // Starts at a value that is no expected code, so a probe that answers 1 without storing
        // anything is noticed.
        int code = -1;
        EXPECT_EQ(GetWinOS(&code), 1);
        EXPECT_EQ(code, ExpectedCode(c.amd64)) << "PROCESSOR_ARCHITECTURE=" << c.architecture;
    }
}

TEST(IsUserAdmin, MemberOfAdministrators)
{
    // With an NT code the answer depends on the account, so the tests have to run as an
    // administrator.
    g_nOsCode = VD_OS_WINXP;
    EXPECT_EQ(IsUserAdmin(), 1);
    g_nOsCode = VD_OS_WINME;  // the 9x family has no groups: always an administrator
    EXPECT_EQ(IsUserAdmin(), 1);
}

TEST(IsWow64, OnlyA32BitProcessOn64BitWindowsIsUnderWow64)
{
    // The tests run in a 64-bit prefix: the 64-bit test programs natively,
    // the 32-bit ones under WOW64. Below the 64-bit codes the test is not made.
    InitSysInfo();
    const int saved = g_nOsCode;
    const bool thirtyTwoBit = sizeof(void*) == 4;
    struct Case {
        int code;
        int expected;
    };
    const Case cases[] = {{VD_OS_WINXP, 0}, {VD_OS_NT52_X64, thirtyTwoBit ? 1 : 0}, {VD_OS_WIN7_X64, thirtyTwoBit ? 1 : 0}};
    for (const Case& c : cases) {
        g_nOsCode = c.code;
        EXPECT_EQ(c.expected, IsWow64()) << c.code;
    }
    g_nOsCode = saved;
}

TEST(WirelessZeroConfiguration, AbsentServiceAndKeys)
{
    EXPECT_EQ(IsWzcRunning(), 0);
    // Without the service's keys Windows is taken to manage the interface.
    EXPECT_EQ(IsWzcInterfaceEnabled("{00000000-0000-0000-0000-000000000000}"), 1);
    EXPECT_EQ(IsWzcAutoStart(), 1);
}

TEST(WirelessZeroConfiguration, InterfaceFlagsAndStartType)
{
    const char* id = "{11111111-2222-3333-4444-555555555555}";
    std::string path = std::string("SOFTWARE\\Microsoft\\WZCSVC\\Parameters\\Interfaces\\") + id;
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Only bit 0x8000 decides: 0x8000 and 0x8001 give 1, while 0x0001 gives 0.
    for (DWORD flags : {0x8000u, 0x0001u, 0x8001u}) {
        RegSetValueExA(key, "ControlFlags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof flags);
        EXPECT_EQ(IsWzcInterfaceEnabled(id), (flags & 0x8000) ? 1 : 0) << flags;
    }
    RegCloseKey(key);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str());
}

// The service keeps its interfaces under HKLM\Software, which 64-bit Windows
// redirects for 32-bit programs: the flags are read where the service itself
// (a native program) keeps them, whatever the other view holds.
TEST(WirelessZeroConfiguration, InterfaceFlagsReadInTheNativeView)
{
    InitSysInfo();
    const int saved = g_nOsCode;
    // A 64-bit program can reach both registry views; a 32-bit one has two only when it runs under
    // WOW64.
    const bool twoViews = sizeof(void*) == 8 || simworld::PlaysWow64();
    g_nOsCode = ExpectedCode(twoViews);
    const char* id = "{66666666-7777-8888-9999-AAAAAAAAAAAA}";
    const std::string path = std::string("SOFTWARE\\Microsoft\\WZCSVC\\Parameters\\Interfaces\\") + id;
    auto write = [&](REGSAM view, DWORD flags) {
        HKEY key;
        // The view flag is combined with the access rights and selects which copy of the key is
        // created or opened.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS | view, nullptr, &key, nullptr));
        RegSetValueExA(key, "ControlFlags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof flags);
        RegCloseKey(key);
    };
    // In each row the two views call for opposite answers, so reading the wrong one fails: native
    // 0x0001 means 0, while 0x8000 in the other view would give 1.
    const struct {
        DWORD native;
        DWORD other;
        int enabled;
    } cases[] = {{0x0001u, 0x8000u, 0}, {0x8001u, 0x0001u, 1}};
    for (const auto& c : cases) {
        write(simworld::NativeRegistryView(), c.native);
        // With a single view this would reach the same key and overwrite the native value just
        // written.
        if (twoViews)
            write(KEY_WOW64_32KEY, c.other);
        EXPECT_EQ(c.enabled, IsWzcInterfaceEnabled(id)) << std::hex << c.native;
    }
    // With a single view the second deletion finds nothing, so the results are not checked.
    for (REGSAM view : {simworld::NativeRegistryView(), static_cast<REGSAM>(KEY_WOW64_32KEY)})
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), view, 0);
    g_nOsCode = saved;
}

namespace {

struct RunningCopies {
    std::vector<PROCESS_INFORMATION> processes;
    // Runs a copy of sleeper.exe under the wanted name, since a process is listed by the file name
    // of its program.
    void Start(const std::string& exePath)
    {
        std::string sleeper = ExeDir() + "..\\sleeper.exe";
        // Creates just the last directory of the path; failure is ignored because the directory
        // may already exist.
        CreateDirectoryA(exePath.substr(0, exePath.rfind('\\')).c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(sleeper.c_str(), exePath.c_str(), FALSE)) << exePath;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcessA takes a writable command line, hence the separate string; the quotes keep
        // a path with spaces together.
        std::string cmd = "\"" + exePath + "\"";
        ASSERT_TRUE(CreateProcessA(exePath.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        processes.push_back(pi);
    }
    ~RunningCopies()
    {
        for (PROCESS_INFORMATION& pi : processes) {
            TerminateProcess(pi.hProcess, 0);
            // TerminateProcess returns before the process has ended, so wait up to five seconds
            // for it to be gone.
            WaitForSingleObject(pi.hProcess, 5000);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
};

}  // namespace

TEST(ProcessProbe, CountsLumioByExactName)
{
    // Copies already running are counted first, and the checks below look at the increase alone.
    const int before = CountProcessesNamed("Lumio.exe");
    {
        RunningCopies copies;
        copies.Start(ExeDir() + "one\\Lumio.exe");
        copies.Start(ExeDir() + "lower\\lumio.exe");
        copies.Start(ExeDir() + "upper\\LUMIO.EXE");
        Sleep(300);
        // Three programs were started but the count rises by one: "lumio.exe" and "LUMIO.EXE"
        // differ in case and do not match.
        EXPECT_EQ(CountProcessesNamed("Lumio.exe"), before + 1);
        copies.Start(ExeDir() + "two\\Lumio.exe");
        Sleep(300);
        EXPECT_EQ(CountProcessesNamed("Lumio.exe"), before + 2);
    }
}
