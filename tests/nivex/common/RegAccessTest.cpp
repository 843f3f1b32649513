// The registry functions of the library: results, protected values in their
// stored forms, the write log, the class key path and the copy of all values.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "DebugLog.h"
#include "PlayedWindows.h"
#include "PwdScrambler.h"
#include "RegAccess.h"
#include "RegProxy.h"
#include "RegStoredValue.h"
#include "Settings.h"
#include "SysInfo.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// The tests' own adapter key, deleted before and after each test of the fixture; nothing else may
// live under it.
const char kAdapterKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9990";
const char kClassKey[] = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";

// Goes round ReadRegValue, which would turn a protected value back into plain text. The tests use
// it to see what was really stored.
bool ReadRaw(const char* path, const char* name, std::string* data, DWORD* type = nullptr)
{
    return ReadStoredValue(HKEY_LOCAL_MACHINE, path, name, data, type);
}

// The length passed leaves out the NUL, so the stored data is just the characters of the text.
int WriteText(const char* name, const std::string& text)
{
    return AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, name, text.data(), REG_SZ,
                                      static_cast<DWORD>(text.size()));
}

// Returns an empty string for a failed read as well as for an empty value, so the caller has to
// look at result to tell them apart.
std::string ReadText(const char* name, int* result)
{
    char buffer[300];
    // With the buffer full of Z, a value returned without its NUL would carry trailing Zs and fail
    // the comparison.
    memset(buffer, 'Z', sizeof buffer);
    DWORD length = 256, type = 0;
    *result = AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, name, &type, buffer, &length);
    return *result == 1 ? std::string(buffer) : std::string();
}

class RegAccessTest : public ::testing::Test {
protected:
    // Removes what an aborted run may have left, then starts with protected values being
    // scrambled; a test that needs the other setting calls UseProxy(0) itself.
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey);
        m_savedOs = g_nOsCode;
        UseProxy(1);
    }
    void TearDown() override
    {
        // The global pointer is cleared before its object is destroyed, so it never points to a
        // dead one.
        g_pRegProxy = nullptr;
        m_proxy.reset();
        delete g_pSettings;
        g_pSettings = nullptr;
        g_nOsCode = m_savedOs;
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey);
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // An access object as on Windows XP for an administrator: no service.
    void UseProxy(int encryptedPassword)
    {
        // The new object is built before reset destroys the old one; clearing the pointer first
        // keeps the global from naming the old object meanwhile.
        g_pRegProxy = nullptr;
        m_proxy.reset(new CRegProxy(1, 0, encryptedPassword, 1, 0));
        g_pRegProxy = m_proxy.get();
    }

    void DebugModeOn()
    {
        // The ini file must be written before the new Settings object is made, or the object could
        // not pick up DebugMode. TearDown deletes both.
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        delete g_pSettings;
        g_pSettings = new Settings();
    }

    std::unique_ptr<CRegProxy> m_proxy;
    int m_savedOs = 0;
};

}  // namespace

// Without the access object each function must fail by itself and not fall back to the registry
// directly. Read, write and delete give -1, while OpenRegKey gives a Windows error code.
TEST_F(RegAccessTest, WithoutAccessObject)
{
    g_pRegProxy = nullptr;
    char buffer[16];
    DWORD length = sizeof buffer;
    EXPECT_EQ(AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, kClassKey, "Class", nullptr, buffer, &length), -1);
    EXPECT_EQ(AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "X", "1", REG_SZ, 1), -1);
    EXPECT_EQ(AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "X"), -1);
    EXPECT_NE(AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, kClassKey, KEY_READ), ERROR_SUCCESS);
    HKEY key;
    // SetUp deleted this key, so finding it here would mean the refused write had created it.
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, KEY_READ, &key), ERROR_SUCCESS) << "key created";
}

