// CProfileStore: station profiles, the current connection and the WPS
// credentials of an adapter in the INI store of a folder of the test's own.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include "IniProfileStore.h"
#include "IniStoreFolder.h"
#include "IniStoreText.h"
#include "ProfileValues.h"
#include "tests/nivex/common/ImportPatch.h"

using namespace inistore;
using testsupport::PatchImport;
using testsupport::ReadTextFile;

namespace {

// Exercises the profile store through its public functions and checks the result both by reading
// profiles back and by looking into the INI and blob files directly. FullProfile supplies a record
// with values that can be recognised again, and the fixture gives each test a new store in a
// temporary folder. Many tests first write keys or files behind the store's back, to produce
// content that SaveProfile would not write. The failing saves are followed by a full read, because
// a refused change has to leave the stored profiles as they were.
const char kDevicePath[] = "\\\\.\\{11112222-3333-4444-5555-666677778888}";
// The GUID inside kDevicePath. The store's functions take the path, its file layer takes the GUID;
// both must name the same adapter, or the direct writes would land in files that the functions do
// not read.
const std::string kStoreAdapterGuid = "{11112222-3333-4444-5555-666677778888}";

// A profile with a value in nearly every field, mostly different from the defaults, so a field
// that is not stored shows up when read back. The name is copied unchecked and must fit
// ProfileName.
VdProfile FullProfile(const char* name)
{
    VdProfile p;
    // The tails after the texts must be zero too: EXPECT_FIELD compares whole fields, not just the
    // text in them.
    memset(&p, 0, sizeof p);
    strcpy(p.ProfileName, name);
    p.SSID.SsidLength = 9;
    // Nine bytes, one of them outside ASCII. The blank after \xE9 also ends the escape, which
    // would otherwise take in further hexadecimal digits.
    memcpy(p.SSID.Ssid, "Lab \xE9 net", 9);
    p.NetworkType = VD_NETWORK_INFRASTRUCTURE;
    p.PreambleType = 2;
    p.UseRts = 1;
    p.RtsThresh = 1500;
    p.UseFrag = 1;
    p.FragThresh = 1200;
    p.AuthMode = VD_AUTH_WPA2;
    p.CipherMode = VD_CIPHER_AES;
    p.TXPower = 2;
    // Key type 0 goes with hexadecimal digits and type 1 with plain text; having one of each
    // covers both ways of storing.
    strcpy(p.WEPKey[0].Key, "0a1b2c3d4e");
    p.WEPKey[0].KeyType = 0;
    strcpy(p.WEPKey[1].Key, "abcde");
    p.WEPKey[1].KeyType = 1;
    p.WEPKeyUse = 2;
    p.ProfilePSMode = 1;
    p.ACPowerCam = 1;
    // The record holds the channel as a frequency in kHz, here channel 6; the file holds the
    // channel's number.
    p.Channel = 2437000;
    p.UseDiagnostic = 1;
    p.CCX2Control = 3;
    p.Use8021X = 1;
    p.AuthenProtocol = VD_EAP_FAST;
    p.TunnelProtocol = 2;
    p.ProvisioningTunnel = 1;
    p.SessionResumption = 1;
    p.UseClientCert = 1;
    p.UseServerCert = 1;
    p.UsePAC = 1;
    p.ProvisionMode = 2;
    strcpy(p.PACFilePath, "C:\\pac\\lab.pac");
    p.IntermediateCert = 1;
    p.NameRule = 2;
    strcpy(p.ID, "alice");
    strcpy(p.Password, "p@ss word");
    strcpy(p.ServerName, "radius.lab");
    strcpy(p.DomainName, "LAB");
    // Thirteen bytes without relying on a zero: the length is in WPAPSKLen.
    memcpy(p.WPAPSK, "a pass phrase", 13);
    p.WPAPSKLen = 13;
    p.IDMode = VD_ID_MACHINE;
    p.WAPIPSK_KEYTYPE = 1;
    p.PasswordMode = VD_PASSWORD_PROFILE;
    p.ServerCertLen = 20;
    for (int i = 0; i < 20; ++i)
        p.ServerCertData[i] = static_cast<uint8_t>(0xA0 + i);
    // 152 is the most the field takes, so the round trip covers a full certificate.
    p.ClientCertLen = 152;
    for (int i = 0; i < 152; ++i)
        p.ClientCertData[i] = static_cast<uint8_t>(i);
    p.SSOInfoInProf = 1;
    strcpy(p.UserCertPath, "C:\\certs\\user.cer");
    strcpy(p.ASCertPath, "C:\\certs\\as.cer");
    p.CacheUserInfo = 1;
    return p;
}

// A store in a folder of its own for each test.
class IniProfileStoreTest : public ::testing::Test {
protected:
    // The store needs the folder's path, so folder has to be declared before store; members are
    // built in that order and destroyed in reverse, which keeps the folder until the store is
    // gone.
    IniProfileStoreTest() : store(4, 1, folder.Path()) {}

