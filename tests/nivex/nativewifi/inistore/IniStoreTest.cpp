// CIniStore on real INI files in a folder of the test's own: file names,
// SSIDs and secrets in their stored forms, EAP blob records, whole-section
// delete, export and import with their refusals.
#include <gtest/gtest.h>

#include <windows.h>

#include "IniFileIo.h"
#include "IniStore.h"
#include "IniStoreFolder.h"
#include "IniStoreText.h"
#include "NivexTypes.h"
#include "PwdScrambler.h"

using namespace inistore;
using testsupport::ReadTextFile;

namespace {

// Here it is just a part of file names, so no such adapter has to exist; another test passes
// "{row1}" in its place.
const std::string kAdapterGuid = "{11112222-3333-4444-5555-666677778888}";

// googletest builds a new fixture for each test, so each one begins with a folder path of its own
// and a store opened on it, and nothing carries over between tests.
class IniStoreTest : public ::testing::Test {
protected:
    // TemporaryStoreFolder only composes a path and does not create it. The store makes the folder
    // when it is constructed, which is why tests can write files there straight away.
    IniStoreTest() : store(4, 1, folder.Path()) {}

    std::string ProfileFile() { return store.GetFileName(kAdapterGuid, kRoleProfiles); }
    // Whether a replacement left a temporary file beside the store's own.
    bool TemporaryFileLeft()
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder.Path() + "*.tmp").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return false;
        FindClose(find);
        return true;
    }
    // Reads the text as it stands in the file, past the conversions of ReadValue, so a test can
    // tell the stored form from the returned one. A missing section or key also gives "", so an
    // empty result does not prove that the key exists. Text beyond 4095 characters is cut.
    std::string Raw(const std::string& file, const char* section, const char* value)
    {
        char text[4096] = {};
        GetPrivateProfileStringA(section, value, "", text, sizeof text, file.c_str());
        return text;
    }

    // The order of these two members matters: the store's initializer uses folder.Path(), so
    // folder has to be constructed first. Destruction runs the other way, so the store is gone
    // before the folder's files are deleted.
    TemporaryStoreFolder folder;
    CIniStore store;
};

// Thread routine that takes over the handle it is given: the test that starts it must not close
// that handle again. The 150 ms leave the calling test time to start its store operation while the
// file is still held.
DWORD WINAPI CloseAfterAPause(void* handle)
{
    Sleep(150);
    CloseHandle(handle);
    return 0;
}

TEST_F(IniStoreTest, FileNamesFollowTheChipFamilyAndTheRole)
{
    ASSERT_TRUE(store.Usable());
    EXPECT_EQ(folder.Path() + "VNK30_" + kAdapterGuid + "_prof", ProfileFile());
    EXPECT_EQ(folder.Path() + "VNK30_" + kAdapterGuid + "_sta", store.GetFileName(kAdapterGuid, kRoleStation));
    // Family 9 has no prefix where family 4 has "VNK30_". The second argument plays no part in the
    // name: the export test opens a store with 4 and 0 and still finds files with the prefix.
    CIniStore other(9, 0, folder.Path());
    EXPECT_EQ(folder.Path() + kAdapterGuid + "_prof", other.GetFileName(kAdapterGuid, kRoleProfiles));
}

TEST_F(IniStoreTest, AFolderThatCannotBeMadeLeavesTheStoreUnusable)
{
    // Two levels above the last one are missing, so creating just the last folder cannot succeed.
    // One missing level is fine, as the tests with an "other" folder show.
    CIniStore broken(4, 1, folder.Path() + "missing\\deeper\\store");
    EXPECT_FALSE(broken.Usable());
    EXPECT_EQ("", broken.GetFileName(kAdapterGuid, kRoleProfiles));
    EXPECT_FALSE(broken.WriteValue(kAdapterGuid, kRoleProfiles, "P", "WPAPSK", "secret pass"));
    // With no usable folder the name could shrink to a bare file name, so this looks for a stray
    // profile file in the working directory.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(("VNK30_" + kAdapterGuid + "_prof").c_str()));
}

