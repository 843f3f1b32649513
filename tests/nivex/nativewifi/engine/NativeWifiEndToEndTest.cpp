// The Native Wi-Fi engine end to end on Windows 7 with no Supplicant
// setting: Nivex.dll against the simulated Native Wi-Fi service (wlanapi.dll
// in the system folder) and the simulated miniport. Enumeration, the site
// survey with its scan-done callback and converted list, status with link
// quality, WPA2-PSK and WEP connects, a wrong pass phrase, and the window
// messages posted to the window given to NIVR_Initial.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "AdapterKey.h"
#include "NivexTypes.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "StationProfile.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// The types must match the exports in calling convention and arguments: GetProcAddress checks
// neither, and a wrong __stdcall signature would unbalance the stack in a 32-bit build.
typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
typedef int(__stdcall* ProfileFn)(VdProfile*);
typedef int(__stdcall* StatusFn)(VdWlanStatus*, VdStatusQuery);
typedef int(__stdcall* ScanFn)(VdScanDoneCallback);
typedef int(__stdcall* QueryListFn)(NDIS_802_11_BSSID_LIST_EX*, ULONG*);
typedef int(__stdcall* IntOutFn)(int*);
typedef int(__stdcall* ConvertFn)(int, int*);
typedef int(__stdcall* IntFn)();
typedef int(__stdcall* BuildIhvFn)(int, char*);
typedef int(__stdcall* WlanConnectFn)(const wchar_t*, int, NDIS_802_11_SSID, int, int, int);

const unsigned char kHomeBssid[6] = {0x00, 0x0C, 0x43, 0x10, 0x20, 0x30};
const unsigned char kCafeBssid[6] = {0x00, 0x0C, 0x43, 0x40, 0x50, 0x60};

// The callback takes no argument, so its count has to live at file scope. It is raised on another
// thread, hence the interlocked access, and SetUp sets it back for each test.
volatile LONG g_scanDone = 0;
void ScanDone()
{
    InterlockedIncrement(&g_scanDone);
}

// The scan-done callback runs on a thread of its own after the service's
// notification: the count it reached within a generous limit.
LONG WaitForScanDone(LONG count)
{
    // Exchanging 0 for 0 changes nothing and serves as an atomic read. The loop gives up after at
    // least 5 seconds (500 x 10 ms) and the count reached is returned, so a callback that never
    // came shows as a wrong number in the test.
    for (int i = 0; i < 500 && InterlockedCompareExchange(&g_scanDone, 0, 0) < count; ++i)
        Sleep(10);
    return InterlockedCompareExchange(&g_scanDone, 0, 0);
}

VdProfile Wpa2Psk(const char* ssid, const std::string& passPhrase)
{
    VdProfile p = StationProfile(ssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    SetPreSharedKey(&p, passPhrase);
    return p;
}

class NativeWifiEndToEndTest : public ::testing::Test {
protected:
    // The simulated adapter, its service interface and both ini files are in place before
    // Nivex.dll is loaded, so the library finds them from its first call on.
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded()) << "the simulated wlanapi.dll is not in the system folder";
        ASSERT_TRUE(RunningVistaOrLater());
        usb = wlan.AddStandardInterface(world, 0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        g_scanDone = 0;
    }

    // The engine is shut down before the library is unloaded, and both happen while the simulated
    // service and miniport still exist. lib is null when SetUp stopped early, hence the check.
    void TearDown() override
    {
        if (lib && lib->Loaded())
            lib->Get<VoidFn>("NIVR_DeInitial")();
        lib.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // Brings the engine up on the USB adapter and then forgets all messages and recorded calls so
    // far, so that a test's exact counts cover its own actions only. Call it inside
    // ASSERT_NO_FATAL_FAILURE: a failed ASSERT here only leaves this helper, not the test.
    void Start()
    {
        ASSERT_EQ(1, lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, window.Handle()));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &selected));
        // Drained before the window is cleared, since a notification still under way could post
        // its message after the clearing.
        wlan.Drain();
        window.Pump();
        window.Clear();
        wlan.ClearCalls();
    }

    int Status(VdWlanStatus* status)
    {
        // Zeroed first, so that a field the engine leaves alone reads as 0 and not as stack
        // contents.
        memset(status, 0, sizeof *status);
        const VdStatusQuery all = {1, 1, 1, 1, 1};
        return lib->Get<StatusFn>("NIVR_QueryWLANStatus")(status, all);
    }

    // Gives -1 when the query itself fails, which cannot be mistaken for 2 (not connected) or 3
    // (connected).
    int State()
    {
        VdWlanStatus status;
        return Status(&status) == 1 ? status.State : -1;
    }

    // The profile comes by value because the export takes a pointer it may write through; the
    // caller's copy stays as it was. The service's notifications are drained before returning, so
    // State() afterwards shows the outcome of the join, while the result tells only whether the
    // request was accepted.
    int Connect(VdProfile p)
    {
        int result = lib->Get<ProfileFn>("NIVR_SetWLANProfile")(&p);
        wlan.Drain();
        return result;
    }

    SimWorld world;
    SimWlan wlan;
    MessageWindow window;
    GUID usb = {};
    VdAdapterInfo selected = {};
    std::unique_ptr<NivexLibrary> lib;
};

