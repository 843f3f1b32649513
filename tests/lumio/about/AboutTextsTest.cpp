/*
 * Compares small formatting and checking functions with fixed results: version and date texts, the
 * address test and the driver path. Unread or refused input gives an empty string or false. The
 * tests share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "lumio/about/AboutTexts.h"

TEST(AboutTexts, VersionsAndDate)
{
    // Each 32-bit word holds two numbers, high half first: 0x0003000C less 0xB is 0x00030001, or
    // 3.1, and 0x000C0159 is 12 and 345.
    EXPECT_EQ("3.1.12.345", FileVersionText(0x0003000Cu - 0xB, 0x000C0159u));
    EXPECT_EQ("65535.0.0.1", FileVersionText(0xFFFF0000u, 1));
    SYSTEMTIME t = {};
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 7;
    EXPECT_EQ("03-07-2026", FileDateText(t));
}

TEST(AboutTexts, EepromAndFirmware)
{
    EXPECT_EQ("2.3", EepromVersionText(1, 0x0302u));
    EXPECT_EQ("", EepromVersionText(0, 0x0302u));
    EXPECT_EQ("", EepromVersionText(-1, 0x0302u));  // counts as read only on 1
    // The word 0x0302 reads high byte first here, but low byte first for the EEPROM above, so the
    // two helpers cannot share one byte order.
    EXPECT_EQ("3.2", FirmwareVersionText(4, 1, 0x0302u));
    EXPECT_EQ("", FirmwareVersionText(4, 2, 0x0302u));
    EXPECT_EQ("", FirmwareVersionText(1, 1, 0x0302u));  // families 0 and 1 have no firmware row
    EXPECT_EQ("", FirmwareVersionText(9, 1, 0x0302u));
    EXPECT_TRUE(FamilyHasFirmwareRow(2));
    EXPECT_TRUE(FamilyHasFirmwareRow(8));
    EXPECT_FALSE(FamilyHasFirmwareRow(0));
}

TEST(AboutTexts, OnlyWebAddressesOpen)
{
    EXPECT_TRUE(IsWebAddress("http://www.vandek.example"));
    EXPECT_TRUE(IsWebAddress("HTTPS://www.vandek.example/support"));
    EXPECT_FALSE(IsWebAddress("file:///C:/Windows/system32/calc.exe"));
    EXPECT_FALSE(IsWebAddress("C:\\Windows\\notepad.exe"));
    EXPECT_FALSE(IsWebAddress("http://"));
    EXPECT_FALSE(IsWebAddress("http://a b"));
    EXPECT_FALSE(IsWebAddress("http://a\"b"));
    EXPECT_FALSE(IsWebAddress(""));
    EXPECT_FALSE(IsWebAddress(nullptr));
}

TEST(AboutTexts, DriverPathIsBounded)
{
    char path[MAX_PATH];
    EXPECT_TRUE(DriverFilePath("C:\\windows\\system32", "\\drivers\\vdnet.sys", path));
    EXPECT_STREQ("C:\\windows\\system32\\drivers\\vdnet.sys", path);
    EXPECT_FALSE(DriverFilePath("C:\\windows\\system32", "vdnet.sys", path));
    EXPECT_FALSE(DriverFilePath("C:\\windows\\system32", "\\drivers\\..\\config\\SAM", path));
    EXPECT_FALSE(DriverFilePath("C:\\windows\\system32", "\\drivers\\sub\\x.sys", path));
    const std::string longName = "\\drivers\\" + std::string(300, 'a') + ".sys";
    EXPECT_FALSE(DriverFilePath("C:\\windows\\system32", longName.c_str(), path));
    // After a refusal the buffer is empty and no longer holds the path built by the first call.
    EXPECT_STREQ("", path);
}
