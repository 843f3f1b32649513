// The extended access point on Windows 7 end to end: Nivex.dll against the
// simulated Native Wi-Fi service and miniport. Its settings in the adapter
// key (the key never in the clear, never logged), the hosted network set up
// from them and started, its stations, its stop, and connection sharing
// through the Hoskel.exe stand-in beside the program.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>

#include "AdapterKey.h"
#include "Nivex.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Drives the library's exported functions from outside and checks what reached the registry, the
// simulated service's call list and the simulated miniport's log. The fixture loads a fresh
// library for each test, initialises it, selects adapter 0007 and then clears the call list, so a
// test counts calls from zero. Config builds the settings that the tests write or start with;
// AdapterValue reads the registry directly, so storage is judged without the library's own reader.
// The settings are kept in the machine's registry and outlive a test, which is why they are
// deleted before and after each one.
VdExtApConfig Config(const std::string& ssid, const std::string& key, uint32_t channel)
{
    VdExtApConfig c;
    // Zeroes the members not set below and the tails of Ssid and Psk, which lets a test compare
    // records byte by byte.
    memset(&c, 0, sizeof c);
    c.SsidLength = static_cast<uint32_t>(ssid.size());
    // Neither this copy nor the key's checks a length: the caller's texts must fit their fields.
    // The lengths are passed on beside the bytes.
    memcpy(c.Ssid, ssid.data(), ssid.size());
    c.Channel = channel;
    memcpy(c.Psk, key.data(), key.size());
    c.PskLength = static_cast<uint32_t>(key.size());
    c.MaxNumOfClient = 8;
    return c;
}

// Reads one value of the adapter key as text. Failures come back as marker texts, "(no key)" when
// the key does not open and "(absent)" when the query fails, so a comparison that fails shows
// which it was.
std::string AdapterValue(const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, AdapterKeyPath("0007").c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "(no key)";
    char data[4096] = {};
    // One byte less than the zeroed buffer, so the text is terminated even if the value was stored
    // without its zero. A value longer than 4095 bytes makes the query fail and reads as
    // "(absent)".
    DWORD size = sizeof data - 1, type = 0;
    const LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(data, strnlen(data, size)) : "(absent)";
}

// Removes the five values of the settings. A value or key that is not there is no error, since the
// first run finds none.
void DeleteAdapterValues()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, AdapterKeyPath("0007").c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    for (const char* name : {"ExtAPSSID", "ExtAPChannel", "ExtAPMaxNumOfClient", "ExtAPPskLen", "ExtAPPsk"})
        RegDeleteValueA(key, name);
    RegCloseKey(key);
}

// Waits until the file holds at least lines lines (the program runs on its own).
std::string WaitForLines(const std::string& path, size_t lines)
{
    std::string text;
    // At most 200 rounds of 50 ms, about 10 seconds. After that the text is returned as it is, and
    // the caller's comparison reports the missing lines.
    for (int i = 0; i < 200; ++i) {
        text = ReadTextFile(path);
        size_t n = 0;
        for (char c : text)
            n += c == '\n';
        if (n >= lines)
            break;
        Sleep(50);
    }
    return text;
}

// Holds the simulated world, the simulated service and the library under test. The library is
// declared last, so it would also be destroyed first, while the two it works against still exist.
class HostedNetworkEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded()) << "the simulated wlanapi.dll is not in the system folder";
        wlan.AddStandardInterface(world, 0);
        // Both INI files and the empty registry values have to be in place before LoadFreshNivex,
        // so that the new library starts from them and not from an earlier test's leftovers.
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        DeleteAdapterValues();
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
        // Adapter 0007 is the one whose key AdapterValue and DeleteAdapterValues open; the two
        // must stay the same.
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &selected));
        // Drops the service calls made by initialising and selecting; the tests expect exact
        // counts.
        wlan.ClearCalls();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the library may be
        // missing or not loaded here.
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        // Unloads the library before the files beside the program are deleted.
        lib.reset();
        DeleteAdapterValues();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
        DeleteFileIfAny(ExeDir() + "Hoskel.exe");
        DeleteFileIfAny(ExeDir() + "Hoskel.log");
    }

    SimWorld world;
    SimWlan wlan;
    std::unique_ptr<NivexLibrary> lib;
    VdAdapterInfo selected;
};

