// The Native Wi-Fi exports that answer from a table, the service or the
// registry alone, through Nivex.dll on Windows 7 against the simulated
// service and miniport: the six conversions, the ad hoc WPA2-AES check, the
// EapHost method test and a connect by the service's own terms.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Nivex.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "StationProfile.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Drives the exports of a freshly loaded library and checks what they answer against a simulated
// adapter, a simulated service and the real registry. The fixture sets up the simulation and the
// ini files before it loads the library; a test then calls the start helper, which initialises the
// engine, selects the adapter and empties the call record. Some tests first check what an export
// answers without an engine. After that a test steers the simulation or the registry and compares
// return codes, output and recorded service calls. The engine is ended before its library is let
// go.
const unsigned char kCafeBssid[6] = {0x00, 0x0C, 0x43, 0x40, 0x50, 0x60};
const char kEapHostMethods[] = "SYSTEM\\CurrentControlSet\\Services\\EapHost\\Methods\\9";

// Results are ignored because a key that does not exist is the usual case. Only the two method
// keys go; parent keys that the test created on the way stay.
void DeleteEapHostMethods()
{
    for (const char* method : {"17", "43"})
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kEapHostMethods) + "\\" + method).c_str());
}

class NativeWifiExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded()) << "the simulated wlanapi.dll is not beside the program";
        usb = wlan.AddStandardInterface(world, 0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        // Keys left by a run that was cut short would make the EapHost test's first answer wrong.
        DeleteEapHostMethods();
    }

    void TearDown() override
    {
        // gtest runs this even when a fatal assertion stopped SetUp, so the library may be null or
        // not loaded.
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        DeleteEapHostMethods();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // A failed ASSERT here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    void Start()
    {
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle()));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007"));
        // Drained first, then cleared, so that the service calls made by the selection are not
        // counted among those a test looks up.
        wlan.Drain();
        wlan.ClearCalls();
    }

    // Gives -1 when the query itself does not answer 1.
    int State()
    {
        VdWlanStatus status;
        memset(&status, 0, sizeof status);
        const VdStatusQuery all = {1, 1, 1, 1, 1};
        return NIVEX_EXPORT(*lib, NIVR_QueryWLANStatus)(&status, all) == 1 ? status.State : -1;
    }

    SimWorld world;
    SimWlan wlan;
    MessageWindow window;
    GUID usb = {};
    std::unique_ptr<NivexLibrary> lib;
};

}  // namespace

TEST_F(NativeWifiExportsTest, ConversionsAnswerTheEnginesTablesOnceInitialised)
{
    struct Row {
        const char* name;
        // One pointer type serves all the rows, so the six conversions must keep the same
        // signature.
        decltype(&NIVR_WlanConvertDot112NdisAuthType) convert;
        int in;
        int out;
    };
    const Row rows[] = {
        {"Dot11 to NDIS authentication", NIVEX_EXPORT(*lib, NIVR_WlanConvertDot112NdisAuthType), 7, 7},
        {"NDIS to Dot11 authentication", NIVEX_EXPORT(*lib, NIVR_WlanConvertNdis2Dot11AuthType), 10,
         static_cast<int>(0x80000102u)},
        {"Dot11 to NDIS encryption", NIVEX_EXPORT(*lib, NIVR_WlanConvertDot112NdisEncryptType), 2, 4},
        {"NDIS to Dot11 encryption", NIVEX_EXPORT(*lib, NIVR_WlanConvertNdis2Dot11EncryptType), 4, 2},
        {"Dot11 to NDIS network type", NIVEX_EXPORT(*lib, NIVR_WlanConvertDot112NdisNetworkType), 2, 0},
        {"NDIS to Dot11 network type", NIVEX_EXPORT(*lib, NIVR_WlanConvertNdis2Dot11NetworkType), 0, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // 0 is a valid result in one of the rows, so -1 marks an output that was not written.
        int out = -1;
        EXPECT_EQ(0, r.convert(r.in, &out)) << "nothing before NIVR_Initial";
        EXPECT_EQ(-1, out);
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int out = -1;
        EXPECT_EQ(1, r.convert(r.in, &out));
        EXPECT_EQ(r.out, out);
    }
}

TEST_F(NativeWifiExportsTest, AdhocWpa2AesComesFromTheServicesPairs)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto check = NIVEX_EXPORT(*lib, NIVR_WlanIsAdhocSupportWPA2AES);
    EXPECT_EQ(1, check());
    auto queries = wlan.CallsOf("WlanQueryInterface");
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(L"10", queries.back().Value(L"opcode"));
    // The failure lasts until it is set back to 0. The answer must turn from 1 to 0, which shows
    // that the export does not repeat its earlier one.
    wlan.Fail("WlanQueryInterface", ERROR_ACCESS_DENIED);
    EXPECT_EQ(0, check());
    wlan.Fail("WlanQueryInterface", 0);
}

