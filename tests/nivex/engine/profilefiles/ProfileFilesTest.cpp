// Profile export and import files against the Wine prefix's registry: a
// profile goes to a file and comes back equal, field by field; files with
// no profile, several, a name in use or a value that does not fit change
// nothing.
#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <optional>
#include <string>

#include "Nivex.h"
#include "ProfileDefaults.h"
#include "ProfileTestSupport.h"
#include "ProfileValues.h"
#include "ScopedFrame.h"
#include "TestSupport.h"


using namespace profiletest;

namespace {

// Exports profiles from the registry to an INI file and imports them again through the engine,
// comparing what is stored before and after. The builder functions make profiles with different
// security settings, the fixture supplies the seeded registry and the path of the file, and each
// test runs once with plain and once with scrambled secrets. An import refuses a name that is in
// use, so a test deletes the profile's key between export and import. FileText reads in binary
// mode, which keeps CR LF visible to the comparisons, and gives an empty text for a file that does
// not open.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Sets the defaults first, so that the fields given here and by the callers go on top of them.
// ssid must hold no NUL and fit the SSID field, because strlen measures it and memcpy does not
// check the room.
VdProfile Base(const char* name, const char* ssid)
{
    VdProfile p;
    SetProfileDefaults(&p);
    SetText(p.ProfileName, name);
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    p.Channel = 2437000;
    return p;
}

VdProfile Open()
{
    return Base("Open", "Caf\xE9 \x80\xFF");
}

VdProfile Wep()
{
    VdProfile p = Base("Wep", "wepnet");
    p.AuthMode = VD_AUTH_SHARED;
    p.CipherMode = VD_CIPHER_WEP;
    p.WEPKeyUse = 2;
    SetText(p.WEPKey[0].Key, "0102030405");
    // WEPKey[0] holds ten hexadecimal digits and WEPKey[1] five characters with KeyType 1, so both
    // forms make the round trip.
    SetText(p.WEPKey[1].Key, "Secrt");
    p.WEPKey[1].KeyType = 1;
    return p;
}

VdProfile Wpa2Psk()
{
    VdProfile p = Base("Wpa2", "home");
    p.AuthMode = VD_AUTH_WPA2_PSK;
    p.CipherMode = VD_CIPHER_AES;
    // The blanks at both ends would be trimmed from an unquoted INI value. The 13 bytes include
    // them, and WPAPSKLen gives the length in place of a terminator.
    memcpy(p.WPAPSK, " pass phrase ", 13);
    p.WPAPSKLen = 13;
    return p;
}

VdProfile Peap()
{
    VdProfile p = FullProfile("Peap");
    p.ProfileID = 0;  // a file carries no profile number
    p.AuthMode = VD_AUTH_WPA2;
    p.CipherMode = VD_CIPHER_AES;
    p.Use8021X = 1;
    p.AuthenProtocol = VD_EAP_PEAP;
    SetText(p.ID, "CORP\\alice");
    // The = and the ; have to stay part of the value: a line is split at its first =, and a ; this
    // late starts no comment.
    SetText(p.Password, "p@ss=word;");
    return p;
}

// The test parameter goes to ScopedProfileRegistry and decides how secrets are stored: 0 for
// plain, 1 for scrambled. reg is declared before engine, so it is built first and destroyed last.
class ProfileFilesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        engine.SelectAdapter("0063");
        folder = testsupport::ExeDir() + "profiles";
        CreateDirectoryA(folder.c_str(), nullptr);
        file = folder + "\\export.ini";
        // A file left by an earlier test would spoil the check that a failed export writes
        // nothing.
        DeleteFileA(file.c_str());
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed
    // export the file is still read.
    std::string Export(const char* name)
    {
        EXPECT_EQ(1, engine.ExportProfile(CString(name), CString(file.c_str()), "0063", "")) << name;
        return FileText(file);
    }
    int Import(const std::string& path) { return engine.ImportProfile(CString(path.c_str()), "0063", "", 0); }
    int ImportText(const std::string& text)
    {
        testsupport::WriteTextFile(file, text);
        return Import(file);
    }

    ScopedProfileRegistry reg{"0063", GetParam()};
    FakeDriverEngine engine;
    std::string folder;
    std::string file;
};

}  // namespace

