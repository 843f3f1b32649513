/*
 * Checks the rules for wireless keys without any window: which pre-shared and WEP keys are well
 * formed, which of them a mode looks at, and which choices are offered. CheckSecurityKeys reports
 * the first two as a problem and, for WEP, a key number. The numbers for modes and encryptions are
 * the ones the configuration record stores.
 */
#include <gtest/gtest.h>

#include "ostra/security/ApKeyChecks.h"

TEST(KeyChecks, PreSharedKeys)
{
    // From 8 to 63 characters anything goes. 64 characters are taken only as hexadecimal digits,
    // so 64 times F passes and 63 times a with a final g does not.
    struct Case {
        std::string key;
        bool ok;
    } cases[] = {{std::string(7, 'a'), false},  {std::string(8, 'a'), true},
                 {std::string(63, 'z'), true},  {std::string(64, 'F'), true},
                 {std::string(63, 'a') + "g", false}, {std::string(65, 'a'), false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, IsValidPsk(c.key)) << c.key.size();
}

TEST(KeyChecks, WepKeys)
{
    // Format 0 is hexadecimal with 10 or 26 digits, format 1 is text with 5 or 13 characters.
    struct Case {
        const char* key;
        uint32_t format;
        bool ok;
    } cases[] = {{"0123456789", 0, true},  {"0123456789abcdefABCDEF0123", 0, true}, {"012345678g", 0, false},
                 {"012345678", 0, false},  {"abcde", 1, true}, {"abcdefghijklm", 1, true}, {"abcdef", 1, false},
                 {"", 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, IsValidWepKey(c.key, c.format)) << c.key;
    // Case means nothing in hexadecimal digits but is part of a text key, so only format 0 is
    // lowered.
    EXPECT_EQ("abcdef0123", NormaliseWepKey("ABCdef0123", 0));
    EXPECT_EQ("ABCde", NormaliseWepKey("ABCde", 1));
}

TEST(KeyChecks, KeysTheModeNeeds)
{
    std::string wep[4] = {"0123456789", "", "", ""};
    uint32_t formats[4] = {0, 0, 1, 0};
    // open with WEP: an empty key 3 that is not the default is not examined
    EXPECT_EQ(KeyProblem::None, CheckSecurityKeys(0, 0, "", wep, formats, 0).problem);
    // as the default key it is refused with its number
    KeyVerdict v = CheckSecurityKeys(0, 0, "", wep, formats, 2);
    EXPECT_EQ(KeyProblem::AsciiWep, v.problem);
    // Keys are indexed from 0 but reported from 1, so default index 2 is key 3.
    EXPECT_EQ(3, v.keyNumber);
    // Five digits are too short for format 0. Unlike an empty key, one that is filled in is
    // examined even when it is not the default.
    wep[1] = "12345";
    v = CheckSecurityKeys(1, 0, "", wep, formats, 0);
    EXPECT_EQ(KeyProblem::HexWep, v.problem);
    EXPECT_EQ(2, v.keyNumber);
    // open without encryption and WPA2-PSK do not look at WEP keys
    EXPECT_EQ(KeyProblem::None, CheckSecurityKeys(0, 1, "", wep, formats, 0).problem);
    EXPECT_EQ(KeyProblem::Psk, CheckSecurityKeys(7, 6, "short", wep, formats, 0).problem);
    EXPECT_EQ(KeyProblem::None, CheckSecurityKeys(9, 8, "long enough", wep, formats, 0).problem);
}

TEST(KeyChecks, OfferedRows)
{
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 4, 7, 9}), AuthenticationRows(true, false));
    // Row 1 is dropped only when both flags are true.
    EXPECT_EQ((std::vector<uint32_t>{0, 4, 7, 9}), AuthenticationRows(true, true));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 4, 7, 9}), AuthenticationRows(false, true));
    EXPECT_EQ((std::vector<uint32_t>{1, 0}), EncryptionRows(0, false, false, false));
    EXPECT_EQ((std::vector<uint32_t>{1}), EncryptionRows(0, true, false, true));
    EXPECT_EQ((std::vector<uint32_t>{0}), EncryptionRows(1, true, true, true));
    EXPECT_EQ((std::vector<uint32_t>{4, 6}), EncryptionRows(4, false, false, false));
    EXPECT_EQ((std::vector<uint32_t>{4, 6, 8}), EncryptionRows(7, false, false, false));
    EXPECT_EQ((std::vector<uint32_t>{6}), EncryptionRows(4, true, true, false));
    EXPECT_EQ((std::vector<uint32_t>{6}), EncryptionRows(7, true, true, false));
    EXPECT_TRUE(EncryptionRows(5, false, false, false).empty());

    uint32_t v = 0;
    EXPECT_FALSE(IsValidRekeyInterval("0", &v));
    EXPECT_FALSE(IsValidRekeyInterval("", &v));
    EXPECT_TRUE(IsValidRekeyInterval("60", &v));
    EXPECT_EQ(60u, v);
}
