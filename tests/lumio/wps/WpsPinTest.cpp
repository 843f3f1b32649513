/*
 * Checks how an eight-digit WPS PIN is made, verified and read back from storage; its last digit
 * is a checksum over the first seven. The generator takes its random source as a function, so the
 * tests hand it a scripted source, a failing one and the system's own. The scripted source reads
 * g_bytes and g_available, which must be set before the call.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/wps/WpsCredentials.h"
#include "lumio/wps/WpsPin.h"

namespace {

const uint8_t* g_bytes = nullptr;
size_t g_available = 0;

// Asking for more than g_available fails instead of returning fewer bytes. Nothing is used up, so
// a second call would give the same bytes.
bool ScriptedBytes(void* buffer, size_t count)
{
    if (count > g_available)
        return false;
    memcpy(buffer, g_bytes, count);
    return true;
}

bool FailingPinSource(void*, size_t)
{
    return false;
}

} // namespace

TEST(WpsPin, ChecksumOfKnownPins)
{
    // 1234567 -> 12345670, 0000000 -> 00000000, 9999999 -> 99999995, 0000001 -> 00000017.
    struct Row {
        uint32_t seven, digit;
    };
    for (const Row& r : {Row{1234567, 0}, Row{0, 0}, Row{9999999, 5}, Row{4945831, 2}, Row{3212083, 7},
                         Row{1, 7}})
        EXPECT_EQ(r.digit, WpsPinChecksum(r.seven)) << r.seven;
}

TEST(WpsPin, GeneratedFromThreeRandomBytes)
{
    const uint8_t bytes[3] = {0xFF, 0xFF, 0xFF};  // 16777215 mod 10^7 = 6777215
    g_bytes = bytes;
    g_available = 3;
    uint32_t pin = 1;
    ASSERT_TRUE(GenerateWpsPin(ScriptedBytes, &pin));
    EXPECT_EQ(67772150u + WpsPinChecksum(6777215), pin);
    uint32_t back = 0;
    char text[16];
    // A PIN held as a number has lost its leading zeros; they are put back because the check
    // accepts exactly eight digits.
    snprintf(text, sizeof text, "%08u", pin);
    EXPECT_EQ(WpsPinCheck::Ok, CheckWpsPinText(text, &back));
    EXPECT_EQ(pin, back);

    // A failed source makes no PIN and leaves the old one.
    pin = 12345670;
    EXPECT_FALSE(GenerateWpsPin(FailingPinSource, &pin));
    EXPECT_EQ(12345670u, pin);
    // The system's source works.
    EXPECT_TRUE(GenerateWpsPin(FillRandomBytes, &pin));
    // The bytes cannot be predicted here, so the test relies on what holds for a valid PIN: at
    // most eight digits and a matching last one.
    EXPECT_LT(pin, 100000000u);
    EXPECT_EQ(WpsPinChecksum(pin / 10), pin % 10);
}

TEST(WpsPin, TypedOrPastedText)
{
    struct Row {
        const char* text;
        WpsPinCheck result;
    };
    // A character that is not a digit also counts as WrongLength, even in a text of eight
    // characters such as "-1234567".
    const Row rows[] = {
        {"12345670", WpsPinCheck::Ok},
        {"00000000", WpsPinCheck::Ok},
        {"12345671", WpsPinCheck::WrongChecksum},
        {"1234567", WpsPinCheck::WrongLength},
        {"123456700", WpsPinCheck::WrongLength},
        {"0000000a", WpsPinCheck::WrongLength},
        {"1234 670", WpsPinCheck::WrongLength},
        {"-1234567", WpsPinCheck::WrongLength},
        {"", WpsPinCheck::WrongLength},
    };
    for (const Row& r : rows) {
        // The value 77 shows whether a refused text left the output alone.
        uint32_t v = 77;
        EXPECT_EQ(r.result, CheckWpsPinText(r.text, &v)) << r.text;
        if (r.result != WpsPinCheck::Ok) {
            EXPECT_EQ(77u, v) << r.text;
        }
    }
    EXPECT_EQ(WpsPinCheck::WrongLength, CheckWpsPinText(nullptr, nullptr));
}

TEST(WpsPin, StoredPinReadFromEightCharactersAtMost)
{
    // A PIN below 10,000,000 is stored without its leading zeros and reads back the same.
    const VdWpsConfig stored = StoredWpsConfig(1234565, 6, WPS_ROLE_REGISTRAR);
    EXPECT_EQ(0, memcmp(stored.PinCode, "1234565\0", 8));
    EXPECT_EQ(1234565u, StoredWpsPin(stored.PinCode));
    // Eight digits filling the field, with no terminator, followed by other bytes.
    struct {
        VdWpsConfig c;
        char after[8];
    } full = {};
    memcpy(full.c.PinCode, "12345670", 8);
    memcpy(full.after, "99999999", 8);
    EXPECT_EQ(12345670u, StoredWpsPin(full.c.PinCode));
    const char junk[8] = {'1', '2', 'x', '4', '5', '6', '7', '0'};
    // Reading stops at the first character that is not a digit, so the digits after the x are
    // ignored.
    EXPECT_EQ(12u, StoredWpsPin(junk));
}
