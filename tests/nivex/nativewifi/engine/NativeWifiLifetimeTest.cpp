// The Native Wi-Fi engine's life on Windows 7 against the simulated service
// and miniport: the service's library taken from the system folder only, a
// scan-done callback that ends or re-selects the engine, and an EAP-FAST
// configuration dialog (the stand-in CiscoEapFast.dll beside Nivex.dll, held
// open) that outlives NIVR_DeInitial and the unloading of the library.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Nivex.h"
#include "SimEapControl.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// What the scan-done callbacks below reach: the callback has no context.
NivexLibrary* g_lib = nullptr;
VdAdapterInfo g_selected = {};
HANDLE g_returned = nullptr;
volatile LONG g_reselected = 0;

void DeInitialFromCallback()
{
    NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
    SetEvent(g_returned);
}

void ReselectFromCallback()
{
    InterlockedExchange(&g_reselected, NIVEX_EXPORT(*g_lib, NIVR_AdapterSelect)(&g_selected, nullptr, nullptr));
    SetEvent(g_returned);
}

// A callback held inside until the test lets go; NIVR_DeInitial on a thread
// of the test's, which notes whether that callback had left when it returned.
HANDLE g_letGo = nullptr;
volatile LONG g_left = 0;
volatile LONG g_leftWhenEnded = -1;

void HeldCallback()
{
    SetEvent(g_returned);
    WaitForSingleObject(g_letGo, INFINITE);
    Sleep(50);
    InterlockedExchange(&g_left, 1);
}

DWORD WINAPI DeInitialThread(void*)
{
    NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
    InterlockedExchange(&g_leftWhenEnded, g_left);
    return 0;
}

bool WaitUntil(bool (*done)(), DWORD timeoutMs = 5000)
{
    for (DWORD waited = 0; !done() && waited < timeoutMs; waited += 10)
        Sleep(10);
    return done();
}

std::string SystemWlanApi()
{
    char system[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(system, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(system, n) + "\\wlanapi.dll" : std::string();
}

// A wlanapi.dll planted beside the program is not the one Nivex loads. First
// in this program: no other library of that name is loaded yet.
TEST(NativeWifiLibrary, TheServiceIsTheSystemFoldersLibrary)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("wlanapi.dll"));
    const std::string planted = ExeDir() + "wlanapi.dll";
    ASSERT_TRUE(CopyFileA(SystemWlanApi().c_str(), planted.c_str(), FALSE));
    {
        NivexLibrary lib;
        ASSERT_TRUE(lib.Loaded());
        MessageWindow window;
        ASSERT_EQ(1, NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle()));
        EXPECT_EQ(nullptr, GetModuleHandleA(planted.c_str()));
        EXPECT_NE(nullptr, GetModuleHandleA(SystemWlanApi().c_str()));
        NIVEX_EXPORT(lib, NIVR_DeInitial)();
    }
    EXPECT_TRUE(DeleteFileA(planted.c_str()));
}

class NativeWifiLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded()) << "the simulated wlanapi.dll is not loaded";
        wlan.AddStandardInterface(world, 0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        lib.reset(new NivexLibrary());
        ASSERT_TRUE(lib->Loaded());
        g_lib = lib.get();
        g_returned = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    }

    void TearDown() override
    {
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        g_lib = nullptr;
        CloseHandle(g_returned);
    }

    void Start()
    {
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle()));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &g_selected));
        wlan.Drain();
    }

    SimWorld world;
    SimWlan wlan;
    MessageWindow window;
    std::unique_ptr<NivexLibrary> lib;
};

// The callback runs on a thread of Nivex's own, so ending the notifications
// from inside it waits for no callback it is part of.
TEST_F(NativeWifiLifetimeTest, AScanDoneCallbackMayEndOrReselectTheEngine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(ReselectFromCallback));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_returned, 10000));
    EXPECT_EQ(1, g_reselected);
    wlan.Drain();
    EXPECT_EQ(1u, wlan.Registrations());

    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(DeInitialFromCallback));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_returned, 10000));
    wlan.Drain();
    EXPECT_EQ(0u, wlan.Registrations());
    // The library starts again after an end from inside the callback.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(1u, wlan.Registrations());
}

