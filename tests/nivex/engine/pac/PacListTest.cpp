// A profile's PAC list: its multi-string form, and stored in the registry.
#include <gtest/gtest.h>

#include <string.h>

#include "PacList.h"
#include "ProfileTestSupport.h"

using namespace profiletest;

namespace {

// FileName is left empty because encoding uses only the flag and the path. The path must fit
// FilePath, as strcpy does not check.
VdPacListEntry Entry(uint32_t inUse, const char* path)
{
    VdPacListEntry entry;
    memset(&entry, 0, sizeof entry);
    entry.InUse = inUse;
    strcpy(entry.FilePath, path);
    return entry;
}

// Strings each ended by a NUL, and one more NUL.
std::string Multi(std::initializer_list<const char*> strings)
{
    // Appending a C string stops at its NUL, so each terminator is added by itself. An empty
    // string among the others puts two NULs in a row and ends the list early.
    std::string value;
    for (const char* text : strings) {
        value += text;
        value += '\0';
    }
    return value + '\0';
}

}  // namespace

TEST(PacListTest, EncodesOneStringPerEntry)
{
    const VdPacListEntry entries[] = {Entry(1, "C:\\pac\\a.pac"), Entry(0, "b.pac")};
    EXPECT_EQ(Multi({"1;C:\\pac\\a.pac", "0;b.pac"}), EncodePacList(entries, 2));
    // The count decides how many entries are written, not the size of the array.
    EXPECT_EQ(Multi({"1;C:\\pac\\a.pac"}), EncodePacList(entries, 1));
}

TEST(PacListTest, DecodesPathsNamesAndSkipsBadStrings)
{
    // "no separator" is skipped and not counted. The empty string ends the list, so 1;after.pac is
    // not reached and the count is 2.
    const std::string value = Multi({"1;C:\\pac\\a.pac", "no separator", "0;b.pac", "", "1;after.pac"});
    VdPacListEntry out[4];
    // The fill makes entries that decoding should leave alone recognisable afterwards.
    memset(out, 0x55, sizeof out);
    ASSERT_EQ(2, DecodePacList(value.data(), value.size(), out, 4));
    EXPECT_EQ(1u, out[0].InUse);
    EXPECT_STREQ("C:\\pac\\a.pac", out[0].FilePath);
    EXPECT_STREQ("a.pac", out[0].FileName);
    EXPECT_EQ(0u, out[1].InUse);
    EXPECT_STREQ("b.pac", out[1].FilePath);
    EXPECT_STREQ("b.pac", out[1].FileName) << "a path without a backslash is its own name";
    EXPECT_EQ(0x55, static_cast<uint8_t>(out[2].FileName[0])) << "nothing after the empty string";
}

TEST(PacListTest, DecodeStaysInsideDataAndCapacity)
{
    // A value without its terminators, cut in the middle of a string.
    const char value[] = {'1', ';', 'x', '.', 'p'};
    VdPacListEntry out[1];
    // All five bytes are data: the flag, the semicolon and a three-letter path. Decoding must stop
    // at the given size, since no NUL follows.
    ASSERT_EQ(1, DecodePacList(value, sizeof value, out, 1));
    EXPECT_STREQ("x.p", out[0].FilePath);

    const std::string two = Multi({"1;a", "1;b"});
    // One slot more than the capacity passed below, so a write past it lands in memory the test
    // can look at.
    VdPacListEntry one[2];
    memset(one, 0x55, sizeof one);
    EXPECT_EQ(2, DecodePacList(two.data(), two.size(), one, 1)) << "the true count";
    EXPECT_STREQ("a", one[0].FilePath);
    EXPECT_EQ(0x55, static_cast<uint8_t>(one[1].FilePath[0])) << "nothing past the capacity";
    // A null output with capacity 0 only counts, which lets a caller learn the size first.
    EXPECT_EQ(2, DecodePacList(two.data(), two.size(), nullptr, 0));

    // A path longer than the field is cut inside it.
    const std::string longPath = "1;" + std::string(300, 'p') + std::string("\0\0", 2);
    VdPacListEntry cut;
    ASSERT_EQ(1, DecodePacList(longPath.data(), longPath.size(), &cut, 1));
    // 300 letters are cut to 255, leaving the last byte of the field for the NUL.
    EXPECT_EQ(255u, strlen(cut.FilePath));
    EXPECT_EQ(255u, strlen(cut.FileName));
}

// Runs the same list through an engine and the registry, with the engine on the adapter whose keys
// reg provides.
class StoredPacListTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SelectAdapter("0053"); }
    ScopedProfileRegistry reg{"0053", 0};
    FakeDriverEngine engine;
};

TEST_F(StoredPacListTest, WritesTheMultiStringAndReadsItBack)
{
    const VdPacListEntry entries[] = {Entry(1, "C:\\Program Files\\pac\\user.pac"), Entry(0, "D:\\old.pac")};
    EXPECT_EQ(1, engine.SetPACListReg(entries, 2, "Office"));
    std::string stored;
    DWORD type = 0;
    ASSERT_TRUE(RawRead(reg.ProfileKey("Office"), "PACFileList", &stored, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_MULTI_SZ), type);
    // The registry holds exactly the encoded form, with both terminating NULs.
    EXPECT_EQ(Multi({"1;C:\\Program Files\\pac\\user.pac", "0;D:\\old.pac"}), stored);

    int count = 0;
    // A count of 0 with a null buffer asks only for the number of entries.
    EXPECT_EQ(1, engine.GetPACListFromReg(nullptr, &count, "Office"));
    EXPECT_EQ(2, count);
    VdPacListEntry out[3];
    memset(out, 0x55, sizeof out);
    // count works in both directions: the room in out going in, the entries stored coming back.
    // Set it again before each call.
    count = 3;
    EXPECT_EQ(1, engine.GetPACListFromReg(out, &count, "Office"));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("user.pac", out[0].FileName);
    EXPECT_STREQ("D:\\old.pac", out[1].FilePath);
    EXPECT_EQ(0x55, static_cast<uint8_t>(out[2].FilePath[0]));

    // The caller's count is its capacity; the true count comes back.
    memset(out, 0x55, sizeof out);
    count = 1;
    EXPECT_EQ(1, engine.GetPACListFromReg(out, &count, "Office"));
    EXPECT_EQ(2, count);
    EXPECT_EQ(0x55, static_cast<uint8_t>(out[1].FilePath[0]));
}

TEST_F(StoredPacListTest, EmptyListWritesNothingAndEmptyNameIsTheAdapterKey)
{
    const VdPacListEntry entries[] = {Entry(1, "C:\\a.pac")};
    EXPECT_EQ(1, engine.SetPACListReg(entries, 1, ""));
    // Storing zero entries reports success but does not touch the value, so this call cannot be
    // used to clear a list.
    EXPECT_EQ(1, engine.SetPACListReg(entries, 0, ""));
    int count = 0;
    EXPECT_EQ(1, engine.GetPACListFromReg(nullptr, &count, ""));
    EXPECT_EQ(1, count) << "an emptied list leaves the stored value";
    std::string stored;
    EXPECT_TRUE(RawRead(reg.AdapterKey(), "PACFileList", &stored));

    // Starts at a number other than 0, so the 0 below must come from the call. A profile that has
    // no list is a success with no entries, not an error.
    count = 5;
    EXPECT_EQ(1, engine.GetPACListFromReg(nullptr, &count, "Nowhere"));
    EXPECT_EQ(0, count);
}
