// The stored-profile exports: their guard rows and their answers, run in
// this program over an engine whose store is the Wine prefix's registry.
#include <gtest/gtest.h>

#include <optional>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "ScopedFrame.h"
#include "Frame.h"
#include "ProfileDefaults.h"
#include "ProfileTestSupport.h"
#include "SysInfo.h"
#include "Nivex.h"

using namespace profiletest;

namespace {

// Calls the profile exports in this process and compares their answers with what lies in the
// registry. The fixture prepares a registry area for adapter 0058, points a fake engine at it and
// installs that engine as the library's state through ScopedFrame. A call then passes the export's
// guard, reaches the engine and ends in the store, where the raw registry helpers can seed or
// inspect values. Engine can also fail a read or withhold a save, which shows what the export
// itself adds to the engine's answer.
constexpr int kNoResult = 1000;  // the export returns nothing

// The engine with the registry store, whose profile reads can be made to fail.
class Engine : public FakeDriverEngine {
public:
    int ReadProfileData(VdProfile* out, CString name, const char* subkey, const char* devicePath) override
    {
        // A value other than 1 is returned at once, with the store not read and the caller's
        // record not filled in.
        if (readAnswer != 1)
            return readAnswer;
        return FakeDriverEngine::ReadProfileData(out, name, subkey, devicePath);
    }
    // With keepSaveAt, a save stores nothing and notes where the record it
    // was given lies.
    int SaveProfile(CString name, VdProfile* profile, const char* subkey, const char* devicePath) override
    {
        if (!keepSaveAt)
            return FakeDriverEngine::SaveProfile(name, profile, subkey, devicePath);
        // Only the address is kept. The record belongs to the export and its lifetime is over once
        // the export returns, so savedAt may be inspected only right after the call.
        savedAt = profile;
        return 1;
    }
    int readAnswer = 1;
    bool keepSaveAt = false;
    const VdProfile* savedAt = nullptr;
};

// Whether the bytes hold the text, read without a call that could reuse the
// stack they lie on.
bool Holds(const volatile unsigned char* bytes, size_t size, const char* text, size_t length)
{
    // Written as a sum because size - length would wrap around for a text longer than the buffer.
    // With size 10 and length 4 the last start tried is 6.
    for (size_t i = 0; i + length <= size; ++i) {
        size_t k = 0;
        while (k < length && bytes[i + k] == static_cast<unsigned char>(text[k]))
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

VdProfile Named(const char* name)
{
    VdProfile p;
    // Fills in the defaults first; the name and SSID set afterwards would otherwise be
    // overwritten.
    SetProfileDefaults(&p);
    strcpy(p.ProfileName, name);
    // The SSID is counted, not terminated, so its length must match the four bytes copied. It is
    // "Home" whatever name the profile gets.
    p.SSID.SsidLength = 4;
    memcpy(p.SSID.Ssid, "Home", 4);
    return p;
}

// Member order matters: destruction runs backwards, so frame goes before the engine it points to,
// and the registry area goes last. frame is optional because it can be built only after the engine
// has its adapter.
class ProfileExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SelectAdapter("0058");
        frame.emplace(&engine, "0058");
    }

    ScopedProfileRegistry reg{"0058", 1};
    Engine engine;
    std::optional<testsupport::ScopedFrame> frame;
};

// One export call with the answer due when the library is not initialised and the answer due when
// the selected device can't be opened.
struct GuardRow {
    const char* name;
    std::function<int()> call;
    int notInitialized;
    int noDevice;
};

}  // namespace