TEST_F(IniStoreTest, SsidsAreStoredAsHexadecimalText)
{
    // Worked through: 'a' is 0x61 and 'b' is 0x62, so "ab" is stored as "6162". The SSID_inHex=1
    // written beside it tells ReadValue to turn the digits back into bytes.
    ASSERT_TRUE(store.WriteValue(kAdapterGuid, kRoleProfiles, "P", "SSID", "ab"));
    EXPECT_EQ("6162", Raw(ProfileFile(), "P", "SSID"));
    EXPECT_EQ("1", Raw(ProfileFile(), "P", "SSID_inHex"));
    EXPECT_EQ("ab", store.ReadValue(kAdapterGuid, kRoleProfiles, "P", "SSID"));
    // Without the flag the text is taken as it is; DiagnosticSSID is always hex.
    WritePrivateProfileStringA("Q", "SSID", "6162", ProfileFile().c_str());
    // Section Q has no SSID_inHex at all, yet "6364" must come back as "cd", while the SSID beside
    // it stays "6162".
    WritePrivateProfileStringA("Q", "DiagnosticSSID", "6364", ProfileFile().c_str());
    EXPECT_EQ("6162", store.ReadValue(kAdapterGuid, kRoleProfiles, "Q", "SSID"));
    EXPECT_EQ("cd", store.ReadValue(kAdapterGuid, kRoleProfiles, "Q", "DiagnosticSSID"));
}

TEST_F(IniStoreTest, SecretsAreStoredProtectedAndReadInAllThreeForms)
{
    ASSERT_TRUE(store.WriteValue(kAdapterGuid, kRoleProfiles, "P", "WPAPSK", "correct horse"));
    const std::string stored = Raw(ProfileFile(), "P", "WPAPSK");
    // A find result of 0 means that the stored text begins with the tag, not merely that it
    // contains it.
    EXPECT_EQ(0u, stored.find(kProtectedTextTag));
    EXPECT_EQ(std::string::npos, ReadTextFile(ProfileFile()).find("correct horse"));
    EXPECT_EQ("correct horse", store.ReadValue(kAdapterGuid, kRoleProfiles, "P", "WPAPSK"));

    char scrambled[PwdScramblerForm::kScrambledBufferSize];
    // 13 is the length of "old scrambled" without its terminator. A result above 0 is needed
    // before the buffer can be used as a value.
    ASSERT_GT(CPwdScrambler::EncodeWithKey("old scrambled", scrambled, 13, sizeof scrambled, 7), 0);
    // Written with the Windows function because WriteValue would protect the secrets itself, and
    // the older scrambled and plain forms would never reach the file.
    WritePrivateProfileStringA("P", "Password", scrambled, ProfileFile().c_str());
    WritePrivateProfileStringA("P", "ID", "plain user", ProfileFile().c_str());
    WritePrivateProfileStringA("P", "WEPKey1", "DPAPI:00FF", ProfileFile().c_str());
    EXPECT_EQ("old scrambled", store.ReadValue(kAdapterGuid, kRoleProfiles, "P", "Password"));
    EXPECT_EQ("plain user", store.ReadValue(kAdapterGuid, kRoleProfiles, "P", "ID"));
    EXPECT_EQ("DPAPI:00FF", store.ReadValue(kAdapterGuid, kRoleProfiles, "P", "WEPKey1"));  // not ours: plain

    // An empty secret stays empty in the file, without a tag, so clearing a value does not leave a
    // protected form of nothing behind.
    ASSERT_TRUE(store.WriteValue(kAdapterGuid, kRoleProfiles, "P", "ID", ""));
    EXPECT_EQ("", Raw(ProfileFile(), "P", "ID"));
    EXPECT_EQ("", store.ReadValue(kAdapterGuid, kRoleProfiles, "P", "ID"));
}

