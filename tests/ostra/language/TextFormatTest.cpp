/*
 * Checks that a translated text is filled in when it holds exactly the one conversion expected,
 * and otherwise comes back unchanged, so that a faulty text cannot make the formatter read an
 * argument that was not passed.
 */
#include <gtest/gtest.h>

#include "ostra/language/TextFormat.h"

TEST(TextFormat, OnlyTheExpectedConversionIsFilledIn)
{
    struct Case {
        const char* text;
        const char* number;  // with 3
    } cases[] = {
        {"Hex WEP key %d is wrong.", "Hex WEP key 3 is wrong."},
        {"100%% sure about key %d", "100% sure about key 3"},
        {"key %s", "key %s"},           // a text conversion is not a number's
        {"key %d and %d", "key %d and %d"},
        {"key %n", "key %n"},
        {"key %5d", "key %5d"},         // no width
        {"key %", "key %"},
        {"no conversion", "no conversion"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.number, FormatWithNumber(c.text, 3)) << c.text;
    EXPECT_EQ("Hex: 10 or 26.\nAscii: 5 or 13.", FormatWithText("Hex: 10 or 26.%sAscii: 5 or 13.", "\n"));
    // Two conversions for one argument: the text is returned as it is.
    EXPECT_EQ("%s%s", FormatWithText("%s%s", "x"));
    EXPECT_TRUE(HasOnlyConversion("%d%%", 'd'));
    // "%%" is a literal percent sign and does not count as a conversion.
    EXPECT_FALSE(HasOnlyConversion("%%", 'd'));
}
