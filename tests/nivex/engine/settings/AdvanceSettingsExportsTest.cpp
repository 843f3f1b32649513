// The configuration, Block Ack and WMM exports, run in this program over the
// table engine: their guards, the identifiers and bytes they send by Windows
// version, and their results.
#include <gtest/gtest.h>

#include <optional>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "ScopedFrame.h"
#include "Frame.h"
#include "SettingsTestSupport.h"
#include "ShortAnswers.h"
#include "Nivex.h"

namespace {

// Calls the exported functions directly and compares their results, the requests recorded by the
// fake engine and the registry values they leave. Tables of calls cover what the exports have in
// common: the guards, the plain sets and the plain queries. Separate tests follow those that
// adjust an answer or also store a value. The fixture lends its engine to the exports through a
// frame, and the global Windows code decides which identifier is expected.
const char kSubkey[] = "0045";
// Void exports are given this result so they fit the same table. Both of their guard columns hold
// it too, so for them the check rests on nothing having been sent, queried or stored.
constexpr int kNoResult = 1000;  // the export returns nothing

class SettingsExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.emplace(&engine, kSubkey);
    }

    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};
    // Declared last, so it is destroyed first, while the engine whose address it was given still
    // exists.
    std::optional<testsupport::ScopedFrame> frame;
};

// Fills a record with rising bytes: from 0x10 they are 0x10, 0x11, 0x12 and so on. A byte that is
// dropped or moved then shows up in the comparison. T must be a plain record, since its memory is
// written directly.
template <typename T>
T Filled(uint8_t first)
{
    T value;
    uint8_t* p = reinterpret_cast<uint8_t*>(&value);
    for (size_t i = 0; i < sizeof value; ++i)
        p[i] = static_cast<uint8_t>(first + i);
    return value;
}

struct Row {
    const char* name;
    std::function<int()> call;
    int standardGuard;  // what the export answers when not initialised and when the device is absent
    int deviceGuard;
};