TEST_F(NativeWifiEndToEndTest, TheServiceServesWindows7WithoutASupplicantSetting)
{
    ASSERT_EQ(1, lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, window.Handle()));
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &selected));
    auto opens = wlan.CallsOf("WlanOpenHandle");
    ASSERT_FALSE(opens.empty());
    // Client version 2 is the one Windows Vista and later use.
    EXPECT_EQ(L"2", opens.back().Value(L"version"));
    auto registrations = wlan.CallsOf("WlanRegisterNotification");
    ASSERT_FALSE(registrations.empty());
    // The sources are a bit mask printed in decimal: 8 + 16 + 64 = 88.
    EXPECT_EQ(L"88", registrations.back().Value(L"sources"));  // ACM, MSM and IHV
    EXPECT_EQ(1u, wlan.Registrations());
    EXPECT_EQ(2, State());
    int on = -1;
    // This export gives 0 for success, as the Windows calls do, while most of those used here give
    // 1.
    EXPECT_EQ(0, lib->Get<IntOutFn>("NIVR_WlanQueryRadioState")(&on));
    EXPECT_EQ(1, on);

    // The driver path's exports answer through the same engine: the
    // conversions are the Native Wi-Fi engine's own.
    int out = -1;
    // 0x101 is the Windows cipher value for WEP and 0 the NDIS value for WEP enabled. For WPA2-PSK
    // below both numberings have 7, so only the first of the two shows a real change of value.
    EXPECT_EQ(1, lib->Get<ConvertFn>("NIVR_WlanConvertDot112NdisEncryptType")(0x101, &out));
    EXPECT_EQ(0, out);
    EXPECT_EQ(1, lib->Get<ConvertFn>("NIVR_WlanConvertDot112NdisAuthType")(7, &out));
    EXPECT_EQ(7, out);

    lib->Get<VoidFn>("NIVR_DeInitial")();
    // Shutting down must undo what the start did: the notification registration, the client handle
    // and each block of memory the service handed out.
    EXPECT_EQ(0u, wlan.Registrations());
    EXPECT_FALSE(wlan.CallsOf("WlanCloseHandle").empty());
    EXPECT_EQ(0, wlan.OutstandingMemory());
}

TEST_F(NativeWifiEndToEndTest, AdaptersWithoutInterfaceOrNotTheMakersAreRefused)
{
    ASSERT_EQ(1, lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, window.Handle()));
    // The PCI adapter has no interface in the service.
    EXPECT_EQ(-9, SelectStandardAdapter(*lib, "0008"));
    // A foreign adapter: -11, and the engine keeps the adapter it had.
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &selected));
    // Starts from a selection that was just accepted and changes only the device path and the
    // name, so the refusal can come from nothing else.
    VdAdapterInfo foreign = selected;
    strcpy(foreign.DevicePath, world.DevicePath(2).c_str());
    strcpy(foreign.Name, "Other Wireless Network Adapter");
    EXPECT_EQ(-11, lib->Get<SelectFn>("NIVR_AdapterSelect")(&foreign, nullptr, nullptr));
}

