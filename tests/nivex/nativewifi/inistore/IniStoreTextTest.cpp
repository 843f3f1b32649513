// The INI profile store's names and text forms as tables: file prefixes and
// roles, which names are secrets, profile and store names, SSIDs as
// hexadecimal text, EAP blob records, removing a section, secret forms.
#include <gtest/gtest.h>

#include <string>

#include "IniStoreNames.h"
#include "IniStoreText.h"
#include "PwdScrambler.h"

using namespace inistore;

namespace {

TEST(IniStoreNames, PrefixesAndSuffixes)
{
    EXPECT_STREQ("VNK10PCI_", ChipFamilyPrefix(0));
    EXPECT_STREQ("VNK30_", ChipFamilyPrefix(4));
    EXPECT_STREQ("VNK40_", ChipFamilyPrefix(8));
    EXPECT_STREQ("", ChipFamilyPrefix(9));
    EXPECT_STREQ("", ChipFamilyPrefix(-1));
    EXPECT_STREQ("_sta", RoleSuffix(kRoleStation));
    EXPECT_STREQ("_prof", RoleSuffix(kRoleProfiles));
    EXPECT_STREQ("_PROFconfigBlob", RoleSuffix(kRoleProfileBlobs));
    EXPECT_STREQ("", RoleSuffix(6));
}

TEST(IniStoreNames, SecretsAndTheValueTable)
{
    for (const char* name : {"ID", "Password", "WPAPSK", "WEPKey1", "WEPKey4", "LeapPassword", "TunnelPassword"})
        EXPECT_TRUE(IsProtectedName(name)) << name;
    for (const char* name : {"SSID", "WEPKey1Type", "ServerName", "CurProfile", "id"})
        EXPECT_FALSE(IsProtectedName(name)) << name;
    EXPECT_STREQ("ACPowerCam", kProfileValueNames[0]);
    EXPECT_STREQ("TransmitSetting", kProfileValueNames[kProfileValueCount - 1]);
}

TEST(IniStoreNames, ProfileNamesThatCanBeStored)
{
    const struct {
        std::string name;
        bool storable;
    } cases[] = {
        {"Home", true},
        {"Office 2.4 GHz", true},
        {"", false},
        {"a[b", false},
        {"a]b", false},
        {"<x", false},
        {"x>", false},
        {"a}b", false},
        {"line\nbreak", false},
        {"cr\rhere", false},
        {std::string(127, 'n'), true},
        {std::string(128, 'n'), false},
        {std::string("nul\0in", 6), false},
        // The profile functions drop blanks at the ends of a section name.
        {"Home ", false},
        {" Home", false},
        {"Home\t", false},
        {"\x1aHome", false},
        {"Mid  dle", true},
        {"Nb\xa0", true},  // a no-break space is no blank to them
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.storable, IsStorableProfileName(c.name)) << c.name;
    EXPECT_TRUE(SameProfileName("home", "Home"));
    EXPECT_FALSE(SameProfileName("home", "homes"));
}

TEST(IniStoreNames, StoreNameOfTheDevicePath)
{
    const struct {
        const char* path;
        const char* name;  // null: refused
    } cases[] = {
        {"\\\\.\\{2F3A4B5C-0000-1111-2222-333344445555}", "{2F3A4B5C-0000-1111-2222-333344445555}"},
        {"{no-prefix}", nullptr},
        {"\\\\.\\", nullptr},
        {"\\\\.\\..", nullptr},
        {"\\\\.\\..\\..\\Windows", nullptr},
        {"\\\\.\\a/b", nullptr},
        {"\\\\.\\c:x", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        std::string name = "stale";
        EXPECT_EQ(c.name != nullptr, StoreNameOfDevicePath(c.path, &name)) << (c.path ? c.path : "(null)");
        EXPECT_EQ(c.name ? c.name : "", name);
    }
}

TEST(IniStoreText, SsidsAsHexadecimalText)
{
    const struct {
        std::string ssid;
        std::string hex;
    } cases[] = {
        {"ab", "6162"},
        {"\x05", "05"},
        {"\xE9", "e9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.hex, SsidHexText(reinterpret_cast<const uint8_t*>(c.ssid.data()), c.ssid.size()));
        EXPECT_EQ(c.ssid, SsidFromHexText(c.hex));
    }
    // Seventy digits give 32 bytes; an odd digit is dropped; a zero byte
    // ends the text; a character that is no digit counts as 255.
    std::string seventy;
    for (int i = 0; i < 35; ++i)
        seventy += "41";
    EXPECT_EQ(std::string(32, 'A'), SsidFromHexText(seventy));
    EXPECT_EQ("ab", SsidFromHexText("61626"));
    EXPECT_EQ("a", SsidFromHexText("610062"));
    EXPECT_EQ(std::string(1, static_cast<char>((255 * 16 + 1) & 0xFF)), SsidFromHexText("z1"));
}

TEST(IniStoreText, BlobRecords)
{
    std::string file = BlobRecord("P", "0102") + BlobRecord("Q", "AABBCC");
    EXPECT_EQ("<P>0102}<Q>AABBCC}", file);
    std::string value = "untouched";
    EXPECT_TRUE(FindBlobRecord(file, "Q", 6, &value));
    EXPECT_EQ("AABBCC", value);
    EXPECT_TRUE(FindBlobRecord(file, "P", 2, &value));
    EXPECT_EQ("01", value);
    value = "untouched";
    EXPECT_FALSE(FindBlobRecord(file, "R", 2, &value));
    EXPECT_FALSE(FindBlobRecord("<P>01", "P", 4, &value));  // shorter than asked
    EXPECT_EQ("untouched", value);

    EXPECT_TRUE(RemoveBlobRecord(&file, "P"));
    EXPECT_EQ("<Q>AABBCC}", file);
    EXPECT_FALSE(RemoveBlobRecord(&file, "P"));
    std::string open = "<Q>AABB";
    EXPECT_TRUE(RemoveBlobRecord(&open, "Q"));  // no "}": cut to the end
    EXPECT_EQ("", open);

    // Names compare as section names do; every spelling goes.
    std::string spelt = "<Home>01}<HOME >02}<Work>03}";
    EXPECT_TRUE(FindBlobRecord(spelt, "home", 2, &value));
    EXPECT_EQ("01", value);
    EXPECT_FALSE(FindBlobRecord(spelt, "Hom", 2, &value));
    EXPECT_TRUE(RemoveBlobRecord(&spelt, "home"));
    EXPECT_EQ("<Work>03}", spelt);
}

TEST(IniStoreText, RemovingASectionIgnoresCaseAndKeepsEveryOtherLine)
{
    const struct {
        std::string text;
        std::string section;
        std::string expected;
    } cases[] = {
        {"[home]\r\nA=1\r\n[Work]\r\nB=2\r\n", "home", "[Work]\r\nB=2\r\n"},
        {"[Home]\r\nA=1\r\n[Work]\r\nB=2\r\n", "home", "[Work]\r\nB=2\r\n"},
        {"[Work]\r\nB=2\r\n[home]\r\nA=1", "home", "[Work]\r\nB=2\r\n"},
        {"[Work]\r\nB=2\r\n[Other]\r\nC=3", "home", "[Work]\r\nB=2\r\n[Other]\r\nC=3"},  // last line kept
        {"; note\r\n[home]\r\nA=1\r\n", "home", "; note\r\n"},
        {"[homes]\r\nA=1\r\n", "home", "[homes]\r\nA=1\r\n"},
        {"", "home", ""},
        // Headers as the profile functions read them: blanks around, none
        // without its "]".
        {"  [ Home ]\r\nA=1\r\n[Work]\r\nB=2\r\n", "home", "[Work]\r\nB=2\r\n"},
        {"[Work]\r\nB=2\r\n[home\r\nA=1\r\n", "home", "[Work]\r\nB=2\r\n[home\r\nA=1\r\n"},
        {"[Home]\r\nA=1\r\n[Work]\r\nB=2\r\n", "Home ", "[Work]\r\nB=2\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, RemoveSection(c.text, c.section)) << c.text;
}

TEST(IniStoreText, ASectionBesideTakesTheProfilesPlace)
{
    const struct {
        std::string text;
        std::string section;
        bool switched;
        std::string expected;
    } cases[] = {
        // In place, the stored header's spelling kept, the others as they were.
        {"[Home]\r\nA=1\r\n[Work]\r\nB=2\r\n[<saving>]\r\nA=3\r\nC=4\r\n", "HOME", true,
         "[Home]\r\nA=3\r\nC=4\r\n[Work]\r\nB=2\r\n"},
        {"[Work]\r\nB=2\r\n[home]\r\nA=1\r\n[<saving>]\r\nA=3", "Home", true,
         "[Work]\r\nB=2\r\n[home]\r\nA=3\r\n"},
        // A new profile: the section beside becomes it where it stands.
        {"[Work]\r\nB=2\r\n[<saving>]\r\nA=3\r\n", "Lab", true, "[Work]\r\nB=2\r\n[Lab]\r\nA=3\r\n"},
        {"[Home]\r\n[<saving>]\r\n", "Home", true, "[Home]\r\n"},
        // Nothing beside: nothing changes.
        {"[Home]\r\nA=1\r\n", "Home", false, "[Home]\r\nA=1\r\n"},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(c.switched, SwitchSection(c.text, c.section, kBesideSection, &out)) << c.text;
        EXPECT_EQ(c.expected, out) << c.text;
    }
}

TEST(IniStoreText, ASectionBesideStartsAsACopyOfTheStoredOne)
{
    const struct {
        std::string text;
        std::string section;
        std::string expected;
    } cases[] = {
        // The first section of the name, ignoring case, copied at the end.
        {"[Home]\r\nA=1\r\nLen=2\r\n[Work]\r\nB=2\r\n", "HOME",
         "[Home]\r\nA=1\r\nLen=2\r\n[Work]\r\nB=2\r\n[<saving>]\r\nA=1\r\nLen=2\r\n"},
        // One an earlier save left goes; lines without their line end get one.
        {"[<saving>]\r\nX=9\r\n[Home]\r\nA=1", "Home", "[Home]\r\nA=1\r\n[<saving>]\r\nA=1\r\n"},
        {"[Home]\r\n[Work]\r\nB=2\r\n", "Home", "[Home]\r\n[Work]\r\nB=2\r\n[<saving>]\r\n"},
        // A new profile: nothing to copy, only the leftover goes.
        {"[Work]\r\nB=2\r\n[<saving>]\r\nX=9\r\n", "Lab", "[Work]\r\nB=2\r\n"},
        {"", "Lab", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CopySectionBeside(c.text, c.section, kBesideSection)) << c.text;
}

TEST(IniStoreText, TheThreeFormsOfASecret)
{
    char scrambled[PwdScramblerForm::kScrambledBufferSize];
    ASSERT_GT(CPwdScrambler::EncodeWithKey("secret", scrambled, 6, sizeof scrambled, 0x42), 0);
    const struct {
        std::string stored;
        SecretForm form;
    } cases[] = {
        {"DPAPI:01000000D08C", SecretForm::Protected},
        {"DPAPI:01000000D08", SecretForm::Plain},   // odd digits
        {"DPAPI:0100ZZ", SecretForm::Plain},        // not digits
        {"DPAPI:", SecretForm::Plain},
        {scrambled, SecretForm::Scrambled},
        {"VD1234", SecretForm::Plain},
        {"my pass phrase", SecretForm::Plain},
        {"", SecretForm::Plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.form), static_cast<int>(SecretFormOf(c.stored))) << c.stored;
}

}  // namespace