TEST_F(IniStoreTest, ValuesWithLineBreaksAreRefused)
{
    // Written as it is, this value would end its own line and open a section [Other]. The refusal
    // comes before anything is stored: not even section P may appear in the list of names.
    EXPECT_FALSE(store.WriteValue(kAdapterGuid, kRoleProfiles, "P", "ServerName", "a\r\n[Other]"));
    EXPECT_TRUE(store.GetProfileNames(kAdapterGuid).empty());
}

TEST_F(IniStoreTest, WritingABlobTwiceKeepsOneRecordAndLeavesOthers)
{
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "Q", "0A0B"));
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "P", "0102"));
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "P", "0304"));
    // A record is the name in angle brackets, the hex digits and a closing brace. The second write
    // for P replaces 0102 with 0304 instead of adding a record, and Q keeps its place and content.
    EXPECT_EQ("<Q>0A0B}<P>0304}", ReadTextFile(store.GetFileName(kAdapterGuid, kRoleProfileBlobs)));
    EXPECT_EQ(1, store.RemoveBlobRecord(kAdapterGuid, "P"));
    EXPECT_EQ("<Q>0A0B}", ReadTextFile(store.GetFileName(kAdapterGuid, kRoleProfileBlobs)));
    // Family 5 in the same folder leads to a different blob file than family 4, so this store
    // finds none although the first store's file is still there.
    CIniStore fresh(5, 1, folder.Path());
    EXPECT_EQ(0, fresh.RemoveBlobRecord(kAdapterGuid, "P"));  // no file
}

TEST_F(IniStoreTest, StoredBlobLengthsAreBoundedByTheBlobField)
{
    store.WriteValue(kAdapterGuid, kRoleProfiles, "P", kEapBlobLength, "999999");
    // The length counts bytes and the blob text has two digits per byte. Both the claimed 999999
    // bytes and the ten surplus digits go past the field, so the result must stop at 2 *
    // kMaxEapBlobLength digits.
    store.WriteProfileBlob(kAdapterGuid, "P", std::string(2 * kMaxEapBlobLength + 10, 'A'));
    EXPECT_EQ(2 * kMaxEapBlobLength, store.StoredBlobHex(kAdapterGuid, "P").size());
    // Four bytes need eight digits, but the record written next has four. The result is then empty
    // rather than the shorter blob.
    store.WriteValue(kAdapterGuid, kRoleProfiles, "P", kEapBlobLength, "4");
    store.WriteProfileBlob(kAdapterGuid, "P", "0102");  // shorter than its length says
    EXPECT_EQ("", store.StoredBlobHex(kAdapterGuid, "P"));
    // Eight characters satisfy the length of 4, so here it is the "zz" that causes the refusal.
    // The good digits before it are not returned either.
    store.WriteProfileBlob(kAdapterGuid, "P", "01zz0304");  // not digits
    EXPECT_EQ("", store.StoredBlobHex(kAdapterGuid, "P"));
}

TEST_F(IniStoreTest, DeleteIgnoresCaseButExistenceTestsNeverConfuseTwoProfiles)
{
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "4");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Work", "AuthMode", "6");
    store.WriteProfileBlob(kAdapterGuid, "Home", "01");
    EXPECT_EQ(1, store.ProfileExists(kAdapterGuid, "home"));
    // Deleting by "home" removes the section [Home] and its record in the blob file too. A record
    // left behind could otherwise be picked up by a later profile of the same name.
    EXPECT_EQ(1, store.DeleteProfileSection(kAdapterGuid, "home"));
    EXPECT_EQ(std::vector<std::string>{"Work"}, store.GetProfileNames(kAdapterGuid));
    EXPECT_EQ("", ReadTextFile(store.GetFileName(kAdapterGuid, kRoleProfileBlobs)));
    EXPECT_EQ("6", store.ReadValue(kAdapterGuid, kRoleProfiles, "Work", "AuthMode"));
}