TEST_F(NativeWifiEndToEndTest, SiteSurveyScansCallsBackAndListsTheNetworksInTheDriverFormat)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // HomeNet is added before Cafe, and the checks below expect the list in that order.
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("HomeNet", kHomeBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "correct horse")));
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Cafe", kCafeBssid, wlan::kAuthOpen, wlan::kCipherNone)));

    ASSERT_EQ(1, lib->Get<ScanFn>("NIVR_SiteSurveyScan")(ScanDone));
    // Draining covers the service's notification but not the callback, which has its own thread
    // and is therefore waited for separately.
    ASSERT_TRUE(wlan.Drain());
    EXPECT_EQ(1, WaitForScanDone(1));

    std::vector<unsigned char> buffer(65536);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    // The size has two meanings: it goes in as the bytes of the buffer and comes back as the
    // number of entries on success, or as the bytes needed when the buffer is too small.
    ULONG size = static_cast<ULONG>(buffer.size());
    ASSERT_EQ(1, lib->Get<QueryListFn>("NIVR_SiteSurveyQuery")(list, &size));
    EXPECT_EQ(2u, size);  // entries, not bytes
    ASSERT_EQ(2u, list->NumberOfItems);
    const NDIS_WLAN_BSSID_EX& home = list->Bssid[0];
    EXPECT_EQ(0, memcmp(kHomeBssid, home.MacAddress, 6));
    EXPECT_EQ(7u, home.Ssid.SsidLength);
    EXPECT_EQ(0, memcmp("HomeNet", home.Ssid.Ssid, 7));
    EXPECT_EQ(1u, home.Privacy);
    EXPECT_EQ(-52, home.Rssi);
    // The frequency is in kHz: 2437000 is channel 6 of the 2.4 GHz band.
    EXPECT_EQ(2437000u, home.Configuration.DSConfig);
    EXPECT_EQ(Ndis802_11OFDM24, home.NetworkTypeInUse);
    // Rates count in steps of 500 kbit/s and the top bit marks a basic rate: 0x82 is 1 Mbit/s as a
    // basic rate, and 0x0B is 5.5 Mbit/s without the mark.
    EXPECT_EQ(0x82, home.SupportedRates[0]);
    EXPECT_EQ(0x0B, home.SupportedRates[2]);
    // 116 bytes is the fixed part of an entry up to its information elements, which follow it
    // directly.
    EXPECT_EQ(116u + home.IELength, home.Length);
    // Entries vary in length, so Bssid[1] would point into the first one. The second starts after
    // the 4 byte count and the first entry's own Length.
    const auto& cafe = *reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(buffer.data() + 4 + home.Length);
    EXPECT_EQ(0, memcmp("Cafe", cafe.Ssid.Ssid, 4));
    EXPECT_EQ(0u, cafe.Privacy);

    // The size the caller announces is honoured.
    std::vector<unsigned char> small(200, 0xEE);
    size = static_cast<ULONG>(small.size());
    // Two entries need at least 4 + 116 + 116 = 236 bytes, so 200 can never do. The call must
    // report the full size and leave the buffer untouched; the 0xEE in its first byte shows that
    // no count was written.
    EXPECT_EQ(-10, lib->Get<QueryListFn>("NIVR_SiteSurveyQuery")(
                       reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(small.data()), &size));
    EXPECT_EQ(4u + home.Length + cafe.Length, size);
    EXPECT_EQ(0xEE, small[0]);
}

TEST_F(NativeWifiEndToEndTest, AFailedScanPostsItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(wlan.SetScanResult(usb, 0x00028002));
    // The request is still accepted: the failure is known only later, from the service's
    // notification, and reaches the caller as a window message in place of the callback.
    ASSERT_EQ(1, lib->Get<ScanFn>("NIVR_SiteSurveyScan")(ScanDone));
    ASSERT_TRUE(wlan.Drain());
    EXPECT_TRUE(window.WaitFor(NIVRM_SCAN_FAILED));
    EXPECT_EQ(0, g_scanDone);
}

