// Profile numbers: the next free number and the duplicate test, as functions
// and over stored profiles.
#include <gtest/gtest.h>

#include <string.h>

#include "ProfileIds.h"
#include "ProfileTestSupport.h"

using namespace profiletest;

namespace {

// Checks how profile numbers are given out and tested for duplicates, first on plain lists of
// numbers, then through the engine over profiles stored in the registry. The next number is the
// lowest free one from 1 to 255. The duplicate test answers 0 for a number in use, 1 for a free
// one, 2 when there is no profile key and 3 when 256 profiles do not include it. Range supplies
// runs of numbers, both ends included.
std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

}  // namespace

TEST(ProfileIdTest, NextFreeNumber)
{
    struct Case {
        std::vector<int> stored;
        int next;
    };
    const Case cases[] = {
        {{}, 1},
        {{1, 2, 4}, 3},
        {{4, 2, 1}, 3},                // order does not matter
        {{2, 3}, 1},
        {{1, 1, 2}, 3},                // numbers used twice
        {{0, -5, 300, 1}, 2},          // numbers outside 1..255 take nothing
        {Range(1, 254), 255},
        {Range(1, 255), 0},            // all taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.next, NextFreeProfileId(c.stored)) << c.stored.size();
}

TEST(ProfileIdTest, DuplicateAnswer)
{
    EXPECT_EQ(0, DuplicateProfileIdAnswer({1, 7}, 7));
    EXPECT_EQ(1, DuplicateProfileIdAnswer({1, 7}, 3));
    EXPECT_EQ(1, DuplicateProfileIdAnswer({}, 3));
    // A match goes before the limit: 9 is among the 256 entries and gives 0, while the number 3 is
    // not and gives the answer 3.
    const std::vector<int> full(256, 9);
    EXPECT_EQ(3, DuplicateProfileIdAnswer(full, 3));
    EXPECT_EQ(0, DuplicateProfileIdAnswer(full, 9));
}

class StoredProfileIdTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SelectAdapter("0052"); }
    // Writes the number as text straight to the registry, so the engine under test has no part in
    // making the profiles it reads.
    void Store(const char* name, const char* id) { RawWriteText(reg.ProfileKey(name), "ProfileID", id); }

    ScopedProfileRegistry reg{"0052", 0};
    FakeDriverEngine engine;
};

TEST_F(StoredProfileIdTest, NextIdFromTheStoredProfiles)
{
    // Filled beforehand, so that an empty text afterwards shows that the engine cleared it.
    char text[8] = "junk";
    EXPECT_EQ(0, engine.GetNextProfileID(text, sizeof text)) << "no profile key";
    EXPECT_STREQ("", text);

    // Writing a value creates the station key. That separates a missing key, answered with 0, from
    // a key without profiles, answered with 1 and the number 1.
    RawWriteText(reg.StationKey(), "x", "");
    EXPECT_EQ(1, engine.GetNextProfileID(text, sizeof text));
    EXPECT_STREQ("1", text) << "no profile at all";

    Store("A", "1");
    Store("B", "2");
    Store("C", "4");
    EXPECT_EQ(1, engine.GetNextProfileID(text, sizeof text));
    EXPECT_STREQ("3", text);
}

TEST_F(StoredProfileIdTest, AProfileKeyThatDoesNotOpenIsPassedOver)
{
    Store("A", "1");
    Store("B", "2");
    Store("Locked", "3");
    Store("D", "4");
    // An empty access list: nobody may read the key any more.
    HKEY key;
    // Rights are checked when a key is opened, so this handle can still change the access list
    // once the key is shut to everyone. It must stay open until the list is restored.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, reg.ProfileKey("Locked").c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    ACL empty;
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, &empty, FALSE);
    ASSERT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd), ERROR_SUCCESS);
    HKEY probe;
    // Makes sure that the empty list took effect; with a readable key the 3 would count as taken.
    ASSERT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, reg.ProfileKey("Locked").c_str(), 0, KEY_QUERY_VALUE, &probe),
              ERROR_SUCCESS);

    char text[8] = "junk";
    EXPECT_EQ(1, engine.GetNextProfileID(text, sizeof text));
    EXPECT_STREQ("3", text) << "the number of the key that does not open is free as far as anyone can tell";
    EXPECT_EQ(1, engine.IsDuplicateProfileID(3));
    EXPECT_EQ(0, engine.IsDuplicateProfileID(4));

    // Readable again, so that the key can go.
    SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
    // A null list, unlike an empty one, grants everyone access.
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(StoredProfileIdTest, FullRangeGivesAnEmptyText)
{
    for (int id = 1; id <= 255; ++id) {
        char name[16];
        snprintf(name, sizeof name, "P%03d", id);
        Store(name, std::to_string(id).c_str());
    }
    char text[8] = "junk";
    // The call succeeds although no number is left, so a caller has to look at the text as well as
    // the result.
    EXPECT_EQ(1, engine.GetNextProfileID(text, sizeof text));
    EXPECT_STREQ("", text);
    EXPECT_EQ(0, engine.IsDuplicateProfileID(255));
    // 255 profiles are one short of the count that turns the answer into 3.
    EXPECT_EQ(1, engine.IsDuplicateProfileID(256));
}

TEST_F(StoredProfileIdTest, DuplicateIdOverStoredProfiles)
{
    EXPECT_EQ(2, engine.IsDuplicateProfileID(1)) << "no profile key";
    Store("A", "1");
    Store("B", "2");
    EXPECT_EQ(0, engine.IsDuplicateProfileID(2));
    EXPECT_EQ(1, engine.IsDuplicateProfileID(3));

    // B moves from 2 to 3, which takes 3 and frees 2.
    EXPECT_EQ(1, engine.SetProfileIDReg("3", "B"));
    EXPECT_EQ(0, engine.IsDuplicateProfileID(3));
    EXPECT_EQ(1, engine.IsDuplicateProfileID(2));
    EXPECT_EQ(0, engine.SetProfileIDReg("3", "A\\B")) << "nested keys are no profiles";
    EXPECT_FALSE(KeyExists(reg.ProfileKey("A\\B")));
}

TEST_F(StoredProfileIdTest, TwoHundredFiftySixProfilesWithoutTheIdGiveThree)
{
    // The limit counts profiles, not different numbers: all 256 hold 7.
    for (int i = 0; i < 256; ++i) {
        char name[16];
        snprintf(name, sizeof name, "P%03d", i);
        Store(name, "7");
    }
    EXPECT_EQ(3, engine.IsDuplicateProfileID(8));
    EXPECT_EQ(0, engine.IsDuplicateProfileID(7));
}
