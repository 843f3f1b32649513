// The life-cycle, adapter, identifier, status, scan and connection exports
// of Nivex.dll as one table: for each export, the identifier the simulated
// miniport received, its byte count and the export's result on the running
// Windows version, and the export's guard: before NIVR_Initial, and with the
// selected adapter's device removed. Read back through the driver's log.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NivexTypes.h"
#include "ProfileValues.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Some types serve several exports of the same shape; BytesOutFn, for one, also carries the
// address given to NIVR_SetBSSID.
typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* ListFn)(VdAdapterList*, int);
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
typedef int(__stdcall* IntFn)();
typedef int(__stdcall* WordOutFn)(uint32_t*);
typedef int(__stdcall* IntOutFn)(int*);
typedef int(__stdcall* BytesOutFn)(unsigned char*);
typedef int(__stdcall* ApIpFn)(VdApIpInfo*);
typedef int(__stdcall* HwRegFn)(VdHwRegister*);
typedef int(__stdcall* QueryFn)(ULONG, void*, ULONG, ULONG*);
typedef int(__stdcall* SetFn)(ULONG, const void*, ULONG);
typedef int(__stdcall* StatusFn)(VdWlanStatus*, VdStatusQuery);
typedef int(__stdcall* SurveyFn)(NDIS_802_11_BSSID_LIST_EX*, ULONG*);
typedef int(__stdcall* ParseFn)(const NDIS_WLAN_BSSID_EX*, VdIeInfo*);
typedef int(__stdcall* TypesFn)(NDIS_802_11_NETWORK_TYPE_LIST*);
typedef int(__stdcall* TwoIntFn)(int, int);
typedef int(__stdcall* ProfileFn)(VdProfile*);
typedef void(__stdcall* SetSsidFn)(NDIS_802_11_SSID);
typedef int(__stdcall* WordInFn)(ULONG);
typedef int(__stdcall* TextOutFn)(char*);
typedef int(__stdcall* ScanFn)(VdScanDoneCallback);
typedef int(__stdcall* NetConfigFn)(const VdAdapterInfo*, VdNetConfig*);

// The scan export takes a callback; its row looks only at the request sent, so this one has
// nothing to do.
void ScanDone() {}

// The selected adapter's record, for the exports that take one.
VdAdapterInfo g_adapter;

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

// The frame's guard kinds; kInitOnlyZero answers 0 instead of -2.
enum Guard { kStandard, kZero, kInitOnly, kInitOnlyZero, kVoid, kNone };
// The lambdas of void exports return this value themselves, so it is compared like a real result.
constexpr int kNoResult = 0x7FFF;   // a function that returns nothing
// No lambda returns this one; it tells the loops to skip the comparison, so a test that uses a
// row's result has to look for it first.
constexpr int kAnyResult = 0x7FFE;  // the answer depends on the machine, not on the driver
constexpr unsigned kNoRequest = 0;

// One row serves three tests: with the device present all columns count, while before NIVR_Initial
// and after removal the guard decides the answer and no request may arrive. Only the first request
// is compared in detail; a row with -1 in requests leaves the number open.
struct Row {
    const char* name;
    Guard guard;
    unsigned oidXp, oidVista;  // the first identifier the driver receives, kNoRequest for none
    bool isSet;
    unsigned length;           // the log's length: output length of a query, data length of a set
    int result;                // with the device present
    int requests;              // requests the driver receives (-1: not counted)
    std::function<int(const NivexLibrary&)> call;
};

VdProfile WepProfile()
{
    VdProfile p;
    // Zeroing leaves the other three key strings empty and the key type 0, so only slot 0 holds a
    // key.
    memset(&p, 0, sizeof p);
    strcpy(p.WEPKey[0].Key, "0a1b2c3d4e");
    p.WEPKeyUse = 1;
    return p;
}

const unsigned char kBssid[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, 0x03};

