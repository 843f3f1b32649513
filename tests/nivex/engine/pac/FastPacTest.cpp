// The PAC files of the older-Windows engine: searching the active profile's
// list, provisioning numbered files, the backup file, refused records and
// names, against the Wine prefix's registry and a PAC folder of the test's
// own (the current folder).
#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FastPac.h"
#include "Nivex.h"
#include "PacList.h"
#include "ProfileTestSupport.h"
#include "ScopedFrame.h"
#include "Settings.h"
#include "TestSupport.h"

using namespace profiletest;

namespace {

// An engine whose PAC operations are the PAC files'.
class PacEngine : public FakeDriverEngine {
public:
    // The size argument is dropped, since CFastPac::Load takes none; the callers here pass
    // 256-byte buffers.
    int FastPacLoad(char* path, ULONG, const char* identity, int mode) override { return pac.Load(path, identity, mode); }
    int FastPacSave(const VdPacRecord* record, char* path, const char* baseName) override
    {
        return pac.Save(record, path, baseName);
    }
    // Built on the engine that holds it. Tests call pac directly or come through the overrides
    // above, and both ways reach the same search state.
    CFastPac pac{*this};
};

// Data holds the A-ID, I-ID, key and opaque back to back with no gaps. For "alice" that is 9 + 5 +
// 32 + 40 = 86 bytes. A different keyLength changes only the length field, as the fill below stays
// at 72 bytes.
VdPacRecord PacOf(const std::string& iid, uint32_t keyLength = 32)
{
    VdPacRecord pac;
    // Clears the unused tail of Data too, because the whole struct is written to files and
    // compared byte by byte.
    memset(&pac, 0, sizeof pac);
    const std::string aid = "authority";
    pac.AidLen = static_cast<uint32_t>(aid.size());
    pac.IidLen = static_cast<uint32_t>(iid.size());
    pac.KeyLen = keyLength;
    pac.OpaqueLen = 40;
    memcpy(pac.Data, aid.data(), aid.size());
    memcpy(pac.Data + aid.size(), iid.data(), iid.size());
    memset(pac.Data + aid.size() + iid.size(), 0xC3, 72);  // key and opaque
    return pac;
}

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison
// instead of stopping the test.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A folder that does not exist yet gives an empty list, which SetUp relies on at the first run.
std::vector<std::string> PacFolderFiles(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (strcmp(data.cFileName, ".") && strcmp(data.cFileName, ".."))
            names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

class FastPacTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The adapter matches the one reg was made for, so what the engine reads and writes lands
        // in the keys the tests look at.
        engine.SelectAdapter("0061");
        // Makes Corp the active profile; its list is the one Load searches, and StoreList writes
        // to the same name.
        RawWriteText(reg.AdapterKey(), "CurProfile", "Corp");
        RawWriteText(reg.ProfileKey("Corp"), "SSID", "corp");
        char old[MAX_PATH];
        // The current folder belongs to the whole process, so it is kept here for TearDown to put
        // back.
        GetCurrentDirectoryA(sizeof old, old);
        oldFolder = old;
        folder = testsupport::ExeDir() + "pacs";
        // Files left by an earlier run would push the numbered names up, for example to
        // alice.2.pac, and break the folder listings.
        for (const std::string& name : PacFolderFiles(folder))
            DeleteFileA((folder + "\\" + name).c_str());
        // Fails harmlessly when the folder is already there, so the result is not looked at.
        CreateDirectoryA(folder.c_str(), nullptr);
        SetCurrentDirectoryA(folder.c_str());
    }
    void TearDown() override { SetCurrentDirectoryA(oldFolder.c_str()); }

    // Asks twice: a null buffer yields only the count, then a list of that size is filled. An
    // empty profile name reads the list kept under the adapter key.
    std::vector<VdPacListEntry> List(const char* profileName)
    {
        int count = 0;
        engine.GetPACListFromReg(nullptr, &count, profileName);
        std::vector<VdPacListEntry> list(static_cast<size_t>(count));
        if (count)
            engine.GetPACListFromReg(list.data(), &count, profileName);
        return list;
    }
    // The order given is the order searched. FileName stays empty because reading the list derives
    // it from the path.
    void StoreList(const std::vector<std::pair<uint32_t, std::string>>& entries)
    {
        std::vector<VdPacListEntry> list;
        for (const auto& e : entries) {
            VdPacListEntry entry;
            memset(&entry, 0, sizeof entry);
            entry.InUse = e.first;
            strcpy(entry.FilePath, e.second.c_str());
            list.push_back(entry);
        }
        engine.SetPACListReg(list.data(), static_cast<int>(list.size()), "Corp");
    }
    // Load answers 1 even when no file fits and reports that through an empty path. The buffer
    // starts full of x, so a path that was never written or ended cannot pass for an empty one,
    // and strnlen keeps the read inside the buffer.
    std::string Load(const char* identity, int mode = 1)
    {
        char path[256];
        memset(path, 'x', sizeof path);
        EXPECT_EQ(1, engine.pac.Load(path, identity, mode));
        return std::string(path, strnlen(path, sizeof path));
    }