TEST_F(ProfileExportsTest, GuardRows)
{
    // Static, so the lambdas below can use these objects without capturing them.
    static VdProfile profile = Named("Guard");
    static int count = 0;
    static char text[256];
    static VdPacList pacs;
    const std::vector<GuardRow> rows = {
        {"ReadProfileList", [] { return NIVR_ReadProfileList(nullptr, &count); }, -2, -9},
        {"ReadProfileData", [] { return NIVR_ReadProfileData(&profile, "Guard"); }, -2, -9},
        {"WriteProfile", [] { return NIVR_WriteProfile("Guard", &profile); }, -2, -9},
        {"DeleteProfile", [] { return NIVR_DeleteProfile("Guard", 0); }, -2, -9},
        {"CopyProfileToCurrentSetting", [] { return NIVR_CopyProfileToCurrentSetting("Guard"); }, -2, -9},
        {"CheckDuplicatedProfileName", [] { return NIVR_CheckDuplicatedProfileName("Guard"); }, 0, 0},
        {"ReadActiveProfileName", [] { return NIVR_ReadActiveProfileName(text); }, -2, -9},
        {"GetNextProfileID", [] { return NIVR_GetNextProfileID(text); }, 0, 0},
        {"IsDuplicateProfileID", [] { return NIVR_IsDuplicateProfileID(1); }, 2, 2},
        {"WriteProfileID", [] { return NIVR_WriteProfileID("1", "Guard"); }, 0, 0},
        {"WriteIDnPasswd", [] { return NIVR_WriteIDnPasswd("id", "pw"); }, -2, -9},
        {"WriteDomainName", [] { return NIVR_WriteDomainName("CORP"); }, 0, 0},
        {"ReadPACList", [] { return NIVR_ReadPACList(nullptr, &count, "Guard"); }, 0, 0},
        {"WritePACList", [] { NIVR_WritePACList(&pacs, "Guard"); return kNoResult; }, kNoResult, kNoResult},
        {"WlanIsCCXDiagnosticProfile", [] { return NIVR_WlanIsCCXDiagnosticProfile("Guard"); }, -2, -9},
        {"BackupStationSetting", [] { return NIVR_BackupStationSetting(); }, 0, 0},
        {"RestoreApSetting", [] { return NIVR_RestoreApSetting(); }, 0, 0},
    };
    memset(&pacs, 0, sizeof pacs);
    // One real entry gives WritePACList something to store, so a call that slipped past the guard
    // would show up in the store checks at the end.
    pacs.Count = 1;
    strcpy(pacs.Entries[0].FilePath, "C:\\a.pac");
    for (const GuardRow& row : rows) {
        SCOPED_TRACE(row.name);
        // With the flag off the first answer must come back whatever the device path is. Then the
        // flag goes on and the path is made unopenable, which isolates the second guard step. The
        // last line puts back a path that opens.
        g_bInitialized = false;
        EXPECT_EQ(row.notInitialized, row.call());
        g_bInitialized = true;
        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\NoSuchNivexDevice");
        EXPECT_EQ(row.noDevice, row.call());
        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\NUL");
    }
    // Exports that return nothing or plain 0 can't prove by their answer that they stopped at the
    // guard; the untouched registry does.
    EXPECT_FALSE(KeyExists(reg.StationKey())) << "no guarded call reached the store";
    EXPECT_EQ(0u, ValueCount(reg.AdapterKey()));
}

TEST_F(ProfileExportsTest, ReadListAndDelete)
{
    reg.Seed(Named("Office"));
    VdProfile read;
    EXPECT_EQ(1, NIVR_ReadProfileData(&read, "Office"));
    EXPECT_EQ(4u, read.SSID.SsidLength);
    engine.readAnswer = -4;
    EXPECT_EQ(0, NIVR_ReadProfileData(&read, "Office")) << "0, not the engine's code";
    engine.readAnswer = 1;

    reg.Seed(Named("Home"));
    int count = 0;
    // Without a list the call only reports how many profiles there are.
    EXPECT_EQ(1, NIVR_ReadProfileList(nullptr, &count));
    EXPECT_EQ(2, count);
    VdProfile list[2];
    memset(list, 0x5A, sizeof list);
    // Going in, count is the room in the list; coming back, it is the number of stored profiles.
    // With room for 1 of 2, one record is filled and count becomes 2, while the 0x5A bytes of the
    // second record stay as they were.
    count = 1;
    EXPECT_EQ(1, NIVR_ReadProfileList(list, &count));
    EXPECT_EQ(2, count);
    EXPECT_STREQ("Home", list[0].ProfileName);
    EXPECT_EQ(0x5A, static_cast<uint8_t>(list[1].ProfileName[0]));
    EXPECT_EQ(0, NIVR_ReadProfileList(list, nullptr));

    // Names are compared without case. The answer 1 means that the name is free.
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, NIVR_CheckDuplicatedProfileName("HOME"));
    EXPECT_EQ(1, NIVR_CheckDuplicatedProfileName("Lab"));

    EXPECT_EQ(1, NIVR_DeleteProfile("Home", 0));
    EXPECT_EQ(1, NIVR_CheckDuplicatedProfileName("Home"));
    EXPECT_EQ(0, NIVR_DeleteProfile(nullptr, 0));
}