TEST_F(IniStoreTest, NamesAreFoundAndDeletedAsTheProfileFunctionsFindThem)
{
    const struct {
        std::string text;  // after "[Other]\r\nO=9\r\n"
        std::string asked;
    } cases[] = {
        {"[Home]\r\nK=1\r\n", "Home "},
        {"[Home]\r\nK=1\r\n", "\tHOME"},
        {"[Home]\r\nK=1\r\n", "Home\x1a"},
        {"[Home]\r\nK=1\r\n", "Ho me"},
        {"[Caf\xe9]\r\nK=1\r\n", "CAF\xc9"},  // letters beyond ASCII keep their case
        {"  [ Spaced ]\r\nK=1\r\n", "spaced"},
        {"[Open\r\nK=1\r\n", "Open"},
        {"[Nb\xa0]\r\nK=1\r\n", "Nb"},
    };
    // Every row gets an adapter name of its own, "{row1}" and so on, and therefore its own profile
    // file, so a deletion in one row cannot affect the next.
    int row = 0;
    for (const auto& c : cases) {
        const std::string name = "{row" + std::to_string(++row) + "}";
        const std::string file = store.GetFileName(name, kRoleProfiles);
        testsupport::WriteTextFile(file, "[Other]\r\nO=9\r\n" + c.text);
        // The table holds no expected results: Windows itself is asked whether the name finds the
        // section, and ProfileExists must give the same answer. A new row needs just the text and
        // the name.
        const bool found = Raw(file, c.asked.c_str(), "K") == "1";
        EXPECT_EQ(found ? 1 : 0, store.ProfileExists(name, c.asked)) << row;
        // Delete must return 1 in every row, including one where Windows finds no such section.
        // The value therefore means that the section is not there afterwards, not that something
        // was removed.
        EXPECT_EQ(1, store.DeleteProfileSection(name, c.asked)) << row;
        EXPECT_EQ("", Raw(file, c.asked.c_str(), "K")) << row;
        // The neighbouring section guards against a deletion that matches too much or cuts at the
        // wrong line.
        EXPECT_EQ("9", Raw(file, "Other", "O")) << row;
    }
}

TEST_F(IniStoreTest, BlobRecordsAreFoundByEveryNameThatFindsTheirSection)
{
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "4");
    ASSERT_TRUE(store.WriteStoredBlob(kAdapterGuid, "Home", "0102"));
    EXPECT_EQ("0102", store.StoredBlobHex(kAdapterGuid, "HOME"));
    // The same section under another spelling: the record for Home is replaced, not joined by a
    // second one, and takes the spelling of the last write. Two records would leave it open which
    // blob belongs to the section.
    ASSERT_TRUE(store.WriteStoredBlob(kAdapterGuid, "HOME", "0304"));
    EXPECT_EQ("<HOME>0304}", ReadTextFile(store.GetFileName(kAdapterGuid, kRoleProfileBlobs)));
    EXPECT_EQ("0304", store.StoredBlobHex(kAdapterGuid, "Home"));
}

TEST_F(IniStoreTest, ManySectionNamesAreAllListed)
{
    std::string text;
    // The names have 33 to 35 characters, 10390 in all, or 10690 with a terminator for each. A
    // list read into a small fixed buffer would be cut short, and the count and the last name
    // would show it.
    for (int i = 0; i < 300; ++i)
        text += "[Profile number " + std::to_string(i) + " with a long name]\r\nA=1\r\n";
    testsupport::WriteTextFile(ProfileFile(), text);
    const std::vector<std::string> names = store.GetProfileNames(kAdapterGuid);
    ASSERT_EQ(300u, names.size());
    EXPECT_EQ("Profile number 299 with a long name", names.back());
}

