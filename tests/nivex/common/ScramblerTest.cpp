// The password scrambler: its form, round trips, and texts that are not in
// the form coming back unchanged.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>

#include "PwdScrambler.h"

namespace {

std::string EncodeWithKey(const std::string& plain, uint8_t key)
{
    char out[PwdScramblerForm::kScrambledBufferSize * 2];
    const int n = CPwdScrambler::EncodeWithKey(plain.data(), out, static_cast<int>(plain.size()), sizeof out, key);
    return n > 0 ? std::string(out, static_cast<size_t>(n)) : std::string();
}

std::string Decode(const std::string& text)
{
    char out[1024];
    const int n = CPwdScrambler().Decode(text.data(), out, static_cast<int>(text.size()), sizeof out);
    EXPECT_EQ(static_cast<size_t>(n), strlen(out));
    return out;
}

// A form built by hand: "VD", key high digit, bytes, key low digit, check byte.
std::string HandForm(uint8_t key, const std::string& bytesHex, uint8_t check)
{
    char head[4], tail[4];
    snprintf(head, sizeof head, "VD%X", key >> 4);
    snprintf(tail, sizeof tail, "%X%02X", key & 15, check);
    return head + bytesHex + tail;
}

}  // namespace

TEST(ScramblerTest, FormOfEveryKey)
{
    std::set<std::string> forms;
    for (int key = 0; key < 256; ++key) {
        const std::string form = EncodeWithKey("12345678", static_cast<uint8_t>(key));
        ASSERT_EQ(form.size(), 22u);
        EXPECT_EQ(form.compare(0, 2, "VD"), 0);
        EXPECT_EQ(form.find_first_not_of("0123456789ABCDEF", 2), std::string::npos) << form;
        EXPECT_EQ(CPwdScrambler::IsScrambled(form.c_str()), 1) << form;
        EXPECT_EQ(Decode(form), "12345678") << form;
        forms.insert(form);
    }
    EXPECT_EQ(forms.size(), 256u) << "each key byte gives its own form";
}

TEST(ScramblerTest, RoundTrips)
{
    const std::string cases[] = {
        "a", "12345678", "pass phrase with spaces", std::string(63, 'z'), std::string(128, 'K'),
        "\xC3\xA9t\xC3\xA9\xFF\x80",  // bytes with the high bit
        "VD0000000000",               // a plain text that looks a little like the form
    };
    CPwdScrambler scrambler;
    for (const auto& plain : cases) {
        char form[PwdScramblerForm::kScrambledBufferSize];
        const int n = scrambler.Encode(plain.data(), form, static_cast<int>(plain.size()), sizeof form);
        ASSERT_EQ(n, static_cast<int>(2 * plain.size() + 6)) << plain;
        EXPECT_EQ(strlen(form), static_cast<size_t>(n));
        EXPECT_EQ(Decode(form), plain);
    }
}

TEST(ScramblerTest, EncodeRespectsItsOutputBuffer)
{
    char out[32];
    memset(out, '#', sizeof out);
    // "12345678" needs 22 characters and the NUL.
    EXPECT_EQ(CPwdScrambler::EncodeWithKey("12345678", out, 8, 22, 0x5A), 0);
    EXPECT_EQ(out[0], '#') << "nothing written when it does not fit";
    EXPECT_EQ(CPwdScrambler::EncodeWithKey("12345678", out, 8, 23, 0x5A), 22);
    EXPECT_EQ(out[22], '\0');
    EXPECT_EQ(out[23], '#');
    EXPECT_EQ(CPwdScrambler::EncodeWithKey("", out, 0, sizeof out, 0x5A), 0);
}

TEST(ScramblerTest, TextsNotInTheFormComeBackUnchanged)
{
    const std::string good = EncodeWithKey("secret", 0x3C);
    std::string badCheck = good;
    badCheck.back() = badCheck.back() == '0' ? '1' : '0';
    std::string lowerCase = good;
    for (auto& c : lowerCase)
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
    const std::string cases[] = {
        "",
        "plain",
        "VD12AB",                  // shorter than 7
        good.substr(0, good.size() - 1),  // odd length
        badCheck,                  // check byte does not belong to the key
        "XD" + good.substr(2),     // wrong tag
        good.substr(0, 5) + "G" + good.substr(6),  // not a hex digit
        lowerCase,
    };
    for (const auto& text : cases) {
        EXPECT_EQ(CPwdScrambler::IsScrambled(text.c_str()), 0) << text;
        EXPECT_EQ(Decode(text), text);
    }
}

TEST(ScramblerTest, AnyTextOfTheFormIsTakenAsScrambled)
{
    // Hand-made: key 0x00, no bytes.
    const std::string empty = HandForm(0x00, "", PwdScramblerForm::CheckByte(0x00));
    EXPECT_EQ(empty.size(), 6u);
    EXPECT_EQ(CPwdScrambler::IsScrambled(empty.c_str()), 0) << "below 7 characters";

    // Key 0x81 and one byte, made without the encoder.
    char byteHex[3];
    snprintf(byteHex, sizeof byteHex, "%02X", PwdScramblerForm::KeyStream(0x81, 0) ^ 'Q');
    const std::string one = HandForm(0x81, byteHex, PwdScramblerForm::CheckByte(0x81));
    EXPECT_EQ(CPwdScrambler::IsScrambled(one.c_str()), 1);
    EXPECT_EQ(Decode(one), "Q");
}

TEST(ScramblerTest, DecodeCutsToItsOutputBuffer)
{
    const std::string form = EncodeWithKey("abcdefgh", 0x10);
    char out[4];
    EXPECT_EQ(CPwdScrambler().Decode(form.data(), out, static_cast<int>(form.size()), sizeof out), 3);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(CPwdScrambler().Decode("plain text", out, 10, sizeof out), 3);
    EXPECT_STREQ(out, "pla");
    EXPECT_EQ(CPwdScrambler().Decode("x", out, 1, 0), -1);

    // In place, as the registry reader uses it.
    char buffer[64];
    strcpy(buffer, form.c_str());
    EXPECT_EQ(CPwdScrambler().Decode(buffer, buffer, static_cast<int>(form.size()), sizeof buffer), 8);
    EXPECT_STREQ(buffer, "abcdefgh");
}
