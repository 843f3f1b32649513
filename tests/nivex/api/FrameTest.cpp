// The library frame as a host sees it: Nivex.dll loaded by path, its exports
// found by plain name, Nivex.ini beside the host program.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>

#include "Nivex.h"
#include "NivexTypes.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Checks how the library starts, picks an engine and shuts down, calling it through function
// pointers. A typical test writes Nivex.ini, calls Load, then Initial with the caller tag to
// create an engine, then AdapterSelect to choose a device. Release serves as the probe of that
// state: NIVR_ERROR_NOT_INITIALIZED without an engine, NIVR_ERROR_NO_DEVICE with an engine but no
// selection, 1 once a device is selected. Which engine was made is read from the debug output that
// DebugCapture collects. Tests that loop over settings call TearDown themselves, so that the next
// row starts from a newly loaded library.
typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* IntFn)();
typedef int(__stdcall* AdapterSelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);

VdAdapterInfo AdapterWithPath(const char* path)
{
    VdAdapterInfo adapter;
    // Zeroed first, so the fields not set below reach AdapterSelect as zeros and not as stack
    // leftovers.
    memset(&adapter, 0, sizeof adapter);
    strcpy(adapter.DevicePath, path);
    strcpy(adapter.DriverInstance, "0007");
    return adapter;
}

// A device path that opens on every Windows.
const char kOpenablePath[] = "\\\\.\\NUL";
// Well formed but expected to name no device, so opening it fails; AdapterSelect must then answer
// NIVR_ERROR_NO_DEVICE.
const char kMissingPath[] = "\\\\.\\{DEADBEEF-0000-0000-0000-000000000000}";

// Removes Nivex.ini before and after a test, because the file lies beside the test program and
// would otherwise carry one test's settings into the next. The function pointers are valid only
// between Load and TearDown: TearDown doesn't clear them, and the next Load sets them again.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteFileIfAny(ExeDir() + "Nivex.ini"); }
    void TearDown() override
    {
        // Runs twice in tests that call TearDown in a loop, the second time from the framework.
        // lib is null by then, so DeInitial is skipped. It has to come before lib.reset(), while
        // the export can still be reached.
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // Loads the library after the test has written its Nivex.ini.
    void Load(const std::string& path = ExeDir() + "Nivex.dll")
    {
        LoadFreshNivex(&lib, path);
        ASSERT_TRUE(lib->Loaded()) << path;
        Initial = NIVEX_EXPORT(*lib, NIVR_Initial);
        DeInitial = NIVEX_EXPORT(*lib, NIVR_DeInitial);
        Release = NIVEX_EXPORT(*lib, NIVR_Release);
        AdapterSelect = NIVEX_EXPORT(*lib, NIVR_AdapterSelect);
        ASSERT_TRUE(Initial && DeInitial && Release && AdapterSelect);
    }

    std::unique_ptr<NivexLibrary> lib;
    InitialFn Initial = nullptr;
    VoidFn DeInitial = nullptr;
    IntFn Release = nullptr;
    AdapterSelectFn AdapterSelect = nullptr;
};

}  // namespace

TEST_F(FrameTest, ExportsArePlainNames)
{
    Load();
    const char* names[] = {
        "NIVR_Initial",           "NIVR_DeInitial",         "NIVR_Release",
        "NIVR_AdapterSelect",     "NIVR_IsDeviceExist",     "NIVR_FrequencyToChannel",
        "NIVR_ChannelToFrequency", "NIVR_StrToIPData",      "NIVR_IPDataToStr",
        "NIVR_RssiToPercent",     "NIVR_GetWinOS",          "NIVR_IsWow64",
        "NIVR_DetectUserAdmin",   "NIVR_DetectMoreThanOneUser", "NIVR_IsAllowStandardUserSetProfile",
        "NIVR_IsAllowStandardUserSetAdvance", "NIVR_IsZeroConfig",
    };
    for (const char* name : names)
        EXPECT_NE(lib->Find(name), nullptr) << name;
    // 32-bit __stdcall decorates a name with an underscore and the byte count of its arguments.
    // Two 4-byte arguments make _NIVR_Initial@8, and a host that looks up the plain name would not
    // find that.
    EXPECT_EQ(lib->Find("NIVR_Initial@8"), nullptr);
    EXPECT_EQ(lib->Find("_NIVR_Initial@8"), nullptr);
}

