// The INI text of profile files: read as the Windows functions read it,
// and one section replaced while the rest of a file stays.
#include <gtest/gtest.h>

#include <string>

#include "IniText.h"

namespace {

// Feeds INI texts to ParseIniText and checks the sections and keys that come back, then sends the
// output of IniSectionText through the same parser to show that values survive writing and
// reading. Parse passes the size of the string along with its data, so a text may hold NUL bytes.
// The last test compares a written section byte by byte.
std::vector<IniSection> Parse(const std::string& text)
{
    return ParseIniText(text.data(), text.size());
}

}  // namespace

TEST(IniTextTest, ReadsSectionsAndKeysAsWindowsDoes)
{
    // CR LF, LF and a lone CR each have to end a line here. Of the lines under Home Net, the
    // comment and NoEquals give no key, while both spellings of SSID are kept, which makes five.
    const std::string text = std::string("\xEF\xBB\xBF") +
                             "stray=before any section\r\n"
                             "  [ Home Net ]  \r\n"
                             "SSID = 486f6d65 \n"
                             "; a comment=not a key\r"
                             "Quoted=\"  padded  \"\r\n"
                             "Half=\"open\r\n"
                             "NoEquals\r\n"
                             "Empty=\r\n"
                             "ssid=second\r\n"
                             "[Other\r\n"
                             "Key=a=b";
    const std::vector<IniSection> sections = Parse(text);
    ASSERT_EQ(2u, sections.size());
    const IniSection& home = sections[0];
    EXPECT_EQ("Home Net", home.name);
    ASSERT_EQ(5u, home.keys.size());
    EXPECT_EQ("486f6d65", home.Find("SSID")->value);
    EXPECT_EQ("486f6d65", home.Find("ssid")->value) << "the first of a name, whatever its case";
    EXPECT_EQ("  padded  ", home.Find("Quoted")->value);
    EXPECT_EQ("\"open", home.Find("Half")->value);
    EXPECT_EQ("", home.Find("Empty")->value);
    EXPECT_EQ(nullptr, home.Find("NoEquals"));
    EXPECT_EQ(nullptr, home.Find("stray"));
    EXPECT_EQ("Other", sections[1].name) << "an unclosed bracket names the rest of the line";
    EXPECT_EQ("a=b", sections[1].Find("Key")->value);
}

TEST(IniTextTest, EmptyCutAndBinaryTextsHoldNoSections)
{
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("key=value\r\n").empty());
    EXPECT_TRUE(ParseIniText(nullptr, 10).empty());
    // The length is given because a plain literal would end at the NUL, and [B] would not reach
    // the parser.
    const std::string cut("[A]\r\nSSID=41\0[B]\r\n", 18);
    EXPECT_EQ(1u, Parse(cut).size()) << "a NUL ends the text";
    EXPECT_TRUE(Parse("\xFF\xFE[\0A\0]\0").empty()) << "UTF-16 is not read";
}

TEST(IniTextTest, ValuesComeBackAsTheyWereWritten)
{
    for (const std::string value : {"plain", " lead", "trail ", "\"quoted\"", "a\"b", "", "=x="}) {
        // Reading trims blanks and takes off one pair of quotes, so " lead" or "quoted" has to be
        // written inside an extra pair to come back unchanged.
        IniSection section{"P", {{"Key", value}}};
        const std::vector<IniSection> read = Parse(IniSectionText(section));
        ASSERT_EQ(1u, read.size());
        EXPECT_EQ(value, read[0].Find("Key")->value) << "[" << value << "]";
    }
}

TEST(IniTextTest, AFileOfOneSection)
{
    IniSection section{"Home", {{"SSID", "486f6d65"}, {"Empty", ""}}};
    EXPECT_EQ("[Home]\r\nSSID=486f6d65\r\nEmpty=\r\n", IniSectionText(section));
}