    // Reads a profile into a zeroed record and checks the result code. An absent profile is read
    // with expected set to 0.
    VdProfile Read(const char* name, int expected = 1)
    {
        VdProfile p;
        memset(&p, 0, sizeof p);
        EXPECT_EQ(expected, store.ReadProfileData(&p, name, kDevicePath));
        return p;
    }
    // The path of the profile file, for tests that read it as text or write keys past the store.
    std::string ProfileFile() { return store.Files().GetFileName(kStoreAdapterGuid, kRoleProfiles); }

    TemporaryStoreFolder folder;
    CProfileStore store;
};

// Compares a field's bytes in two local records, which must be called saved and back. #field puts
// the field's name into the message.
#define EXPECT_FIELD(field) EXPECT_EQ(0, memcmp(&saved.field, &back.field, sizeof saved.field)) << #field

TEST_F(IniProfileStoreTest, EveryFieldRoundTripsSecretsIncluded)
{
    const VdProfile saved = FullProfile("Lab");
    // An empty old name means a new profile, not a rename.
    ASSERT_EQ(1, store.SaveProfile("", saved, kDevicePath));
    const VdProfile back = Read("Lab");
    EXPECT_FIELD(SSID);
    EXPECT_FIELD(NetworkType);
    EXPECT_FIELD(PreambleType);
    EXPECT_FIELD(RtsThresh);
    EXPECT_FIELD(FragThresh);
    EXPECT_FIELD(AuthMode);
    EXPECT_FIELD(CipherMode);
    EXPECT_FIELD(TXPower);
    EXPECT_FIELD(WEPKey);
    EXPECT_FIELD(WEPKeyUse);
    EXPECT_FIELD(ProfilePSMode);
    EXPECT_FIELD(ACPowerCam);
    EXPECT_FIELD(Channel);
    EXPECT_FIELD(UseDiagnostic);
    EXPECT_FIELD(CCX2Control);
    EXPECT_FIELD(Use8021X);
    EXPECT_FIELD(AuthenProtocol);
    EXPECT_FIELD(TunnelProtocol);
    EXPECT_FIELD(ProvisioningTunnel);
    EXPECT_FIELD(SessionResumption);
    EXPECT_FIELD(UseClientCert);
    EXPECT_FIELD(UseServerCert);
    EXPECT_FIELD(UsePAC);
    EXPECT_FIELD(ProvisionMode);
    EXPECT_FIELD(PACFilePath);
    EXPECT_FIELD(IntermediateCert);
    EXPECT_FIELD(NameRule);
    EXPECT_FIELD(ID);
    EXPECT_FIELD(Password);
    EXPECT_FIELD(ServerName);
    EXPECT_FIELD(DomainName);
    EXPECT_FIELD(WPAPSK);
    EXPECT_FIELD(WPAPSKLen);
    EXPECT_FIELD(IDMode);
    EXPECT_FIELD(WAPIPSK_KEYTYPE);
    EXPECT_FIELD(PasswordMode);
    EXPECT_FIELD(ServerCertLen);
    EXPECT_FIELD(ServerCertData);
    EXPECT_FIELD(ClientCertLen);
    EXPECT_FIELD(ClientCertData);
    EXPECT_FIELD(SSOInfoInProf);
    EXPECT_FIELD(UserCertPath);
    EXPECT_FIELD(ASCertPath);
    EXPECT_FIELD(ProfileName);
    EXPECT_FIELD(CacheUserInfo);
    EXPECT_FIELD(UseFrag);
    EXPECT_FIELD(UseRts);

    // The round trip shows that the secrets can be read; this shows that they are not in the file
    // as plain text.
    const std::string text = ReadTextFile(ProfileFile());
    for (const char* secret : {"alice", "p@ss word", "a pass phrase", "0a1b2c3d4e"})
        EXPECT_EQ(std::string::npos, text.find(secret)) << secret;
    // The file counts the keys from 1, so WEPKey1 is WEPKey[0].
    EXPECT_NE(std::string::npos, text.find("WEPKey1Type=0"));
}

TEST_F(IniProfileStoreTest, MissingValuesReadAsTheirDefaults)
{
    // Written with the system's own functions: a section that has a single key, and one whose
    // values are out of range.
    WritePrivateProfileStringA("Bare", "AuthMode", "0", ProfileFile().c_str());
    WritePrivateProfileStringA("Odd", "CipherMode", "12", ProfileFile().c_str());
    WritePrivateProfileStringA("Odd", "UseFrag", "0", ProfileFile().c_str());
    WritePrivateProfileStringA("Odd", "FragThresh", "800", ProfileFile().c_str());
    WritePrivateProfileStringA("Odd", "ProfilePSMode", "5", ProfileFile().c_str());
    WritePrivateProfileStringA("Odd", "Channel", "15", ProfileFile().c_str());
    const VdProfile bare = Read("Bare");
    EXPECT_EQ(1u, bare.CipherMode);
    EXPECT_EQ(1u, bare.NetworkType);
    // The thresholds' defaults, 2346 for fragments and 2347 for RTS, apply where the keys are
    // missing.
    EXPECT_EQ(2346u, bare.FragThresh);
    EXPECT_EQ(2347u, bare.RtsThresh);
    const VdProfile odd = Read("Odd");
    EXPECT_EQ(1u, odd.CipherMode);
    // The file says 800, but UseFrag is 0, so the stored threshold is not used and the default is
    // returned.
    EXPECT_EQ(2346u, odd.FragThresh);
    EXPECT_EQ(1u, odd.ProfilePSMode);
    // 15 is no channel the store knows; it reads as 0 and not as a frequency.
    EXPECT_EQ(0u, odd.Channel);
    Read("Absent", 0);
}

TEST_F(IniProfileStoreTest, ChannelsAreStoredAsNumbers)
{
    VdProfile p = FullProfile("C");
    // 5180 MHz is channel 36: (5180 - 5000) / 5.
    p.Channel = 5180000;
    store.SaveProfile("", p, kDevicePath);
    char text[16] = {};
    GetPrivateProfileStringA("C", "Channel", "", text, sizeof text, ProfileFile().c_str());
    EXPECT_STREQ("36", text);
    // A frequency that belongs to no channel is stored as channel 1 and does not make the save
    // fail.
    p.Channel = 1234;  // not a channel's frequency
    store.SaveProfile("C", p, kDevicePath);
    GetPrivateProfileStringA("C", "Channel", "", text, sizeof text, ProfileFile().c_str());
    EXPECT_STREQ("1", text);
}

TEST_F(IniProfileStoreTest, LengthsReadFromTheFileAreClampedToTheirFields)
{
    // The lengths and texts below are longer than the record's fields, or do not agree with each
    // other. A reader that trusted them would write past a field.
    const std::string file = ProfileFile();
    WritePrivateProfileStringA("Big", "UseClientCert", "1", file.c_str());
    WritePrivateProfileStringA("Big", "ClientCertLen", "100000", file.c_str());
    // 400 digits are 200 bytes of 0xBB, more than the field's 152.
    WritePrivateProfileStringA("Big", "ClientCertData", std::string(400, 'b').c_str(), file.c_str());
    WritePrivateProfileStringA("Big", "UseServerCert", "1", file.c_str());
    WritePrivateProfileStringA("Big", "ServerCertLen", "50", file.c_str());
    WritePrivateProfileStringA("Big", "ServerCertData", "0102", file.c_str());  // shorter than its length
    WritePrivateProfileStringA("Big", "WPAPSK", std::string(90, 'k').c_str(), file.c_str());
    WritePrivateProfileStringA("Big", "SSID", std::string(80, 's').c_str(), file.c_str());
    WritePrivateProfileStringA("Big", "WEPKey1Type", "1", file.c_str());
    WritePrivateProfileStringA("Big", "WEPKey1", std::string(200, '4').c_str(), file.c_str());
    WritePrivateProfileStringA("Big", "ServerName", std::string(300, 'n').c_str(), file.c_str());
    const VdProfile p = Read("Big");
    // Cut from the claimed 100000 to the field's 152; the last byte is checked to show that it is
    // filled to its end.
    EXPECT_EQ(152u, p.ClientCertLen);
    EXPECT_EQ(0xBB, p.ClientCertData[151]);
    // The length says 50, but "0102" is two bytes, so the data decides.
    EXPECT_EQ(2u, p.ServerCertLen);
    // The key and the network name have their own lengths and may fill their fields, 64 and 32.
    // The texts below keep one byte for the zero: 63 and 127.
    EXPECT_EQ(64u, p.WPAPSKLen);
    EXPECT_EQ(32u, p.SSID.SsidLength);
    EXPECT_EQ(63u, strnlen(p.WEPKey[0].Key, sizeof p.WEPKey[0].Key));
    EXPECT_EQ(127u, strnlen(p.ServerName, sizeof p.ServerName));
}

TEST_F(IniProfileStoreTest, RenamingMovesTheProfileAndItsEapBlob)
{
    ASSERT_EQ(1, store.SaveProfile("", FullProfile("Old"), kDevicePath));
    // The blob's length is a key in the profile's section, while its bytes are in a separate file.
    // A rename has to move both; "ABCD" is two bytes.
    store.Files().WriteValue(kStoreAdapterGuid, kRoleProfiles, "Old", "EapConfigBlobLen", "2");
    store.Files().WriteProfileBlob(kStoreAdapterGuid, "Old", "ABCD");
    // Another entry in the same blob file, which the rename must not touch.
    store.Files().WriteProfileBlob(kStoreAdapterGuid, "Other", "0101");
    ASSERT_EQ(1, store.SaveProfile("Old", FullProfile("New"), kDevicePath));
    int count = 0;
    // Without a list the function just counts. One profile means that the old name is gone.
    ASSERT_EQ(1, store.GetProfileList(nullptr, &count, kDevicePath));
    EXPECT_EQ(1, count);
    const VdProfile p = Read("New");
    EXPECT_EQ(2u, p.EapConfigBlobLen);
    EXPECT_EQ(0xAB, p.EapConfigBlob[0]);
    EXPECT_EQ(0xCD, p.EapConfigBlob[1]);
    const std::string blobs = ReadTextFile(store.Files().GetFileName(kStoreAdapterGuid, kRoleProfileBlobs));
    // An entry of the blob file is the name in angle brackets, the digits and a closing brace.
    EXPECT_EQ(std::string::npos, blobs.find("<Old>"));
    EXPECT_NE(std::string::npos, blobs.find("<Other>0101}"));
    // Saving again keeps the blob: it is not the profile record's to write.
    ASSERT_EQ(1, store.SaveProfile("New", FullProfile("New"), kDevicePath));
    EXPECT_EQ(2u, Read("New").EapConfigBlobLen);
}

TEST_F(IniProfileStoreTest, ARenameThatCannotBeWrittenKeepsTheOldProfile)
{
    ASSERT_EQ(1, store.SaveProfile("", FullProfile("Old"), kDevicePath));
    store.Files().WriteValue(kStoreAdapterGuid, kRoleProfiles, "Old", "EapConfigBlobLen", "2");
    store.Files().WriteProfileBlob(kStoreAdapterGuid, "Old", "ABCD");
    // A line break is no value an INI file can hold: the new profile fails
    // half-way through its values.
    VdProfile broken = FullProfile("New");
    strcpy(broken.ServerName, "radius\r\nlab");
    EXPECT_EQ(0, store.SaveProfile("Old", broken, kDevicePath));
    // Neither a half-written "New" may remain nor "Old" be missing: the old profile may go only
    // when the new one is complete.
    EXPECT_EQ(std::vector<std::string>{"Old"}, store.Files().GetProfileNames(kStoreAdapterGuid));
    const VdProfile old = Read("Old");
    EXPECT_STREQ("alice", old.ID);
    EXPECT_EQ(2u, old.EapConfigBlobLen);
    EXPECT_EQ(0xCD, old.EapConfigBlob[1]);
}

// Windows compares section names without regard to case, so "lab" and "Lab" are one section.
// Writing the new name and then deleting the old would delete what had just been written.
TEST_F(IniProfileStoreTest, ARenameInCaseAloneKeepsTheValuesAndTheEapBlob)
{
    ASSERT_EQ(1, store.SaveProfile("", FullProfile("lab"), kDevicePath));
    store.Files().WriteValue(kStoreAdapterGuid, kRoleProfiles, "lab", "EapConfigBlobLen", "2");
    store.Files().WriteProfileBlob(kStoreAdapterGuid, "lab", "ABCD");
    ASSERT_EQ(1, store.SaveProfile("lab", FullProfile("Lab"), kDevicePath));
    EXPECT_EQ(std::vector<std::string>{"Lab"}, store.Files().GetProfileNames(kStoreAdapterGuid));
    const VdProfile p = Read("Lab");
    EXPECT_STREQ("alice", p.ID);
    EXPECT_EQ(2u, p.EapConfigBlobLen);
    const std::string blobs = ReadTextFile(store.Files().GetFileName(kStoreAdapterGuid, kRoleProfileBlobs));
    // The whole file is compared: one entry, under the new spelling, with no second one for the
    // old.
    EXPECT_EQ("<Lab>ABCD}", blobs);
}

TEST_F(IniProfileStoreTest, ASaveThatCannotBeWrittenLeavesEveryStoredProfileAsItWas)
{
    ASSERT_EQ(1, store.SaveProfile("", FullProfile("Home"), kDevicePath));
    VdProfile work = FullProfile("Work");
    memcpy(work.SSID.Ssid, "work", 4);
    // Four bytes of the name count, so "Work" can be told from "Home" by its network name.
    work.SSID.SsidLength = 4;
    ASSERT_EQ(1, store.SaveProfile("", work, kDevicePath));
    // Stores the blob and its length in one call; the length of 2 is checked below without having
    // been written separately.
    ASSERT_TRUE(store.Files().WriteStoredBlob(kStoreAdapterGuid, "Home", "ABCD"));
    // Checks the list, the values, the blob and the neighbouring profile. It runs after each row,
    // because all rows work on the same store and damage from one would spoil the next.
    const auto unchanged = [&](const std::string& row) {
        EXPECT_EQ((std::vector<std::string>{"Home", "Work"}), store.Files().GetProfileNames(kStoreAdapterGuid)) << row;
        const VdProfile home = Read("Home");
        EXPECT_EQ(0, memcmp(home.SSID.Ssid, "Lab \xE9 net", 9)) << row;
        EXPECT_STREQ("radius.lab", home.ServerName) << row;
        EXPECT_STREQ("alice", home.ID) << row;
        EXPECT_EQ(2u, home.EapConfigBlobLen) << row;
        EXPECT_EQ("<Home>ABCD}", ReadTextFile(store.Files().GetFileName(kStoreAdapterGuid, kRoleProfileBlobs))) << row;
        EXPECT_EQ(0, memcmp(Read("Work").SSID.Ssid, "work", 4)) << row;
    };
    // The new values fail half-way: a line break is no value an INI file
    // can hold.
    const struct {
        const char* oldName;
        const char* name;
    } cases[] = {
        {"", "Home"},      // a plain overwrite
        {"Home", "Home"},  // the same, from the editor
        {"Work", "Home"},  // a rename onto another profile
        {"Home", "HOME"},  // a rename in case alone
        {"Home", "Lab"},   // a rename to a new name
    };
    for (const auto& c : cases) {
        VdProfile broken = FullProfile(c.name);
        memcpy(broken.SSID.Ssid, "broken", 6);
        broken.SSID.SsidLength = 6;
        // If this were written as it is, the text after the line break would start a section of
        // its own.
        strcpy(broken.ServerName, "radius\r\n[Other]");
        EXPECT_EQ(0, store.SaveProfile(c.oldName, broken, kDevicePath)) << c.oldName << " to " << c.name;
        unchanged(std::string(c.oldName) + " to " + c.name);
    }
    // A save that is written takes the profile's place in the list, its EAP
    // blob kept.
    VdProfile fresh = FullProfile("Home");
    strcpy(fresh.ServerName, "radius.new");
    ASSERT_EQ(1, store.SaveProfile("Home", fresh, kDevicePath));
    // The order counts: a save that deleted the section and added it again would give "Work",
    // "Home".
    EXPECT_EQ((std::vector<std::string>{"Home", "Work"}), store.Files().GetProfileNames(kStoreAdapterGuid));
    EXPECT_EQ((std::vector<std::string>{"Home", "Work"}), store.Files().GetSectionNames(ProfileFile()));
    EXPECT_STREQ("radius.new", Read("Home").ServerName);
    EXPECT_EQ(2u, Read("Home").EapConfigBlobLen);
}

namespace {

// The system's reads of the store's files failing for a moment: the next
// `g_failures` calls of the patched import fail.
volatile LONG g_failures = 0;
// Takes the place of the system's section read. A counter of 1 drops to 0 and the call fails; once
// it has gone below 0, no further call is failed.
DWORD WINAPI SectionReadFails(LPCSTR section, LPSTR out, DWORD size, LPCSTR file)
{
    if (InterlockedDecrement(&g_failures) >= 0) {
        // An empty section is two zeros in a row. With room for one character, both assignments go
        // to out[0], so nothing is written past the buffer.
        if (out && size)
            out[0] = out[size > 1 ? 1 : 0] = '\0';
        // The function has no other sign of failure: 0 looks just like an empty section, and that
        // is what the store has to tell apart.
        return 0;  // as for a file that cannot be opened
    }
    return GetPrivateProfileSectionA(section, out, size, file);
}
// The same for reads of whole files. Here the failure is visible, as FALSE with an error code, so
// the code is set for a caller that asks for it.
BOOL WINAPI FileReadFails(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped)
{
    if (InterlockedDecrement(&g_failures) >= 0) {
        SetLastError(ERROR_LOCK_VIOLATION);
        return FALSE;
    }
    return ReadFile(file, buffer, size, read, overlapped);
}

}  // namespace

// A stored section that cannot be read for a moment: the save never starts
// from an empty one (which would lose the keys it does not write, the EAP
// blob's length among them); it keeps them, or is refused and changes nothing.
TEST_F(IniProfileStoreTest, ASaveNeverStartsFromASectionThatCouldNotBeRead)
{
    const struct {
        const char* what;
        const char* import;
        void* replacement;
        // What SaveProfile must return. A failed section read can be overcome and the save
        // succeeds; a failed read of the whole file makes it refuse.
        int result;
    } cases[] = {
        {"the section's read", "GetPrivateProfileSectionA", reinterpret_cast<void*>(&SectionReadFails), 1},
        {"the whole file's read", "ReadFile", reinterpret_cast<void*>(&FileReadFails), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row saves "Home" anew, which puts back the server name that the row before may have
        // changed.
        VdProfile home = FullProfile("Home");
        ASSERT_EQ(1, store.SaveProfile("", home, kDevicePath));
        ASSERT_TRUE(store.Files().WriteStoredBlob(kStoreAdapterGuid, "Home", "ABCD"));
        // A key that the profile record does not know. It survives only if the save starts from
        // the stored section.
        ASSERT_TRUE(store.Files().WriteValue(kStoreAdapterGuid, kRoleProfiles, "Home", "Kept", "yes"));
        ASSERT_EQ(2u, Read("Home").EapConfigBlobLen);

        VdProfile fresh = FullProfile("Home");
        strcpy(fresh.ServerName, "radius.new");
        // Set just before the import is replaced, so that the one failure falls into the save and
        // not into the preparation.
        g_failures = 1;
        void* real = PatchImport("kernel32.dll", c.import, c.replacement);
        ASSERT_NE(nullptr, real) << "this program does not import " << c.import;
        const int saved = store.SaveProfile("Home", fresh, kDevicePath);
        // The real function is put back before anything is checked; the reads below must not go
        // through the replacement.
        PatchImport("kernel32.dll", c.import, real);
        EXPECT_EQ(c.result, saved);
        // Either the whole new profile or the whole old one, depending on the row; the blob's
        // length and the extra key are kept in both.
        EXPECT_STREQ(c.result ? "radius.new" : "radius.lab", Read("Home").ServerName);
        EXPECT_EQ(2u, Read("Home").EapConfigBlobLen);
        EXPECT_EQ("yes", store.Files().ReadValue(kStoreAdapterGuid, kRoleProfiles, "Home", "Kept"));
        EXPECT_EQ(std::vector<std::string>{"Home"}, store.Files().GetProfileNames(kStoreAdapterGuid));
    }
}

// The system's INI functions drop blanks around a section's name, so "Home " would be written into
// the section of "Home". Such names therefore count as taken and are refused for saving.
TEST_F(IniProfileStoreTest, ANameWithABlankAtAnEndNeverTakesAnotherProfilesPlace)
{
    ASSERT_EQ(1, store.SaveProfile("", FullProfile("Home"), kDevicePath));
    for (const char* name : {"Home ", " Home", "home\t"}) {
        // The profile functions would store it as "Home": it is in use.
        EXPECT_EQ(1, store.CheckDuplicatedProfileName(name, kDevicePath)) << name;
        VdProfile other = FullProfile(name);
        memcpy(other.SSID.Ssid, "other", 5);
        other.SSID.SsidLength = 5;
        memcpy(other.WPAPSK, "another key", 11);
        other.WPAPSKLen = 11;
        EXPECT_EQ(0, store.SaveProfile("", other, kDevicePath)) << name;
        // The name is also refused as the old name of a save, and below for deleting, as either
        // would reach the profile "Home".
        EXPECT_EQ(0, store.SaveProfile(name, other, kDevicePath)) << name;
        EXPECT_EQ(0, store.DeleteProfile(name, kDevicePath)) << name;
        EXPECT_EQ(std::vector<std::string>{"Home"}, store.Files().GetProfileNames(kStoreAdapterGuid)) << name;
        const VdProfile home = Read("Home");
        EXPECT_EQ(9u, home.SSID.SsidLength) << name;
        EXPECT_EQ(0, memcmp(home.WPAPSK, "a pass phrase", 13)) << name;
    }
    // A blank inside a name is kept, so "Home 2" is a name of its own and free.
    EXPECT_EQ(0, store.CheckDuplicatedProfileName("Home 2", kDevicePath));
}

TEST_F(IniProfileStoreTest, MakingAProfileCurrentReportsAFailedCopy)
{
    ASSERT_EQ(1, store.SaveProfile("", FullProfile("Lab"), kDevicePath));
    store.Files().WriteValue(kStoreAdapterGuid, kRoleProfiles, "Lab", "EapConfigBlobLen", "1");
    // A one-byte blob, so that making the profile current has a blob file to copy.
    store.Files().WriteProfileBlob(kStoreAdapterGuid, "Lab", "7F");
    // The current connection's blob file cannot be replaced by a directory.
    const std::string stationBlob = store.Files().GetFileName(kStoreAdapterGuid, kRoleStationBlob);
    // A directory with the blob file's name makes the copy fail.
    ASSERT_TRUE(CreateDirectoryA(stationBlob.c_str(), nullptr));
    EXPECT_EQ(0, store.CopyProfileToRoot("Lab", kDevicePath));
    RemoveDirectoryA(stationBlob.c_str());
    // Once the directory is gone the same call succeeds, so the failed attempt left nothing that
    // stands in the way.
    EXPECT_EQ(1, store.CopyProfileToRoot("Lab", kDevicePath));
}

TEST_F(IniProfileStoreTest, NamesTheStoreCannotHoldAreRefused)
{
    // Square brackets delimit a section's name in the INI file, and angle brackets and the brace
    // mark entries in the blob file. A name with one of them, with a line break or with nothing in
    // it could not be found again.
    for (const char* name : {"a[b", "x]", "<p>", "q}", "two\nlines", ""}) {
        EXPECT_EQ(0, store.SaveProfile("", FullProfile(name), kDevicePath)) << name;
        EXPECT_EQ(0, store.CopyProfileToRoot(name, kDevicePath)) << name;
    }
    EXPECT_EQ(0, store.SaveProfile("", FullProfile("ok"), "C:\\not a device path"));
    // Starts at 5, so the 0 below must have been written by the call. An empty store is a success
    // with no profiles, not an error.
    int count = 5;
    EXPECT_EQ(1, store.GetProfileList(nullptr, &count, kDevicePath));
    EXPECT_EQ(0, count);
}

TEST_F(IniProfileStoreTest, TheListFillsNoMoreThanTheCallersRoom)
{
    for (const char* name : {"A", "B", "C"})
        store.SaveProfile("", FullProfile(name), kDevicePath);
    VdProfile list[2];
    memset(list, 0x5A, sizeof list);
    // On the way in the number of records the list has room for, on the way out the number stored.
    // Here 2 becomes 3 and two records are filled, so a caller can see that its list was too
    // short.
    int count = 2;
    ASSERT_EQ(1, store.GetProfileList(list, &count, kDevicePath));
    EXPECT_EQ(3, count);
    EXPECT_STREQ("A", list[0].ProfileName);
    EXPECT_STREQ("B", list[1].ProfileName);
}

TEST_F(IniProfileStoreTest, ActiveProfileDuplicatesAndReset)
{
    store.SaveProfile("", FullProfile("Home"), kDevicePath);
    std::string active;
    // Before a profile has been made current there is no active name, and the call returns 0.
    EXPECT_EQ(0, store.GetActiveProfileName(&active, kDevicePath));
    EXPECT_EQ(1, store.CopyProfileToRoot("Home", kDevicePath));
    EXPECT_EQ(1, store.GetActiveProfileName(&active, kDevicePath));
    EXPECT_EQ("Home", active);
    // The file layer gives the password back in readable form, from the section that describes the
    // current connection.
    EXPECT_EQ("p@ss word", store.Files().ReadValue(kStoreAdapterGuid, kRoleStation, "Config", "Password"));
    // Names are compared without case, as the INI sections are.
    EXPECT_EQ(1, store.CheckDuplicatedProfileName("HOME", kDevicePath));
    EXPECT_EQ(0, store.CheckDuplicatedProfileName("Work", kDevicePath));
    store.ResetDefaultConnection(kDevicePath);
    EXPECT_EQ(0, store.GetActiveProfileName(&active, kDevicePath));
    // The reset removes the active name but leaves a section with default values.
    EXPECT_EQ("0", store.Files().ReadValue(kStoreAdapterGuid, kRoleStation, "Config", "AuthenType"));
}

TEST_F(IniProfileStoreTest, ExportedProfilesImportElsewhere)
{
    store.SaveProfile("", FullProfile("Lab"), kDevicePath);
    const std::string file = folder.Path() + "lab.prof";
    ASSERT_EQ(1, store.ExportProfile("Lab", file, kDevicePath));
    // Exporting a profile that does not exist is reported and is no empty file taken for a
    // success.
    EXPECT_EQ(0, store.ExportProfile("Absent", folder.Path() + "absent.prof", kDevicePath));
    // An import does not replace a profile of the same name; it has to be deleted first, as the
    // next step does.
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, store.ImportProfile(file, kDevicePath));
    EXPECT_EQ(1, store.DeleteProfile("Lab", kDevicePath));
    EXPECT_EQ(1, store.ImportProfile(file, kDevicePath));
    // The copy is compared with a newly built record, so the secrets must have come through the
    // exported file.
    const VdProfile saved = FullProfile("Lab");
    const VdProfile back = Read("Lab");
    EXPECT_FIELD(SSID);
    EXPECT_FIELD(WPAPSK);
    EXPECT_FIELD(Password);
    EXPECT_FIELD(ClientCertData);
    EXPECT_FIELD(WEPKey);
}

TEST_F(IniProfileStoreTest, WpsCredentialsAndFlags)
{
    VdWpsConfig config;
    // Config and list are zeroed because a credential is later compared as a whole record,
    // including the unused end of its key.
    memset(&config, 0, sizeof config);
    memcpy(config.PinCode, "01234567", 8);
    config.ConfigMode = 1;
    VdWpsProfileList list;
    memset(&list, 0, sizeof list);
    list.Count = 2;
    for (int i = 0; i < 2; ++i) {
        VdWpsCredential& c = list.Credentials[i];
        c.SSID.SsidLength = 4;
        memcpy(c.SSID.Ssid, i ? "Net2" : "Net1", 4);
        c.AuthType = 0x20;
        c.EncryType = 8;
        c.KeyIndex = 1;
        c.KeyLength = 12;
        memcpy(c.Key, "wps key text", 12);
        const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, static_cast<uint8_t>(i)};
        memcpy(c.MacAddress, mac, 6);
    }
    // The last argument is the channel; it comes back below as readConfig.Channel.
    ASSERT_EQ(1, store.WriteWpsList(config, list, kDevicePath, 6));
    const std::string wsc = store.Files().GetFileName(kStoreAdapterGuid, kRoleWps);
    // A [Profile7] section exists although the list has two credentials, so the number of sections
    // does not tell the number of credentials.
    EXPECT_NE(std::string::npos, ReadTextFile(wsc).find("[Profile7]"));
    EXPECT_EQ(std::string::npos, ReadTextFile(wsc).find("wps key text"));
    EXPECT_EQ(std::string::npos, ReadTextFile(wsc).find("01234567"));