std::vector<Row> AllExports()
{
    // Static because the returned lambdas run after this function has ended. They use these
    // objects without capturing them, which works only for static storage.
    static VdAdvanceConfig config;
    static VdHtPhyMode ht;
    static VdStaConfig sta;
    static BaCapRecord ba;
    static BaTableRecord table;
    static VdDlsEntry dls[4];
    static VdWmmSetting wmm;
    static VdAcmCommand acm;
    static char text[256];
    static uint32_t word;
    static int number;
    static const NDIS_802_11_RATES rates = {2, 4};
    // Wraps a call without a result into one that returns kNoResult. The inner function is
    // captured by value because the wrapper outlives this call.
    auto v = [](std::function<void()> f) {
        return [f]() {
            f();
            return kNoResult;
        };
    };
    const int std2 = NIVR_ERROR_NOT_INITIALIZED, std9 = NIVR_ERROR_NO_DEVICE;
    // Four exports answer 0 for both guards instead of an error code: the two support checks,
    // QueryOPMode and ReadPSMode. A caller of those cannot tell a failed guard from a plain 0.
    return {
        {"ReadConfigData", [] { return NIVR_ReadConfigData(&config); }, std2, std9},
        {"ReadAdvanceCfgData", [] { return NIVR_ReadAdvanceCfgData(&config); }, std2, std9},
        {"WriteAdvanceCfgData", [] { return NIVR_WriteAdvanceCfgData(config); }, std2, std9},
        {"SetAdvanceSetting", v([] { NIVR_SetAdvanceSetting(VdAdvanceSetting{}); }), kNoResult, kNoResult},
        {"QueryWirelessMode", [] { return NIVR_QueryWirelessMode(&number); }, std2, std9},
        {"SetPhyMode", [] { return NIVR_SetPhyMode(1); }, std2, std9},
        {"QueryHTPhyMode", [] { return NIVR_QueryHTPhyMode(&ht); }, std2, std9},
        {"SetHTPhyMode", [] { return NIVR_SetHTPhyMode(ht); }, std2, std9},
        {"QuerySTAConfig", [] { return NIVR_QuerySTAConfig(&sta); }, std2, std9},
        {"SetSTAConfig", [] { return NIVR_SetSTAConfig(sta); }, std2, std9},
        {"ReadRadioStatus", [] { return NIVR_ReadRadioStatus(); }, std2, std9},
        {"Is80211ASupport", [] { return NIVR_Is80211ASupport(); }, 0, 0},
        {"Is80211NSupport", [] { return NIVR_Is80211NSupport(); }, 0, 0},
        {"ReadOpMode", [] { return NIVR_ReadOpMode(); }, std2, std9},
        {"QueryOPMode", [] { return NIVR_QueryOPMode(); }, 0, 0},
        {"SetAndWriteOPMode", [] { return NIVR_SetAndWriteOPMode(1); }, std2, std9},
        {"ReadPSMode", [] { return NIVR_ReadPSMode(&number); }, 0, 0},
        {"SetDesiredRate", [] { return NIVR_SetDesiredRate(&rates); }, std2, std9},
        {"SetTXRate", [] { return NIVR_SetTXRate(VdSupportedRates{}); }, std2, std9},
        {"SetReloadDefault", [] { return NIVR_SetReloadDefault(1); }, std2, std9},
        {"SetLumioConfigMethod", [] { return NIVR_SetLumioConfigMethod(1); }, std2, std9},
        {"InitAPSetting", [] { return NIVR_InitAPSetting(); }, std2, std9},
        {"ReadCCX2Cont", [] { return NIVR_ReadCCX2Cont(&word); }, std2, std9},
        {"QueryBACap", [] { return NIVR_QueryBACap(&ba); }, std2, std9},
        {"ReadBACap", [] { return NIVR_ReadBACap(&word); }, std2, std9},
        {"SetBACap", [] { return NIVR_SetBACap(ba); }, std2, std9},
        {"WriteBACap", [] { return NIVR_WriteBACap(1); }, std2, std9},
        {"QueryBATable", [] { return NIVR_QueryBATable(&table); }, std2, std9},
        {"AddIMMEBA", [] { return NIVR_AddIMMEBA(VdAddBaRequest{}); }, std2, std9},
        {"EnableDLSetup", [] { return NIVR_EnableDLSetup(wmm); }, std2, std9},
        {"SetDLSParameter", [] { return NIVR_SetDLSParameter(dls[0]); }, std2, std9},
        {"QueryDLSParameter", [] { return NIVR_QueryDLSParameter(dls); }, std2, std9},
        {"UpdateWMMEnable", [] { return NIVR_UpdateWMMEnable(wmm); }, std2, std9},
        {"EnableAPSD", [] { return NIVR_EnableAPSD(wmm); }, std2, std9},
        {"SetAndWriteAPSDSetting", [] { return NIVR_SetAndWriteAPSDSetting(wmm); }, std2, std9},
        {"QueryAndReadWMMCapability", [] { return NIVR_QueryAndReadWMMCapability(&wmm); }, std2, std9},
        {"SetACMCmd", [] { return NIVR_SetACMCmd(acm); }, std2, std9},
        {"QueryACMCmd", [] { return NIVR_QueryACMCmd(&acm); }, std2, std9},
        {"ReadWMMMacAddr", [] { return NIVR_ReadWMMMacAddr(text); }, std2, std9},
        {"WriteWMMMacAddr", [] { return NIVR_WriteWMMMacAddr("001122334455"); }, std2, std9},
    };
}

}  // namespace

