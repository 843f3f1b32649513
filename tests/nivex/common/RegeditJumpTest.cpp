// Pointing the registry editor at the selected adapter's key: the text
// rules as functions, the editor's value, and NIVR_AdapterSelect doing it.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>

#include "NivexTypes.h"
#include "RegProxy.h"
#include "RegStoredValue.h"
#include "RegeditJump.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Checks how the registry editor's LastKey value is moved to an adapter's class key, in three
// layers: the text functions alone, RegeditJump::Jump on the real value under HKEY_CURRENT_USER,
// and the exported NIVR_AdapterSelect of a loaded library. The fixture holds the open key and the
// saved value, so its tests may overwrite or delete LastKey. Results are read back through
// ReadStoredValue, which opens the key again by path instead of using the fixture's handle.
const char kRegeditKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
// Ends in a backslash, so appending an instance such as "0007" gives the adapter's full key path.
const char kClassPath[] = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\";

// Keeps the user's "LastKey" and puts it back.
class RegeditJumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRegeditKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                                  nullptr),
                  ERROR_SUCCESS);
        // Buffer capacity going in, stored byte count coming out; TearDown writes back that many
        // bytes with the saved type.
        m_savedLength = sizeof m_saved;
        m_hadValue = RegQueryValueExA(m_key, "LastKey", nullptr, &m_savedType, reinterpret_cast<BYTE*>(m_saved),
                                      &m_savedLength) == ERROR_SUCCESS;
    }
    void TearDown() override
    {
        if (m_hadValue)
            RegSetValueExA(m_key, "LastKey", 0, m_savedType, reinterpret_cast<const BYTE*>(m_saved), m_savedLength);
        else
            RegDeleteValueA(m_key, "LastKey");
        RegCloseKey(m_key);
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    void SetLastKey(const std::string& text)
    {
        // The length counts the terminating NUL, as REG_SZ data should.
        ASSERT_EQ(RegSetValueExA(m_key, "LastKey", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }
    bool GetLastKey(std::string* text) { return ReadStoredValue(HKEY_CURRENT_USER, kRegeditKey, "LastKey", text); }

    HKEY m_key = nullptr;
    char m_saved[1024];
    DWORD m_savedLength = 0;
    DWORD m_savedType = REG_SZ;
    bool m_hadValue = false;
};

}  // namespace

TEST(RegeditJumpTextTest, RootOfLastKeyAndTheNewText)
{
    char root[32];
    EXPECT_EQ(RegeditJump::LastKeyRootOf("Computer\\HKEY_CURRENT_USER\\Software", root, sizeof root), 1);
    EXPECT_STREQ(root, "Computer");
    EXPECT_EQ(RegeditJump::LastKeyRootOf("My Computer\\HKEY_LOCAL_MACHINE", root, sizeof root), 1);
    EXPECT_STREQ(root, "My Computer");
    // A backslash at index 0 still counts as found: the root is empty and the answer is 1. Without
    // any backslash, as in "Computer" below, the answer is 0.
    EXPECT_EQ(RegeditJump::LastKeyRootOf("\\HKEY_USERS", root, sizeof root), 1);
    EXPECT_STREQ(root, "");
    EXPECT_EQ(RegeditJump::LastKeyRootOf("Computer", root, sizeof root), 0);
    EXPECT_EQ(RegeditJump::LastKeyRootOf(std::string(40, 'r').append("\\x").c_str(), root, sizeof root), 0)
        << "a root that does not fit";

    char text[128];
    EXPECT_EQ(RegeditJump::ComposeLastKey("Computer", "SYSTEM\\X\\0007", text, sizeof text), 1);
    EXPECT_STREQ(text, "Computer\\HKEY_LOCAL_MACHINE\\SYSTEM\\X\\0007");
    // The result would need 8 + 1 + 18 + 1 + 120 = 148 characters plus the NUL, more than the 128
    // bytes of text.
    EXPECT_EQ(RegeditJump::ComposeLastKey("Computer", std::string(120, 'k').c_str(), text, sizeof text), 0);
}

TEST_F(RegeditJumpTest, RewritesLastKeyUnderItsRootNode)
{
    CRegProxy proxy(1, 0, 1, 1, 0);
    SetLastKey("Computer\\HKEY_CURRENT_USER\\Software");
    RegeditJump(&proxy).Jump((std::string(kClassPath) + "0007").c_str());
    std::string text;
    ASSERT_TRUE(GetLastKey(&text));
    // What stood before the first backslash, "Computer", is kept; the hive and path after it are
    // replaced.
    EXPECT_EQ(text, std::string("Computer\\HKEY_LOCAL_MACHINE\\") + kClassPath + "0007");
}

TEST_F(RegeditJumpTest, LeavesLastKeyWithoutBackslashOrAbsent)
{
    CRegProxy proxy(1, 0, 1, 1, 0);
    SetLastKey("Computer");
    RegeditJump(&proxy).Jump("SYSTEM\\X\\0007");
    std::string text;
    ASSERT_TRUE(GetLastKey(&text));
    EXPECT_EQ(text, "Computer");

    // With no value there is no root node to keep, and Jump must not create one.
    RegDeleteValueA(m_key, "LastKey");
    RegeditJump(&proxy).Jump("SYSTEM\\X\\0007");
    EXPECT_FALSE(GetLastKey(&text));

    // Longer than the 256 bytes read: left alone.
    SetLastKey("Computer\\" + std::string(300, 'k'));
    RegeditJump(&proxy).Jump("SYSTEM\\X\\0007");
    ASSERT_TRUE(GetLastKey(&text));
    EXPECT_EQ(text.compare(0, 9, "Computer\\"), 0);
    // The prefix alone proves nothing, since a rewritten text would start with "Computer\" too.
    // The size does: 9 + 300 = 309 characters, where a rewrite would have left 41.
    EXPECT_EQ(text.size(), 309u);
}

TEST_F(RegeditJumpTest, AdapterSelectPointsTheEditorAtTheAdapter)
{
    WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
    NivexLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    typedef int(__stdcall * InitialFn)(const char*, HWND);
    typedef int(__stdcall * AdapterSelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
    typedef void(__stdcall * VoidFn)();
    ASSERT_EQ(lib.Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr), 1);

    VdAdapterInfo adapter;
    memset(&adapter, 0, sizeof adapter);
    // The NUL device exists on Windows without any network hardware, so the path names something
    // that can be opened.
    strcpy(adapter.DevicePath, "\\\\.\\NUL");
    strcpy(adapter.DriverInstance, "0012");
    const std::string expected = std::string("Computer\\HKEY_LOCAL_MACHINE\\") + kClassPath + "0012";
    // Other programs of the run may select their adapters meanwhile: a few tries.
    std::string text;
    // Each try first sets LastKey to an unrelated key, so a result left by an earlier try cannot
    // pass. The text starts empty, so at least one try is made.
    for (int attempt = 0; attempt < 3 && text != expected; ++attempt) {
        SetLastKey("Computer\\HKEY_CLASSES_ROOT\\.txt");
        EXPECT_EQ(lib.Get<AdapterSelectFn>("NIVR_AdapterSelect")(&adapter, nullptr, nullptr), 1);
        ASSERT_TRUE(GetLastKey(&text));
    }
    EXPECT_EQ(text, expected);
    lib.Get<VoidFn>("NIVR_DeInitial")();
}
