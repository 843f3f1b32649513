// The WAPI certificate tabs' rules as tables: the texts of the module's
// fields, the validity line, the file-name check and the removal order.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "lumio/wapi/WapiCertRules.h"

namespace {

// A length of -1 means the text's own length; any other value is stored as it is, which lets a
// test make the length byte disagree with the text. The field is zeroed first, so the bytes after
// the text are zero and not leftovers.
WapiCertField Field(const char* text, int length = -1)
{
    WapiCertField f;
    memset(&f, 0, sizeof f);
    const size_t n = strlen(text);
    memcpy(f.Text, text, n < sizeof f.Text ? n : sizeof f.Text);
    f.Length = static_cast<uint8_t>(length < 0 ? static_cast<int>(n) : length);
    return f;
}

TEST(WapiCertRules, FieldTextEndsAtItsLengthByteAndItsBuffer)
{
    EXPECT_EQ("alice", WapiFieldText(Field("alice")));
    EXPECT_EQ("ali", WapiFieldText(Field("alice", 3)));
    EXPECT_EQ("", WapiFieldText(Field("alice", 0)));
    // A zero byte inside the length ends the text.
    EXPECT_EQ("al", WapiFieldText(Field("al\0ce", 5)));
    // A length byte running past the text bytes stops at the field's end.
    WapiCertField full;
    memset(full.Text, 'x', sizeof full.Text);
    // 255 is the most a length byte can say, so this is the longest text a field can give.
    full.Length = 255;
    EXPECT_EQ(std::string(255, 'x'), WapiFieldText(full));
    static_assert(sizeof full.Text >= 255, "a length byte always fits the field");
}

TEST(WapiCertRules, ValidityTextByKindAndForm)
{
    // For kind 0 an end time of the form YYMMDDhhmmssZ is shown alone, with 2000 added to the year
    // pair, so 99 is 2099. If it does not have that form, as with the letter O among the digits,
    // both texts are shown joined by a hyphen. The other kinds print the first four bytes of each
    // field in hexadecimal, whatever its length byte says.
    const struct {
        const char* what;
        uint32_t kind;
        WapiCertField from, to;
        const char* text;
    } cases[] = {
        {"kind 0, a 13-character time", 0, Field("100101000000Z"), Field("120531235959Z"), "2012/05/31 23:59:59"},
        {"kind 0, the year pair 99", 0, Field("x"), Field("991231000000Z"), "2099/12/31 00:00:00"},
        {"kind 0, another length: the plain form", 0, Field("2010-01-01"), Field("2012-05-31"),
         "2010-01-01-2012-05-31"},
        {"kind 0, 13 characters that are no time", 0, Field("a"), Field("12O531235959Z"), "a-12O531235959Z"},
        {"kind 0, a length byte of 13 over a shorter text", 0, Field("a"), Field("1205312359", 13), "a-1205312359"},
        {"kind 0, both empty", 0, Field(""), Field(""), "-"},
        {"kind 1: four bytes of each in hexadecimal", 1, Field("\x01\x02\xAB\xFF"), Field("\x10\x20\x30\x40"),
         "0102ABFF-10203040"},
        {"kind 2, short fields: the bytes after the text are zero", 2, Field("\x7F", 1), Field(""),
         "7F000000-00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, WapiValidityText(c.kind, c.from, c.to)) << c.what;
}

TEST(WapiCertRules, OnlyCerFilesAreTakenInAnyCase)
{
    // Only the end of the path counts: a folder named "certs.cer" does not make its files
    // acceptable, while a bare ".cer" is enough.
    const struct {
        const char* path;
        bool taken;
    } cases[] = {
        {"C:\\certs\\user.cer", true},
        {"C:\\certs\\user.CER", true},
        {"C:\\certs\\user.Cer", true},
        {"as.cEr", true},
        {"C:\\certs\\user.crt", false},
        {"C:\\certs\\user.cer.txt", false},
        {"C:\\certs\\user.cerx", false},
        {"C:\\certs\\user", false},
        {"C:\\certs.cer\\user", false},
        {"C:\\certs\\.cer", true},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.taken, IsWapiCertFileName(c.path)) << (c.path ? c.path : "(null)");
}

TEST(WapiCertRules, RemovalDeletesEveryListedIndexOnceLastFirst)
{
    // Going from the highest index down, a deletion that closes the gap cannot shift an index that
    // is still to be deleted.
    EXPECT_EQ((std::vector<int>{2, 1, 0}), WapiRemovalOrder(3));
    EXPECT_EQ((std::vector<int>{0}), WapiRemovalOrder(1));
    EXPECT_TRUE(WapiRemovalOrder(0).empty());
    EXPECT_TRUE(WapiRemovalOrder(-5).empty());
    // A count past the listing's slots is clamped to them.
    const std::vector<int> many = WapiRemovalOrder(1000);
    // The count comes from outside the rules, so it is held between 0 and kWapiListMax before any
    // index is made from it.
    ASSERT_EQ(static_cast<size_t>(kWapiListMax), many.size());
    EXPECT_EQ(kWapiListMax - 1, many.front());
    EXPECT_EQ(0, many.back());
    EXPECT_EQ(kWapiListMax, ClampWapiCount(kWapiListMax + 1));
    EXPECT_EQ(0, ClampWapiCount(-1));
    EXPECT_EQ(7, ClampWapiCount(7));
}

}  // namespace