TEST_F(NativeWifiEndToEndTest, Wpa2PskConnectBringsTheLinkUpWithItsQuality)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("HomeNet", kHomeBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "correct horse")));
    NivexSimLink link = {};
    link.StatusLength = 20;
    link.Status[0] = 108;
    link.Status[1] = 50;  // the driver's quality; the engine shows 50 x 1.2 + 10
    link.LastTxRate = 0x4007;
    link.LastRxRate = 0x4005;
    // Differs on purpose from the -65 set below, so that the Rssi1 check tells which of the two
    // sources the engine reads.
    link.Rssi = -50;
    ASSERT_TRUE(world.Control().SetLink(world.Index(0), link));
    const int rssi = -65;
    ASSERT_TRUE(world.Control().SetValue(world.Index(0), 0xFF0C000F, &rssi, sizeof rssi));

    ASSERT_EQ(1, Connect(Wpa2Psk("HomeNet", "correct horse")));
    EXPECT_TRUE(window.WaitFor(NIVRM_CONNECT_START));

    VdWlanStatus status;
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(3, status.State);
    EXPECT_EQ(7u, status.Ssid.SsidLength);
    EXPECT_EQ(0, memcmp("HomeNet", status.Ssid.Ssid, 7));
    EXPECT_EQ(0, memcmp(kHomeBssid, status.Bssid, 6));
    EXPECT_EQ(VD_AUTH_WPA2_PSK, status.AuthMode);
    EXPECT_EQ(VD_CIPHER_AES, status.EncryptionStatus);
    EXPECT_EQ(VD_NETWORK_INFRASTRUCTURE, status.InfrastructureMode);
    EXPECT_EQ(2437000u, status.Configuration.DSConfig);
    // 50 x 1.2 + 10 = 70. This is the first sample, so there is nothing yet to smooth it with.
    EXPECT_EQ(70u, status.LinkStatus.ChannelQuality);
    // The next sample is smoothed with the last one, as on the driver path:
    // 75 gives 100, shown as (100 + 70) / 2 rounded.
    link.Status[1] = 75;
    ASSERT_TRUE(world.Control().SetLink(world.Index(0), link));
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(85u, status.LinkStatus.ChannelQuality);
    // The value set through the separate object, not the -50 of the link data.
    EXPECT_EQ(-65, status.Rssi1);
    // 2.6 percent per dB above -80 dBm, from 24: (-65 + 80) x 2.6 + 24.
    EXPECT_EQ(63u, status.Rssi1Percent);
    EXPECT_EQ(0u, status.IsWapi);
    // The name is stored as wide characters inside the status, hence the cast and the wide
    // comparison.
    EXPECT_EQ(0, wcscmp(L"HomeNet", reinterpret_cast<const wchar_t*>(status.ProfileName)));

    // The profile reached the service as a WPA2-PSK document with the pass
    // phrase, marked as Nivex's own.
    auto sets = wlan.CallsOf("WlanSetProfile");
    ASSERT_EQ(1u, sets.size());
    std::wstring xml = sets[0].Value(L"xml");
    EXPECT_NE(std::wstring::npos, xml.find(L"<authentication>WPA2PSK</authentication><encryption>AES</encryption>"));
    // The blank in the pass phrase is written as a numeric character reference, so a search for
    // the plain text would miss it.
    EXPECT_NE(std::wstring::npos, xml.find(L"<keyMaterial>correct&#32;horse</keyMaterial>"));
    auto marks = wlan.CallsOf("WlanSetProfileCustomUserData");
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(L"HomeNet", marks[0].Value(L"profile"));
    auto connects = wlan.CallsOf("WlanConnect");
    ASSERT_EQ(1u, connects.size());
    // Mode 0 connects by the name of a stored profile, which is why the profile has to be set
    // first.
    EXPECT_EQ(L"0", connects[0].Value(L"mode"));
    EXPECT_EQ(L"HomeNet", connects[0].Value(L"profile"));
    EXPECT_EQ(L"0", connects[0].Value(L"flags"));

    // Disconnecting through the service takes the link down.
    EXPECT_EQ(0, lib->Get<IntFn>("NIVR_WlanDisconnect")());
    // The link goes down through the service's notifications, so they are let through before the
    // state is read.
    wlan.Drain();
    EXPECT_EQ(2, State());
}

