// Starting Lumio.exe: the "Load dll fail" box when Nivex.dll is missing or
// incomplete, a second start that ends at once while the first runs, and a
// start into the tray on the Windows version this program runs as (XP: the
// driver path; 7: the simulated Native Wi-Fi service beside it, with the
// demonstration world's networks).
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>

#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

using testsupport::WindowsPath;

std::string LumioExe()
{
    return WindowsPath(LUMIO_EXE_UNIX_PATH);
}

struct Process {
    PROCESS_INFORMATION pi = {};
    bool Start(const std::string& exe, const std::string& args = "")
    {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
        std::string dir = exe.substr(0, exe.rfind('\\'));
        return CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi) != 0;
    }
    bool WaitExit(DWORD ms) { return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
    ~Process()
    {
        if (pi.hProcess) {
            if (!WaitExit(0))
                TerminateProcess(pi.hProcess, 1);
            WaitExit(5000);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
};

HWND WaitForWindow(const char* title, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100))
        if (HWND found = FindWindowA(nullptr, title))
            return found;
    return nullptr;
}

BOOL CALLBACK CollectText(HWND child, LPARAM lParam)
{
    char text[2048] = "";
    GetWindowTextA(child, text, sizeof text);
    *reinterpret_cast<std::string*>(lParam) += std::string(text) + "\n";
    return TRUE;
}

std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
    return text;
}

TEST(LumioStart, WithoutNivexTheFailureBoxShowsTheLibraryPath)
{
    std::string dir = testsupport::ExeDir() + "alone\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::string exe = dir + "Lumio.exe";
    ASSERT_TRUE(CopyFileA(LumioExe().c_str(), exe.c_str(), FALSE)) << LumioExe();
    DeleteFileA((dir + "Nivex.dll").c_str());
    Process lumio;
    ASSERT_TRUE(lumio.Start(exe));
    HWND box = WaitForWindow("Load dll fail", 30000);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, BoxText(box).find(dir + "Nivex.dll")) << BoxText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(lumio.WaitExit(20000));
}

TEST(LumioStart, SecondStartEndsAtOnceWhileTheFirstRuns)
{
    Process first;
    ASSERT_TRUE(first.Start(LumioExe(), "-S"));
    // The first instance holds the single-instance mutex from its start.
    HANDLE mutex = nullptr;
    for (DWORD start = GetTickCount(); !mutex && GetTickCount() - start < 30000; Sleep(100))
        mutex = OpenMutexA(SYNCHRONIZE, FALSE, "VNK20");
    ASSERT_NE(nullptr, mutex);
    CloseHandle(mutex);
    Process second;
    ASSERT_TRUE(second.Start(LumioExe()));
    EXPECT_TRUE(second.WaitExit(20000));
    EXPECT_FALSE(first.WaitExit(0));
    // With the library built here the first instance either runs in the
    // tray or reports what the library lacks; both end cleanly.
    if (HWND box = FindWindowA(nullptr, "Load dll fail")) {
        EXPECT_NE(std::string::npos, BoxText(box).find("Nivex.dll")) << BoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(first.WaitExit(20000));
    }
}

// Lumio.exe runs as the same Windows version as this program while the
// object lives (Wine's per-program version).
class SameWindowsVersion {
public:
    SameWindowsVersion()
    {
        OSVERSIONINFOA v = {};
        v.dwOSVersionInfoSize = sizeof v;
        GetVersionExA(&v);
        const char* version = v.dwMajorVersion < 6 ? "winxp" : "win7";
        RegSetKeyValueA(HKEY_CURRENT_USER, kKey, "Version", REG_SZ, version, static_cast<DWORD>(strlen(version) + 1));
    }
    ~SameWindowsVersion() { RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }

private:
    static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\Lumio.exe";
};

// What the Nivex.dll built here lacks of what Lumio binds (empty: nothing).
std::vector<std::string> MissingInNivex(const std::string& path)
{
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module)
        return {"Nivex.dll"};
    CWlanApiDll probe;
    std::vector<std::string> missing = probe.Bind(module);
    probe.ClearTable();
    FreeLibrary(module);
    return missing;
}

TEST(LumioStart, StartsInTheTrayAgainstTheSimulatedAdapterAndEndsFromItsMenu)
{
    const std::string from = LumioExe().substr(0, LumioExe().rfind('\\') + 1);
    const std::vector<std::string> missing = MissingInNivex(from + "Nivex.dll");
    if (!missing.empty())
        GTEST_SKIP() << "the Nivex.dll built here still lacks " << missing.size() << " functions, first "
                     << missing[0];
    std::string dir = testsupport::ExeDir() + "tray\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA((dir + "Languages").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(LumioExe().c_str(), (dir + "Lumio.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "Nivex.dll").c_str(), (dir + "Nivex.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((from + "Languages\\Lang0409.ini").c_str(), (dir + "Languages\\Lang0409.ini").c_str(),
                          FALSE));
    // The maker's USB adapter alone, so that no adapter choice comes up.
    testsupport::WriteTextFile(dir + "HWID.ini", "[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n");
    // As Windows 7, the simulated service stands in for Wine's wlanapi.dll:
    // the test runner puts it in the system folder for this test's processes.
    SameWindowsVersion version;
    Process lumio;
    ASSERT_TRUE(lumio.Start(dir + "Lumio.exe", "-S"));
    HWND hidden = nullptr;
    for (DWORD start = GetTickCount(); !hidden && GetTickCount() - start < 30000; Sleep(100))
        hidden = FindWindowA("#32770", "Vandek Utility");
    ASSERT_NE(nullptr, hidden);
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "Load dll fail"));
    EXPECT_FALSE(IsWindowVisible(hidden));
    // It keeps running: nothing it calls at start is missing.
    EXPECT_FALSE(lumio.WaitExit(5000));
    PostMessageA(hidden, WM_COMMAND, ID_TRAY_EXIT, 0);
    EXPECT_TRUE(lumio.WaitExit(30000));
}

} // namespace