    VdWpsConfig readConfig;
    VdWpsProfileList readList;
    ASSERT_EQ(1, store.GetWPSProfile(&readConfig, &readList, kDevicePath));
    EXPECT_EQ(0, memcmp("01234567", readConfig.PinCode, 8));
    EXPECT_EQ(6, readConfig.Channel);
    EXPECT_EQ(1, readConfig.ConfigMode);
    ASSERT_EQ(2u, readList.Count);
    // The second credential is compared, as it would be the one to suffer if entries were mixed up
    // or overwritten.
    EXPECT_EQ(0, memcmp(&list.Credentials[1], &readList.Credentials[1], sizeof list.Credentials[1]));

    // Starts at 7 to show that a flag never written is set to 0 and not left as it was.
    int flag = 7;
    store.GetWPSFromReg(&flag, kDevicePath);
    EXPECT_EQ(0, flag);
    store.WriteWPSFlag(1, kDevicePath);
    store.GetWPSFromReg(&flag, kDevicePath);
    EXPECT_EQ(1, flag);
    // Here the caller's value does stay: the call leaves the 9 and does not return the 6 given to
    // WriteWpsList.
    int channel = 9;
    store.GetWPSChannel(&channel, kDevicePath);
    EXPECT_EQ(9, channel);
}

TEST_F(IniProfileStoreTest, ClientCertificateOfAProfile)
{
    store.SaveProfile("", FullProfile("Lab"), kDevicePath);
    VdCertBlob blob;
    memset(&blob, 0, sizeof blob);
    ASSERT_EQ(1, store.Read8021XCert(&blob, "Lab", kDevicePath));
    EXPECT_EQ(152u, blob.Length);
    // Byte i of the test certificate is i, so the last of the 152 bytes is 151.
    EXPECT_EQ(151, blob.Data[151]);
    VdProfile p = FullProfile("NoCert");
    p.UseClientCert = 0;
    store.SaveProfile("", p, kDevicePath);
    // A pattern instead of zeros, to make visible whether the call writes to the blob.
    memset(&blob, 0x33, sizeof blob);
    ASSERT_EQ(1, store.Read8021XCert(&blob, "NoCert", kDevicePath));
    // A profile without a client certificate returns 1 but leaves the blob untouched. A caller
    // must clear it beforehand to recognise this case by its length.
    EXPECT_EQ(0x33333333u, blob.Length);
}

}  // namespace