TEST_F(NativeWifiExportsTest, EapHostCountsAsInstalledWithBothMethods)
{
    const auto installed = NIVEX_EXPORT(*lib, NIVR_IsEapHostInstalled);
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, installed());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(0, installed());
    struct Step {
        const char* method;
        int installed;
    };
    // The keys add up: after the first step only 17 exists and the answer stays 0, after the
    // second both exist and it becomes 1.
    for (const Step& s : {Step{"17", 0}, Step{"43", 1}}) {
        SCOPED_TRACE(s.method);
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE,
                                                 (std::string(kEapHostMethods) + "\\" + s.method).c_str(), 0, nullptr,
                                                 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
        RegCloseKey(key);
        EXPECT_EQ(s.installed, installed());
    }
}

TEST_F(NativeWifiExportsTest, ConnectInTheServicesTerms)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Cafe", kCafeBssid, wlan::kAuthOpen, wlan::kCipherNone)));
    const auto connect = NIVEX_EXPORT(*lib, NIVR_WlanConnect);
    const NDIS_802_11_SSID cafe = StationProfile("Cafe", VD_AUTH_OPEN, VD_CIPHER_NONE).SSID;
    // By a name the service does not hold: its error comes back.
    EXPECT_EQ(static_cast<int>(ERROR_NOT_FOUND),
              connect(L"Nobody's", 1, cafe, VD_WLAN_CONNECT_PROFILE, 1, 0));
    // An open network by its SSID.
    EXPECT_EQ(0, connect(L"", 1, cafe, VD_WLAN_CONNECT_DISCOVERY_UNSECURE, 1, 0));
    wlan.Drain();
    auto connects = wlan.CallsOf("WlanConnect");
    // The refused connect by name counts too, since it reached the service; the last entry is the
    // one by SSID.
    ASSERT_EQ(2u, connects.size());
    EXPECT_EQ(L"3", connects.back().Value(L"mode"));
    // The SSID is recorded as hex bytes: C, a, f, e are 43, 61, 66, 65.
    EXPECT_EQ(L"43616665", connects.back().Value(L"ssid"));
    EXPECT_EQ(VdStatus_Connected, State());
}

TEST_F(NativeWifiExportsTest, NetworkTypesStayInsideTheCallersRecord)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto query = NIVEX_EXPORT(*lib, NIVR_QueryNetworkTypeSupport);
    const unsigned kSupportedPhyTypes = 0x0D010326;
    struct Case {
        std::vector<uint32_t> phys;
        std::vector<uint32_t> written;  // the count, then the types
    };
    // From the rows, 4 gives 2, 5 gives 1, 6 gives 3 and 7 gives 5, in the adapter's order. Unused
    // slots are 0, duplicates are kept, and both the count and the types stop at four.
    const Case cases[] = {
        {{6, 4}, {2, 3, 2, 0, 0}},
        {{4, 5, 6, 7}, {4, 2, 1, 3, 5}},
        {{4, 5, 6, 7, 8, 9}, {4, 2, 1, 3, 5}},
        {std::vector<uint32_t>(64, 5), {4, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phys.size());
        // Two leading words both hold the count, then the types follow: {6, 4} is sent as 2, 2, 6,
        // 4, which is 16 bytes.
        std::vector<uint32_t> answer = {static_cast<uint32_t>(c.phys.size()), static_cast<uint32_t>(c.phys.size())};
        answer.insert(answer.end(), c.phys.begin(), c.phys.end());
        ASSERT_TRUE(world.Control().SetValue(world.Index(0), kSupportedPhyTypes, answer.data(),
                                             static_cast<unsigned>(answer.size() * 4)));
        // The record the export catalogue names, with guard bytes after it.
        uint32_t record[5 + 64];
        memset(record, 0xCC, sizeof record);
        EXPECT_EQ(1, query(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(record)));
        EXPECT_EQ(0, memcmp(record, c.written.data(), VD_NETWORK_TYPE_LIST_SIZE));
        for (size_t i = 5; i < sizeof record / sizeof record[0]; ++i)
            ASSERT_EQ(0xCCCCCCCCu, record[i]) << "written past the record at word " << i;
    }
}