TEST_F(IniStoreTest, ImportRefusesEmptyManyAndDuplicateFilesWritingNothing)
{
    const std::string none = folder.Path() + "none.prof";
    const std::string two = folder.Path() + "two.prof";
    const std::string dup = folder.Path() + "dup.prof";
    const std::string bad = folder.Path() + "bad.prof";
    testsupport::WriteTextFile(none, "; nothing\r\n");
    testsupport::WriteTextFile(two, "[A]\r\nAuthMode=1\r\n[B]\r\nAuthMode=2\r\n");
    // Differs from the stored "Home" in case alone, which is enough to count as a duplicate, since
    // section names are found without regard to case.
    testsupport::WriteTextFile(dup, "[HOME]\r\nAuthMode=1\r\n");
    // The '<' also opens a record in the blob file, so a profile with this name could not be told
    // apart there.
    testsupport::WriteTextFile(bad, "[a<b]\r\nAuthMode=1\r\n");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "4");
    EXPECT_EQ(NIVR_ERROR_NO_PROFILE_IN_FILE, store.ImportProfileSection(kAdapterGuid, none));
    EXPECT_EQ(NIVR_ERROR_MORE_THAN_ONE_PROFILE_IN_FILE, store.ImportProfileSection(kAdapterGuid, two));
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, store.ImportProfileSection(kAdapterGuid, dup));
    EXPECT_EQ(-1, store.ImportProfileSection(kAdapterGuid, bad));
    EXPECT_EQ(std::vector<std::string>{"Home"}, store.GetProfileNames(kAdapterGuid));
    // Still 4 and not the 1 from dup.prof: a refused duplicate must not merge its values into the
    // existing section.
    EXPECT_EQ("4", store.ReadValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode"));
}

TEST_F(IniStoreTest, ImportRefusesAFileThatIsNoProfileFileWritingNothing)
{
    std::string random(4096, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The product
    // wraps modulo 2^32, and the top byte is taken because the low bits of such a generator repeat
    // after short periods.
    uint32_t seed = 44;
    for (char& c : random) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    // A good profile's text with one broken value each.
    const std::string bad[] = {
        random,
        std::string("[Junk]\r\nSSID=4a756e6b\r\nSSID_inHex=1\r\n\x01\x02\x03", 40),
        "[Junk]\r\nSSID=z\r\nSSID_inHex=1\r\nAuthMode=6\r\n",
        "[Junk]\r\nSSID=4a756e6\r\nSSID_inHex=1\r\n",
        "[Junk]\r\nSSID=4a756e6b\r\nSSID_inHex=1\r\nAuthMode=six\r\n",
        "[Junk]\r\nSSID=4a756e6b\r\nSSID_inHex=1\r\nChannel=\x7f\r\n",
        "[Junk]\r\nSSID=" + std::string(33, 'x') + "\r\n",
    };
    // In the second text, 40 is the exact length: 37 characters of valid lines and three control
    // bytes. The others have an SSID that is not hex, one of seven digits, which is half a byte
    // short, a mode and a channel that are not numbers, and an SSID of 33 characters where 802.11
    // allows 32 bytes.
    for (const std::string& text : bad) {
        const std::string file = folder.Path() + "junk.prof";
        testsupport::WriteTextFile(file, text);
        EXPECT_EQ(-1, store.ImportProfileSection(kAdapterGuid, file)) << text.substr(0, 40);
        EXPECT_TRUE(store.GetProfileNames(kAdapterGuid).empty()) << text.substr(0, 40);
    }
    const std::string file = folder.Path() + "good.prof";
    // The counterpart to the broken texts: the same lines with good values are accepted, so the
    // refusals above come from the broken parts. The bytes 4a 75 6e 6b spell "Junk".
    testsupport::WriteTextFile(file, "[Junk]\r\nSSID=4a756e6b\r\nSSID_inHex=1\r\nAuthMode=6\r\n");
    EXPECT_EQ(1, store.ImportProfileSection(kAdapterGuid, file));
    EXPECT_EQ("Junk", store.ReadValue(kAdapterGuid, kRoleProfiles, "Junk", "SSID"));
}

TEST_F(IniStoreTest, AnImportThatCannotBeWrittenLeavesNothingBehind)
{
    const std::string file = folder.Path() + "lab.prof";
    // The length of 2 matches the four digits ABCD, so the file itself is good and the first
    // import can fail only in the writing.
    testsupport::WriteTextFile(file, "[Lab]\r\nAuthMode=7\r\nWPAPSK=lab pass phrase\r\nEapConfigBlobLen=2\r\n"
                                     "<Lab_ConfigBlob>ABCD}");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "4");
    // The blob file cannot be replaced while a directory holds its name.
    const std::string blobs = store.GetFileName(kAdapterGuid, kRoleProfileBlobs);
    ASSERT_TRUE(CreateDirectoryA(blobs.c_str(), nullptr));
    EXPECT_EQ(-1, store.ImportProfileSection(kAdapterGuid, file));
    // The directory has to go before the second import can succeed. The folder's destructor skips
    // directories, so one left here would also keep the temporary folder from being removed.
    RemoveDirectoryA(blobs.c_str());
    EXPECT_EQ(std::vector<std::string>{"Home"}, store.GetProfileNames(kAdapterGuid));
    // The import has two files to change. When the blob cannot be written, the section must not
    // stay behind without it, or the retry below would meet a duplicate.
    EXPECT_EQ("", store.ReadValue(kAdapterGuid, kRoleProfiles, "Lab", "AuthMode"));
    EXPECT_EQ(1, store.ImportProfileSection(kAdapterGuid, file));
    EXPECT_EQ("ABCD", store.StoredBlobHex(kAdapterGuid, "Lab"));
}