TEST_F(ProfileExportsTest, ActiveProfileAndCredentials)
{
    char name[256];
    strcpy(name, "untouched");
    EXPECT_EQ(0, NIVR_ReadActiveProfileName(name)) << "no \"CurProfile\" yet";
    EXPECT_STREQ("untouched", name);

    reg.Seed(Named("Office"));
    // Makes Office the active profile. WriteIDnPasswd and WriteDomainName take no profile name and
    // write to the active one, so this call has to come first.
    EXPECT_EQ(1, NIVR_CopyProfileToCurrentSetting("Office"));
    EXPECT_EQ(1, NIVR_ReadActiveProfileName(name));
    EXPECT_STREQ("Office", name);

    EXPECT_EQ(1, NIVR_WriteIDnPasswd("dave", "pw1"));
    EXPECT_EQ(1, NIVR_WriteDomainName("CORP"));
    // An empty domain is refused and the stored one stays, as the CORP read back below shows.
    EXPECT_EQ(0, NIVR_WriteDomainName(""));
    VdProfile read;
    ASSERT_EQ(1, NIVR_ReadProfileData(&read, "Office"));
    EXPECT_STREQ("dave", read.ID);
    EXPECT_STREQ("pw1", read.Password);
    EXPECT_STREQ("CORP", read.DomainName);

    EXPECT_EQ(0, NIVR_WlanIsCCXDiagnosticProfile("Office"));
    RawWriteText(reg.ProfileKey("Office"), "UseDiagnostic", "1");
    EXPECT_EQ(1, NIVR_WlanIsCCXDiagnosticProfile("Office"));
}

TEST_F(ProfileExportsTest, ProfileIdsAndPacLists)
{
    char id[8];
    strcpy(id, "keep");
    EXPECT_EQ(0, NIVR_GetNextProfileID(id)) << "no profile key";
    EXPECT_STREQ("keep", id) << "the caller's buffer is left alone";
    EXPECT_EQ(2, NIVR_IsDuplicateProfileID(1));

    reg.Seed(Named("Office"));
    EXPECT_EQ(1, NIVR_WriteProfileID("1", "Office"));
    EXPECT_EQ(1, NIVR_GetNextProfileID(id));
    EXPECT_STREQ("2", id);
    // 0 means that the number is taken and 1 that it is free; the 2 above was the answer with no
    // profiles at all. Once 1 is assigned, the next free number is "2".
    EXPECT_EQ(0, NIVR_IsDuplicateProfileID(1));
    EXPECT_EQ(1, NIVR_IsDuplicateProfileID(2));

    // Laid out like VdPacList, a count followed directly by its entries, but with room for two.
    // The cast below relies on the two layouts matching.
    struct {
        uint32_t count;
        VdPacListEntry entries[2];
    } record;
    memset(&record, 0, sizeof record);
    record.count = 2;
    record.entries[0].InUse = 1;
    strcpy(record.entries[0].FilePath, "C:\\pac\\one.pac");
    strcpy(record.entries[1].FilePath, "two.pac");
    NIVR_WritePACList(reinterpret_cast<const VdPacList*>(&record), "Office");

    int count = 0;
    EXPECT_EQ(1, NIVR_ReadPACList(nullptr, &count, "Office"));
    EXPECT_EQ(2, count);
    VdPacListEntry entries[2];
    count = 2;
    EXPECT_EQ(1, NIVR_ReadPACList(entries, &count, "Office"));
    EXPECT_EQ(1u, entries[0].InUse);
    // The file name is the last part of the stored path: "C:\pac\one.pac" gives "one.pac", and a
    // path without a directory stays whole.
    EXPECT_STREQ("one.pac", entries[0].FileName);
    EXPECT_STREQ("two.pac", entries[1].FileName);
    EXPECT_EQ(1, NIVR_ReadPACList(entries, &count, nullptr)) << "the adapter key's list";
    EXPECT_EQ(0, count);
}

