// The connection exports as one table of (export, arguments, Windows version)
// to (identifiers the driver receives, bytes, result), with the guard rows.
// The export functions run in this program over the fake driver.
#include <gtest/gtest.h>

#include <optional>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "ScopedFrame.h"
#include "ConnectSequence.h"
#include "FakeDriverEngine.h"
#include "Frame.h"
#include "ProfileDefaults.h"
#include "ProfileValues.h"
#include "SysInfo.h"
#include "Nivex.h"

namespace {

// Lets exports without a result share the int column; it must differ from every real result in the
// tables.
constexpr int kNoResult = 1000;  // the export returns nothing

// An engine whose WPA answer the test sees.
class Engine : public FakeDriverEngine {
public:
    Engine() : FakeDriverEngine(VNK10) {}
    // An answer the table expects from nowhere else, so a 7 proves that the export asked the
    // engine.
    int IsWpaCapable() override { return 7; }
    int SetWLANProfile(VdProfile* profile, const char* subkey) override
    {
        // Constructing a string from a null pointer is undefined, and the marker keeps a null
        // subkey apart from an empty one.
        lastSubkey = subkey ? subkey : "(null)";
        // The base class still runs the profile, so its requests are recorded as usual.
        return FakeDriverEngine::SetWLANProfile(profile, subkey);
    }
    std::string lastSubkey;
};

VdProfile WepProfile()
{
    VdProfile p;
    SetProfileDefaults(&p);
    p.SSID.SsidLength = 3;
    memcpy(p.SSID.Ssid, "Lab", 3);
    p.CipherMode = VD_CIPHER_WEP;
    // Slot 0 holds the only key filled in here, and WEPKeyUse counts from one, so 1 selects it.
    strcpy(p.WEPKey[0].Key, "0102030405");
    p.WEPKeyUse = 1;
    return p;
}

class ConnectExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the frame is built and written back after it is gone, because the rows
        // overwrite this global and the next test must find the old value.
        savedOs = g_nOsCode;
        frame.emplace(&engine, "00071234");  // all eight characters used
    }
    void TearDown() override
    {
        frame.reset();
        g_nOsCode = savedOs;
    }

    Engine engine;
    // Optional, so that SetUp and TearDown decide when the frame exists; it borrows the engine and
    // must go first, which the order of these members also ensures.
    std::optional<testsupport::ScopedFrame> frame;
    int savedOs = 0;
};

// The list in sets must match exactly, so an empty one demands that no set is made. An empty
// firstBytes leaves the data unchecked.
struct Row {
    const char* name;
    std::function<int()> call;
    int os;
    std::vector<ULONG> sets;          // identifiers received, in order
    std::vector<uint8_t> firstBytes;  // bytes of the first one
    int result;
};

NDIS_802_11_SSID Ssid(const char* text)
{
    NDIS_802_11_SSID ssid;
    // The unused name bytes are compared along with the rest, so they have to be zero.
    memset(&ssid, 0, sizeof ssid);
    ssid.SsidLength = static_cast<ULONG>(strlen(text));
    // Nothing limits the copy: the text may have at most 32 characters, the size of the name
    // field.
    memcpy(ssid.Ssid, text, ssid.SsidLength);
    return ssid;
}

const NDIS_802_11_MAC_ADDRESS kBssid = {0x00, 0x0C, 0x43, 0x28, 0x60, 0x01};

}  // namespace

TEST_F(ConnectExportsTest, CatalogueRows)
{
    // Static, so the lambda below can use it without a capture.
    static VdProfile wep = WepProfile();
    const std::vector<uint8_t> noBytes;
    // SSID, BSSID and authentication mode reach the engine already flagged with 0x00800000; the
    // key and disassociation requests arrive in their published form. The WEP row has one filled
    // key, hence one 0x0D01011D and three 0x0D010114. IsWpaCapable gives the engine's 7 before
    // Vista and a plain 1 from Vista on.
    const std::vector<Row> rows = {
        {"SetSSID", [] { NIVR_SetSSID(Ssid("Cafe")); return kNoResult; }, VD_OS_WINXP, {0x0D810102},
         BytesOf(Ssid("Cafe")), kNoResult},
        {"SetSSID", [] { NIVR_SetSSID(Ssid("Cafe")); return kNoResult; }, VD_OS_WIN7, {0x0D810102},
         BytesOf(Ssid("Cafe")), kNoResult},
        {"SetBSSID", [] { return NIVR_SetBSSID(&kBssid); }, VD_OS_WINXP, {0x0D810101},
         std::vector<uint8_t>(kBssid, kBssid + 6), 1},
        {"SetBSSID", [] { return NIVR_SetBSSID(nullptr); }, VD_OS_WINXP, {}, noBytes, 0},
        {"SetAuthMode", [] { return NIVR_SetAuthMode(4); }, VD_OS_VISTA, {0x0D810118}, WordBytes(4), 1},
        {"SetWEPKey", [] { return NIVR_SetWEPKey(&wep); }, VD_OS_WINXP,
         {0x0D01011D, 0x0D010114, 0x0D010114, 0x0D010114}, noBytes, 1},
        {"Disassociate", [] { NIVR_Disassociate(); return kNoResult; }, VD_OS_WINXP, {0x0D010115}, noBytes,
         kNoResult},
        {"StopAuth", [] { return NIVR_StopAuth(); }, VD_OS_WINXP, {0x0D010115}, noBytes, 1},
        {"IsWpaCapable", [] { return NIVR_IsWpaCapable(); }, VD_OS_WINXP, {}, noBytes, 7},
        {"IsWpaCapable", [] { return NIVR_IsWpaCapable(); }, VD_OS_NT52, {}, noBytes, 7},
        {"IsWpaCapable", [] { return NIVR_IsWpaCapable(); }, VD_OS_VISTA, {}, noBytes, 1},
        {"IsWpaCapable", [] { return NIVR_IsWpaCapable(); }, VD_OS_WIN7_X64, {}, noBytes, 1},
        {"ResetToDefaultConnecctionSetting", [] { return NIVR_ResetToDefaultConnecctionSetting(); }, VD_OS_WINXP,
         {}, noBytes, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " on OS " + std::to_string(row.os));
        engine.ClearRequests();
        // Has to precede the call, since the exports read the version while they run.
        g_nOsCode = row.os;
        EXPECT_EQ(row.result, row.call());
        EXPECT_EQ(row.sets, engine.SetOids());
        // Rows with bytes also list an identifier, so an empty request list has already failed the
        // comparison above; this only avoids indexing it.
        if (!row.firstBytes.empty() && !engine.Requests().empty()) {
            EXPECT_EQ(row.firstBytes, engine.Requests()[0].data);
        }
    }
}

