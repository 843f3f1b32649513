/*
 * Checks how the settings text is turned into the fields of ApSettings. The reader is a function
 * that looks up section and key, so a small table stands in for the file and no disk is touched.
 * Each test names just the entries it needs, and the others take their defaults.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ostra/settings/ApSettings.h"

namespace {

// A settings file as a table: "Section/Key" -> value; a missing key gives the default.
SettingsReader Reader(const std::map<std::string, std::string>& values)
{
    // The table is captured by copy, because the callers pass a temporary that is gone before the
    // reader is used.
    return [values](const char* section, const char* key, const char* def) {
        auto found = values.find(std::string(section) + "/" + key);
        // A key that is present but empty returns the empty text, not the default.
        return found == values.end() ? std::string(def) : found->second;
    };
}

} // namespace

TEST(ApSettings, DefaultsWithoutAFile)
{
    const ApSettings s = ReadApSettings(Reader({}));
    EXPECT_EQ(0, s.m_bShowCountryRegion);
    EXPECT_EQ(0, s.m_b11nSetting);
    EXPECT_EQ(5, s.m_nWaitforDriverInitialized);
    EXPECT_EQ(1, s.m_bAllowTKIPonHT);
    EXPECT_EQ(1, s.m_bAllowWEPonHT);
    EXPECT_EQ("Lumio", s.m_strUtilityFileName);
    EXPECT_EQ("Vandek Wireless", s.m_strShortcutFolderName);
    EXPECT_EQ("Vandek Wireless Utility", s.m_strShortcutUiName);
}

TEST(ApSettings, FlagsAreOnOnlyForTheTextOne)
{
    // Only the exact text "1" counts, so "01" and "1 " are off. The two Prohibit entries feed
    // Allow fields and come out reversed: "1" gives 0.
    struct Case {
        const char* value;
        int on;
    } cases[] = {{"1", 1}, {"0", 0}, {"yes", 0}, {"01", 0}, {"1 ", 0}, {"", 0}};
    for (const Case& c : cases) {
        const ApSettings s = ReadApSettings(Reader({{"CountryRegion/ShowCountryRegion", c.value},
                                                    {"Settings/ProhibitWEPonHT", c.value},
                                                    {"Settings/ProhibitTKIPonHT", c.value}}));
        EXPECT_EQ(c.on, s.m_bShowCountryRegion) << c.value;
        EXPECT_EQ(c.on ? 0 : 1, s.m_bAllowWEPonHT) << c.value;
        EXPECT_EQ(c.on ? 0 : 1, s.m_bAllowTKIPonHT) << c.value;
    }
}

TEST(ApSettings, Select11nDialogTurnsOnRateAndHtSettings)
{
    // The dialog entry wins over an explicit TxRate of 0. The second half shows that TxRate alone
    // leaves the HT setting off.
    ApSettings s = ReadApSettings(Reader({{"Advance/Select11nDialog", "1"}, {"Advance/TxRate", "0"}}));
    EXPECT_EQ(1, s.m_bTxRate);
    EXPECT_EQ(1, s.m_bHtSetting);
    s = ReadApSettings(Reader({{"Advance/TxRate", "1"}}));
    EXPECT_EQ(1, s.m_bTxRate);
    EXPECT_EQ(0, s.m_bHtSetting);
}

TEST(ApSettings, DriverWaitTakesTheLeadingDigits)
{
    // Text without leading digits gives 0, not the default 5. A very long number stops at
    // 999999999, which still fits an int.
    struct Case {
        const char* value;
        int ticks;
    } cases[] = {{"5", 5}, {"8", 8}, {"12s", 12}, {"never", 0}, {"", 0}, {"99999999999999", 999999999}};
    for (const Case& c : cases)
        EXPECT_EQ(c.ticks, ReadApSettings(Reader({{"Advance/WaitforDriverInitialized", c.value}})).m_nWaitforDriverInitialized)
            << c.value;
}

TEST(ApSettings, EmptyModeSwitchValuesKeepTheirDefaults)
{
    // For these names an empty value counts as missing, while a filled one replaces the default.
    const ApSettings s = ReadApSettings(Reader({{"VdSwap/UTILITY_FILE_NAME", ""},
                                                {"VdSwap/SHORTCUT_FOLDER_NAME", "Korrin"},
                                                {"VdSwap/SHORTCUT_UI_NAME", ""}}));
    EXPECT_EQ("Lumio", s.m_strUtilityFileName);
    EXPECT_EQ("Korrin", s.m_strShortcutFolderName);
    EXPECT_EQ("Vandek Wireless Utility", s.m_strShortcutUiName);
}
