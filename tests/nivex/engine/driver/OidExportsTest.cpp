// The object-identifier exports through Nivex.dll against the simulated
// miniport: what reaches the driver per Windows version, the guard, and the
// debug-log lines that name the identifiers.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>

#include "NivexTypes.h"
#include "SimNivexTest.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Drives the exported functions of Nivex.dll from outside and compares what they return with what
// the simulated miniport logged. The fixture loads the library and finds the query and set
// exports; SelectUsbAdapter then initialises it, lists the adapters, selects one and empties the
// request log. That order matters, because the exports refuse to work before initialisation and
// the tests count requests from the selection onwards. One test reads the library's debug output
// instead of the request log.
typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* ListFn)(VdAdapterList*, int);
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
// The types given to Get must match the exports by hand, since the compiler cannot check them. On
// 32-bit x86 a wrong __stdcall argument list would also leave the stack unbalanced.
typedef int(__stdcall* QueryFn)(ULONG, void*, ULONG, ULONG*);
typedef int(__stdcall* SetFn)(ULONG, const void*, ULONG);
typedef int(__stdcall* WordFn)(uint32_t*);
typedef int(__stdcall* PtrFn)(void*);
typedef int(__stdcall* IntFn)();

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

// Holds the two exports that the tests call most; the others are looked up where they are used.
class OidExportsTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper only leaves the helper, so the wrapper is needed to
        // stop SetUp before lib is used.
        ASSERT_NO_FATAL_FAILURE(LoadNivex("[Settings]\r\nDebugMode=1\r\nSupplicant=9\r\n"));
        Query = lib->Get<QueryFn>("NIVR_OIDQueryInfo");
        Set = lib->Get<SetFn>("NIVR_OIDSetInfo");
        ASSERT_TRUE(Query && Set);
    }
    // Initialises the library and selects the USB adapter.
    void SelectUsbAdapter()
    {
        ASSERT_EQ(lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr), 1);
        // Room for four records after the 4 leading bytes, though two adapters are expected; a
        // surplus one would then show up as a wrong count.
        std::vector<unsigned char> buffer(4 + 4 * sizeof(VdAdapterInfo));
        VdAdapterList* list = reinterpret_cast<VdAdapterList*>(buffer.data());
        ASSERT_EQ(lib->Get<ListFn>("NIVR_GetAvailableAdapters")(list, 4), 2);
        // The order of the list is not relied on: the adapter is recognised by its driver
        // instance, and the next line confirms the choice in case neither record matches.
        const int usb = strcmp(list->Adapters[0].DriverInstance, "0007") == 0 ? 0 : 1;
        ASSERT_STREQ(list->Adapters[usb].DriverInstance, "0007");
        lib->Get<SelectFn>("NIVR_AdapterSelect")(&list->Adapters[usb], nullptr, nullptr);
        // Drops the requests made while listing and selecting, so that a test finds only its own
        // in the log.
        world.Control().ClearLog();
    }

    QueryFn Query = nullptr;
    SetFn Set = nullptr;
};

}  // namespace