TEST_P(ProfileFilesTest, ProfilesComeBackEqualFieldByField)
{
    for (const VdProfile& profile : {Open(), Wep(), Wpa2Psk(), Peap()}) {
        const char* name = profile.ProfileName;
        reg.Seed(profile);
        // Read back through the engine rather than taken from profile, so that both sides of the
        // memcmp are made the same way.
        const VdProfile before = ReadBack(engine, name);
        const std::string text = Export(name);
        EXPECT_EQ(0u, text.find(std::string("[") + name + "]\r\n")) << text;

        // With the key still there, the import would answer NIVR_ERROR_DUPLICATE_PROFILE.
        RawDeleteTree(reg.ProfileKey(name));
        ASSERT_EQ(1, Import(file)) << name;
        const VdProfile after = ReadBack(engine, name);
        EXPECT_EQ(0, memcmp(&before, &after, sizeof after)) << name;
    }
    // The file still holds the last export, Peap, whose settings the checks below look for.
    const std::string text = FileText(file);
    EXPECT_NE(std::string::npos, text.find("AuthenType=6\r\nAuthMode=6\r\n"));
    EXPECT_NE(std::string::npos, text.find("Encryption=6\r\nCipherMode=6\r\n"));
    // Secrets go as the store keeps them: scrambled or plain.
    EXPECT_EQ(GetParam() == 0, text.find("Password=p@ss=word;\r\n") != std::string::npos) << text;
}

TEST_P(ProfileFilesTest, SsidBytesGoAsHexadecimalDigits)
{
    reg.Seed(Open());
    const std::string text = Export("Open");
    // Seven bytes make fourteen digits: Caf is 43 61 66, then come e9, the blank as 20, 80 and ff.
    EXPECT_NE(std::string::npos, text.find("SSID=436166e92080ff\r\nSSID_inHex=1\r\n")) << text;
}

TEST_P(ProfileFilesTest, ImportRefusesFilesWithoutOneProfile)
{
    EXPECT_EQ(NIVR_ERROR_NO_PROFILE_IN_FILE, Import(folder + "\\missing.ini"));
    EXPECT_EQ(NIVR_ERROR_NO_PROFILE_IN_FILE, ImportText(""));
    EXPECT_EQ(NIVR_ERROR_NO_PROFILE_IN_FILE, ImportText("SSID=41\r\n"));
    // Each section would do on its own; their number refuses the file, and neither may be stored.
    EXPECT_EQ(NIVR_ERROR_MORE_THAN_ONE_PROFILE_IN_FILE, ImportText("[A]\r\nSSID=41\r\n[B]\r\nSSID=42\r\n"));
    EXPECT_FALSE(KeyExists(reg.ProfileKey("A")));
    EXPECT_FALSE(KeyExists(reg.ProfileKey("B")));

    reg.Seed(Wep());
    const std::string before = RawOrAbsent(reg.ProfileKey("Wep"), "SSID");
    // Registry key names ignore case, so WEP is the key Wep, whose SSID must stay as it was.
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, ImportText("[WEP]\r\nSSID=other\r\n"));
    EXPECT_EQ(before, RawOrAbsent(reg.ProfileKey("Wep"), "SSID"));
}

TEST_P(ProfileFilesTest, ABadFileStoresNothing)
{
    // ParseIniText stops at a NUL, so the text of 22 bytes would pass as a good profile if the
    // bytes themselves were not checked. The last text has two sections and still expects
    // NIVR_ERROR_FAILURE, so that check has to come before the sections are counted. A backslash
    // in a name would lead to a key below Bad.
    const std::string bad[] = {
        "[Bad]\r\nChannel=6\r\n",  // no SSID: cut short
        "[Bad]\r\nSSID=x\r\nID=" + std::string(200, 'i') + "\r\n",
        "[Bad]\r\nSSID=x\r\nAuthenType=six\r\n",
        "[Bad]\r\nSSID=" + std::string(70, '4') + "\r\nSSID_inHex=1\r\n",
        "[Bad\\Nested]\r\nSSID=x\r\n",
        "[]\r\nSSID=x\r\n",
        // Bytes that no text file holds, around an otherwise good profile.
        std::string("[Bad]\r\nSSID=x\r\n\0\x01\x02junk", 22),
        std::string("\x89PNG\r\n\x1a\n[Bad]\r\nSSID=x\r\n[Other]\r\nSSID=y\r\n"),
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(NIVR_ERROR_FAILURE, ImportText(text)) << text;
        EXPECT_FALSE(KeyExists(reg.ProfileKey("Bad"))) << text;
        EXPECT_FALSE(KeyExists(reg.ProfileKey("Bad\\Nested"))) << text;
    }
}

