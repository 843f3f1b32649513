// Single sign-on settings in the Winlogon keys of the Wine prefix's
// registry, written and read back through the exports, and the Winlogon
// hook, which is installed only where the logon library is.
#include <gtest/gtest.h>

#include <string.h>

#include <optional>
#include <string>

#include "Nivex.h"
#include "ProfileTestSupport.h"
#include "ScopedFrame.h"
#include "SingleSignOn.h"
#include "SysInfo.h"
#include "TestSupport.h"


using namespace profiletest;

namespace {

// Sets up three profiles with different authentication methods, calls the NIVR_ exports and looks
// at what they leave in two registry keys: the sign-on key, which holds the settings, and the
// Winlogon key, whose GinaDLL value is the hook. The exports work on the adapter and frame that
// SetUp prepares, and the last test calls them without either. Since the Winlogon key is shared
// with the rest of the prefix, its GinaDLL is saved before a test and put back after it.
const std::string kWinlogon = SingleSignOn::kWinlogonKey;
const std::string kSso = SingleSignOn::kSsoKey;
// Compared as text with the stored path, so the mixed case of the GUID matters here although
// registry lookups ignore case.
const char kClassKey[] = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\0064";

// A key or value that is not there is passed over silently, so this can be called without checking
// first.
void DeleteRawValue(const std::string& keyPath, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
}

// The library here plays Windows XP (ScopedProfileRegistry). A 64-bit test
// program is a native program of 64-bit Windows; a 32-bit one plays 32-bit
// Windows XP, whose one registry view is the program's own.
const REGSAM kNativeView = sizeof(void*) == 8 ? KEY_WOW64_64KEY : 0;

// A value as the logon process, a native program, reads it.
std::string NativeOrAbsent(const std::string& keyPath, const char* name, REGSAM view = kNativeView)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return "(absent)";
    char text[1024] = {};
    // One byte of the zeroed buffer is held back, so a value stored without its NUL still ends as
    // a string.
    DWORD size = sizeof text - 1;
    const LONG error = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    // A missing key, a missing value and a failed read all give "(absent)", while a value that is
    // there but empty gives "". The tests rely on that difference for CurProfile and GinaDLL.
    return error == ERROR_SUCCESS ? std::string(text) : std::string("(absent)");
}

std::string LogonLibraryPath()
{
    char folder[MAX_PATH];
    GetSystemDirectoryA(folder, sizeof folder);
    return std::string(folder) + "\\VandekGina.DLL";
}

class SingleSignOnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SelectAdapter("0064");
        frame.emplace(&engine, "0064");
        // Remembers whether the value was there at all, so that TearDown deletes it rather than
        // leaving an empty one where there was none.
        hadGina = RawRead(kWinlogon, "GinaDLL", &savedGina);
        RawDeleteTree(kSso);
        RawWriteText(kSso, "SSOInstall", "1");
        // Method 3 reads back as EAP-FAST and 5 as LEAP, the two that can sign on; 0 stands for a
        // method that cannot.
        RawWriteText(reg.ProfileKey("Fast"), "AuthenProtocol", "3");
        RawWriteText(reg.ProfileKey("Fast"), "SSID", "corpnet");
        RawWriteText(reg.ProfileKey("Leap"), "AuthenProtocol", "5");
        RawWriteText(reg.ProfileKey("Leap"), "SSID", "leapnet");
        RawWriteText(reg.ProfileKey("Peap"), "AuthenProtocol", "0");
        RawWriteText(reg.ProfileKey("Peap"), "SSID", "peapnet");
    }
    void TearDown() override
    {
        frame.reset();
        RawDeleteTree(kSso);
        DeleteFileA(LogonLibraryPath().c_str());
        if (hadGina)
            RawWriteText(kWinlogon, "GinaDLL", savedGina);
        else
            DeleteRawValue(kWinlogon, "GinaDLL");
    }

    static VdSsoRecord Record(uint32_t enable, const char* profile, const char* card)
    {
        VdSsoRecord record;
        memset(&record, 0, sizeof record);
        record.SSOEnable = enable;
        // A value that must not turn up in the registry: the settings test expects "0" there.
        record.SSOStringEncrypted = 7;
        SetText(record.ProfileName, profile);
        SetText(record.CardName, card);
        return record;
    }

    ScopedProfileRegistry reg{"0064", 0};
    FakeDriverEngine engine;
    std::optional<testsupport::ScopedFrame> frame;
    bool hadGina = false;
    std::string savedGina;
};

}  // namespace