    // Declared before the engine, so the registry keys exist before the engine is built and
    // outlive it.
    ScopedProfileRegistry reg{"0061", 0};
    PacEngine engine;
    std::string folder;
    std::string oldFolder;
};

}  // namespace

TEST_F(FastPacTest, ProvisionedPacBecomesANumberedFileListedForProfileAndAdapter)
{
    // A search that finds nothing is what makes the next Save provision a new file; NewPacFile
    // reports that state.
    EXPECT_EQ("", Load("CORP\\alice"));
    EXPECT_TRUE(engine.pac.NewPacFile());

    char path[256] = "";
    const VdPacRecord pac = PacOf("alice");
    // The base name loses its domain, so CORP\alice gives alice, and the first free number is 1.
    ASSERT_EQ(1, engine.pac.Save(&pac, path, "CORP\\alice"));
    const std::string expected = folder + "\\alice.1.pac";
    EXPECT_STREQ(expected.c_str(), path);
    // The file is the raw record with no header or conversion, so its length must equal sizeof
    // VdPacRecord.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&pac), sizeof pac), FileBytes(expected));
    EXPECT_EQ(std::vector<std::string>{"alice.1.pac"}, PacFolderFiles(folder)) << "no temporary file is left";
    // The saved file now counts as the current one, so a further PAC would no longer be a new
    // file.
    EXPECT_FALSE(engine.pac.NewPacFile());

    // One Save adds the entry to two lists, the profile's and the adapter's own under the empty
    // name.
    for (const char* owner : {"Corp", ""}) {
        const std::vector<VdPacListEntry> list = List(owner);
        ASSERT_EQ(1u, list.size()) << owner;
        EXPECT_EQ(1u, list[0].InUse);
        EXPECT_EQ(expected, list[0].FilePath);
        EXPECT_STREQ("alice.1.pac", list[0].FileName);
    }
    EXPECT_EQ(expected, RawOrAbsent(reg.AdapterKey(), "PACFilePath"));
    EXPECT_EQ(expected, RawOrAbsent(reg.ProfileKey("Corp"), "PACFilePath"));
    EXPECT_EQ("1", RawOrAbsent(reg.ProfileKey("Corp"), "UsePAC"));
    // The lengths are stored as decimal text: "authority" has 9 letters and "alice" 5.
    EXPECT_EQ("9", RawOrAbsent(reg.ProfileKey("Corp"), "PacAidLen"));
    EXPECT_EQ("5", RawOrAbsent(reg.ProfileKey("Corp"), "PacIidLen"));
    EXPECT_EQ("32", RawOrAbsent(reg.ProfileKey("Corp"), "PacKeyLen"));
    EXPECT_EQ("40", RawOrAbsent(reg.ProfileKey("Corp"), "PacOpaqueLen"));
    std::string data;
    DWORD type = 0;
    ASSERT_TRUE(RawRead(reg.ProfileKey("Corp"), "PacData", &data, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // The 14 bytes of names are stored as they are, followed by 32 + 40 = 72 zeros in place of key
    // and opaque. The lengths still describe the data, but the 0xC3 fill must not show up.
    EXPECT_EQ(std::string("authorityalice") + std::string(72, '\0'), data)
        << "the PAC key stays out of the registry";

    // The stored file is found again for the same user, whatever the case.
    engine.pac.Restart();
    EXPECT_EQ(expected, Load("Alice@example.com"));
    EXPECT_FALSE(engine.pac.NewPacFile());
}

// File names ignore case on Windows, so B.1.PAC takes number 1 away from B.1.pac and the new file
// becomes number 2.
TEST_F(FastPacTest, NumberedNamesSkipFilesThatExist)
{
    WriteBytes(folder + "\\B.1.PAC", "x", 1);
    // Nothing is listed, so this only puts the engine into the state where Save provisions.
    Load("alice");
    char path[256] = "";
    const VdPacRecord pac = PacOf("alice");
    ASSERT_EQ(1, engine.pac.Save(&pac, path, "B"));
    EXPECT_EQ(folder + "\\B.2.pac", path);
}

TEST_F(FastPacTest, SearchSkipsMissingForeignShortAndInvalidFiles)
{
    const VdPacRecord bob = PacOf("bob");
    WriteBytes(folder + "\\bob.pac", &bob, sizeof bob);
    const VdPacRecord alice = PacOf("alice");
    WriteBytes(folder + "\\short.pac", &alice, sizeof alice - 1);
    VdPacRecord invalid = PacOf("alice");
    // 9 + 5 + 32 + 0xFFFFFFF0 wraps to 30 in 32 bits, which would look like a length that fits.
    // The file has the right size, so only the length check can refuse it.
    invalid.OpaqueLen = 0xFFFFFFF0u;
    WriteBytes(folder + "\\invalid.pac", &invalid, sizeof invalid);
    // A perfect match whose list entry has InUse 0, so that flag alone must keep it from being
    // chosen.
    WriteBytes(folder + "\\unused.pac", &alice, sizeof alice);
    WriteBytes(folder + "\\good.pac", &alice, sizeof alice);
    // Every entry before good.pac fails for its own reason, and the search must go on past each
    // one to reach the last.
    StoreList({{1, folder + "\\missing.pac"},
               {1, folder + "\\bob.pac"},
               {1, folder + "\\short.pac"},
               {1, folder + "\\invalid.pac"},
               {0, folder + "\\unused.pac"},
               {1, folder + "\\good.pac"}});

    // The refusals can be told apart only in the debug log, so DebugMode is on before Settings is
    // built.
    testsupport::WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
    Settings settings;
    // The global is pointed at a local object, so it must be put back before the test ends or it
    // would dangle.
    Settings* saved = g_pSettings;
    g_pSettings = &settings;
    testsupport::DebugCapture log;
    EXPECT_EQ(folder + "\\good.pac", Load("alice"));
    g_pSettings = saved;
    // The index is the zero-based place in the stored list, skipped entries included: good.pac is
    // the sixth.
    EXPECT_EQ(5, engine.pac.PacIndex());
    EXPECT_FALSE(engine.pac.NewPacFile());
    EXPECT_TRUE(log.Contains("PAC: error reading file"));
    EXPECT_TRUE(log.Contains("PAC: invalid file"));

    // Nothing fits another user: the search ends empty, ready to provision.
    engine.pac.Restart();
    // carol has five letters like alice, so the files must be told apart by the text of the I-ID
    // and not just its length.
    EXPECT_EQ("", Load("carol"));
    EXPECT_TRUE(engine.pac.NewPacFile());
    // One past the last of six entries marks a search that ran to its end.
    EXPECT_EQ(6, engine.pac.PacIndex());
    EXPECT_EQ("", Load("alice", 0)) << "mode 0 searches nothing";
}

TEST_F(FastPacTest, PacAfterALoadGoesToTheBackupFile)
{
    const VdPacRecord alice = PacOf("alice");
    WriteBytes(folder + "\\good.pac", &alice, sizeof alice);
    StoreList({{1, folder + "\\good.pac"}});
    char path[256];
    const std::string loaded = Load("alice");
    strcpy(path, loaded.c_str());

    const VdPacRecord fresh = PacOf("alice");
    // After a successful Load the new PAC does not replace the file in use. It goes to B.pac.bak,
    // and path, which already holds the loaded name, must come back unchanged.
    ASSERT_EQ(1, engine.pac.Save(&fresh, path, "B"));
    EXPECT_EQ(loaded, path) << "the path stays the loaded file's";
    EXPECT_EQ(sizeof fresh, FileBytes(folder + "\\B.pac.bak").size());
    // The backup file gets no list entry, so later searches do not read it.
    EXPECT_EQ(1u, List("Corp").size());
}

TEST_F(FastPacTest, APacFileThatCannotBeWrittenIsNeverRecorded)
{
    Load("alice");
    ASSERT_TRUE(engine.pac.NewPacFile());
    // A name the file system cannot hold (each of its letters takes two
    // bytes there, past the longest name), though it fits a list entry.
    const std::string base(kPacPathSize - 2 - folder.size() - strlen("\\.1.pac"), '\xE9');
    // With the separator and suffix this comes to kPacPathSize - 2 characters. The name passes the
    // length limit, and the failure has to come from the file system.
    const std::string name = folder + "\\" + base + ".1.pac";
    ASSERT_LT(name.size(), kPacPathSize);
    // Whether the name is too long depends on the file system below, so it is tried first. If it
    // can be created, the probe is deleted and the test skipped, as Save would then rightly
    // succeed.
    HANDLE probe = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        DeleteFileA(name.c_str());
        GTEST_SKIP() << "this file system holds the name";
    }

    char path[256] = "";
    const VdPacRecord pac = PacOf("alice");
    // The file must exist before anything points to it. The checks below therefore expect no path,
    // no list entry and no registry value after the failure.
    EXPECT_EQ(0, engine.pac.Save(&pac, path, base.c_str()));
    EXPECT_STREQ("", path) << "no path of a file that is not there";
    EXPECT_TRUE(PacFolderFiles(folder).empty()) << "no temporary file is left";
    for (const char* owner : {"Corp", ""})
        EXPECT_TRUE(List(owner).empty()) << owner;
    EXPECT_EQ("(absent)", RawOrAbsent(reg.AdapterKey(), "PACFilePath"));
    EXPECT_EQ("(absent)", RawOrAbsent(reg.ProfileKey("Corp"), "PACFilePath"));
    EXPECT_EQ("(absent)", RawOrAbsent(reg.ProfileKey("Corp"), "UsePAC"));
    EXPECT_EQ("(absent)", RawOrAbsent(reg.ProfileKey("Corp"), "PacData"));
    EXPECT_TRUE(engine.pac.NewPacFile()) << "the next PAC is still a new file";

    // The same PAC under a name that can be written is recorded.
    ASSERT_EQ(1, engine.pac.Save(&pac, path, "alice"));
    EXPECT_EQ(1u, List("Corp").size());
}

TEST_F(FastPacTest, RefusedRecordsAndNamesWriteNothing)
{
    // Puts the engine in the provisioning state, so each refusal below comes from the record or
    // the name.
    Load("alice");
    char path[256] = "";
    const VdPacRecord shortKey = PacOf("alice", 16);
    EXPECT_EQ(0, engine.pac.Save(&shortKey, path, "B"));
    VdPacRecord wraps = PacOf("alice");
    // 9 + 5 + 32 + 0xFFFFFFD7 wraps to 5, so a plain 32-bit sum would accept the record.
    wraps.OpaqueLen = 0xFFFFFFFFu - 40;
    EXPECT_EQ(0, engine.pac.Save(&wraps, path, "B"));
    const VdPacRecord good = PacOf("alice");
    EXPECT_EQ(0, engine.pac.Save(&good, path, "CORP\\")) << "no name left";
    EXPECT_EQ(0, engine.pac.Save(nullptr, path, "B"));
    EXPECT_TRUE(PacFolderFiles(folder).empty());
    EXPECT_TRUE(List("Corp").empty());

    // Only the part after the last backslash is kept, so the steps upward vanish and "up" is left.
    ASSERT_EQ(1, engine.pac.Save(&good, path, "..\\..\\up"));
    EXPECT_EQ(folder + "\\up.1.pac", path) << "a name never leaves the PAC folder";
}

TEST_F(FastPacTest, ExportsAnswerWhatTheEngineGives)
{
    const VdPacRecord alice = PacOf("alice");
    WriteBytes(folder + "\\good.pac", &alice, sizeof alice);
    StoreList({{1, folder + "\\good.pac"}});
    // Stored for the case where the caller passes an empty identity, as the first export call
    // does.
    RawWriteText(reg.AdapterKey(), "ID", "CORP\\alice");
    char path[256] = "";
    {
        testsupport::ScopedFrame frame(&engine, "0061");
        EXPECT_EQ(1, NIVR_FastPacLoad(path, sizeof path, "", 1)) << "the adapter's stored identity is used";
        EXPECT_EQ(folder + "\\good.pac", path);
        const VdPacRecord pac = PacOf("alice");
        EXPECT_EQ(1, NIVR_FastPacSave(&pac, path, "B"));
    }
    // The base engine has no PAC files: its operations answer 0, and the exports must pass that on
    // without touching the caller's path.
    MS80211 base(nullptr);
    testsupport::ScopedFrame frame(&base, "0061");
    strcpy(path, "untouched");
    EXPECT_EQ(0, NIVR_FastPacLoad(path, sizeof path, "alice", 1));
    EXPECT_STREQ("untouched", path);
    EXPECT_EQ(0, NIVR_FastPacSave(&alice, path, "B"));
}