TEST_F(IniStoreTest, RewritesNeverGoThroughAFileSomeoneElsePlanted)
{
    // The temporary name an older store used: whoever can write the folder
    // could put a file or a link there first.
    const std::string blobs = store.GetFileName(kAdapterGuid, kRoleProfileBlobs);
    testsupport::WriteTextFile(blobs + ".tmp", "planted");
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "Lab", "0A0B"));
    EXPECT_EQ("planted", ReadTextFile(blobs + ".tmp"));
    EXPECT_EQ("<Lab>0A0B}", ReadTextFile(blobs));
    // TemporaryFileLeft matches any *.tmp file, so the planted one has to be deleted before the
    // check can say anything about the store.
    DeleteFileA((blobs + ".tmp").c_str());
    // Nothing is left beside the store's own files.
    EXPECT_FALSE(TemporaryFileLeft());
}

TEST_F(IniStoreTest, ARewriteWaitsForAReaderToLetGoButNotForever)
{
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "AuthMode", "4");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "4");
    // Opened as the private-profile functions open it: no deletion shared.
    const auto openAsReader = [&] {
        // Without FILE_SHARE_DELETE, Windows refuses to rename over or delete the file while this
        // handle is open, though others may still read and write it.
        return CreateFileA(ProfileFile().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE reader = openAsReader();
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    HANDLE closer = CreateThread(nullptr, 0, CloseAfterAPause, reader, 0, nullptr);
    ASSERT_NE(nullptr, closer);
    // Called while the reader is still open, so the store has to keep trying past the pause of
    // CloseAfterAPause. A single attempt would normally return 0 here.
    EXPECT_EQ(1, store.DeleteProfileSection(kAdapterGuid, "Lab"));
    WaitForSingleObject(closer, INFINITE);
    CloseHandle(closer);
    EXPECT_EQ(std::vector<std::string>{"Home"}, store.GetProfileNames(kAdapterGuid));

    // A reader that never lets go: refused, the file as it was, nothing left beside it.
    reader = openAsReader();
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    // Reading works while the reader is open because it shares reading. The text is taken before
    // the attempt, so the comparison covers the whole file and not just the section names.
    const std::string before = ReadTextFile(ProfileFile());
    EXPECT_EQ(0, store.DeleteProfileSection(kAdapterGuid, "Home"));
    // No closing thread runs this time, so the test closes the handle itself, after the refusal
    // has been returned.
    CloseHandle(reader);
    EXPECT_EQ(before, ReadTextFile(ProfileFile()));
    EXPECT_FALSE(TemporaryFileLeft());
}

TEST_F(IniStoreTest, ABlobFileThatCannotBeReadIsNeverRewrittenAsEmpty)
{
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "P", "0102"));
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "Q", "0304"));
    const std::string blobs = store.GetFileName(kAdapterGuid, kRoleProfileBlobs);
    // Held by another that shares nothing, and let go a moment later: the
    // read fails at once, a replacement would wait for the close.
    HANDLE holder = CreateFileA(blobs.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    HANDLE closer = CreateThread(nullptr, 0, CloseAfterAPause, holder, 0, nullptr);
    ASSERT_NE(nullptr, closer);
    // A failed read taken for an empty file would leave <R>0506} alone once the holder let go, and
    // the records of P and Q would be lost. The write must fail instead.
    EXPECT_FALSE(store.WriteProfileBlob(kAdapterGuid, "R", "0506"));
    // The holder shares nothing, so the file cannot be read back until the thread has closed the
    // handle.
    WaitForSingleObject(closer, INFINITE);
    CloseHandle(closer);
    EXPECT_EQ("<P>0102}<Q>0304}", ReadTextFile(blobs));
    EXPECT_FALSE(TemporaryFileLeft());
    // A file that is not there starts empty.
    CIniStore other(5, 1, folder.Path());
    EXPECT_TRUE(other.WriteProfileBlob(kAdapterGuid, "R", "0506"));
    EXPECT_EQ("<R>0506}", ReadTextFile(other.GetFileName(kAdapterGuid, kRoleProfileBlobs)));
}