TEST_F(FrameTest, CallerTag)
{
    WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
    Load();
    const struct {
        const char* tag;
        int result;
    } refused[] = {{nullptr, -1}, {"VdLum", -1}, {"vdLumo", -1}, {"VdLumO", -1}, {"", -1}, {"XdLumo", -1}};
    // The tag is compared with case: a wrong case in the first or last letter is refused, just
    // like a missing last letter, an empty string and null.
    for (const auto& c : refused) {
        EXPECT_EQ(Initial(c.tag, nullptr), c.result) << (c.tag ? c.tag : "(null)");
        EXPECT_EQ(Release(), NIVR_ERROR_NOT_INITIALIZED) << "a refused tag creates no engine";
    }

    EXPECT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
    EXPECT_EQ(Release(), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(Initial("vdlumo", nullptr), -1);
    EXPECT_EQ(Release(), NIVR_ERROR_NO_DEVICE) << "a refused tag keeps the engine";
    // Text after the tag is accepted, so the comparison covers only the tag's own length.
    EXPECT_EQ(Initial(NIVR_CALLER_TAG "-and-more", nullptr), 1);
}

TEST_F(FrameTest, EngineChosenBySupplicantAndWindowsVersion)
{
    enum Engine { Plain, Parmis, NativeWiFi };
    const bool vista = RunningVistaOrLater();
    // Values 1, 2 and 9 fix the engine, while 0 and the unlisted 5 leave it to the Windows
    // version. On Vista or later 5 gives NativeWiFi, before that Parmis.
    const struct {
        int supplicant;
        Engine engine;
    } cases[] = {
        {0, vista ? NativeWiFi : Parmis},
        {1, Parmis},
        {2, NativeWiFi},
        {9, Plain},
        {5, vista ? NativeWiFi : Parmis},
    };
    for (const auto& c : cases) {
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\nSupplicant=" + std::to_string(c.supplicant) + "\r\n");
        Load();
        // Has to exist before Initial, since the lines that identify the engine are written during
        // that call. DebugMode=1 in the file above is what turns them on.
        DebugCapture capture;
        ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
        // This line appears for each of the three engines, so Plain is recognised by the absence
        // of the two lines checked next.
        EXPECT_TRUE(capture.Contains("[VQ][Nivex] Open MS80211")) << c.supplicant;
        EXPECT_EQ(capture.Contains("FuncParmis::FuncParmis()"), c.engine == Parmis) << c.supplicant;
        EXPECT_EQ(capture.Contains("[VQ][Nivex] Open FuncNativeWiFi"), c.engine == NativeWiFi) << c.supplicant;
        TearDown();
    }
}

TEST_F(FrameTest, SecondInitialReplacesTheEngine)
{
    WriteNivexIni("[Settings]\r\nDebugMode=1\r\nSupplicant=9\r\n");
    Load();
    DebugCapture capture;
    ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
    ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
    int opened = 0;
    // Each successful Initial logs the line once, so a count of 2 shows that the second call built
    // a new engine and did not keep the first.
    for (const std::string& line : capture.Lines())
        opened += line.find("Open MS80211") != std::string::npos;
    EXPECT_EQ(opened, 2);
}

TEST_F(FrameTest, GuardBeforeInitialAndBeforeSelection)
{
    WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
    Load();
    VdAdapterInfo adapter = AdapterWithPath(kOpenablePath);
    EXPECT_EQ(Release(), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(AdapterSelect(&adapter, nullptr, nullptr), NIVR_ERROR_NOT_INITIALIZED);
    // This export reports the missing engine as 0, not as an error code.
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsZeroConfig)(), 0);

    ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
    EXPECT_EQ(Release(), NIVR_ERROR_NO_DEVICE) << "nothing selected yet";
}

