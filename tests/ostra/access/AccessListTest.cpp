/*
 * Checks which addresses an AccessList refuses and for what reason, how many it holds, and the two
 * forms it is handed on in: stored text and the ApAclRecord. Entries keep the letter case they
 * were typed in but are compared without regard to it. FromStoredText turns the stored form back
 * into a list and passes over bad or repeated texts instead of failing. The tests build their own
 * lists and share only kOwn, the adapter address that Add and Replace are given.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "ostra/access/AccessList.h"

namespace {
// The last byte has letter digits, so the own address can be tried in both cases. The first byte
// is even, so it is not taken for a group address.
const uint8_t kOwn[6] = {0x02, 0x11, 0x22, 0x33, 0x44, 0xAB};
}

TEST(AccessList, AddRefusesWhatTheDriverCannotTake)
{
    AccessList list;
    // This entry is what the Duplicate case below meets, and the only one left once every case is
    // refused.
    ASSERT_EQ(AclRefusal::None, list.Add("0A1B2C3D4E5F", kOwn));
    struct Case {
        const char* text;
        AclRefusal refusal;
    } cases[] = {
        {"0A1B2C3D4E5", AclRefusal::InvalidAddress},    // 11 digits
        {"0A1B2C3D4E5F0", AclRefusal::InvalidAddress},  // 13 digits
        {"0A-1B-2C-3D-", AclRefusal::InvalidAddress},   // dashes
        {"0A1B2C3D4E5G", AclRefusal::InvalidAddress},
        {"", AclRefusal::InvalidAddress},
        {"01005E000001", AclRefusal::GroupAddress},
        {"FFFFFFFFFFFF", AclRefusal::GroupAddress},
        {"0211223344AB", AclRefusal::OwnAddress},
        {"0211223344ab", AclRefusal::OwnAddress},
        {"0a1b2c3d4e5f", AclRefusal::Duplicate},  // case ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.refusal, list.Add(c.text, kOwn)) << c.text;
    EXPECT_EQ(1u, list.Count());
    EXPECT_EQ("0A-1B-2C-3D-4E-5F", DashedMac(list.Entry(0)));
}

TEST(AccessList, HoldsThirtyTwo)
{
    AccessList list;
    char text[13];
    for (int i = 0; i < 32; ++i) {
        // Ten zeros and two hex digits make 12 characters, which with the NUL fill text exactly; i
        // gives 32 different addresses.
        snprintf(text, sizeof text, "0000000000%02X", i);
        ASSERT_EQ(AclRefusal::None, list.Add(text, kOwn));
    }
    EXPECT_TRUE(list.Full());
    // FF00 is a new, valid address, so only the missing room can refuse it; after one removal the
    // same text is taken.
    EXPECT_EQ(AclRefusal::Full, list.Add("00000000FF00", kOwn));
    list.Remove(0);
    EXPECT_EQ(AclRefusal::None, list.Add("00000000FF00", kOwn));
}

TEST(AccessList, ReplaceCountsTheEditedEntry)
{
    AccessList list;
    list.Add("001122334455", kOwn);
    list.Add("001122334466", kOwn);
    // The edited entry is not left out of the comparison, so even its own unchanged text counts as
    // a duplicate.
    EXPECT_EQ(AclRefusal::Duplicate, list.Replace(0, "001122334455", kOwn));
    EXPECT_EQ(AclRefusal::Duplicate, list.Replace(0, "001122334466", kOwn));
    EXPECT_EQ(AclRefusal::None, list.Replace(0, "001122334477", kOwn));
    EXPECT_EQ("001122334477", list.Entry(0));
    // The address is good; index 5 lies past the two entries and is refused with the same code.
    EXPECT_EQ(AclRefusal::InvalidAddress, list.Replace(5, "001122334488", kOwn));
}

TEST(AccessList, StoredTextAndRecord)
{
    AccessList list;
    list.Add("0a1b2c3d4e5f", kOwn);
    list.Add("001122334455", kOwn);
    const std::string text = list.StoredText();
    // Two texts of 12 digits and a NUL each, then one closing NUL: 2 * 13 + 1 = 27.
    EXPECT_EQ(2u * 13 + 1, text.size());
    // The literal is split after \0 because the digits that follow would otherwise join the octal
    // escape.
    EXPECT_EQ(std::string("0a1b2c3d4e5f\0" "001122334455\0\0", 27), text);

    ApAclRecord r = list.Record(2);
    EXPECT_EQ(2u, r.Policy);
    EXPECT_EQ(2u, r.Count);
    // An entry takes eight bytes: the six of the address, then two zeros.
    const uint8_t first[8] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0, 0};
    EXPECT_EQ(0, memcmp(first, &r.Entries[0], 8));
    ApAclRecord zero;
    memset(&zero, 0, sizeof zero);
    r = list.Record(0);  // policy 0 applies nothing
    EXPECT_EQ(0, memcmp(&zero, &r, sizeof r));
    r = AccessList().Record(1);  // an empty list applies policy 0
    EXPECT_EQ(0, memcmp(&zero, &r, sizeof r));
    EXPECT_EQ(1u, AccessList().StoredText().size());
}

TEST(AccessList, StoredTextFromOutsideIsWalkedWithinItsBuffer)
{
    // 33 texts: only 32 are taken
    std::string many;
    char text[13];
    for (int i = 0; i < 33; ++i) {
        snprintf(text, sizeof text, "0000000001%02X", i);
        many.append(text, 12).push_back('\0');
    }
    many.push_back('\0');
    EXPECT_EQ(32u, AccessList::FromStoredText(many.data(), many.size()).Count());

    // a first empty text is an empty list
    const char empty[4] = {0, 0, 'x', 0};
    EXPECT_EQ(0u, AccessList::FromStoredText(empty, sizeof empty).Count());

    // wrong lengths, non-hex and repeated texts are skipped; a text running to
    // the buffer's end without a NUL is read only within the buffer
    const std::string mixed = std::string("001122334455\0" "12345\0" "00112233445G\0" "001122334455\0"
                                          "0011223344AA", 57);
    // The pieces are 13 + 6 + 13 + 13 + 12 = 57 bytes, which leaves out the literal's own NUL, so
    // the last text really ends with the buffer.
    AccessList list = AccessList::FromStoredText(mixed.data(), mixed.size());
    ASSERT_EQ(2u, list.Count());
    EXPECT_EQ("0011223344AA", list.Entry(1));
    EXPECT_EQ(0u, AccessList::FromStoredText(nullptr, 10).Count());

    EXPECT_EQ(2u, ParseAccessPolicy("2", 1024));
    EXPECT_EQ(0u, ParseAccessPolicy("7", 1024));
    EXPECT_EQ(0u, ParseAccessPolicy("12", 1024));
    const char unterminated[1] = {'1'};
    EXPECT_EQ(1u, ParseAccessPolicy(unterminated, 1));
}