TEST_F(HostedNetworkEndToEndTest, SettingsAreStoredWithTheKeyProtectedAndReadBack)
{
    // Starts before the write, so that the log lines of the write itself are searched for the pass
    // phrase.
    DebugCapture log;
    const VdExtApConfig written = Config("Cedar Hall", "cedar pass phrase", 6);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteExtAPConfig)(written));
    EXPECT_EQ("Cedar Hall", AdapterValue("ExtAPSSID"));
    EXPECT_EQ("6", AdapterValue("ExtAPChannel"));
    // "cedar pass phrase" has 17 characters; the length stored is that of the key, not of its
    // protected form.
    EXPECT_EQ("17", AdapterValue("ExtAPPskLen"));
    // Position 0, so the stored text begins with the prefix that marks a protected key.
    EXPECT_EQ(0u, AdapterValue("ExtAPPsk").find("DPAPI:"));
    EXPECT_FALSE(log.Contains("cedar pass phrase"));

    VdExtApConfig read;
    memset(&read, 0xCC, sizeof read);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadExtAPConfig)(&read));
    // Compares the record up to NetConfig, padding and unused tails included; 0xCC left in any of
    // them would fail. NetConfig itself is not compared.
    EXPECT_EQ(0, memcmp(&written, &read, offsetof(VdExtApConfig, NetConfig)));
}

TEST_F(HostedNetworkEndToEndTest, OlderValuesReadAsTheyWereStored)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, AdapterKeyPath("0007").c_str(), 0, KEY_SET_VALUE, &key));
    const std::string ssid(40, 's');
    // Written without the terminating zero and without the library: the sizes are exactly the
    // characters, and no ExtAPMaxNumOfClient is stored at all.
    RegSetValueExA(key, "ExtAPSSID", 0, REG_SZ, reinterpret_cast<const BYTE*>(ssid.data()), 40);
    RegSetValueExA(key, "ExtAPChannel", 0, REG_SZ, reinterpret_cast<const BYTE*>("11"), 2);
    RegSetValueExA(key, "ExtAPPskLen", 0, REG_SZ, reinterpret_cast<const BYTE*>("99"), 2);
    RegSetValueExA(key, "ExtAPPsk", 0, REG_SZ, reinterpret_cast<const BYTE*>("clear old key"), 13);
    RegCloseKey(key);
    VdExtApConfig read;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadExtAPConfig)(&read));
    // The 40 characters are cut to 32, and the missing client limit reads as 20.
    EXPECT_EQ(32u, read.SsidLength);
    EXPECT_EQ(11u, read.Channel);
    EXPECT_EQ(20u, read.MaxNumOfClient);
    // The stored length says 99, but the key has 13 characters, and 13 is what is reported.
    // Without the "DPAPI:" prefix the text is taken as the key itself.
    EXPECT_EQ(13u, read.PskLength);
    EXPECT_EQ(0, memcmp("clear old key", read.Psk, 13));

    DeleteAdapterValues();
    // With all values gone the read fails with its own code instead of returning defaults.
    EXPECT_EQ(NIVR_ERROR_REG_DELETE, NIVEX_EXPORT(*lib, NIVR_ReadExtAPConfig)(&read));
}

TEST_F(HostedNetworkEndToEndTest, KeysTheHostedNetworkCannotTakeAreRefused)
{
    // One key too short, one of 64 characters that are not hexadecimal digits, one too long. The
    // two functions refuse the same keys, but report it differently: an error code from the write,
    // 0 from the setup.
    for (const std::string& key : {std::string("short"), std::string(64, 'z'), std::string(65, 'a')}) {
        EXPECT_EQ(NIVR_ERROR_INVALID_CALLER, NIVEX_EXPORT(*lib, NIVR_WriteExtAPConfig)(Config("Net", key, 6))) << key;
        EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_HostedNetworkSetup)(Config("Net", key, 6))) << key;
    }
    // The refusal comes before any effect: nothing was stored and the service was not called.
    EXPECT_EQ("(absent)", AdapterValue("ExtAPPsk"));
    EXPECT_TRUE(wlan.CallsOf("WlanHostedNetworkSetProperty").empty());
}