TEST_F(SettingsExportsTest, GuardsTouchNeitherDriverNorRegistry)
{
    for (const Row& row : AllExports()) {
        SCOPED_TRACE(row.name);
        // The first guard is tried alone: the engine and the device path are still good, so the
        // result can come only from the flag.
        g_bInitialized = false;
        EXPECT_EQ(row.call(), row.standardGuard);
        g_bInitialized = true;
        // With the flag set again, a path that names no device has to trip the second guard.
        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\NivexNoSuchDevice");
        EXPECT_EQ(row.call(), row.deviceGuard);
        // NUL exists on every Windows, so this path passes the device check again. It must be put
        // back before the next row, which starts with the other guard.
        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\NUL");
        // Checked after both guards of a row, so a request or registry write made before either
        // guard fails here under that row's name.
        EXPECT_TRUE(engine.SentSets().empty());
        EXPECT_TRUE(engine.QueriedOids().empty());
        EXPECT_FALSE(reg.KeyExists());
    }
    // No engine counts as not initialised.
    LendEngine(nullptr);
    // The flag is set and the device path is good at this point; the missing engine alone gives
    // the error.
    EXPECT_EQ(NIVR_SetPhyMode(1), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(NIVR_Is80211NSupport(), 0);
}

TEST_F(SettingsExportsTest, PlainSetsByWindowsVersion)
{
    // Each record starts at a different value, so sending the wrong record cannot pass for the
    // right one.
    const VdHtPhyMode ht = Filled<VdHtPhyMode>(0x10);
    const VdStaConfig sta = Filled<VdStaConfig>(0x20);
    const VdSupportedRates supported = Filled<VdSupportedRates>(0x30);
    const BaCapRecord ba = Filled<BaCapRecord>(0x40);
    const VdAddBaRequest addBa = Filled<VdAddBaRequest>(0x50);
    const VdDlsEntry dls = Filled<VdDlsEntry>(0x60);
    const VdAcmCommand acm = Filled<VdAcmCommand>(0x70);
    // All eight bytes are expected on the wire, including the four zeros after the last rate.
    const NDIS_802_11_RATES rates = {2, 4, 11, 22, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::function<int()> call;
        ULONG xp, win7;
        std::vector<uint8_t> bytes;
    };
    // Three rows use one identifier on both systems: SetDesiredRate, SetTXRate and
    // SetReloadDefault. The others change it, for example SetPhyMode from 0x0DF1010C to
    // 0xFF8C0002.
    const Case cases[] = {
        {"SetPhyMode", [] { return NIVR_SetPhyMode(9); }, 0x0DF1010C, 0xFF8C0002, WordBytes(9)},
        {"SetHTPhyMode", [&] { return NIVR_SetHTPhyMode(ht); }, 0x0DF1013B, 0xFF8C0028, BytesOf(ht)},
        {"SetSTAConfig", [&] { return NIVR_SetSTAConfig(sta); }, 0x0DF10111, 0xFFF10111, BytesOf(sta)},
        {"SetDesiredRate", [&] { return NIVR_SetDesiredRate(&rates); }, 0x0D810210, 0x0D810210,
         std::vector<uint8_t>(rates, rates + 8)},
        {"SetTXRate", [&] { return NIVR_SetTXRate(supported); }, 0x0DF10127, 0x0DF10127, BytesOf(supported)},
        {"SetReloadDefault", [] { return NIVR_SetReloadDefault(3); }, 0x0D81011C, 0x0D81011C, WordBytes(3)},
        {"SetLumioConfigMethod", [] { return NIVR_SetLumioConfigMethod(2); }, 0x0DF10154, 0xFFF10154, WordBytes(2)},
        {"SetBACap", [&] { return NIVR_SetBACap(ba); }, 0x0DF10137, 0xFF8C0026, BytesOf(ba)},
        {"AddIMMEBA", [&] { return NIVR_AddIMMEBA(addBa); }, 0x0DF10138, 0xFF8C0025, BytesOf(addBa)},
        {"SetDLSParameter", [&] { return NIVR_SetDLSParameter(dls); }, 0x0DF10132, 0xFFF10132, BytesOf(dls)},
        {"SetACMCmd", [&] { return NIVR_SetACMCmd(acm); }, 0x0DF10153, 0xFFF10153, BytesOf(acm)},
    };
    for (const Case& c : cases) {
        for (int os : {VD_OS_WINXP, VD_OS_WIN7}) {
            SCOPED_TRACE(testing::Message() << c.name << " os " << os);
            g_nOsCode = os;
            const ULONG oid = os == VD_OS_WINXP ? c.xp : c.win7;
            // The previous pass ended with a set made to fail. Without this reset, the rows that
            // use one identifier on both systems would fail on the second pass.
            engine.ClearRequests();
            engine.ClearSetFailures();
            EXPECT_EQ(c.call(), 1);
            // The whole record of sets is compared, so an extra request fails the test as much as
            // a wrong one.
            EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{oid, c.bytes}}));
            // The same call is repeated with the driver refusing it, and the export must turn that
            // into 0.
            engine.FailSets({oid});
            EXPECT_EQ(c.call(), 0);
        }
    }
}