TEST_F(IniStoreTest, WithoutTheStoreLockNothingIsWritten)
{
    ASSERT_TRUE(store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "4"));
    ASSERT_TRUE(store.WriteProfileBlob(kAdapterGuid, "Home", "0102"));
    const std::string profiles = ReadTextFile(ProfileFile());
    const std::string blobs = ReadTextFile(store.GetFileName(kAdapterGuid, kRoleProfileBlobs));
    // Another object squats the mutex's name, so the mutex cannot be made.
    HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, StoreLockName(folder.Path()).c_str());
    ASSERT_NE(nullptr, squatter);
    EXPECT_FALSE(store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "6"));
    EXPECT_FALSE(store.WriteProfileBlob(kAdapterGuid, "Home", "0A0B"));
    // RemoveBlobRecord also returns 0 when there is nothing to remove, so the result alone does
    // not show a refusal. The comparison of both files with their earlier text does.
    EXPECT_EQ(0, store.RemoveBlobRecord(kAdapterGuid, "Home"));
    EXPECT_EQ(0, store.DeleteProfileSection(kAdapterGuid, "Home"));
    EXPECT_EQ(profiles, ReadTextFile(ProfileFile()));
    EXPECT_EQ(blobs, ReadTextFile(store.GetFileName(kAdapterGuid, kRoleProfileBlobs)));
    // Another folder's store has a lock of its own.
    CIniStore other(4, 1, folder.Path() + "other");
    EXPECT_TRUE(other.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "6"));
    // The fixture's folder deletes only the files directly inside it, so a test that opens a store
    // in a subfolder has to empty and remove that subfolder itself.
    DeleteFileA(other.GetFileName(kAdapterGuid, kRoleProfiles).c_str());
    RemoveDirectoryA((folder.Path() + "other").c_str());
    // Closing the last handle to the event frees the name, and the same store object can write
    // again: a failed lock is not remembered.
    CloseHandle(squatter);
    EXPECT_TRUE(store.WriteValue(kAdapterGuid, kRoleProfiles, "Home", "AuthMode", "6"));
}