TEST_F(OidExportsTest, GuardBeforeInitialAndWithoutDevice)
{
    uint32_t word = 0;
    ULONG returned = 0;
    // Nothing has been initialised yet, so the guard answers before any device is looked for. The
    // address query reports the same situation as plain 0, not as an error code.
    EXPECT_EQ(Query(0x01010102, &word, 4, &returned), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(Set(0x0D810115, nullptr, 0), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryAPIPAddress")(&word), 0);

    SelectUsbAdapter();
    // The device disappears after a successful selection, so the guard has to look at its present
    // state and not at what was true when it was selected.
    ASSERT_TRUE(world.Control().SetPresent(world.Index(0), false));
    EXPECT_EQ(Query(0x01010102, &word, 4, &returned), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(Set(0x0D810115, nullptr, 0), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(lib->Get<WordFn>("NIVR_QueryFWVersion")(&word), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(lib->Get<IntFn>("NIVR_ResetCounter")(), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryAPIPAddress")(&word), 0);
    EXPECT_EQ(lib->Get<WordFn>("NIVR_QueryPrivateMsg")(&word), 0) << "no guard, and the device is gone";
    // The log was emptied by SelectUsbAdapter, so this proves that no refused call got as far as
    // the driver.
    EXPECT_TRUE(world.Log().empty());
}

TEST_F(OidExportsTest, CatalogueQueriesReachTheDriverWithTheirNumbers)
{
    SelectUsbAdapter();
    const bool vista = Vista();
    const int index = world.Index(0);
    // Shared by two presets: the register answer takes the first three words, 12 bytes, and the
    // address answer all five, 20 bytes.
    const uint32_t preset[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
    const ULONG eeprom = vista ? 0xFF0C0004 : 0x0D710119;
    const ULONG init = vista ? 0xFF710181 : 0x0D710181;
    const ULONG hwReg = vista ? 0xFF0C0008 : 0x0D710105;
    const ULONG apIp = vista ? 0xFF71011F : 0x0D71011F;
    ASSERT_TRUE(world.Control().SetWord(index, eeprom, 0x0102));
    ASSERT_TRUE(world.Control().SetWord(index, init, 1));
    ASSERT_TRUE(world.Control().SetValue(index, hwReg, preset, 12));
    ASSERT_TRUE(world.Control().SetValue(index, apIp, preset, 20));
    // This number is the same on both sides of the Vista boundary, unlike the four chosen above.
    ASSERT_TRUE(world.Control().SetWord(index, 0x0D710133, 0x77));

    uint32_t word = 0;
    EXPECT_EQ(lib->Get<WordFn>("NIVR_QueryFWVersion")(&word), 1);
    EXPECT_EQ(word, world.Adapters()[0].firmwareVersion);
    EXPECT_EQ(lib->Get<WordFn>("NIVR_QueryEEPROMVersion")(&word), 1);
    EXPECT_EQ(word, 0x0102u);
    EXPECT_EQ(lib->Get<WordFn>("NIVR_QueryInitState")(&word), 1);
    EXPECT_EQ(word, 1u);
    EXPECT_EQ(lib->Get<WordFn>("NIVR_QueryPrivateMsg")(&word), 1);
    EXPECT_EQ(word, 0x77u);
    unsigned char mac[6] = {};
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryCurrAddress")(mac), 1);
    EXPECT_EQ(memcmp(mac, world.Adapters()[0].mac, 6), 0);
    // The call fills the caller's record in place: Value starts at 0 and receives the third preset
    // word, 0x33.
    VdHwRegister reg = {3, 0x10, 0};
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryHWReg")(&reg), 1);
    EXPECT_EQ(reg.Value, 0x33u);
    VdApIpInfo ip = {};
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryAPIPAddress")(&ip), 1);
    EXPECT_EQ(ip.Address[0], 0x11);
    EXPECT_EQ(lib->Get<IntFn>("NIVR_ResetCounter")(), 1);

    const auto log = world.Log();
    // Listed in the order of the calls above, one request for each. Length is the buffer size
    // offered, and the counter reset stands out as a set without data.
    const struct {
        ULONG oid;
        unsigned length;
        unsigned isSet;
    } expected[] = {
        {vista ? 0xFF0C0005UL : 0x0D710129UL, 4, 0}, {eeprom, 4, 0}, {init, 4, 0}, {0x0D710133, 4, 0},
        {0x01010102, 6, 0}, {hwReg, 12, 0}, {apIp, 20, 0}, {vista ? 0xFF8C000CUL : 0x0DF10103UL, 0, 1},
    };
    // Must be fatal, because the loop runs over the log and would index past the table if there
    // were more requests than entries.
    ASSERT_EQ(log.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].Oid, expected[i].oid) << i;
        EXPECT_EQ(log[i].Length, expected[i].length) << i;
        EXPECT_EQ(log[i].IsSet, expected[i].isSet) << i;
    }
}

TEST_F(OidExportsTest, SetFlagAddedForTheRunningWindows)
{
    SelectUsbAdapter();
    const bool vista = Vista();
    const unsigned char ssid[36] = {3, 0, 0, 0, 'a', 'b', 'c'};
    EXPECT_EQ(Set(0x0D810115, nullptr, 0), 1);
    EXPECT_EQ(Set(0x0D810102, ssid, sizeof ssid), 1);
    // This number already carries the flag and the 0xFF top byte, so it is expected unchanged on
    // any Windows version, XP included.
    EXPECT_EQ(Set(0xFF8C0002, ssid, 4), 1);
    const auto log = world.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Oid, vista ? 0xFF810115u : 0x0D810115u);
    EXPECT_EQ(log[1].Oid, vista ? 0xFF810102u : 0x0D810102u);
    EXPECT_EQ(log[1].Length, 36u);
    // The name record must arrive byte for byte; only the identifier is adapted on the way.
    EXPECT_EQ(memcmp(log[1].Data, ssid, 36), 0);
    EXPECT_EQ(log[2].Oid, 0xFF8C0002u);
}

TEST_F(OidExportsTest, LogLinesNameTheIdentifiers)
{
    SelectUsbAdapter();
    const bool vista = Vista();
    // Created after the selection, so the lines checked below come from the four calls that
    // follow.
    DebugCapture capture;
    uint32_t word = 0;
    ULONG returned = 0;
    unsigned char three[3] = {};
    const ULONG firmware = vista ? 0xFF0C0005 : 0x0D710129;
    ASSERT_EQ(Query(firmware, &word, 4, &returned), 1);
    ASSERT_EQ(Set(0x0D810115, nullptr, 0), 1);
    // Three bytes are too few, and the call fails. Its log line must still name the identifier,
    // but carries no ulData part.
    ASSERT_EQ(Query(0x0D01011B, three, 3, &returned), 0);
    // Two bytes of data are logged as a number as well, without padding: 0xbeef, where a 4-byte
    // query shows eight digits.
    const uint16_t half = 0xBEEF;
    ASSERT_EQ(Set(0x0D7101EE, &half, 2), 1);

    char line[256];
    // Built at run time because the number, the name and the firmware value depend on the Windows
    // version and the simulated adapter.
    snprintf(line, sizeof line, "[VQ][Nivex] QueryOid Check: AdapterFunc::QueryOID, Oid=0x%08lx, \t\t%s, ulData=0x%08x\n",
             firmware, vista ? "VN_OID_QUERY_FIRMWARE_VERSION" : "VN_OID_802_11_QUERY_FIRMWARE_VERSION",
             world.Adapters()[0].firmwareVersion);
    EXPECT_TRUE(capture.Contains(line)) << line;
    // The set lines show the number as the caller gave it, before the flag is added: 0x0d810115
    // even on Vista, where the driver receives 0xFF810115.
    EXPECT_TRUE(capture.Contains(
        "[VQ][Nivex] SetOid Check: AdapterFunc::OIDSetInfo(), Oid=0x0d810115, \t\tVN_OID_802_11_DISASSOCIATE\n"));
    EXPECT_TRUE(capture.Contains(
        "[VQ][Nivex] QueryOid Check: AdapterFunc::QueryOID, Oid=0x0d01011b, \t\tOID_802_11_WEP_STATUS\n"))
        << "a 3-byte query logs the name only";
    // Only the fixed beginning is matched, which leaves the rest of the failure line free to vary.
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] QueryOid Check: AdapterFunc::QueryOid Failed !! "));
    // An identifier missing from the name table is still sent and logged, with this exact spelling
    // in place of a name.
    EXPECT_TRUE(capture.Contains(
        "[VQ][Nivex] SetOid Check: AdapterFunc::OIDSetInfo(), Oid=0x0d7101ee, \t\tUnknow, ulData=0xbeef\n"));
}