TEST_F(FrameTest, AdapterSelectKeepsSelectionWhenDeviceIsAbsent)
{
    WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
    Load();
    ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);

    // A path that can't be opened, an empty path and a null record get the same answer, and none
    // of them selects anything.
    VdAdapterInfo missing = AdapterWithPath(kMissingPath);
    VdAdapterInfo empty = AdapterWithPath("");
    EXPECT_EQ(AdapterSelect(&missing, nullptr, nullptr), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(AdapterSelect(&empty, nullptr, nullptr), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(AdapterSelect(nullptr, nullptr, nullptr), NIVR_ERROR_NO_DEVICE);

    VdAdapterInfo present = AdapterWithPath(kOpenablePath);
    ASSERT_EQ(AdapterSelect(&present, nullptr, nullptr), 1);  // the plain engine's Init
    EXPECT_EQ(Release(), 1);

    // The failed call must leave the earlier choice in force: Release still answers 1, not
    // NIVR_ERROR_NO_DEVICE.
    EXPECT_EQ(AdapterSelect(&missing, nullptr, nullptr), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(Release(), 1) << "the previous selection stays";
}

TEST_F(FrameTest, NoEngineAfterDeInitial)
{
    WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
    Load();
    ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
    VdAdapterInfo present = AdapterWithPath(kOpenablePath);
    ASSERT_EQ(AdapterSelect(&present, nullptr, nullptr), 1);
    // Drops the engine although a device is selected. The guard looks for the engine first, so
    // both calls below answer NIVR_ERROR_NOT_INITIALIZED.
    DeInitial();
    EXPECT_EQ(Release(), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(AdapterSelect(&present, nullptr, nullptr), NIVR_ERROR_NOT_INITIALIZED);
    DeInitial();  // a second one does nothing
}

TEST_F(FrameTest, EngineInitFailureOfUnboundBackEnds)
{
    // Neither back end serves an adapter that is not the maker's (the
    // older-Windows engine asks the driver) or whose outside library is not
    // there.
    for (int supplicant : {1, 2}) {
        WriteNivexIni("[Settings]\r\nSupplicant=" + std::to_string(supplicant) + "\r\n");
        Load();
        ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
        VdAdapterInfo present = AdapterWithPath(kOpenablePath);
        // The path opens, so the refusal comes from the engine's own start and not from a missing
        // device. Any answer but 1 passes.
        EXPECT_NE(AdapterSelect(&present, nullptr, nullptr), 1) << supplicant;
        TearDown();
    }
}

TEST_F(FrameTest, DebugLogFollowsDebugMode)
{
    const struct {
        const char* ini;
        bool logged;
    } cases[] = {
        {"", false},
        {"[Settings]\r\nSupplicant=9\r\n", false},
        {"[Settings]\r\nSupplicant=9\r\nDebugMode=0\r\n", false},
        {"[Settings]\r\nSupplicant=9\r\nDebugMode=1\r\n", true},
        {"[Settings]\r\nSupplicant=9\r\nDebugMode=7\r\n", true},
    };
    for (const auto& c : cases) {
        WriteNivexIni(c.ini);
        Load();
        DebugCapture capture;
        ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
        EXPECT_EQ(capture.Contains("[VQ][Nivex]"), c.logged) << c.ini;
        TearDown();
    }
}

TEST_F(FrameTest, SettingsComeFromBesideTheHostProgram)
{
    const std::string elsewhere = ExeDir() + "elsewhere\\";
    CreateDirectoryA(elsewhere.c_str(), nullptr);
    // FALSE lets the copy replace one left by an earlier run. The result of creating the directory
    // is not checked, because the directory may exist already.
    ASSERT_TRUE(CopyFileA((ExeDir() + "Nivex.dll").c_str(), (elsewhere + "Nivex.dll").c_str(), FALSE));
    // The two files differ only in DebugMode, so a log line proves that the one beside the program
    // was read, not the one beside the library.
    WriteTextFile(elsewhere + "Nivex.ini", "[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n");
    WriteNivexIni("[Settings]\r\nDebugMode=1\r\nSupplicant=9\r\n");

    Load(elsewhere + "Nivex.dll");
    DebugCapture capture;
    ASSERT_EQ(Initial(NIVR_CALLER_TAG, nullptr), 1);
    EXPECT_TRUE(capture.Contains("Open MS80211"));
}

TEST_F(FrameTest, AdvanceKeysReadAsText)
{
    const struct {
        const char* ini;
        int profile, advance;
    } cases[] = {
        {"", 0, 1},
        {"[Advance]\r\nAllowStandardUserSetProfile=1\r\nAllowStandardUserSetAdvance=0\r\n", 1, 0},
        {"[Advance]\r\nAllowStandardUserSetProfile=01\r\nAllowStandardUserSetAdvance=yes\r\n", 0, 0},
        {"[Settings]\r\nAllowStandardUserSetProfile=1\r\n", 0, 1},
    };
    for (const auto& c : cases) {
        WriteNivexIni(c.ini);
        Load();
        EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsAllowStandardUserSetProfile)(), c.profile) << c.ini;
        EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsAllowStandardUserSetAdvance)(), c.advance) << c.ini;
        TearDown();
    }
}

TEST_F(FrameTest, UtilityExportsNeedNoInitial)
{
    Load();
        // Frequencies are in kHz: channel 11 lies at 2407 + 5 * 11 = 2462 MHz, and 5180 MHz is
        // channel (5180 - 5000) / 5 = 36.
        EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_ChannelToFrequency)(11), 2462000);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_FrequencyToChannel)(5180000), 36);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_RssiToPercent)(-65), 63);
        unsigned char ip[4];
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StrToIPData)("172.16.0.9", ip), 1);
        char text[16];
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IPDataToStr)(ip, text), 10);
    EXPECT_STREQ(text, "172.16.0.9");
    // This and the next check depend on the account and session: the program has to run as an
    // administrator with one user logged on.
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_DetectUserAdmin)(), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_DetectMoreThanOneUser)(), 0);
    const int os = NIVEX_EXPORT(*lib, NIVR_GetWinOS)();
    EXPECT_EQ(os >= VD_OS_VISTA, RunningVistaOrLater());
}