TEST_F(NativeWifiEndToEndTest, AWrongPassPhraseDoesNotConnect)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("HomeNet", kHomeBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "correct horse")));
    ASSERT_EQ(1, Connect(Wpa2Psk("HomeNet", "wrong horse")));  // the request itself is accepted
    EXPECT_TRUE(window.WaitFor(NIVRM_CONNECT_START));
    // The failure shows only here: acceptance of the request and the start message are the same as
    // for a good pass phrase.
    EXPECT_EQ(2, State());
    // An infrastructure failure posts no ad hoc message.
    window.Pump();
    EXPECT_EQ(0u, window.Count(NIVRM_ADHOC_CONNECT_FAILED));
    auto connects = wlan.CallsOf("WlanConnect");
    // The engine does not try again by itself after a refused key.
    ASSERT_EQ(1u, connects.size());
}

TEST_F(NativeWifiEndToEndTest, WepConnectWithTheRightKeyOnlyAndShownAsWep)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The network's key is the five characters abcde at key index 1, counted from 0.
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Cafe", kCafeBssid, wlan::kAuthOpen, wlan::kCipherWep,
                                                      kSimKeyWep, "abcde", 1)));
    VdProfile wrong = StationProfile("Cafe", VD_AUTH_OPEN, VD_CIPHER_WEP);
    strcpy(wrong.WEPKey[1].Key, "abcdf");
    wrong.WEPKey[1].KeyType = 1;
    // WEPKeyUse counts from 1 while the array and the document's keyIndex count from 0: 2 selects
    // WEPKey[1] and becomes keyIndex 1.
    wrong.WEPKeyUse = 2;
    ASSERT_EQ(1, Connect(wrong));
    EXPECT_EQ(2, State());

    VdProfile right = wrong;
    strcpy(right.WEPKey[1].Key, "6162636465");  // the same key as hexadecimal digits
    // KeyType 0 reads the key as hexadecimal digits and 1 as characters. 61 to 65 are the codes of
    // a to e, so this is the network's key, unlike abcdf above.
    right.WEPKey[1].KeyType = 0;
    ASSERT_EQ(1, Connect(right));
    VdWlanStatus status;
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(3, status.State);
    EXPECT_EQ(VD_AUTH_OPEN, status.AuthMode);
    EXPECT_EQ(VD_CIPHER_WEP, status.EncryptionStatus);  // WEP enabled, never "disabled"
    auto sets = wlan.CallsOf("WlanSetProfile");
    ASSERT_EQ(2u, sets.size());
    // sets[1] is the second attempt. The key must arrive as digits together with the index, as the
    // right key under another index would not be the network's.
    EXPECT_NE(std::wstring::npos, sets[1].Value(L"xml").find(L"<keyMaterial>6162636465</keyMaterial>"
                                                             L"</sharedKey><keyIndex>1</keyIndex>"));
    // Nivex's profile of the first attempt was overwritten in one step under
    // its own name, not deleted first nor kept beside.
    EXPECT_NE(std::wstring::npos, sets[1].arguments.find(L"overwrite=1"));
    EXPECT_EQ(0u, wlan.CallsOf("WlanDeleteProfile").size());
}