// Follows one key from missing to filled: -4 means that the key does not exist, -5 that the key is
// there without the value, and 1 is success.
TEST_F(RegAccessTest, ResultsOfReadWriteDelete)
{
    int result = 0;
    ReadText("SSID", &result);
    EXPECT_EQ(result, -4) << "key does not exist";
    EXPECT_EQ(AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "SSID"), -4);

    // The write creates the missing key on its way, which is why later reads fail with -5 and no
    // longer with -4.
    EXPECT_EQ(WriteText("SSID", "HomeNet"), 1);
    std::string raw;
    ASSERT_TRUE(ReadRaw(kAdapterKey, "SSID", &raw));
    EXPECT_EQ(raw, "HomeNet") << "written as given";
    EXPECT_EQ(ReadText("SSID", &result), "HomeNet");
    EXPECT_EQ(result, 1);
    ReadText("Missing", &result);
    EXPECT_EQ(result, -5);

    const DWORD channel = 11;
    EXPECT_EQ(AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "Channel", &channel, REG_DWORD, 4), 1);
    DWORD back = 0, length = sizeof back, type = 0;
    EXPECT_EQ(AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "Channel", &type, &back, &length), 1);
    EXPECT_EQ(back, 11u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

    EXPECT_EQ(AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "SSID"), 1);
    // The first delete removed only the value; the key remains, so the second gives -5.
    EXPECT_EQ(AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "SSID"), -5);
    EXPECT_FALSE(ReadRaw(kAdapterKey, "SSID", &raw));

    // OpenRegKey answers with Windows error codes, not with the 1, -4 and -5 of the functions
    // above.
    EXPECT_EQ(AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, kAdapterKey, KEY_ALL_ACCESS), ERROR_SUCCESS);
    EXPECT_EQ(AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, "SYSTEM\\NoSuchNivexKey", KEY_READ), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegAccessTest, ProtectedValueStoredScrambledWhenEncryptedPasswordIs1)
{
    EXPECT_EQ(WriteText("WPAPSK", "12345678"), 1);
    std::string raw;
    DWORD type = 0;
    ASSERT_TRUE(ReadRaw(kAdapterKey, "WPAPSK", &raw, &type));
    // Eight characters give 2 * 8 + 6 = 22, the first two being the mark "VD".
    EXPECT_EQ(raw.size(), 22u) << "2n + 6 characters";
    EXPECT_EQ(raw.compare(0, 2, "VD"), 0);
    EXPECT_EQ(CPwdScrambler::IsScrambled(raw.c_str(), static_cast<int>(raw.size())), 1);
    EXPECT_EQ(raw.find("12345678"), std::string::npos);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    int result = 0;
    EXPECT_EQ(ReadText("WPAPSK", &result), "12345678");
    EXPECT_EQ(result, 1);

    // A caller's length that counts the NUL changes nothing: 2n + 6 characters.
    EXPECT_EQ(AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "Password", "pw", REG_SZ, 3), 1);
    ASSERT_TRUE(ReadRaw(kAdapterKey, "Password", &raw));
    EXPECT_EQ(raw.size(), 10u);
    EXPECT_EQ(ReadText("Password", &result), "pw");

    // Not protected: as given.
    EXPECT_EQ(WriteText("Passphrase", "12345678"), 1);
    ASSERT_TRUE(ReadRaw(kAdapterKey, "Passphrase", &raw));
    EXPECT_EQ(raw, "12345678");
}

// The setting decides only how a value is written. Reading goes by the form it finds, so turning
// the setting off does not make stored values unreadable.
TEST_F(RegAccessTest, ProtectedValueStoredAsTextWhenEncryptedPasswordIs0)
{
    UseProxy(0);
    EXPECT_EQ(WriteText("WPAPSK", "12345678"), 1);
    std::string raw;
    ASSERT_TRUE(ReadRaw(kAdapterKey, "WPAPSK", &raw));
    EXPECT_EQ(raw, "12345678") << "the plain text";
    int result = 0;
    EXPECT_EQ(ReadText("WPAPSK", &result), "12345678");

    // A value scrambled by a build with the setting on still reads plain.
    UseProxy(1);
    EXPECT_EQ(WriteText("WEPKey1", "abcde"), 1);
    // From here the setting is off, while the stored value is still the scrambled one.
    UseProxy(0);
    EXPECT_EQ(ReadText("WEPKey1", &result), "abcde");
}

TEST_F(RegAccessTest, OlderPlainAndEmptyProtectedValues)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Planted directly in the registry, since WriteRegValue would scramble it. The 11 bytes leave
    // out the NUL, so the read has to add one.
    ASSERT_EQ(RegSetValueExA(key, "Key", 0, REG_SZ, reinterpret_cast<const BYTE*>("older plain"), 11), 0);
    RegCloseKey(key);
    int result = 0;
    EXPECT_EQ(ReadText("Key", &result), "older plain");

    // An empty text stays empty in the registry; scrambled it would be 2 * 0 + 6 = 6 characters.
    EXPECT_EQ(WriteText("Pin", ""), 1);
    // Starts as something else, so that the empty result must come from the registry.
    std::string raw = "x";
    ASSERT_TRUE(ReadRaw(kAdapterKey, "Pin", &raw));
    EXPECT_EQ(raw, "");
    EXPECT_EQ(ReadText("Pin", &result), "");
    EXPECT_EQ(result, 1);
}

