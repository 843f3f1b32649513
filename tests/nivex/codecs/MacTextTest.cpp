/*
 * Checks MAC address text in both directions: formatting gives upper case with dashes, while
 * parsing also takes lower case and twelve bare digits.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "MacText.h"

TEST(MacText, FormatsUpperCaseWithDashes)
{
    const uint8_t mac[6] = {0x00, 0x0a, 0xfb, 0x10, 0x9c, 0xff};
    EXPECT_EQ("00-0A-FB-10-9C-FF", FormatMacText(mac));
}

TEST(MacText, Parses)
{
    struct Row {
        const char* text;
        bool ok;
        uint8_t mac[6];
    };
    const Row rows[] = {
        {"00-11-22-33-44-55", true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"0a-1b-2c-3d-4e-5f", true, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}},
        {"0A1B2C3D4E5F", true, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}},
        {"GG-11-22-33-44-55", false, {}},
        {"00-11-22-33-44", false, {}},        // ten digits
        {"00-11-22-33-44-55-66", false, {}},  // fourteen
        {"00-11-22-33-44-5", false, {}},
        {"00 11 22 33 44 55", false, {}},
        {"", false, {}},
    };
    // A refused text must leave the caller's six bytes alone, so the buffer starts with a pattern
    // and is compared with it after each failure.
    const uint8_t kUntouched[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    for (const Row& row : rows) {
        uint8_t mac[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(row.ok, ParseMacText(row.text, mac)) << row.text;
        EXPECT_EQ(0, memcmp(row.ok ? row.mac : kUntouched, mac, 6)) << row.text;
    }
    // A null text is refused before the null output could matter.
    EXPECT_FALSE(ParseMacText(nullptr, nullptr));
}
