// The site survey through Nivex.dll against the simulated adapter: a scan
// whose list turns readable five seconds later, the scan-done callback from
// the library's timer, the list query and the parse of every entry; and the
// callback's life against the engine's end and the library's unloading.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "ScanListBuilder.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {


// The callback comes on a worker thread: it counts and wakes the waiting
// test thread.
LONG g_scanDone = 0;
HANDLE g_scanDoneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
void ScanDone()
{
    InterlockedIncrement(&g_scanDone);
    SetEvent(g_scanDoneEvent);
}

// Runs this thread's messages (and so its timers) until ms milliseconds
// after start (a GetTickCount value), or until the scan-done callback ran
// `until` times.
void PumpUntil(DWORD start, DWORD ms, int until)
{
    for (DWORD elapsed = GetTickCount() - start; elapsed < ms && g_scanDone < until;
         elapsed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(1, &g_scanDoneEvent, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
}

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

}  // namespace

TEST(SiteSurveySimTest, ScanWaitQueryAndParse)
{
    SimWorld world;
    ASSERT_TRUE(world.Ready()) << world.Error();
    ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
    WriteNivexIni("[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n");
    NivexLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    ASSERT_EQ(NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1);
    VdAdapterInfo usb;
    ASSERT_EQ(1, SelectStandardAdapter(lib, "0007", &usb));
    const int index = world.Index(0);

    int entryCount = 0;
    const std::vector<uint8_t> scanList = scanlist::BuildList(64 * 1024, &entryCount);
    ASSERT_GE(entryCount, 150);
    ASSERT_TRUE(world.Control().SetScanList(index, scanList.data(), static_cast<unsigned>(scanList.size()), 5000));
    world.Control().ClearLog();

    auto Scan = NIVEX_EXPORT(lib, NIVR_SiteSurveyScan);
    auto Query = NIVEX_EXPORT(lib, NIVR_SiteSurveyQuery);
    auto Parse = NIVEX_EXPORT(lib, NIVR_ParseInfoElement);
    const DWORD scanned = GetTickCount();
    ASSERT_EQ(Scan(&ScanDone), 1);
    const auto log = world.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Oid, Vista() ? 0xFF81011Au : 0x0D81011Au);
    EXPECT_EQ(log[0].Length, 0u);

    // Not before five seconds; then once, however late a loaded machine
    // lets the timer come.
    PumpUntil(scanned, 4500, 1);
    EXPECT_EQ(g_scanDone, 0);
    PumpUntil(scanned, 30000, 1);
    EXPECT_EQ(g_scanDone, 1);

    std::vector<uint8_t> buffer(64 * 1024);
    auto* bss = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    ULONG size = 1024;
    EXPECT_EQ(Query(bss, &size), NIVR_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, scanList.size());
    size = static_cast<ULONG>(buffer.size());
    ASSERT_EQ(Query(bss, &size), 1);
    ASSERT_EQ(size, scanList.size());
    ASSERT_EQ(bss->NumberOfItems, static_cast<ULONG>(entryCount));

    // Every entry parses; the kinds of the list come back.
    size_t offset = 4;
    int wpa2Psk = 0, wapi = 0, wps = 0, open = 0;
    for (int i = 0; i < entryCount; ++i) {
        const auto* entry = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(buffer.data() + offset);
        VdIeInfo info;
        ASSERT_EQ(Parse(entry, &info), 1);
        EXPECT_EQ(info.BeaconInterval, 100);
        wpa2Psk += (info.AuthBits & 16) != 0;
        wapi += info.AuthBits == 64 && info.CipherBits == 8;
        wps += info.HasWps == 1 && strcmp(info.WpsConfigMethods, "0x0188") == 0;
        open += info.AuthBits == 0 && info.CipherBits == 0;
        offset += entry->Length;
    }
    // The builder's networks come in eight kinds by index: open (0), WPA2-PSK
    // (1, 2, 4), WAPI (5); WPS on 1, 4 and 7.
    const auto OfKinds = [entryCount](std::initializer_list<int> kinds) {
        int n = 0;
        for (int i = 0; i < entryCount; ++i)
            for (int kind : kinds)
                n += i % 8 == kind;
        return n;
    };
    EXPECT_EQ(wpa2Psk, OfKinds({1, 2, 4}));
    EXPECT_EQ(wapi, OfKinds({5}));
    EXPECT_EQ(wps, OfKinds({1, 4, 7}));
    EXPECT_EQ(open, OfKinds({0}));

    NIVEX_EXPORT(lib, NIVR_DeInitial)();
    DeleteFileIfAny(ExeDir() + "Nivex.ini");
}