TEST_F(SettingsExportsTest, PlainQueriesByWindowsVersion)
{
    struct Case {
        const char* name;
        ULONG xp, win7;
        size_t size;
        std::function<int(void*)> call;
    };
    // The sizes are written as numbers and not with sizeof, so a change in a record's layout is
    // noticed: 3076 bytes for the Block Ack table, for instance.
    const Case cases[] = {
        {"QueryHTPhyMode", 0x0D71013B, 0xFF0C0028, 12,
         [](void* b) { return NIVR_QueryHTPhyMode(static_cast<VdHtPhyMode*>(b)); }},
        {"QuerySTAConfig", 0x0D710111, 0xFF710111, 32,
         [](void* b) { return NIVR_QuerySTAConfig(static_cast<VdStaConfig*>(b)); }},
        {"QueryBACap", 0x0D710137, 0xFF0C0026, 8, [](void* b) { return NIVR_QueryBACap(static_cast<BaCapRecord*>(b)); }},
        {"QueryBATable", 0x0D710138, 0xFF0C0025, 3076,
         [](void* b) { return NIVR_QueryBATable(static_cast<BaTableRecord*>(b)); }},
        {"QueryDLSParameter", 0x0D710132, 0xFF710132, 48,
         [](void* b) { return NIVR_QueryDLSParameter(static_cast<VdDlsEntry*>(b)); }},
        {"QueryACMCmd", 0x0D710153, 0xFF710153, 156,
         [](void* b) { return NIVR_QueryACMCmd(static_cast<VdAcmCommand*>(b)); }},
    };
    for (const Case& c : cases) {
        for (int os : {VD_OS_WINXP, VD_OS_WIN7}) {
            SCOPED_TRACE(testing::Message() << c.name << " os " << os);
            g_nOsCode = os;
            const ULONG oid = os == VD_OS_WINXP ? c.xp : c.win7;
            std::vector<uint8_t> answer(c.size);
            // Gives 1, 8, 15 and so on, cut to a byte. The pattern repeats only after 256 bytes,
            // so shifted data does not match.
            for (size_t i = 0; i < c.size; ++i)
                answer[i] = static_cast<uint8_t>(i * 7 + 1);
            engine.Answer(oid, answer);
            // Eight bytes of 0xEE follow the space for the record. They must still be there after
            // the call, which shows that the export wrote no further than the record's size.
            std::vector<uint8_t> out(c.size + 8, 0xEE);
            EXPECT_EQ(c.call(out.data()), 1);
            EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + c.size), answer);
            EXPECT_EQ(std::vector<uint8_t>(out.begin() + c.size, out.end()), std::vector<uint8_t>(8, 0xEE));
            // Without an answer the query fails, and the same call must now give 0.
            engine.Forget(oid);
            EXPECT_EQ(c.call(out.data()), 0);
            EXPECT_EQ(c.call(nullptr), 0);
        }
    }
}