TEST_F(HostedNetworkEndToEndTest, SetupStartsTheHostedNetworkWithTheStoredSettings)
{
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteExtAPConfig)(Config("Cedar Hall", "cedar pass phrase", 6)));
    VdExtApConfig stored;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadExtAPConfig)(&stored));
    // The record goes from the registry straight into the setup, so the key has to be unprotected
    // again by then.
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkSetup)(stored));

    const auto property = wlan.CallsOf("WlanHostedNetworkSetProperty");
    ASSERT_EQ(1u, property.size());
    EXPECT_EQ(L"0", property[0].Value(L"opcode"));
    // The Windows record is a length, 32 bytes of network name and the peer limit: 4 + 32 + 4 =
    // 40.
    EXPECT_EQ(L"40", property[0].Value(L"size"));
    // The ten bytes of "Cedar Hall" in hexadecimal.
    EXPECT_EQ(L"43656461722048616C6C", property[0].Value(L"ssid"));
    EXPECT_EQ(L"8", property[0].Value(L"peers"));
    const auto key = wlan.CallsOf("WlanHostedNetworkSetSecondaryKey");
    ASSERT_EQ(1u, key.size());
    EXPECT_EQ(L"18", key[0].Value(L"length"));  // the pass phrase and its zero
    EXPECT_EQ(L"1", key[0].Value(L"passPhrase"));
    EXPECT_EQ(L"1", key[0].Value(L"persistent"));
    EXPECT_EQ(1u, wlan.CallsOf("WlanHostedNetworkStartUsing").size());
    // The channel goes to the miniport and not through the service, so it is looked for in the
    // world's log. The log holds other requests too, and this one may be anywhere in it.
    bool channelSet = false;
    for (const NivexSimLogEntry& e : world.Log())
        channelSet = channelSet || (e.Oid == 0xFF8C0006 && e.Length == 4);
    EXPECT_TRUE(channelSet);

    VdHostedNetworkSettings settings;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkQuerySettings)(&settings));
    // 10 is the length of "Cedar Hall" and 8 the client limit set by Config.
    EXPECT_EQ(10u, settings.Ssid.uSSIDLength);
    EXPECT_EQ(8u, settings.MaxNumberOfPeers);
    EXPECT_EQ(7u, settings.AuthAlgorithm);
    EXPECT_EQ(4u, settings.CipherAlgorithm);
}

TEST_F(HostedNetworkEndToEndTest, AHexadecimalKeyGoesAsItsBytes)
{
    // The first half is in small letters and the second in capitals; both have to give the same 16
    // bytes.
    const std::string hex = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkSetup)(Config("Hex", hex, 1)));
    const auto key = wlan.CallsOf("WlanHostedNetworkSetSecondaryKey");
    ASSERT_EQ(1u, key.size());
    // 64 digits make 32 bytes. Unlike a pass phrase, the key is sent without a zero after it.
    EXPECT_EQ(L"32", key[0].Value(L"length"));
    EXPECT_EQ(L"0", key[0].Value(L"passPhrase"));
    EXPECT_EQ(L"00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF", key[0].Value(L"key"));
}

TEST_F(HostedNetworkEndToEndTest, SetupReportsTheFirstFailedStep)
{
    // The simulated service answers the key's call with this error. The setup must stop there, so
    // the start below may not appear in the list.
    wlan.Fail("WlanHostedNetworkSetSecondaryKey", ERROR_ACCESS_DENIED);
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_HostedNetworkSetup)(Config("Net", "a good pass phrase", 6)));
    EXPECT_TRUE(wlan.CallsOf("WlanHostedNetworkStartUsing").empty());
}