TEST_P(ProfileFilesTest, AHandWrittenFileImports)
{
    // Bare LF line ends and blanks around = have to be accepted. The blank after My Net is
    // trimmed, while the quotes keep those around spaced.
    ASSERT_EQ(1, ImportText("[Hand]\nSSID = My Net \nAuthMode=4\nCipherMode=4\nWPAPSK=\"  spaced  \"\n"));
    // The file has four keys; the other names are stored as well.
    EXPECT_EQ(62u, ValueCount(reg.ProfileKey("Hand"))) << "every name of the format";
    const VdProfile p = ReadBack(engine, "Hand");
    EXPECT_EQ(std::string("My Net"), std::string(reinterpret_cast<const char*>(p.SSID.Ssid), p.SSID.SsidLength));
    EXPECT_EQ(4u, p.AuthMode) << "a file from a Windows that keeps the newer names";
    EXPECT_EQ(4u, p.CipherMode);
    EXPECT_EQ("  spaced  ", std::string(reinterpret_cast<const char*>(p.WPAPSK), p.WPAPSKLen));
    EXPECT_EQ(0u, p.ProfileID);
}

TEST_P(ProfileFilesTest, ExportingIntoAnExistingFileLeavesOneProfile)
{
    // Neither the foreign section nor the old one, whose name differs in case alone, may survive
    // the export. The import at the end depends on that, as it takes a file with one section.
    testsupport::WriteTextFile(file, "[Other]\r\nA=1\r\n[wpa2]\r\nStale=1\r\n");
    reg.Seed(Wpa2Psk());
    reg.Seed(Wep());
    Export("Wep");
    const std::string text = Export("Wpa2");
    EXPECT_EQ(0u, text.find("[Wpa2]\r\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("Stale"));
    EXPECT_EQ(std::string::npos, text.find("[Other]"));
    EXPECT_EQ(std::string::npos, text.find("[Wep]"));
    RawDeleteTree(reg.ProfileKey("Wpa2"));
    EXPECT_EQ(1, Import(file));
}

TEST_P(ProfileFilesTest, ExportOfAMissingProfileWritesNothing)
{
    EXPECT_EQ(0, engine.ExportProfile(CString("Nobody"), CString(file.c_str()), "0063", ""));
    EXPECT_FALSE(FileExists(file));
    reg.Seed(Wep());
    // The profile exists this time, but its target folder does not, and the export does not create
    // it.
    EXPECT_EQ(0, engine.ExportProfile(CString("Wep"), CString((folder + "\\no\\such\\folder.ini").c_str()), "0063", ""));
}

TEST_P(ProfileFilesTest, ABareFileNameIsTheCurrentFolders)
{
    char old[MAX_PATH];
    GetCurrentDirectoryA(sizeof old, old);
    SetCurrentDirectoryA(folder.c_str());
    DeleteFileA("bare.ini");
    reg.Seed(Wep());
    {
        // The NIVR_ functions reach the engine while this frame is in scope. Once the block ends,
        // the same calls answer NIVR_ERROR_NOT_INITIALIZED, as the last checks show.
        testsupport::ScopedFrame frame(&engine, "0063");
        EXPECT_EQ(1, NIVR_ExportProfile("Wep", "bare.ini"));
        RawDeleteTree(reg.ProfileKey("Wep"));
        EXPECT_EQ(1, NIVR_ImportProfile("bare.ini"));
    }
    // The calls above are checked with EXPECT, so a failure still gets here and later tests run in
    // the old folder.
    SetCurrentDirectoryA(old);
    EXPECT_TRUE(FileExists(folder + "\\bare.ini"));
    // The Windows private profile functions take a bare file name to mean the Windows folder, so
    // that is where a stray file would turn up.
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    EXPECT_FALSE(FileExists(std::string(windows) + "\\bare.ini"));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("Wep")));
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVR_ExportProfile("Wep", "bare.ini"));
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVR_ImportProfile("bare.ini"));
}

INSTANTIATE_TEST_SUITE_P(StoredSecrets, ProfileFilesTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // googletest wants these names to be unique and made of letters,
                             // digits and underscores.
                             return info.param ? std::string("Scrambled") : std::string("Plain");
                         });