TEST_F(NativeWifiEndToEndTest, TheUsersOwnWindowsProfileOfThatNetworkIsKept)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("HomeNet", kHomeBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "correct horse")));
    // The user's profile, stored by someone else.
    auto open = wlan.Get<wlan::PfnWlanOpenHandle>("WlanOpenHandle");
    auto setProfile = wlan.Get<wlan::PfnWlanSetProfile>("WlanSetProfile");
    auto getProfile = wlan.Get<wlan::PfnWlanGetProfile>("WlanGetProfile");
    auto freeMemory = wlan.Get<wlan::PfnWlanFreeMemory>("WlanFreeMemory");
    auto close = wlan.Get<wlan::PfnWlanCloseHandle>("WlanCloseHandle");
    HANDLE client = nullptr;
    DWORD version = 0, reason = 0;
    ASSERT_EQ(0u, open(2, nullptr, &version, &client));
    // Kept as one string, because the whole document is compared after the connect: a rewrite that
    // meant the same would still count as a change to the user's profile.
    const std::wstring users =
        L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
        L"<name>HomeNet</name><SSIDConfig><SSID><name>HomeNet</name></SSID></SSIDConfig>"
        L"<connectionType>ESS</connectionType><MSM><security><authEncryption><authentication>WPA2PSK"
        L"</authentication><encryption>AES</encryption><useOneX>false</useOneX></authEncryption><sharedKey>"
        L"<keyType>passPhrase</keyType><protected>false</protected><keyMaterial>correct horse</keyMaterial>"
        L"</sharedKey></security></MSM></WLANProfile>";
    ASSERT_EQ(0u, setProfile(client, &usb, 0, users.c_str(), nullptr, FALSE, nullptr, &reason));

    ASSERT_EQ(1, Connect(Wpa2Psk("HomeNet", "correct horse")));
    EXPECT_EQ(3, State());
    LPWSTR xml = nullptr;
    ASSERT_EQ(0u, getProfile(client, &usb, L"HomeNet", nullptr, &xml, nullptr, nullptr));
    // The connect with the same SSID and pass phrase has not altered the user's document.
    EXPECT_EQ(users, std::wstring(xml));
    // What WlanGetProfile returns belongs to the caller and goes back through WlanFreeMemory.
    freeMemory(xml);
    // The name was taken by the user's profile, so Nivex stored its own with a suffix and
    // connected through that.
    ASSERT_EQ(0u, getProfile(client, &usb, L"HomeNet (Nivex)", nullptr, &xml, nullptr, nullptr));
    freeMemory(xml);
    close(client, nullptr);

    // Deleting Nivex's own profiles leaves the user's.
    ASSERT_EQ(1, lib->Get<IntFn>("NIVR_WlanDeleteAllVandekWindowsProfiles")());
    auto deletes = wlan.CallsOf("WlanDeleteProfile");
    // One deletion only: the user's profile must not even be tried.
    ASSERT_EQ(1u, deletes.size());
    EXPECT_EQ(L"HomeNet (Nivex)", deletes[0].Value(L"profile"));
}

TEST_F(NativeWifiEndToEndTest, ServiceEventsBecomeWindowMessages)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The fields are the PHY index, the software switch and the hardware switch. Only the software
    // switch changes between the two events.
    wlan::WLAN_PHY_RADIO_STATE off = {0, wlan::kRadioOff, wlan::kRadioOn};
    wlan.Notify(wlan::kSourceMsm, wlan::kMsmRadioStateChange, usb, &off, sizeof off);
    wlan::WLAN_PHY_RADIO_STATE on = {0, wlan::kRadioOn, wlan::kRadioOn};
    wlan.Notify(wlan::kSourceMsm, wlan::kMsmRadioStateChange, usb, &on, sizeof on);
    // Both go out as notifications with code 0 from the IHV source, so the engine has to tell them
    // apart by the value: 14 becomes a diagnostic event, while the one with the top bit set
    // becomes a state message with lParam 1.
    const DWORD diag = 14, channelUp = 0x80000000u;
    wlan.Notify(wlan::kSourceIhv, 0, usb, &diag, sizeof diag);
    wlan.Notify(wlan::kSourceIhv, 0, usb, &channelUp, sizeof channelUp);
    // Two bytes where the code takes four.
    wlan.Notify(wlan::kSourceIhv, 0, usb, &diag, 2);  // shorter than its code: ignored
    // Another interface's radio and arrival post nothing.
    GUID other = usb;
    // Changing one bit gives an interface GUID that is surely not the selected one.
    other.Data1 ^= 1;
    wlan.Notify(wlan::kSourceMsm, wlan::kMsmRadioStateChange, other, &off, sizeof off);
    wlan.Notify(wlan::kSourceAcm, wlan::kAcmInterfaceArrival, other);
    wlan.Notify(wlan::kSourceAcm, wlan::kAcmInterfaceArrival, usb);
    ASSERT_TRUE(wlan.Drain());
    // The arrival was notified last, so once its message is here the earlier ones have been posted
    // too and the exact count can be checked.
    ASSERT_TRUE(window.WaitFor(NIVRM_INTERFACE_ARRIVED));
    window.Pump();

    std::vector<SeenMessage> seen = window.Seen();
    // Eight notifications went in. The short one and the two of the other interface drop out,
    // which leaves five, in the order sent.
    ASSERT_EQ(5u, seen.size());
    EXPECT_EQ(NIVRM_RADIO_OFF, seen[0].message);
    EXPECT_EQ(NIVRM_RADIO_ON, seen[1].message);
    EXPECT_EQ(NIVRM_DIAG_EVENT, seen[2].message);
    EXPECT_EQ(14u, seen[2].wParam);
    EXPECT_EQ(NIVRM_IHV_STATE, seen[3].message);
    EXPECT_EQ(1, seen[3].lParam);
    EXPECT_EQ(NIVRM_INTERFACE_ARRIVED, seen[4].message);

    char text[240] = {};
    // Turns the code that came as wParam of the diagnostic message into its text.
    ASSERT_EQ(1, lib->Get<BuildIhvFn>("NIVR_WlanBuildIHVMessage")(14, text));
    EXPECT_STREQ("[DiagServ]Beginning association test.", text);
}

