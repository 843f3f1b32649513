// Secrets that wipe themselves.
#include <gtest/gtest.h>

#include <string.h>

#include <utility>

#include "Secret.h"

// Checks that a Secret keeps its bytes terminated through copy, move, assignment and resizing, and
// that the wiping helpers leave only zeros behind.
TEST(SecretTest, HoldsBytesTerminatedAndCopies)
{
    Secret empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_STREQ(empty.Text(), "");

    Secret phrase("correct horse");
    EXPECT_EQ(phrase.Size(), 13u);
    EXPECT_STREQ(phrase.Text(), "correct horse");

    const uint8_t raw[] = {1, 0, 2};
    Secret bytes(raw, sizeof raw);
    ASSERT_EQ(bytes.Size(), 3u);
    EXPECT_EQ(memcmp(bytes.Bytes(), raw, 3), 0);
    EXPECT_EQ(bytes.Bytes()[3], 0) << "kept terminated";

    Secret copy(phrase);
    EXPECT_STREQ(copy.Text(), "correct horse");
    Secret moved(std::move(copy));
    EXPECT_STREQ(moved.Text(), "correct horse");
    EXPECT_TRUE(copy.Empty());

    moved = bytes;
    EXPECT_EQ(moved.Size(), 3u);
    // The source lies inside the object's own buffer, so Assign must not lose it before copying:
    // of {1, 0, 2} the byte 2 remains.
    moved.Assign(moved.Bytes() + 2, 1);  // a part of itself
    ASSERT_EQ(moved.Size(), 1u);
    EXPECT_EQ(moved.Bytes()[0], 2);

    uint8_t* room = moved.Reserve(4);
    EXPECT_EQ(moved.Size(), 4u);
    // The new room is all zeros; the earlier byte 2 does not show through.
    EXPECT_EQ(memcmp(room, "\0\0\0\0", 4), 0);
    moved.Clear();
    EXPECT_TRUE(moved.Empty());
}

TEST(SecretTest, WipesRecordsOnEveryPath)
{
    struct Key {
        unsigned char material[32];
    } key;
    memset(&key, 0xA5, sizeof key);
    auto fill = [&](bool early) {
        WipeOnExit<Key> wipe(key);
        if (early)
            return 1;
        // Written after the guard was made, yet it must be wiped as well.
        key.material[0] = 1;
        return 0;
    };
    for (bool early : {true, false}) {
        // Filled again, so zeros from the previous round cannot pass for a wipe.
        memset(&key, 0xA5, sizeof key);
        fill(early);
        for (unsigned char b : key.material)
            ASSERT_EQ(b, 0) << (early ? "early return" : "normal return");
    }

    char text[8] = "secret";
    SecureWipe(text, sizeof text);
    EXPECT_EQ(memcmp(text, "\0\0\0\0\0\0\0\0", 8), 0);
}
