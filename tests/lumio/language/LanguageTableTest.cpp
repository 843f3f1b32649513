// The language table: the delivered English file has a text for every key,
// character-set names, defaults without a file, the 511-character cut, and
// the fall-back to English.
#include <gtest/gtest.h>

#include "lumio/language/LanguageTable.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(LanguageTable, EnglishFileHasEveryText)
{
    // The loop starts at slot 2, whose key is pinned further down as IDS_WHITE_VANDEK_LOST, and
    // prints the key name so that a failure says which text is missing. Index 0 and index
    // LANG_SLOT_COUNT, one past the end, must both give an empty string.
    CLanguageTable table;
    std::string path = testsupport::ExeDir() + "Languages\\Lang0409.ini";
    table.LoadFrom(path.c_str());
    EXPECT_EQ(0, table.m_nCharSet);
    EXPECT_STREQ("Trebuchet MS", table.m_strFaceName);
    for (int slot = 2; slot < LANG_SLOT_COUNT; ++slot)
        EXPECT_FALSE(table.Text(slot).IsEmpty()) << LanguageKeyOfSlot(slot);
    EXPECT_STREQ("OK", table[IDS_OK]);
    EXPECT_STREQ("", table[0]);
    EXPECT_STREQ("", table[LANG_SLOT_COUNT]);
    // These fixed pairs pin the order of the keys: one inserted or removed in between shifts the
    // later slots and fails here. Slot 639 is the last, so the count is 640.
    EXPECT_STREQ("IDS_WHITE_VANDEK_LOST", LanguageKeyOfSlot(2));
    EXPECT_STREQ("IDS_MSG_SWITCH_APCLIENT_MODE_FAIL", LanguageKeyOfSlot(633));
    EXPECT_STREQ("IDS_PROF_IDCHECKFAIL", LanguageKeyOfSlot(634));
    EXPECT_STREQ("IDS_IM_EXPORT_PROFILE_FAIL", LanguageKeyOfSlot(637));
    EXPECT_STREQ("IDS_PROFILENAMEBLANK", LanguageKeyOfSlot(638));
    EXPECT_STREQ("IDS_MSG_PSK_REFUSED", LanguageKeyOfSlot(639));
    EXPECT_EQ(640, LANG_SLOT_COUNT);
}

TEST(LanguageTable, CharacterSetNames)
{
    // The match is case-sensitive: "ANSI_CHARSET" gives 0, but "ansi_charset" is treated like an
    // empty name and gives 1, the value of DEFAULT_CHARSET.
    struct {
        const char* name;
        int value;
    } cases[] = {{"ANSI_CHARSET", 0},     {"HANGEUL_CHARSET", 129}, {"THAI_CHARSET", 222},
                 {"DEFAULT_CHARSET", 1},  {"ansi_charset", 1},      {"", 1}};
    for (const auto& k : cases)
        EXPECT_EQ(k.value, CharSetFromName(k.name)) << k.name;
}

TEST(LanguageTable, MissingFileGivesDefaultsAndLongTextsAreCut)
{
    CLanguageTable table;
    table.LoadFrom((testsupport::ExeDir() + "Languages\\NoSuch.ini").c_str());
    // The delivered English file gives 0 here, so 1 shows that the default is in use.
    EXPECT_EQ(1, table.m_nCharSet);
    EXPECT_STREQ("Trebuchet MS", table.m_strFaceName);
    EXPECT_TRUE(table.Text(IDS_OK).IsEmpty());

    std::string path = testsupport::ExeDir() + "LongText.ini";
    testsupport::WriteTextFile(path, "[Strings]\r\nIDS_OK=" + std::string(600, 'x') + "\r\n");
    // The same table is loaded a second time, so IDS_OK goes from empty to the first 511 of the
    // 600 characters.
    table.LoadFrom(path.c_str());
    EXPECT_EQ(511, table.Text(IDS_OK).GetLength());
    // EXPECT does not leave the test on failure, so the file is removed even when the length is
    // wrong.
    testsupport::DeleteFileIfAny(path);
}

TEST(LanguageTable, UnknownLanguageFallsBackToEnglish)
{
    // The folder is joined to "Languages" without a separator, so it has to end in a backslash.
    CString folder = testsupport::ExeDir().c_str();
    EXPECT_STREQ(folder + "Languages\\Lang0409.ini", CLanguageTable::LanguageFilePath(folder, "0404"));
    EXPECT_STREQ(folder + "Languages\\Lang0409.ini", CLanguageTable::LanguageFilePath(folder, "0409"));
}

} // namespace