TEST_F(SettingsExportsTest, WirelessModeIsFittedEvenWhenTheQueryFails)
{
    // The chip can do 802.11n, but the adapter reports only network type 1, so the modes that need
    // 5 GHz have to be fitted down.
    engine.SetChipFamily(VNK30);
    AnswerNetworkTypes(engine, {1});
    int mode = -1;
    // Driver says A/N, the adapter has no 5 GHz: B/G/N.
    engine.AnswerValue(0x0D71010C, uint32_t{8});
    EXPECT_EQ(NIVR_QueryWirelessMode(&mode), 1);
    EXPECT_EQ(mode, 9);
    // No answer: the adjustment of 0.
    engine.Forget(0x0D71010C);
    // The result stays 1 though the driver gave no answer, so a caller cannot learn from it that
    // the query failed.
    EXPECT_EQ(NIVR_QueryWirelessMode(&mode), 1);
    EXPECT_EQ(mode, 0);
    // The later Windows has its own identifier for the same question. Here the driver's 1 is
    // fitted to 9.
    g_nOsCode = VD_OS_WIN7;
    engine.AnswerValue(0xFF0C0002, uint32_t{1});
    EXPECT_EQ(NIVR_QueryWirelessMode(&mode), 1);
    EXPECT_EQ(mode, 9);

    // These two follow the chip and the adapter: 802.11n is there, 5 GHz is not.
    EXPECT_EQ(NIVR_Is80211NSupport(), 1);
    EXPECT_EQ(NIVR_Is80211ASupport(), 0);
}

TEST_F(SettingsExportsTest, OperationModeIsStoredAndSent)
{
    // Nothing is stored and the driver has no answer yet, and both reads give 0.
    EXPECT_EQ(NIVR_ReadOpMode(), 0);
    EXPECT_EQ(NIVR_QueryOPMode(), 0);
    EXPECT_EQ(NIVR_SetAndWriteOPMode(2), 1);
    // The registry gets the mode as text, while the driver gets it as a four-byte word.
    EXPECT_EQ(reg.Get("OpMode").Text(), "2");
    EXPECT_EQ(reg.Get("OpMode").type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{0x0DF10126, WordBytes(2)}}));
    EXPECT_EQ(NIVR_ReadOpMode(), 2);
    // The two reads have different sources. The registry still holds 2, but QueryOPMode returns
    // the driver's 1.
    engine.AnswerValue(0x0D710126, uint32_t{1});
    EXPECT_EQ(NIVR_QueryOPMode(), 1);
    g_nOsCode = VD_OS_WIN7;
    engine.AnswerValue(0xFF0C001A, uint32_t{2});
    EXPECT_EQ(NIVR_QueryOPMode(), 2);
    // Storing does not wait for the driver: the result is 0 because the set failed, yet the
    // registry has gone from 2 to the new mode.
    engine.FailSets({0xFF8C001A});
    EXPECT_EQ(NIVR_SetAndWriteOPMode(0), 0);
    EXPECT_EQ(NIVR_ReadOpMode(), 0);  // stored all the same
}

