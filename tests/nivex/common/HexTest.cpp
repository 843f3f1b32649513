// The hexadecimal codec.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Hex.h"

TEST(HexCodec, DecodesPairsUntilTheFirstBadPair)
{
    // maxChars limits the characters read and room the bytes written; whichever is reached first
    // ends the decoding. A limit of 5 characters holds two whole pairs, so two bytes result.
    const struct {
        const char* text;
        size_t maxChars;
        size_t room;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"00ff7Fa1", 8, 16, {0x00, 0xFF, 0x7F, 0xA1}},
        {"00ff7Fa1", 5, 16, {0x00, 0xFF}},        // an odd last digit within the limit is left
        {"00ff7Fa1", 8, 3, {0x00, 0xFF, 0x7F}},   // no more than the room
        {"12zz34", 6, 16, {0x12}},                // a pair that is not two digits ends it
        {"1", 1, 16, {}},
        {"", 64, 16, {}},                          // the terminator ends the text
        {"ab\0cd", 5, 16, {0xAB}},
        {"G0", 2, 16, {}},
    };
    for (const auto& c : cases) {
        // The longest result is 4 bytes, so out[n] below stays inside the buffer.
        uint8_t out[16];
        memset(out, 0xEE, sizeof out);
        const size_t n = HexDecode(c.text, c.maxChars, out, c.room);
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.text;
        EXPECT_EQ(out[n], 0xEE) << c.text << ": nothing written past the bytes decoded";
    }
    uint8_t out[2];
    // A null text decodes to nothing, even with a limit above zero.
    EXPECT_EQ(HexDecode(nullptr, 4, out, 2), 0u);
}

TEST(HexCodec, EncodesBothCasesAndChecksDigits)
{
    const uint8_t bytes[] = {0x00, 0x9A, 0xFF, 0x10};
    EXPECT_EQ(HexEncode(bytes, 4), "009aff10");
    EXPECT_EQ(HexEncode(bytes, 4, HexCase::Upper), "009AFF10");
    EXPECT_EQ(HexEncode(bytes, 0), "");

    uint8_t back[4];
    const std::string text = HexEncode(bytes, 4);
    // Decoding what was encoded must return the same four bytes.
    ASSERT_EQ(HexDecode(text.c_str(), text.size(), back, sizeof back), 4u);
    EXPECT_EQ(memcmp(back, bytes, 4), 0);

    EXPECT_TRUE(IsHexDigits("0123456789abcdefABCDEF", 22));
    EXPECT_FALSE(IsHexDigits("12g4", 4));
    EXPECT_FALSE(IsHexDigits("12", 3)) << "the terminator is not a digit";
    // With a length of 0 the text is not judged at all, so the answer is true.
    EXPECT_TRUE(IsHexDigits("zz", 0));
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('F'), 15);
    // The slash and the colon are the ASCII neighbours of 0 and 9, where a range test that is off
    // by one would show.
    EXPECT_EQ(HexDigitValue('/'), -1);
    EXPECT_EQ(HexDigitValue(':'), -1);
}