// Writes one secret under each protected name, then searches the whole captured log for it. The
// name may be logged, but the value may not, whichever path wrote it. Two ordinary values at the
// end prove that the log does show values, so the search is not passing on an empty log.
TEST_F(RegAccessTest, WriteLogNeverShowsAProtectedValue)
{
    DebugModeOn();
    DebugCapture capture;
    const char* protectedNames[] = {"LeapPassword", "Password", "TunnelPassword", "WEPKey1", "WEPKey2",
                                    "WEPKey3",      "WEPKey4",  "WPAPSK",         "Key",     "ID",
                                    "TunnelID",     "LeapUserName", "Pin",        "PinCode"};
    const std::string secret = "S3cr3t-Value";
    for (const char* name : protectedNames) {
        EXPECT_EQ(WriteText(name, secret), 1) << name;
        EXPECT_TRUE(capture.Contains(std::string("[VQ][Nivex] Write Registry ") + name + "=")) << name;
    }
    // Numbers are logged in upper-case hex, as Channel=2A below shows, so a leak of this one would
    // read 5EC2E7.
    const DWORD pin = 0x5EC2E7;
    EXPECT_EQ(AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "Pin", &pin, REG_DWORD, 4), 1);
    // The same on the copy path and with the setting off.
    UseProxy(0);
    // With the setting off the registry now holds the secret as plain text, so the copy below
    // handles it unscrambled and still must not log it.
    EXPECT_EQ(WriteText("WPAPSK", secret), 1);
    HKEY source, destination;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, KEY_READ, &source), 0);
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kAdapterKey) + "\\Default").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &destination, nullptr),
              0);
    EXPECT_EQ(VdCopyRegValues(source, destination, kAdapterKey), 1);
    RegCloseKey(source);
    RegCloseKey(destination);

    EXPECT_EQ(WriteText("SSID", "HomeNet"), 1);
    const DWORD channel = 0x2A;
    EXPECT_EQ(AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, kAdapterKey, "Channel", &channel, REG_DWORD, 4), 1);

    EXPECT_TRUE(capture.Contains("[VQ][Nivex] Write Registry SSID=HomeNet"));
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] Write Registry Channel=2A"));
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] --> VdCopyRegValues()\n"));
    for (const auto& line : capture.Lines()) {
        // Every captured line is searched, including those from the copy.
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find("5EC2E7"), std::string::npos) << line;
    }
}

TEST_F(RegAccessTest, AdapterValueGoesIntoTheAdapterKey)
{
    // Selects the Windows family whose class path kAdapterKey spells out; with the other family
    // the value would land elsewhere and the raw read would fail.
    g_nOsCode = 12;
    EXPECT_EQ(AdapterFunc::WriteAdapterRegValue("OpMode", REG_SZ, "1", 1, "9990"), 1);
    std::string raw;
    ASSERT_TRUE(ReadRaw(kAdapterKey, "OpMode", &raw));
    EXPECT_EQ(raw, "1");

    // Without a subkey the path would end at the class key, which all network adapters share, so
    // an empty or null one is refused with 0 and nothing is written.
    EXPECT_EQ(AdapterFunc::WriteAdapterRegValue("NivexStray", REG_SZ, "1", 1, ""), 0);
    EXPECT_EQ(AdapterFunc::WriteAdapterRegValue("NivexStray", REG_SZ, "1", 1, nullptr), 0);
    EXPECT_FALSE(ReadRaw(kClassKey, "NivexStray", &raw)) << "written into the class key";
}

// The copy must move data and types untouched: a scrambled value stays in the very form it had and
// is neither decoded nor scrambled a second time.
TEST_F(RegAccessTest, CopyTakesEveryValueAsStored)
{
    const std::string source = std::string(kAdapterKey) + "\\Profile\\Station\\Home";
    const std::string destination = std::string(kAdapterKey) + "\\Default";
    HKEY src, dst;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, source.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &src,
                              nullptr),
              0);
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, destination.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &dst,
                              nullptr),
              0);
    char form[PwdScramblerForm::kScrambledBufferSize];
    // The fixed key makes the scrambled form the same on each run; n is its length, stored without
    // a NUL.
    const int n = CPwdScrambler::EncodeWithKey("secret12", form, 8, sizeof form, 0x77);
    const std::vector<BYTE> big(3000, 0xAB);  // larger than the usual 2056-byte buffer
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueExA(src, "SSID", 0, REG_SZ, reinterpret_cast<const BYTE*>("Home"), 4), 0);
    ASSERT_EQ(RegSetValueExA(src, "WPAPSK", 0, REG_SZ, reinterpret_cast<const BYTE*>(form), static_cast<DWORD>(n)), 0);
    ASSERT_EQ(RegSetValueExA(src, "Blob", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size())), 0);
    ASSERT_EQ(RegSetValueExA(src, "Channel", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), 0);
    // A long value name checks that the buffer for names is large enough, as the blob does for
    // data.
    ASSERT_EQ(RegSetValueExA(src, std::string(200, 'N').c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 1), 0);

    EXPECT_EQ(VdCopyRegValues(src, dst, destination.c_str()), 1);
    for (const std::string& name :
         std::vector<std::string>{"SSID", "WPAPSK", "Blob", "Channel", std::string(200, 'N')}) {
        std::string a, b;
        DWORD ta = 0, tb = 0;
        // Both sides are read raw, so equal strings mean equal bytes and not just equal text after
        // decoding.
        ASSERT_TRUE(ReadRaw(source.c_str(), name.c_str(), &a, &ta));
        ASSERT_TRUE(ReadRaw(destination.c_str(), name.c_str(), &b, &tb)) << name;
        EXPECT_EQ(a, b) << name;
        EXPECT_EQ(ta, tb) << name;
    }

    // A destination that cannot be written, and no service: 0.
    HKEY readOnly;
    // A handle opened for reading only makes each write to it fail, though the key itself could be
    // written.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, destination.c_str(), 0, KEY_READ, &readOnly), 0);
    EXPECT_EQ(VdCopyRegValues(src, readOnly, destination.c_str()), 0);
    RegCloseKey(readOnly);
    RegCloseKey(src);
    RegCloseKey(dst);
}