// The library is an argument of each lambda because every test loads a fresh one; a captured
// pointer would tie the table to a single test.
std::vector<Row> Catalogue()
{
    return {
        {"NIVR_QueryFWVersion", kStandard, 0x0D710129, 0xFF0C0005, false, 4, 1, 1,
         [](const NivexLibrary& l) { uint32_t v = 0; return l.Get<WordOutFn>("NIVR_QueryFWVersion")(&v); }},
        {"NIVR_QueryEEPROMVersion", kStandard, 0x0D710119, 0xFF0C0004, false, 4, 1, 1,
         [](const NivexLibrary& l) { uint32_t v = 0; return l.Get<WordOutFn>("NIVR_QueryEEPROMVersion")(&v); }},
        {"NIVR_QueryCurrAddress", kStandard, 0x01010102, 0x01010102, false, 6, 1, 1,
         [](const NivexLibrary& l) { unsigned char m[6]; return l.Get<BytesOutFn>("NIVR_QueryCurrAddress")(m); }},
        {"NIVR_QueryMacAddrs", kStandard, 0x01010102, 0x01010102, false, 6, 1, 1,
         [](const NivexLibrary& l) { unsigned char m[6]; return l.Get<BytesOutFn>("NIVR_QueryMacAddrs")(m); }},
        {"NIVR_QueryInitState", kStandard, 0x0D710181, 0xFF710181, false, 4, 1, 1,
         [](const NivexLibrary& l) { uint32_t v = 0; return l.Get<WordOutFn>("NIVR_QueryInitState")(&v); }},
        {"NIVR_QueryPrivateMsg", kNone, 0x0D710133, 0x0D710133, false, 4, 1, 1,
         [](const NivexLibrary& l) { uint32_t v = 0; return l.Get<WordOutFn>("NIVR_QueryPrivateMsg")(&v); }},
        {"NIVR_QueryAPIPAddress", kZero, 0x0D71011F, 0xFF71011F, false, 20, 1, 1,
         [](const NivexLibrary& l) { VdApIpInfo v; return l.Get<ApIpFn>("NIVR_QueryAPIPAddress")(&v); }},
        {"NIVR_ResetCounter", kStandard, 0x0DF10103, 0xFF8C000C, true, 0, 1, 1,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_ResetCounter")(); }},
        {"NIVR_QueryHWReg", kStandard, 0x0D710105, 0xFF0C0008, false, 12, 1, 1,
         [](const NivexLibrary& l) {
             // Three 32-bit words make up the 12 bytes of the row. The first two, 3 and 0x10, are
             // the same as in the answer SetUp stores.
             VdHwRegister r = {3, 0x10, 0};
             return l.Get<HwRegFn>("NIVR_QueryHWReg")(&r);
         }},
        {"NIVR_OIDQueryInfo", kStandard, 0x00010114, 0x00010114, false, 4, 1, 1,
         [](const NivexLibrary& l) {
             uint32_t v = 0;
             ULONG n = 0;
             return l.Get<QueryFn>("NIVR_OIDQueryInfo")(0x00010114, &v, 4, &n);
         }},
        {"NIVR_OIDSetInfo", kStandard, 0x0D81011A, 0xFF81011A, true, 0, 1, 1,
         [](const NivexLibrary& l) { return l.Get<SetFn>("NIVR_OIDSetInfo")(0x0D01011A, nullptr, 0); }},
        {"NIVR_QueryWLANStatus", kStandard, 0x00010114, 0x00010114, false, 4, 1, -1,
         [](const NivexLibrary& l) {
             VdWlanStatus s;
             memset(&s, 0, sizeof s);
             // Only the second field is set, and the row expects the connection status 0x00010114
             // as the first query. How many follow is left open.
             const VdStatusQuery q = {0, 1, 0, 0, 0};
             return l.Get<StatusFn>("NIVR_QueryWLANStatus")(&s, q);
         }},
        {"NIVR_SiteSurveyQuery", kStandard, 0x0D010217, 0x0D010217, false, 4096, 1, -1,
         [](const NivexLibrary& l) {
             // The list has a variable length, so it is read into raw bytes; the size passed in is
             // the length the log shows for the query.
             std::vector<unsigned char> b(4096);
             ULONG size = 4096;
             return l.Get<SurveyFn>("NIVR_SiteSurveyQuery")(reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(b.data()),
                                                           &size);
         }},
        {"NIVR_QueryNetworkTypeSupport", kStandard, 0x0D010203, 0x0D010203, false, 20, 1, 1,
         [](const NivexLibrary& l) {
             // Room for five 32-bit words, the size of the answer SetUp stores for this query.
             unsigned char b[20];
             return l.Get<TypesFn>("NIVR_QueryNetworkTypeSupport")(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(b));
         }},
        {"NIVR_SetSSID", kVoid, 0x0D810102, 0xFF810102, true, 36, kNoResult, 1,
         [](const NivexLibrary& l) {
             NDIS_802_11_SSID s;
             // All 36 bytes are sent, 4 of length and 32 of name, so the part behind the name is
             // cleared.
             memset(&s, 0, sizeof s);
             s.SsidLength = 4;
             memcpy(s.Ssid, "Dock", 4);
             l.Get<SetSsidFn>("NIVR_SetSSID")(s);
             return kNoResult;
         }},
        {"NIVR_SetBSSID", kStandard, 0x0D810101, 0xFF810101, true, 6, 1, 1,
         [](const NivexLibrary& l) { return l.Get<BytesOutFn>("NIVR_SetBSSID")(const_cast<unsigned char*>(kBssid)); }},
        {"NIVR_SetAuthMode", kStandard, 0x0D810118, 0xFF810118, true, 4, 1, 1,
         [](const NivexLibrary& l) { return l.Get<WordInFn>("NIVR_SetAuthMode")(4); }},
        {"NIVR_SetWEPKey", kZero, 0x0D81011D, 0xFF81011D, true, 44, 1, 4,
         [](const NivexLibrary& l) {
             // Leads to four requests. Only the first is compared, the 44-byte set that adds the
             // key in slot 0.
             VdProfile p = WepProfile();
             return l.Get<ProfileFn>("NIVR_SetWEPKey")(&p);
         }},
        {"NIVR_Disassociate", kVoid, 0x0D810115, 0xFF810115, true, 0, kNoResult, 1,
         [](const NivexLibrary& l) {
             l.Get<VoidFn>("NIVR_Disassociate")();
             return kNoResult;
         }},
        {"NIVR_SetWLANProfile", kStandard, 0x0D810115, 0xFF810115, true, 0, 1, -1,
         [](const NivexLibrary& l) {
             VdProfile p = WepProfile();
             // The connect begins with a disassociation, which carries no data, hence the length 0
             // in this row. The number of later requests is not fixed here.
             p.NetworkType = VD_NETWORK_INFRASTRUCTURE;
             return l.Get<ProfileFn>("NIVR_SetWLANProfile")(&p);
         }},
        {"NIVR_SiteSurveyScan", kStandard, 0x0D81011A, 0xFF81011A, true, 0, 1, 1,
         [](const NivexLibrary& l) { return l.Get<ScanFn>("NIVR_SiteSurveyScan")(ScanDone); }},
        {"NIVR_StopAuth", kStandard, 0x0D810115, 0xFF810115, true, 0, 1, 1,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_StopAuth")(); }},
        {"NIVR_IsWpaCapable", kStandard, kNoRequest, kNoRequest, false, 0, kAnyResult, 0,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_IsWpaCapable")(); }},
        {"NIVR_ReadDriverDesc", kStandard, kNoRequest, kNoRequest, false, 0, 1, 0,
         [](const NivexLibrary& l) {
             // The export is given no buffer size, so the buffer must be large enough for the
             // longest text it may write.
             char text[256] = "";
             return l.Get<TextOutFn>("NIVR_ReadDriverDesc")(text);
         }},
        {"NIVR_ReadNetCfgInstanceID", kStandard, kNoRequest, kNoRequest, false, 0, 1, 0,
         [](const NivexLibrary& l) {
             char text[256] = "";
             return l.Get<TextOutFn>("NIVR_ReadNetCfgInstanceID")(text);
         }},
        {"NIVR_IsSupportAPMode", kZero, kNoRequest, kNoRequest, false, 0, 1, -1,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_IsSupportAPMode")(); }},
        {"NIVR_IsZeroConfig", kInitOnlyZero, kNoRequest, kNoRequest, false, 0, kAnyResult, 0,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_IsZeroConfig")(); }},
        // No wireless configuration service runs here: Windows manages nothing
        // before Vista, and from Vista on the plain engine says Windows does.
        {"NIVR_CheckMSConfigService", kStandard, kNoRequest, kNoRequest, false, 0, 1, 0,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_CheckMSConfigService")(); }},
        {"NIVR_RenewIPAddr", kZero, kNoRequest, kNoRequest, false, 0, 1, 0,
         [](const NivexLibrary& l) { return l.Get<IntFn>("NIVR_RenewIPAddr")(); }},
        {"NIVR_ReadNetConfig", kStandard, kNoRequest, kNoRequest, false, 0, kAnyResult, 0,
         [](const NivexLibrary& l) {
             VdNetConfig c;
             return l.Get<NetConfigFn>("NIVR_ReadNetConfig")(&g_adapter, &c);
         }},
        {"NIVR_GetCurrentDeviceModel", kZero, kNoRequest, kNoRequest, false, 0, 1, 0,
         [](const NivexLibrary& l) { int m = -1; return l.Get<IntOutFn>("NIVR_GetCurrentDeviceModel")(&m); }},
        {"NIVR_FlushBSSIDList 0 to 4", kZero, kNoRequest, kNoRequest, false, 0, 1, -1,
         [](const NivexLibrary& l) { return l.Get<TwoIntFn>("NIVR_FlushBSSIDList")(0, 4); }},
        {"NIVR_ParseInfoElement", kInitOnly, kNoRequest, kNoRequest, false, 0, 1, 0,
         [](const NivexLibrary& l) {
             // The entry is built in memory, so parsing needs no device; that is why this row
             // keeps its result of 1 after the removal.
             std::vector<unsigned char> entry(sizeof(NDIS_WLAN_BSSID_EX) + 16);
             NDIS_WLAN_BSSID_EX* e = reinterpret_cast<NDIS_WLAN_BSSID_EX*>(entry.data());
             e->Length = static_cast<ULONG>(entry.size());
             e->Ssid.SsidLength = 4;
             memcpy(e->Ssid.Ssid, "Dock", 4);
             // An 8-byte timestamp, a 2-byte beacon interval and 2 bytes of capabilities, with no
             // information element after them.
             e->IELength = 12;  // the fixed fields only
             // The output size is not passed to the export either, so the space is chosen
             // generously.
             std::vector<unsigned char> out(8192);
             return l.Get<ParseFn>("NIVR_ParseInfoElement")(e, reinterpret_cast<VdIeInfo*>(out.data()));
         }},
    };
}

// Turns a row's guard kind into the answer due before NIVR_Initial. It does not use the row's own
// result, so its value can be compared without looking for kAnyResult. A new guard kind needs a
// case here and in RemovedResult.
int NotInitialisedResult(const Row& r)
{
    switch (r.guard) {
    case kStandard:
    case kInitOnly: return NIVR_ERROR_NOT_INITIALIZED;
    case kZero:
    case kInitOnlyZero:
    // An export without a guard is still expected to fail with 0, because no adapter has been
    // selected for it to ask.
    case kNone: return 0;
    case kVoid: return kNoResult;
    }
    return 0;
}

// Differs from NotInitialisedResult for the two kinds that test initialisation only: with the
// device gone they answer as if it were there, so this may return kAnyResult.
int RemovedResult(const Row& r)
{
    switch (r.guard) {
    case kStandard: return NIVR_ERROR_NO_DEVICE;
    case kZero:
    case kNone: return 0;
    case kVoid: return kNoResult;
    case kInitOnly:
    case kInitOnlyZero: return r.result;
    }
    return 0;
}

// SetUp prepares the simulated adapter, the ini files and the stored answers, but leaves the
// library to the test, which calls Load and then, where it needs a selected adapter,
// InitialAndSelect. The calls under test leave their traces in the driver's log, and Requests
// reads them back.
class ExportCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The steps below use the simulator's control interface and its first adapter, so they
        // must not run when it is not ready.
        ASSERT_TRUE(world.Ready()) << world.Error();
        // Both files are in place before any test calls Load.
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
        index = world.Index(0);
        // Answers for the queries of the table.
        nivexsim::SimControl& c = world.Control();
        const unsigned char apIp[20] = {192, 168, 1, 1};
        // Little-endian words: 3, 0x10 and the value 0x1234, whose low byte 0x34 comes first.
        const unsigned char hwReg[12] = {3, 0, 0, 0, 0x10, 0, 0, 0, 0x34, 0x12, 0, 0};
        // A count of 2, then the two network types 1 and 2; the rest is padding up to 20 bytes.
        const unsigned types[5] = {2, 1, 2, 0, 0};
        // Each value is stored under both identifiers, so the same SetUp suits Windows before and
        // after Vista.
        ASSERT_TRUE(c.SetWord(index, 0x0D710119, 7) && c.SetWord(index, 0xFF0C0004, 7));
        ASSERT_TRUE(c.SetWord(index, 0x0D710181, 1) && c.SetWord(index, 0xFF710181, 1));
        // One entry is enough, as this query uses the same identifier on all versions.
        ASSERT_TRUE(c.SetWord(index, 0x0D710133, 0));
        ASSERT_TRUE(c.SetValue(index, 0x0D71011F, apIp, 20) && c.SetValue(index, 0xFF71011F, apIp, 20));
        ASSERT_TRUE(c.SetValue(index, 0x0D710105, hwReg, 12) && c.SetValue(index, 0xFF0C0008, hwReg, 12));
        ASSERT_TRUE(c.SetValue(index, 0x0D010203, types, 20));
    }
    void TearDown() override
    {
        // A test that stops early may leave the device removed, so it is brought back before the
        // library shuts down.
        world.Control().SetPresent(index, true);
        // TearDown also runs after a failed SetUp, when no library has been loaded yet.
        if (lib && lib->Loaded())
            lib->Get<VoidFn>("NIVR_DeInitial")();
        // Released only after NIVR_DeInitial, which needs the code still loaded; the ini file goes
        // last.
        lib.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    void Load()
    {
        // A fresh copy carries no initialisation over from an earlier test, which the test of the
        // guard before NIVR_Initial depends on.
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
    }

    void InitialAndSelect()
    {
        ASSERT_EQ(1, lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr));
        VdAdapterInfo usb;
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb));
        // Reached only when the selection succeeded, so a failed one does not overwrite the
        // record.
        g_adapter = usb;
    }

    // The requests the selected adapter received.
    std::vector<NivexSimLogEntry> Requests()
    {
        std::vector<NivexSimLogEntry> out;
        // The log is kept for the whole simulated world, so entries of other adapters are left
        // out; they would upset the counts.
        for (const NivexSimLogEntry& e : world.Log())
            if (static_cast<int>(e.Adapter) == index)
                out.push_back(e);
        return out;
    }

    SimWorld world;
    std::unique_ptr<NivexLibrary> lib;
    int index = -1;
};

}  // namespace

TEST_F(ExportCatalogueTest, EachExportSendsItsIdentifierAndGivesItsResult)
{
    Load();
    InitialAndSelect();
    const bool vista = Vista();
    // All rows run on one initialised library in table order, so a row also meets the state its
    // predecessors left behind.
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        // Without this the row would be judged by the requests of the row before it.
        ASSERT_TRUE(world.Control().ClearLog());
        const int result = r.call(*lib);
        if (r.result != kAnyResult) {
            EXPECT_EQ(r.result, result);
        }
        const std::vector<NivexSimLogEntry> log = Requests();
        // On XP, for example, NIVR_SetWEPKey must log four requests, the first a set of 0x0D81011D
        // with 44 bytes.
        if (r.requests >= 0) {
            EXPECT_EQ(static_cast<size_t>(r.requests), log.size());
        }
        const unsigned oid = vista ? r.oidVista : r.oidXp;
        // Rows without an identifier end here; those with a count of 0 have already been checked
        // for silence.
        if (oid == kNoRequest)
            continue;
        // Has to be fatal, because the checks below index the first entry.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(oid, log[0].Oid) << std::hex << log[0].Oid;
        EXPECT_EQ(r.isSet ? 1u : 0u, log[0].IsSet);
        EXPECT_EQ(r.length, log[0].Length);
    }
}