TEST_F(IniStoreTest, ExportAndImportCarryTheSectionTheSecretsAndTheBlob)
{
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "SSID", "lab net");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "WPAPSK", "lab pass phrase");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "AuthMode", "7");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "ActiveTime", "12");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", kEapBlobLength, "3");
    store.WriteProfileBlob(kAdapterGuid, "Lab", "0A0B0C");
    const std::string file = folder.Path() + "lab.prof";
    ASSERT_TRUE(store.ExportProfileSection(kAdapterGuid, "Lab", file));

    // The exchange form: scrambled with EncryptedPassword 1.
    const std::string exported = Raw(file, "Lab", "WPAPSK");
    EXPECT_TRUE(CPwdScrambler::IsScrambled(exported.c_str()));
    // ActiveTime was stored as 12 but is left out of the exported file, while AuthMode travels
    // with the profile.
    EXPECT_EQ("", Raw(file, "Lab", "ActiveTime"));
    // The exchange file carries the blob after the section, under the name with "_ConfigBlob"
    // added. The store's own blob file uses the bare name, so the import has to translate between
    // the two.
    EXPECT_NE(std::string::npos, ReadTextFile(file).find("<Lab_ConfigBlob>0A0B0C}"));

    CIniStore other(4, 0, folder.Path() + "other");
    ASSERT_TRUE(other.Usable());
    EXPECT_EQ(1, other.ImportProfileSection(kAdapterGuid, file));
    EXPECT_EQ("lab net", other.ReadValue(kAdapterGuid, kRoleProfiles, "Lab", "SSID"));
    EXPECT_EQ("lab pass phrase", other.ReadValue(kAdapterGuid, kRoleProfiles, "Lab", "WPAPSK"));
    // The scrambled form is not copied into the store: the import turns the secret back into clear
    // text and stores it protected, also in a store opened with 0.
    EXPECT_EQ(0u, Raw(other.GetFileName(kAdapterGuid, kRoleProfiles), "Lab", "WPAPSK").find(kProtectedTextTag));
    EXPECT_EQ("7", other.ReadValue(kAdapterGuid, kRoleProfiles, "Lab", "AuthMode"));
    EXPECT_EQ("0A0B0C", other.StoredBlobHex(kAdapterGuid, "Lab"));

    // Plain exchange form with EncryptedPassword 0.
    const std::string plainFile = folder.Path() + "plain.prof";
    ASSERT_TRUE(other.ExportProfileSection(kAdapterGuid, "Lab", plainFile));
    EXPECT_EQ("lab pass phrase", Raw(plainFile, "Lab", "WPAPSK"));
    // These names are spelled out and must agree with GetFileName. If they stop matching, the
    // files stay and neither this subfolder nor the folder above it can be removed.
    DeleteFileA((folder.Path() + "other\\VNK30_" + kAdapterGuid + "_prof").c_str());
    DeleteFileA((folder.Path() + "other\\VNK30_" + kAdapterGuid + "_PROFconfigBlob").c_str());
    RemoveDirectoryA((folder.Path() + "other").c_str());
}

TEST_F(IniStoreTest, CopyIntoTheCurrentConnection)
{
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "SSID", "lab");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", "Password", "pw");
    store.WriteValue(kAdapterGuid, kRoleProfiles, "Lab", kEapBlobLength, "1");
    store.WriteProfileBlob(kAdapterGuid, "Lab", "7F");
    // Nothing is returned, so the outcome shows only in the files: the profile's values arrive in
    // section "Config" of the station file, and its blob in the station's blob file under the name
    // Config instead of Lab.
    store.CopyProfileToConfig(kAdapterGuid, "Lab");
    EXPECT_EQ("lab", store.ReadValue(kAdapterGuid, kRoleStation, "Config", "SSID"));
    EXPECT_EQ("pw", store.ReadValue(kAdapterGuid, kRoleStation, "Config", "Password"));
    EXPECT_EQ("<Config>7F}", ReadTextFile(store.GetFileName(kAdapterGuid, kRoleStationBlob)));
}

}  // namespace