TEST_F(ProfileExportsTest, ActiveNameStaysInsideAProfileNameField)
{
    // Longer than a profile name may be. The export cuts it to 127 characters and a terminator,
    // 128 bytes in all, so name[128] must still hold the fill byte.
    RawWriteText(reg.AdapterKey(), "CurProfile", std::string(200, 'c'));
    char name[160];
    memset(name, 0x5A, sizeof name);
    EXPECT_EQ(1, NIVR_ReadActiveProfileName(name));
    EXPECT_EQ(127u, strlen(name));
    EXPECT_EQ(0x5A, static_cast<uint8_t>(name[128]));
}

TEST_F(ProfileExportsTest, BackupAndRestoreAnswerOne)
{
    RawWriteText(reg.AdapterKey(), "SSID", "Station");
    // Makes the Default subkey exist before the backup, which then copies the adapter's values
    // into it.
    RawWriteText(reg.AdapterKey() + "\\Default", "Old", "1");
    EXPECT_EQ(1, NIVR_BackupStationSetting());
    std::string copied;
    EXPECT_TRUE(RawRead(reg.AdapterKey() + "\\Default", "SSID", &copied));
    EXPECT_EQ("Station", copied);
    EXPECT_EQ(1, NIVR_RestoreApSetting()) << "nothing to restore is still 1";
}

// The export hands the engine a copy of the caller's record, which holds its
// pass phrase and password: the copy is wiped before the export returns.
TEST_F(ProfileExportsTest, WriteLeavesNoCopyOfTheSecretsBehind)
{
    static const char kPsk[] = "stack-copy-psk-4711";
    static const char kPassword[] = "stack-copy-password-0815";
    VdProfile profile = Named("Office");
    memcpy(profile.WPAPSK, kPsk, sizeof kPsk - 1);
    profile.WPAPSKLen = sizeof kPsk - 1;
    strcpy(profile.Password, kPassword);
    // The real save would run much more code after the copy was made; keeping only its address
    // leaves the stack as the export left it.
    engine.keepSaveAt = true;
    const int written = NIVR_WriteProfile("Office", &profile);
    // Read at once, before anything else runs on the stack the copy was on.
    const volatile unsigned char* copy = reinterpret_cast<const volatile unsigned char*>(engine.savedAt);
    // Both scans run before the first assertion, because the calls behind an assertion could
    // overwrite the stack and hide a secret left there. That is also why the export's result is
    // held in a variable until later.
    const bool pskLeft = copy && Holds(copy, sizeof(VdProfile), kPsk, sizeof kPsk - 1);
    const bool passwordLeft = copy && Holds(copy, sizeof(VdProfile), kPassword, sizeof kPassword - 1);
    engine.keepSaveAt = false;
    ASSERT_EQ(1, written);
    ASSERT_NE(nullptr, engine.savedAt);
    // Had the export passed on the caller's own record, the scans would say nothing about wiping a
    // copy.
    EXPECT_NE(static_cast<const void*>(&profile), static_cast<const void*>(engine.savedAt)) << "not a copy";
    EXPECT_FALSE(pskLeft);
    EXPECT_FALSE(passwordLeft);
    EXPECT_EQ(0, memcmp(profile.WPAPSK, kPsk, sizeof kPsk - 1)) << "the caller's record is the caller's";
}