namespace {

// A scan-done callback that the test holds inside until it lets go, and one
// that ends the engine from inside.
NivexLibrary* g_lib = nullptr;
HANDLE g_entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
HANDLE g_letGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
volatile LONG g_left = 0;
volatile LONG g_scanAfterEnd = 0;

void HeldCallback()
{
    SetEvent(g_entered);
    WaitForSingleObject(g_letGo, INFINITE);
    Sleep(50);  // the caller's last steps, after the test saw the release
    InterlockedExchange(&g_left, 1);
}

void EndingCallback()
{
    NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
    InterlockedExchange(&g_scanAfterEnd, NIVEX_EXPORT(*g_lib, NIVR_SiteSurveyScan)(&ScanDone));
    SetEvent(g_entered);
}

bool NivexUnloaded()
{
    return GetModuleHandleA("Nivex.dll") == nullptr;
}

bool WaitUntil(bool (*done)(), DWORD timeoutMs)
{
    for (DWORD waited = 0; !done() && waited < timeoutMs; waited += 10)
        Sleep(10);
    return done();
}

// NIVR_DeInitial on a thread of the test's; whether the held callback had
// left when it returned.
volatile LONG g_leftWhenEnded = -1;
DWORD WINAPI DeInitialThread(void*)
{
    NIVEX_EXPORT(*g_lib, NIVR_DeInitial)();
    InterlockedExchange(&g_leftWhenEnded, g_left);
    return 0;
}

class ScanCallbackLifeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n");
        ResetEvent(g_entered);
        ResetEvent(g_letGo);
        g_left = 0;
        g_scanAfterEnd = 0;
        g_leftWhenEnded = -1;
        ASSERT_TRUE(NivexUnloaded()) << "an earlier test left the library loaded";
        lib.reset(new NivexLibrary());
        ASSERT_TRUE(lib->Loaded());
        g_lib = lib.get();
        ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1);
        VdAdapterInfo usb;
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb));
    }
    void TearDown() override
    {
        // A callback held in a library that went is never let go: it would
        // return into nothing.
        if (!NivexUnloaded())
            SetEvent(g_letGo);
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // Scans with the callback and waits until it runs.
    void ScanAndEnter(VdScanDoneCallback callback)
    {
        ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SiteSurveyScan)(callback), 1);
        ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(g_entered, 30000));
    }

    SimWorld world;
    std::unique_ptr<NivexLibrary> lib;
};

}  // namespace

// The host lets the library go while a callback runs: the library stays
// until the callback has returned into it and left, then goes.
TEST_F(ScanCallbackLifeTest, TheLibraryStaysWhileACallbackRuns)
{
    ASSERT_NO_FATAL_FAILURE(ScanAndEnter(&HeldCallback));
    lib.reset();
    g_lib = nullptr;
    // Not released under the running callback (it would return into nothing).
    ASSERT_FALSE(NivexUnloaded());
    SetEvent(g_letGo);
    EXPECT_TRUE(WaitUntil(NivexUnloaded, 10000));
    EXPECT_EQ(g_left, 1);
}

// NIVR_DeInitial from another thread waits for the running callback, which
// may still call the exports; the library then goes at once.
TEST_F(ScanCallbackLifeTest, TheEngineEndWaitsForARunningCallback)
{
    ASSERT_NO_FATAL_FAILURE(ScanAndEnter(&HeldCallback));
    HANDLE ender = CreateThread(nullptr, 0, DeInitialThread, nullptr, 0, nullptr);
    ASSERT_NE(ender, nullptr);
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(ender, 300)) << "did not wait for the callback";
    SetEvent(g_letGo);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(ender, 10000));
    CloseHandle(ender);
    EXPECT_EQ(g_leftWhenEnded, 1);
    lib.reset();
    g_lib = nullptr;
    EXPECT_TRUE(WaitUntil(NivexUnloaded, 5000));
}

// A callback may end the engine: it does not wait for itself, finds no engine
// afterwards, and the library may go while it returns.
TEST_F(ScanCallbackLifeTest, ACallbackMayEndTheEngine)
{
    ASSERT_NO_FATAL_FAILURE(ScanAndEnter(&EndingCallback));
    EXPECT_EQ(g_scanAfterEnd, NIVR_ERROR_NOT_INITIALIZED);
    lib.reset();
    g_lib = nullptr;
    EXPECT_TRUE(WaitUntil(NivexUnloaded, 5000));
}