TEST_F(NativeWifiEndToEndTest, RadioSetThroughTheServiceAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    typedef int(__stdcall * RadioFn)(int*, int*);
    int hardware = -1, software = -1;
    EXPECT_EQ(0, lib->Get<RadioFn>("NIVR_QueryHWAndSWRadioState")(&hardware, &software));
    EXPECT_EQ(1, hardware);
    EXPECT_EQ(1, software);
    // Only the first PHY is switched off by software. The second is fully on, yet the answer for
    // the software switch becomes 0, so one PHY that is off is enough.
    ASSERT_TRUE(wlan.SetRadio(usb, {{0, wlan::kRadioOff, wlan::kRadioOn}, {1, wlan::kRadioOn, wlan::kRadioOn}}));
    // On Windows 7 a PHY whose software radio is off shows as switched off.
    EXPECT_EQ(0, lib->Get<RadioFn>("NIVR_QueryHWAndSWRadioState")(&hardware, &software));
    EXPECT_EQ(1, hardware);
    EXPECT_EQ(0, software);
}

TEST_F(NativeWifiEndToEndTest, RadioSwitchIsStoredOnlyWhenTheServiceTookIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    typedef int(__stdcall * IntInFn)(int);
    IntInFn setAndWrite = lib->Get<IntInFn>("NIVR_SetAndWriteRadioState");
    std::string radio;
    int on = -1;
    // Here 1 means that the service took the change. The registry keeps the opposite sense as text
    // with a leading blank: switched off is stored as 1, switched on as 0.
    EXPECT_EQ(1, setAndWrite(0));
    EXPECT_EQ(0, lib->Get<IntOutFn>("NIVR_WlanQueryRadioState")(&on));
    EXPECT_EQ(0, on);
    ASSERT_TRUE(GetRegText(AdapterKeyPath(), "Radio", &radio));
    EXPECT_EQ(" 1", radio);

    EXPECT_EQ(1, setAndWrite(1));
    ASSERT_TRUE(GetRegText(AdapterKeyPath(), "Radio", &radio));
    EXPECT_EQ(" 0", radio);

    // A radio switched off in hardware cannot be switched on by software.
    ASSERT_TRUE(wlan.SetRadio(usb, {{0, wlan::kRadioOff, wlan::kRadioOff}}));
    // The hardware switch is off, so the service does not take the change and the export answers
    // 0. The stored text must stay as the last successful call left it.
    EXPECT_EQ(0, setAndWrite(1));
    ASSERT_TRUE(GetRegText(AdapterKeyPath(), "Radio", &radio));
    EXPECT_EQ(" 0", radio) << "kept as it was";
    // The registry outlives the test, so the value is removed for those that follow.
    DeleteRegValue(AdapterKeyPath(), "Radio");
}