TEST_F(HostedNetworkEndToEndTest, StatusListsTheStationsAndStopEndsIt)
{
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkSetup)(Config("Net", "a good pass phrase", 6)));
    wlan::WLAN_HOSTED_NETWORK_PEER_STATE peers[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The addresses end in 0x10, 0x11 and 0x12, and only the middle station is not
        // authenticated, so order and state can both be checked.
        peers[i].PeerMacAddress[5] = static_cast<UCHAR>(0x10 + i);
        peers[i].PeerAuthState = i == 1 ? wlan::kHostedPeerInvalid : wlan::kHostedPeerAuthenticated;
    }
    // Looked up by name in the simulated DLL; the type written here must match the export, as the
    // compiler cannot check it.
    wlan.Get<void(WINAPI*)(const wlan::WLAN_HOSTED_NETWORK_PEER_STATE*, DWORD)>("SimWlanSetHostedPeers")(peers, 3);
    VdHostedNetworkStatus status;
    memset(&status, 0xCC, sizeof status);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkQueryStatus)(&status));
    EXPECT_EQ(1u, status.Active);
    EXPECT_EQ(3u, status.NumberOfPeers);
    EXPECT_EQ(0x12, status.Peers[2].MacAddress[5]);
    EXPECT_EQ(0u, status.Peers[1].Authenticated);
    // The entry after the last station was 0xCC before the call and must have been cleared.
    EXPECT_EQ(0, status.Peers[3].MacAddress[5]);
    // The query must have given back the memory it got from the service.
    EXPECT_EQ(0, wlan.OutstandingMemory());

    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkStopUsing)());
    auto state = wlan.Get<DWORD(WINAPI*)()>("SimWlanHostedState");
    // The state may turn idle some time after the stop has returned, so it is polled for up to 200
    // times 25 ms, 5 seconds.
    for (int i = 0; i < 200 && state() != wlan::kHostedNetworkIdle; ++i)
        Sleep(25);
    EXPECT_EQ(static_cast<DWORD>(wlan::kHostedNetworkIdle), state());
    EXPECT_EQ(1u, wlan.CallsOf("WlanHostedNetworkForceStop").size());
}

TEST_F(HostedNetworkEndToEndTest, ConnectionSharingRunsHoskelBesideTheProgram)
{
    const std::string bin = ExeDir() + "..\\..\\sim\\bin\\";
    const std::string log = ExeDir() + "Hoskel.log";
    ASSERT_TRUE(CopyFileA((bin + "Hoskel.exe").c_str(), (ExeDir() + "Hoskel.exe").c_str(), FALSE));
    // The lines are counted from the start of the file, so an old log would end the waits too
    // early.
    DeleteFileIfAny(log);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkStartICS)());
    // Hoskel runs on its own. Without waiting for the first line, the stop's line could be written
    // before the start's.
    WaitForLines(log, 1);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_HostedNetworkStopICS)());
    const std::string text = WaitForLines(log, 2);
    const std::string program = "\"" + ExeDir() + "Hoskel.exe\"";
    // The start passes the selected adapter's hardware ID in quotes, the stop a bare ICS_DOWN.
    EXPECT_EQ(program + " \"" + std::string(selected.HardwareId) + "\" |show=6\r\n" + program + " ICS_DOWN |show=6\r\n",
              text);
}

// The CCX diagnostic requests through the IHV control channel.
TEST_F(HostedNetworkEndToEndTest, DiagnosticRequestsGoThroughTheIhvChannel)
{
    // These requests report success as 0, unlike the hosted network functions above, which return
    // 1.
    ASSERT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanSendS64Start)(L"AP"));
    const auto security = wlan.CallsOf("WlanSetSecuritySettings");
    ASSERT_EQ(1u, security.size());
    EXPECT_EQ(L"7", security[0].Value(L"object"));
    // SD and WD in this entry would let standard users delete the object or change its
    // permissions.
    EXPECT_EQ(std::wstring::npos, security[0].Value(L"sddl").find(L"CCDCWPSDRCWD;;;BU"));
    auto requests = wlan.CallsOf("WlanIhvControl");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(L"0", requests[0].Value(L"type"));
    EXPECT_EQ(L"264", requests[0].Value(L"inSize"));
    EXPECT_EQ(L"37", requests[0].Value(L"outSize"));
    // The fixed four bytes, request number 0, then "AP" as UTF-16. Only the beginning is compared.
    EXPECT_EQ(0u, requests[0].Value(L"in").find(L"004096010000000041005000"));

    wlan.ClearCalls();
    ASSERT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanSendClientAbort)());
    requests = wlan.CallsOf("WlanIhvControl");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(L"0", requests[0].Value(L"outSize"));
    // Eight bytes of head and 256 zero bytes, two digits each: the abort has the same size as the
    // start but no text, and asks for no answer.
    EXPECT_EQ(L"00409601" L"01000000" + std::wstring(512, L'0'), requests[0].Value(L"in"));

    wlan.ClearCalls();
    // One character more than BuildRequest takes; the request must be refused before it reaches
    // the service.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, NIVEX_EXPORT(*lib, NIVR_WlanSendS64Start)(std::wstring(128, L'x').c_str()));
    EXPECT_TRUE(wlan.CallsOf("WlanIhvControl").empty());
}

}  // namespace