TEST_F(ExportCatalogueTest, BeforeInitialTheGuardAnswersAndNothingReachesTheDriver)
{
    Load();
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(world.Control().ClearLog());
        EXPECT_EQ(NotInitialisedResult(r), r.call(*lib));
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(ExportCatalogueTest, WithTheDeviceRemovedTheGuardAnswersAndNothingReachesTheDriver)
{
    Load();
    InitialAndSelect();
    // Comes after the selection, since NIVR_AdapterSelect refuses a device that is absent.
    ASSERT_TRUE(world.Control().SetPresent(index, false));
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(world.Control().ClearLog());
        const int result = r.call(*lib);
        // Needed for NIVR_IsZeroConfig, which does not test the device and whose answer depends on
        // the machine.
        if (RemovedResult(r) != kAnyResult) {
            EXPECT_EQ(RemovedResult(r), result);
        }
        EXPECT_TRUE(Requests().empty());
    }
    ASSERT_TRUE(world.Control().SetPresent(index, true));
}

// NIVR_AdapterSelect tests the record it is given, NIVR_IsDeviceExist tests
// it without any guard.
TEST_F(ExportCatalogueTest, AdapterRecordsAreTestedThemselves)
{
    Load();
    SelectFn select = lib->Get<SelectFn>("NIVR_AdapterSelect");
    typedef int(__stdcall * ExistFn)(const VdAdapterInfo*);
    ExistFn exist = lib->Get<ExistFn>("NIVR_IsDeviceExist");
    InitialAndSelect();
    // A copy of the selected record, used from here on in place of any selection the library
    // remembers.
    const VdAdapterInfo adapter = g_adapter;
    // Ends the initialisation but keeps the library loaded, so both function pointers stay valid.
    lib->Get<VoidFn>("NIVR_DeInitial")();
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, select(&adapter, nullptr, nullptr));
    EXPECT_EQ(1, exist(&adapter)) << "no guard";

    // The same loaded library is initialised a second time. No adapter is selected after it, so
    // the answers below come from the record passed in.
    ASSERT_EQ(1, lib->Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr));
    ASSERT_TRUE(world.Control().SetPresent(index, false));
    EXPECT_EQ(0, exist(&adapter));
    EXPECT_EQ(NIVR_ERROR_NO_DEVICE, select(&adapter, nullptr, nullptr));
    ASSERT_TRUE(world.Control().SetPresent(index, true));
    EXPECT_EQ(1, exist(&adapter));
    // The record taken before the removal still selects the device once it is back.
    EXPECT_EQ(1, select(&adapter, nullptr, nullptr));
}