TEST_F(SettingsExportsTest, RegistryBackedExports)
{
    // Direct link: stored, then the record's first four bytes sent.
    VdWmmSetting wmm;
    memset(&wmm, 0, sizeof wmm);
    wmm.DLSCapable = 1;
    wmm.WMMCapable = 1;
    EXPECT_EQ(NIVR_EnableDLSetup(wmm), 1);
    EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{0x0DF10131, WordBytes(1)}}));
    // The value takes 256 bytes in the registry, however short its text is.
    EXPECT_EQ(reg.Get("DLSCapable").bytes.size(), 256u);
    // A refused set gives 0, but the new setting is already in the registry, as its first
    // character shows.
    engine.FailSets({0x0DF10131});
    wmm.DLSCapable = 0;
    EXPECT_EQ(NIVR_EnableDLSetup(wmm), 0);
    EXPECT_EQ(reg.Get("DLSCapable").bytes[0], '0');

    // Block Ack and CCX words.
    uint32_t word = 7;
    // The word starts at 7, so this shows that a missing value gives 0 and also clears the
    // caller's word.
    EXPECT_EQ(NIVR_ReadBACap(&word), 0);
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(NIVR_WriteBACap(0x01A20020), 1);
    EXPECT_EQ(NIVR_ReadBACap(&word), 1);
    EXPECT_EQ(word, 0x01A20020u);
    // The value is not there yet, so the read reports 0; once it has been put in, the same call
    // gives 1 and the word.
    EXPECT_EQ(NIVR_ReadCCX2Cont(&word), 0);
    reg.PutWord("CCX2Control", 0x04000000);
    EXPECT_EQ(NIVR_ReadCCX2Cont(&word), 1);
    EXPECT_EQ(word, 0x04000000u);

    // The peer address text.
    char text[256];
    EXPECT_EQ(NIVR_WriteWMMMacAddr("00A0C5112233"), 1);
    EXPECT_EQ(NIVR_ReadWMMMacAddr(text), 1);
    EXPECT_STREQ(text, "00A0C5112233");

    // Power save and radio.
    int ps = 9;
    // With nothing stored the read still succeeds, and it overwrites the 9 with 0.
    EXPECT_EQ(NIVR_ReadPSMode(&ps), 1);
    EXPECT_EQ(ps, 0);
    // The stored sense is the reverse of the answer: no value reads as 1, and a stored 1 reads as
    // 0. The space before the digit must not matter.
    EXPECT_EQ(NIVR_ReadRadioStatus(), 1);
    reg.PutText("Radio", " 1");
    EXPECT_EQ(NIVR_ReadRadioStatus(), 0);

    // The advanced settings through the exports.
    VdAdvanceConfig config;
    memset(&config, 0, sizeof config);
    config.CountryRegion = 1;
    config.WirelessMode = 0;
    config.TransRate = 4;
    g_nOsCode = VD_OS_WIN98SE;  // no TCP window on this Windows, and the Windows 9x class key
    EXPECT_EQ(NIVR_WriteAdvanceCfgData(config), 1);
    VdAdvanceConfig back;
    // Both records are zeroed before use because they are compared byte by byte, so fields that
    // were not set count as well.
    memset(&back, 0, sizeof back);
    EXPECT_EQ(NIVR_ReadConfigData(&back), 1);
    EXPECT_EQ(BytesOf(back), BytesOf(config));
    // Goes back to the usual Windows code and removes the Windows 9x key, so that the settings
    // written above do not stay behind for later tests.
    g_nOsCode = VD_OS_WINXP;
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Class\\Net\\0045");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Class\\Net\\0045");

    // The access-point defaults, once.
    EXPECT_EQ(NIVR_InitAPSetting(), 1);
    EXPECT_TRUE(reg.KeyExists("ApDefault"));

    int adhoc = -1;
    // Mode 4 becomes ad hoc mode 2. Mode 10 is refused with 0, and the caller's variable keeps its
    // earlier value.
    EXPECT_EQ(NIVR_ConvertPhyModeToAdHocMode(4, &adhoc), 1);
    EXPECT_EQ(adhoc, 2);
    EXPECT_EQ(NIVR_ConvertPhyModeToAdHocMode(10, &adhoc), 0);
    EXPECT_EQ(adhoc, 2);
}

TEST_F(SettingsExportsTest, SetAdvanceSettingReachesTheEngine)
{
    // The driver's current region word is 0, so the new one differs from it.
    engine.AnswerValue(0x0D710107, uint32_t{0});
    VdAdvanceSetting s;
    memset(&s, 0, sizeof s);
    s.CountryRegion = 1;
    s.CountryRegionABand = 2;
    NIVR_SetAdvanceSetting(s);
    // The 2.4 GHz region is the low byte and the 5 GHz region the next: 1 and 2 give 0x0201.
    EXPECT_EQ(engine.SentSets(0x0DF10107), (std::vector<Sent>{{0x0DF10107, WordBytes(0x0201)}}));
    EXPECT_EQ(engine.SentSets(0x0DF1010C).size(), 1u);
}

TEST_F(SettingsExportsTest, ShortWirelessModeAnswerIsAFailedQuery)
{
    // A/N from the driver, on an adapter without 5 GHz: B/G/N.
    AnswerNetworkTypes(engine, {1});
    // The text joins result and mode, so "1:9" means success with the driver's 8 fitted to 9. The
    // result is 1 even for a failed query, so only the mode can tell a short answer from a whole
    // one.
    ExpectShortAnswersFail(engine, {"the wireless mode", Oid::QueryPhyMode.beforeVista, WordBytes(8),
                                    [&] {
                                        int mode = -1;
                                        const int result = NIVR_QueryWirelessMode(&mode);
                                        return std::to_string(result) + ":" + std::to_string(mode);
                                    },
                                    "1:9"});
}