TEST_F(SingleSignOnTest, SettingsLandInTheSsoKeyAndReadBack)
{
    // The chosen profile is stored in three forms: CurProfile has the bare name, ProfileName has
    // it behind a label, and SSOProfilePath is the full registry path of the profile. Reading the
    // status returns the labelled texts as stored.
    NIVR_WriteSSOSetting(Record(1, "Fast", "Vandek USB Adapter"));
    NIVR_WriteSSOSavePassword(1);
    NIVR_WriteSSOEnablePersConn(0);
    NIVR_WriteSSOReleaseSUP();

    EXPECT_EQ("1", NativeOrAbsent(kSso, "SSOEnable"));
    EXPECT_EQ("0", NativeOrAbsent(kSso, "SSOStringEncrypted")) << "the library's EncryptedPassword, not the record's";
    EXPECT_EQ("Fast", NativeOrAbsent(kSso, "CurProfile"));
    EXPECT_EQ(kClassKey, NativeOrAbsent(kSso, "DeviceRegistryPath"));
    EXPECT_EQ(std::string(kClassKey) + "\\Profile\\Station\\Fast", NativeOrAbsent(kSso, "SSOProfilePath"));
    EXPECT_EQ("Profile Name: Fast", NativeOrAbsent(kSso, "ProfileName"));
    EXPECT_EQ("Card Name: Vandek USB Adapter", NativeOrAbsent(kSso, "CardName"));
    EXPECT_EQ("1", NativeOrAbsent(kSso, "SavedPassword"));
    EXPECT_EQ("0", NativeOrAbsent(kSso, "SSOEnablePersistentConnection"));
    EXPECT_EQ("1", NativeOrAbsent(kSso, "SSOReleaseSupplicant"));
    if (sizeof(void*) == 8) {  // never in the 32-bit programs' view
        EXPECT_EQ("(absent)", NativeOrAbsent(kSso, "SSOEnable", KEY_WOW64_32KEY));
    }

    VdSsoRecord record;
    memset(&record, 0x5A, sizeof record);
    ASSERT_EQ(0, NIVR_ReadSSOStatus(&record));
    EXPECT_EQ(1u, record.SSOInstall);
    EXPECT_EQ(1u, record.SSOEnable);
    EXPECT_STREQ("1", record.SavedPassword);
    EXPECT_STREQ("Card Name: Vandek USB Adapter", record.CardName);
    EXPECT_STREQ("Profile Name: Fast", record.ProfileName);
    EXPECT_EQ(std::string(kClassKey) + "\\Profile\\Station\\Fast", record.SSOProfilePath);
    EXPECT_STREQ("0", record.SSOEnablePersistentConnection);
    EXPECT_STREQ("", record.GinaDLL);

    char name[128];
    // The fill makes a byte left unwritten visible, so the zero at index 127 shows that the export
    // writes far past the short name. Callers must pass a buffer of the full 128 bytes.
    memset(name, 0x5A, sizeof name);
    EXPECT_EQ(1, NIVR_ReadSSOCurrProfileName(name));
    EXPECT_STREQ("Fast", name);
    EXPECT_EQ(0, name[127]) << "all 128 bytes are written";
}

TEST_F(SingleSignOnTest, StatusWritesAMissingEnableAndCutsLongTexts)
{
    RawWriteText(kSso, "CardName", std::string(300, 'c'));
    VdSsoRecord record;
    memset(&record, 0x5A, sizeof record);
    ASSERT_EQ(0, NIVR_ReadSSOStatus(&record));
    EXPECT_EQ(0u, record.SSOEnable);
    // SetUp stores no SSOEnable, so this "0" was written by the status call: reading the status
    // can change the registry.
    EXPECT_EQ("0", RawOrAbsent(kSso, "SSOEnable"));
    EXPECT_EQ(0, record.CardName[255]) << "the field stays terminated";

    RawDeleteTree(kSso);
    memset(&record, 0x5A, sizeof record);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, NIVR_ReadSSOStatus(&record));
    EXPECT_EQ(0x5A5A5A5Au, record.SSOInstall) << "the record is left alone";
}