// The identifier choice of the frame's own exports follows the Windows
// version alone: the same selected adapter, the same request.
TEST_F(ExportCatalogueTest, SetFormsCarryTheFlagOfTheRunningWindows)
{
    Load();
    InitialAndSelect();
    const bool vista = Vista();
    struct Case {
        ULONG given, xp, fromVista;
    };
    // Setting a flag that is already there changes nothing. Before Vista 0x0D010115 gains
    // 0x00800000; from Vista on its top byte becomes FF as well. 0x0DF1010C already has the bit,
    // so only its top byte changes, and 0xFF8C0002 has both and passes through unchanged on either
    // version.
    const Case cases[] = {
        {0x0D010115, 0x0D810115, 0xFF810115},  // a published identifier
        {0x0D810115, 0x0D810115, 0xFF810115},  // already flagged
        {0x0DF1010C, 0x0DF1010C, 0xFFF1010C},  // an older vendor set
        {0xFF8C0002, 0xFF8C0002, 0xFF8C0002},  // a Vista vendor set
    };
    SetFn set = lib->Get<SetFn>("NIVR_OIDSetInfo");
    for (const Case& c : cases) {
        ASSERT_TRUE(world.Control().ClearLog());
        set(c.given, nullptr, 0);
        const std::vector<NivexSimLogEntry> log = Requests();
        // Exactly one request must arrive, which also makes the first entry below the one this
        // case caused. The export's own result is not looked at.
        ASSERT_EQ(1u, log.size()) << std::hex << c.given;
        EXPECT_EQ(vista ? c.fromVista : c.xp, log[0].Oid) << std::hex << c.given;
    }
}
