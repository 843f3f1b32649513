// The station profile record and its defaults.
#include <gtest/gtest.h>

#include <string.h>

#include "ProfileDefaults.h"
#include "ProfileValues.h"

namespace {
// Reads a word by byte offset, so the test sees the record's layout and not the names of its
// fields. memcpy avoids reading the record through a pointer of another type.
uint32_t WordAt(const VdProfile& p, size_t offset)
{
    uint32_t v;
    memcpy(&v, reinterpret_cast<const uint8_t*>(&p) + offset, sizeof v);
    return v;
}
}  // namespace

TEST(ProfileTest, DefaultsReplaceWhateverTheRecordHeld)
{
    VdProfile profile;
    // Any byte SetProfileDefaults fails to write keeps 0xA5 and breaks the whole-record comparison
    // at the end.
    memset(&profile, 0xA5, sizeof profile);
    SetProfileDefaults(&profile);

    // The defaults, read at their fixed offsets.
    EXPECT_EQ(1u, WordAt(profile, 48));        // NetworkType: infrastructure
    EXPECT_EQ(2347u, WordAt(profile, 56));     // RtsThresh
    EXPECT_EQ(2346u, WordAt(profile, 60));     // FragThresh
    EXPECT_EQ(1u, WordAt(profile, 68));        // CipherMode: disabled
    EXPECT_EQ(2412000u, WordAt(profile, 360)); // Channel 1

    // Everything else is zero.
    VdProfile expected;
    memset(&expected, 0, sizeof expected);
    expected.NetworkType = VD_NETWORK_INFRASTRUCTURE;
    expected.RtsThresh = 2347;
    expected.FragThresh = 2346;
    expected.CipherMode = VD_CIPHER_NONE;
    expected.Channel = 2412000;
    EXPECT_EQ(0, memcmp(&expected, &profile, sizeof profile));
}

TEST(ProfileTest, ArraysOfProfilesAreContiguous)
{
    VdProfile list[3];
    EXPECT_EQ(2 * 5460, reinterpret_cast<uint8_t*>(&list[2]) - reinterpret_cast<uint8_t*>(&list[0]));
    // ProfileName of the second record sits at 5460 + 5324 = 10784 bytes from the start of the
    // array, which fixes both the record size and the offset of the name.
    EXPECT_EQ(5460u + 5324u, static_cast<size_t>(reinterpret_cast<uint8_t*>(list[1].ProfileName) -
                                                  reinterpret_cast<uint8_t*>(&list[0])));
}