// A 32-bit process on 64-bit Windows is redirected to a separate part of the registry unless it
// asks for the 64-bit view. In these rows the flag is given only when the OS code is a 64-bit one
// and the process runs under WOW64; either condition alone gives 0.
TEST(RegistryView, TheNativeViewFor32BitProcessesOn64BitWindows)
{
    struct Case {
        int osCode;
        int wow64;
        REGSAM view;
    };
    const Case cases[] = {
        {VD_OS_WINXP, 1, 0},                     // no view below the 64-bit codes
        {VD_OS_NT52_X64, 0, 0},                  // a 64-bit process is in its own view
        {VD_OS_NT52_X64, 1, KEY_WOW64_64KEY},
        {VD_OS_WIN7_X64, 1, KEY_WOW64_64KEY},
        {VD_OS_WIN7_X64, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.view, RegistryViewFor(c.osCode, c.wow64)) << c.osCode << "/" << c.wow64;
}

// Every operation finds its values where the others put them: written,
// read and deleted in the played Windows' native view, which the test reaches
// explicitly to see where a value landed (HKLM\Software is redirected for
// 32-bit programs on 64-bit Windows, so a value in the wrong view shows there).
TEST_F(RegAccessTest, ValuesUnderSoftwareLandAndAreFoundInTheNativeView)
{
    // Both calls are needed before the first access: the choice of view depends on the OS code and
    // on what is known about the process. TearDown restores the code.
    InitSysInfo();  // as the library does when it is loaded
    GetWinOS(&g_nOsCode);
    const REGSAM native = simworld::NativeRegistryView();
    // 32-bit Windows XP has one view: nothing to be redirected to.
    const bool twoViews = sizeof(void*) == 8 || simworld::PlaysWow64();
    const char key[] = "SOFTWARE\\NivexViewTest";
    // Tells whether the value exists in the given view. The null pointers ask for its presence
    // only, and a missing key counts as not found.
    auto landed = [&](REGSAM view) {
        HKEY h;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | view, &h) != ERROR_SUCCESS)
            return false;
        const bool found = RegQueryValueExA(h, "SSOEnable", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        RegCloseKey(h);
        return found;
    };
    ASSERT_EQ(1, AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, key, "SSOEnable", "1", REG_SZ, 1));
    EXPECT_TRUE(landed(native));
    if (twoViews) {
        // With a single view the flag would lead to the same key, and the value would rightly be
        // found, so this is checked only where there are two.
        EXPECT_FALSE(landed(KEY_WOW64_32KEY));
    }
    char text[8] = {};
    DWORD length = sizeof text, type = 0;
    EXPECT_EQ(1, AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, key, "SSOEnable", &type, text, &length));
    EXPECT_STREQ("1", text);
    EXPECT_EQ(1, AdapterFunc::DeleteRegValue(HKEY_LOCAL_MACHINE, key, "SSOEnable"));
    // Delete must use the same view as write; had it looked in the other one, the value would
    // still be here.
    EXPECT_FALSE(landed(native));
    HKEY parent;
    // RegDeleteKeyA takes no view, so the parent is opened in the native one and the key deleted
    // through that handle. SetUp and TearDown clear only the adapter key, so this test has to
    // remove its own.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | native, &parent) == ERROR_SUCCESS) {
        RegDeleteKeyA(parent, "NivexViewTest");
        RegCloseKey(parent);
    }
}
