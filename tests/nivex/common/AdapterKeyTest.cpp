// The adapter key: its subkey from a DriverInstance field or a subkey text,
// and the paths built on it for each Windows family.
#include <gtest/gtest.h>

#include "AdapterRegKey.h"
#include "NivexTypes.h"
#include "SysInfo.h"

namespace {

// Both class paths end in a backslash, so a subkey can be appended directly.
const std::string kNt = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\";
const std::string k9x = "SYSTEM\\CurrentControlSet\\Services\\Class\\Net\\";

class AdapterKeyTest : public ::testing::Test {
protected:
    // The paths depend on the global OS code, which the tests change, so it is put back afterwards
    // for other tests.
    void SetUp() override { m_savedOs = g_nOsCode; }
    void TearDown() override { g_nOsCode = m_savedOs; }
    int m_savedOs = 0;
};

}  // namespace

TEST_F(AdapterKeyTest, PathsByWindowsFamily)
{
    // The NT4 code shares the class path of Windows 95; the other path starts with the Windows
    // 2000 code.
    const struct {
        int os;
        const std::string& classKey;
    } cases[] = {{VD_OS_WIN95, k9x}, {VD_OS_NT4, k9x}, {VD_OS_WIN2000, kNt}, {VD_OS_WIN7_X64, kNt}};
    // The field is a fixed eight bytes, and the subkey ends at the first NUL.
    const char field[8] = {'0', '0', '0', '7', 0, 0, 0, 0};
    for (const auto& c : cases) {
        g_nOsCode = c.os;
        EXPECT_EQ(NetClassKeyPath(c.os), c.classKey);
        const AdapterKey key(field);
        EXPECT_EQ(key.Subkey(), "0007");
        EXPECT_EQ(key.Path(), c.classKey + "0007") << c.os;
        // An OS code passed to Path overrides the global one, so this holds for the Windows 95 row
        // too.
        EXPECT_EQ(key.Path(VD_OS_WINXP), kNt + "0007");
        EXPECT_EQ(key.Below("ApDefault"), c.classKey + "0007\\ApDefault");
        EXPECT_EQ(key.StationPath(), c.classKey + "0007\\Profile\\Station");
        EXPECT_EQ(key.ProfilePath("Home"), c.classKey + "0007\\Profile\\Station\\Home");
        EXPECT_EQ(key.ProfilePath(""), c.classKey + "0007") << "the empty name is the adapter key";
        EXPECT_EQ(key.ProfilePath(nullptr), c.classKey + "0007");
    }
}

TEST_F(AdapterKeyTest, FieldsAndSubkeys)
{
    g_nOsCode = VD_OS_WINXP;
    const char full[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};  // fills the field: no NUL
    EXPECT_EQ(AdapterKey(full).Subkey(), "12345678");
    // A subkey text may have several levels, and they are kept whole.
    EXPECT_EQ(AdapterKey::FromSubkey("0007\\WscProfile\\Profile0").Path(), kNt + "0007\\WscProfile\\Profile0");

    // No key at all: every path is empty, so nothing lands in the class key itself.
    const char slash[8] = {'0', '0', '\\', '7', 0, 0, 0, 0};
    const char control[8] = {'0', '0', '\n', '7', 0, 0, 0, 0};
    const char none[8] = {};
    // The subkey texts here fail for a leading, trailing or doubled backslash, or a control
    // character. One bad character empties the whole key; nothing is trimmed to a usable part.
    for (const AdapterKey& key :
         {AdapterKey(slash), AdapterKey(control), AdapterKey(none), AdapterKey::FromSubkey(nullptr),
          AdapterKey::FromSubkey(""), AdapterKey::FromSubkey("\\0007"), AdapterKey::FromSubkey("0007\\"),
          AdapterKey::FromSubkey("0007\\\\Default"), AdapterKey::FromSubkey("0007\t"), AdapterKey()}) {
        EXPECT_TRUE(key.Empty()) << key.Subkey();
        EXPECT_EQ(key.Path(), "");
        EXPECT_EQ(key.Below("Default"), "");
        EXPECT_EQ(key.StationPath(), "");
        EXPECT_EQ(key.ProfilePath("Home"), "");
        EXPECT_STREQ(key.c_str(), "");
    }
}