TEST_F(NativeWifiEndToEndTest, AnAdHocConnectThatFailsPostsItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    VdProfile adhoc = StationProfile("Party", VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_ADHOC);
    // Accepted like any other request. The failure is reported later, and for an ad hoc network it
    // has a message of its own, which an infrastructure network does not post.
    ASSERT_EQ(1, Connect(adhoc));  // no such network
    EXPECT_TRUE(window.WaitFor(NIVRM_ADHOC_CONNECT_FAILED));
    auto connects = wlan.CallsOf("WlanConnect");
    ASSERT_EQ(1u, connects.size());
    // BSS type 2 is the Windows value for an independent, that is ad hoc, network.
    EXPECT_EQ(L"2", connects[0].Value(L"bssType"));
}

}  // namespace

// A WPS credential joins its network through a profile document, and the
// export answers what the join gave: a key the document cannot carry (64
// characters with a leading blank are neither a pass phrase nor hexadecimal
// digits) is refused.
TEST_F(NativeWifiEndToEndTest, AWpsCredentialJoinsAndTheExportAnswersTheJoin)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("HomeNet", kHomeBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "correct horse")));
    ASSERT_EQ(1, lib->Get<ScanFn>("NIVR_SiteSurveyScan")(ScanDone));
    ASSERT_TRUE(wlan.Drain());

    VdWpsCredential credential;
    // The SSID and the key are counted, not terminated, so only the lengths below tell where they
    // end.
    memset(&credential, 0, sizeof credential);
    credential.SSID.SsidLength = 7;
    memcpy(credential.SSID.Ssid, "HomeNet", 7);
    credential.AuthType = VD_WPS_AUTH_WPA2_PSK;
    credential.EncryType = VD_WPS_ENCR_AES;
    const std::string key = "correct horse";
    credential.KeyLength = static_cast<uint32_t>(key.size());
    memcpy(credential.Key, key.data(), key.size());
    memcpy(credential.MacAddress, kHomeBssid, 6);
    typedef int(__stdcall * WpsConnectFn)(VdWpsCredential);
    // The credential is passed by value, so the structure's layout must match the library's
    // exactly. The answer 1 speaks for the join, unlike Connect, whose 1 means only that the
    // request was accepted.
    EXPECT_EQ(1, lib->Get<WpsConnectFn>("NIVR_ConnectWPSProfile")(credential));
    wlan.Drain();
    EXPECT_EQ(3, State());
    auto sets = wlan.CallsOf("WlanSetProfile");
    ASSERT_EQ(1u, sets.size());
    std::wstring xml = sets[0].Value(L"xml");
    EXPECT_NE(std::wstring::npos, xml.find(L"<authentication>WPA2PSK</authentication><encryption>AES</encryption>"));
    // The WPS key takes the same form in the document as a typed pass phrase, with the blank as a
    // character reference.
    EXPECT_NE(std::wstring::npos, xml.find(L"<keyMaterial>correct&#32;horse</keyMaterial>"));

    // One blank and 63 letters make 64 characters. A pass phrase has at most 63, and 64 are
    // allowed only as hexadecimal digits, which a blank is not.
    const std::string blank = " " + std::string(63, 'a');
    credential.KeyLength = 64;
    memcpy(credential.Key, blank.data(), 64);
    // Forgets the successful join, so that the empty lists below speak of the refused credential
    // alone.
    wlan.ClearCalls();
    EXPECT_EQ(0, lib->Get<WpsConnectFn>("NIVR_ConnectWPSProfile")(credential));
    wlan.Drain();
    // The refusal comes before the service is asked: neither a profile nor a connect request goes
    // out.
    EXPECT_TRUE(wlan.CallsOf("WlanSetProfile").empty());
    EXPECT_TRUE(wlan.CallsOf("WlanConnect").empty());
}