TEST_F(SingleSignOnTest, PickingAProfile)
{
    RawWriteText(kSso, "SSOEnable", "1");
    NIVR_WriteSSOProfile("Leap");
    EXPECT_EQ("Leap", RawOrAbsent(kSso, "CurProfile"));
    EXPECT_EQ("1", RawOrAbsent(kSso, "SSOEnable"));

    // With the library's own hook in place, a profile that cannot sign on switches the feature off
    // and removes the hook. CurProfile is emptied, not deleted, while ProfileName still takes the
    // new name. No earlier hook was saved in this test, so GinaDLL ends up absent.
    RawWriteText(kWinlogon, "GinaDLL", "VandekGina.DLL");
    NIVR_WriteSSOProfile("Peap");
    EXPECT_EQ("0", RawOrAbsent(kSso, "SSOEnable")) << "only EAP-FAST and LEAP sign on";
    EXPECT_EQ("", RawOrAbsent(kSso, "CurProfile"));
    EXPECT_EQ("Profile Name: Peap", RawOrAbsent(kSso, "ProfileName"));
    EXPECT_EQ("(absent)", RawOrAbsent(kWinlogon, "GinaDLL")) << "the hook goes";

    RawWriteText(kWinlogon, "GinaDLL", "othergina.dll");
    NIVR_WriteSSOProfile("Peap");
    EXPECT_EQ("othergina.dll", RawOrAbsent(kWinlogon, "GinaDLL")) << "another program's hook stays";
}

TEST_F(SingleSignOnTest, TheHookNeedsTheLogonLibraryAndIsUndoneByReset)
{
    RawWriteText(kWinlogon, "GinaDLL", "msgina.dll");
    NIVR_WriteSSOSetting(Record(1, "Fast", "card"));
    EXPECT_EQ("msgina.dll", RawOrAbsent(kWinlogon, "GinaDLL")) << "no logon library, no hook";

    // Two bytes of content are enough, since the hook is only written to the registry here and
    // nothing loads the library.
    testsupport::WriteTextFile(LogonLibraryPath(), "MZ");
    NIVR_WriteSSOSetting(Record(1, "Fast", "card"));
    EXPECT_EQ("VandekGina.DLL", RawOrAbsent(kWinlogon, "GinaDLL"));

    // The reset deletes this value, and as it names the library itself, the msgina.dll that comes
    // back below cannot have been taken from it.
    RawWriteText(kSso, "GinaDLL", "VandekGina.DLL");
    NIVR_ResetSSOFeature();
    EXPECT_EQ("0", RawOrAbsent(kSso, "SSOEnable"));
    EXPECT_EQ("", RawOrAbsent(kSso, "CurProfile"));
    EXPECT_EQ("(absent)", RawOrAbsent(kSso, "GinaDLL"));
    EXPECT_EQ("msgina.dll", RawOrAbsent(kWinlogon, "GinaDLL")) << "the hook it replaced comes back";

    const int saved = g_nOsCode;
    // The logon library is still in the system folder, so the version code alone keeps the hook
    // out. The code is put back before the check, so a failure cannot leave it changed.
    g_nOsCode = VD_OS_VISTA;
    NIVR_WriteSSOSetting(Record(1, "Fast", "card"));
    g_nOsCode = saved;
    EXPECT_EQ("msgina.dll", RawOrAbsent(kWinlogon, "GinaDLL")) << "Vista loads no GINA";
}

TEST_F(SingleSignOnTest, AProfilesMethodAndSsid)
{
    VdSsoInfo info;
    memset(&info, 0x5A, sizeof info);
    ASSERT_EQ(1, NIVR_ReadSSOInfo(&info, "Fast"));
    EXPECT_STREQ("EAP-FAST", info.Protocol);
    EXPECT_STREQ("corpnet", info.Ssid);
    ASSERT_EQ(1, NIVR_ReadSSOInfo(&info, "Leap"));
    EXPECT_STREQ("LEAP", info.Protocol);
    EXPECT_STREQ("leapnet", info.Ssid);

    memset(&info, 0x5A, sizeof info);
    // The result is 1 even though the record is not filled, so a caller cannot tell from it that
    // the method is unsupported. Only a profile that does not exist gives 0.
    EXPECT_EQ(1, NIVR_ReadSSOInfo(&info, "Peap"));
    EXPECT_EQ(0x5A, static_cast<uint8_t>(info.Protocol[0])) << "other methods leave the record";
    EXPECT_EQ(0, NIVR_ReadSSOInfo(&info, "Nobody"));
}

TEST(SingleSignOnGuardTest, ExportsDoNothingBeforeTheLibraryIsInitialised)
{
    VdSsoRecord record;
    // This 0 is also what a successful read returns, so the result alone does not show that the
    // record was filled. NIVR_ReadSSOInfo has its own error code, and it returns that before the
    // null record could matter.
    EXPECT_EQ(0, NIVR_ReadSSOStatus(&record));
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVR_ReadSSOInfo(nullptr, "x"));
    char name[128];
    EXPECT_EQ(0, NIVR_ReadSSOCurrProfileName(name));
}