TEST_F(ConnectExportsTest, SetWLANProfileRunsTheEngineWithTheAdapterSubkey)
{
    VdProfile p = WepProfile();
    EXPECT_EQ(1, NIVR_SetWLANProfile(&p));
    EXPECT_EQ("00071234", engine.lastSubkey);
    std::vector<ULONG> sets = engine.SetOids();
    ASSERT_FALSE(sets.empty());
    // The disassociation ends the old link first. The SSID comes last because setting it makes the
    // driver associate, and by then the keys and modes must be in place.
    EXPECT_EQ(ConnectOid::kDisassociate, sets.front());
    EXPECT_EQ(ConnectOid::kSsid, sets.back());
    EXPECT_TRUE(engine.WasSet(ConnectOid::kAddKey));

    p.AuthMode = VD_AUTH_WAPI_PSK;
    engine.ClearRequests();
    EXPECT_EQ(NIVR_ERROR_WAPI_NOT_SUPPORTED, NIVR_SetWLANProfile(&p));
    // The refusal comes before the disassociation too, so an unsupported profile leaves the
    // current link alone.
    EXPECT_TRUE(engine.Requests().empty());
    EXPECT_EQ(0, NIVR_SetWLANProfile(nullptr));
}

TEST_F(ConnectExportsTest, GuardRows)
{
    static VdProfile wep = WepProfile();
    struct Guarded {
        const char* name;
        std::function<int()> call;
        int notInitialized;
        int noDevice;
    };
    const std::vector<Guarded> rows = {
        {"SetWLANProfile", [] { return NIVR_SetWLANProfile(&wep); }, -2, -9},
        {"SetSSID", [] { NIVR_SetSSID(Ssid("x")); return kNoResult; }, kNoResult, kNoResult},
        {"SetBSSID", [] { return NIVR_SetBSSID(&kBssid); }, -2, -9},
        {"SetAuthMode", [] { return NIVR_SetAuthMode(1); }, -2, -9},
        {"SetWEPKey", [] { return NIVR_SetWEPKey(&wep); }, 0, 0},
        {"Disassociate", [] { NIVR_Disassociate(); return kNoResult; }, kNoResult, kNoResult},
        {"StopAuth", [] { return NIVR_StopAuth(); }, -2, -9},
        {"IsWpaCapable", [] { return NIVR_IsWpaCapable(); }, -2, -9},
        {"ResetToDefaultConnecctionSetting", [] { return NIVR_ResetToDefaultConnecctionSetting(); }, -2, -9},
    };
    // On this version IsWpaCapable needs no engine for its 1, so its row also shows that the guard
    // is asked before the version.
    g_nOsCode = VD_OS_WIN7;
    for (const Guarded& row : rows) {
        SCOPED_TRACE(row.name);
        engine.ClearRequests();

        g_bInitialized = false;
        EXPECT_EQ(row.notInitialized, row.call());
        g_bInitialized = true;
        // Initialised but without an engine counts as not initialised.
        LendEngine(nullptr);
        EXPECT_EQ(row.notInitialized, row.call()) << "no engine";
        // With flag and engine back in place, the next two answers can only come from the device
        // path.
        LendEngine(&engine);

        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\{DEADBEEF-0000-0000-0000-000000000000}");
        EXPECT_EQ(row.noDevice, row.call());
        g_SelectedAdapter.DevicePath[0] = '\0';
        EXPECT_EQ(row.noDevice, row.call()) << "empty device path";
        // A path Windows can open without any hardware, so the next row starts with a device that
        // is present.
        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\NUL");

        // The requests were cleared at the top of the row, so this one check covers all four
        // calls.
        EXPECT_TRUE(engine.Requests().empty()) << "nothing reaches the driver";
    }
}