// The engine's end waits for a callback that runs, which may still call the
// exports then.
TEST_F(NativeWifiLifetimeTest, TheEngineEndWaitsForARunningScanDoneCallback)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    g_letGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_left = 0;
    // Let go on every way out, so that the end in TearDown cannot hang.
    const std::shared_ptr<void> letGoAtEnd(g_letGo, [](void* event) { SetEvent(event); });
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(HeldCallback));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_returned, 10000));
    HANDLE ender = CreateThread(nullptr, 0, DeInitialThread, nullptr, 0, nullptr);
    ASSERT_NE(ender, nullptr);
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(ender, 300)) << "did not wait for the callback";
    SetEvent(g_letGo);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(ender, 10000));
    CloseHandle(ender);
    EXPECT_EQ(1, g_leftWhenEnded);
    wlan.Drain();
    EXPECT_EQ(0u, wlan.Registrations());
}

class HeldEapDialogTest : public NativeWifiLifetimeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NativeWifiLifetimeTest::SetUp());
        const std::string bin = ExeDir() + "..\\..\\sim\\bin\\";
        CopyFileA((bin + "CiscoEapFast.dll").c_str(), (ExeDir() + "CiscoEapFast.dll").c_str(), FALSE);
        standIn = LoadLibraryA((ExeDir() + "CiscoEapFast.dll").c_str());
        ASSERT_NE(nullptr, standIn) << "the stand-in CiscoEapFast.dll is not beside Nivex.dll";
        const BYTE config[] = {0x01, 0x02, 0x03};
        Get<PfnSimEapSetAnswer>("SimEapSetAnswer")(0, config, sizeof config);
        Get<PfnSimEapHold>("SimEapHold")(TRUE);
    }
    void TearDown() override
    {
        if (standIn) {
            Get<PfnSimEapHold>("SimEapHold")(FALSE);
            WaitUntil(NivexUnloaded);
        }
        NativeWifiLifetimeTest::TearDown();
        if (standIn)
            FreeLibrary(standIn);
    }

    template <typename Fn>
    Fn Get(const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(standIn, name)));
    }
    static bool DialogOpen()
    {
        HMODULE module = GetModuleHandleA("CiscoEapFast.dll");
        auto open = reinterpret_cast<PfnSimEapOpen>(reinterpret_cast<void*>(GetProcAddress(module, "SimEapOpen")));
        return open && open();
    }
    static bool NivexUnloaded() { return GetModuleHandleA("Nivex.dll") == nullptr; }

    HMODULE standIn = nullptr;
};

// The export answers whether a dialog started; the dialog's thread keeps
// Nivex.dll loaded until it ends, and its end reaches the window.
TEST_F(HeldEapDialogTest, TheDialogOutlivesDeInitialAndTheUnloadedLibrary)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ULONG length = 0;
    std::vector<BYTE> blob(3000, 0xEE);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_StartEapHostPeerInvokeConfigUI)("", &length, blob.data()));
    ASSERT_TRUE(WaitUntil(DialogOpen));
    // One dialog at a time: a start while it is open starts nothing.
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_StartEapHostPeerInvokeConfigUI)("", &length, blob.data()));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_StartEapHostPeerInvokeConfigUI)("Lab", nullptr, nullptr));

    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    lib.reset();
    EXPECT_FALSE(NivexUnloaded());

    Get<PfnSimEapHold>("SimEapHold")(FALSE);
    EXPECT_TRUE(window.WaitFor(NIVRM_EAP_UI_THREAD_END));
    EXPECT_EQ(3u, length);
    EXPECT_EQ(0x03, blob[2]);
    EXPECT_TRUE(WaitUntil(NivexUnloaded));
    EXPECT_EQ(0, Get<PfnSimEapOutstanding>("SimEapOutstanding")());
}

}  // namespace
