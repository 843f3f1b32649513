/*
 * Checks small conversions that share no state: channels and frequencies, IP text, signal
 * strength, hex text, string splitting, the Windows version code and the zero-configuration state.
 * Nearly all are tables of inputs with expected results, and the failing input is printed with the
 * message. Several functions answer bad input with a default and not an error, so the tables fix
 * those defaults as well.
 */
#include <gtest/gtest.h>

#include "Convert.h"
#include "NivexTypes.h"
#include "SysInfo.h"

// Frequencies are in kHz and must match exactly: 2413000 is not rounded to a neighbour but gives
// channel 1, as do zero and negative values.
TEST(ChannelTable, FrequencyToChannel)
{
    const struct { int kHz, channel; } cases[] = {
        {2412000, 1},  {2472000, 13}, {2484000, 14}, {5170000, 34},  {5180000, 36}, {5320000, 64},
        {5500000, 100}, {5745000, 149}, {5825000, 165}, {5865000, 173}, {4920000, 184}, {4980000, 196},
        {2413000, 1},  {0, 1},        {-5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyToChannel(c.kHz), c.channel) << c.kHz;
}

// An unknown channel gives 2412000, the frequency of channel 1, so that result alone does not
// prove the channel was valid. 15 and 35 lie in the gaps between known channels.
TEST(ChannelTable, ChannelToFrequency)
{
    const struct { int channel, kHz; } cases[] = {
        {1, 2412000}, {6, 2437000}, {13, 2472000}, {14, 2484000}, {36, 5180000}, {165, 5825000},
        {173, 5865000}, {184, 4920000}, {196, 4980000}, {0, 2412000}, {15, 2412000}, {35, 2412000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelToFrequency(c.channel), c.kHz) << c.channel;
}

// Since unknown input falls back to channel 1, a channel dropped from either direction would come
// back as 1 and fail here.
TEST(ChannelTable, EveryChannelRoundTrips)
{
    const int channels[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  34,  36,  38,
                            40,  42,  44,  46,  48,  52,  56,  60,  64,  100, 104, 108, 112, 116, 120, 124, 128,
                            132, 136, 140, 149, 153, 157, 161, 165, 167, 169, 171, 173, 184, 188, 192, 196};
    for (int channel : channels)
        EXPECT_EQ(FrequencyToChannel(ChannelToFrequency(channel)), channel);
}

TEST(IpText, StrToIPData)
{
    const struct {
        const char* text;
        int result;
        unsigned char bytes[4];
    } cases[] = {
        {"10.0.0.1", 1, {10, 0, 0, 1}},
        {"192.168.1.255", 1, {192, 168, 1, 255}},
        {"0.0.0.0", 1, {0, 0, 0, 0}},
        {"192.168.1.256", -1, {0, 0, 0, 0}},
        {"1.2.3", -1, {0, 0, 0, 0}},
        {"1.2.3.4.5", -1, {0, 0, 0, 0}},
        {"", -1, {0, 0, 0, 0}},
        {"a.b.c.d", -1, {0, 0, 0, 0}},
        {"1.-2.3.4", -1, {0, 0, 0, 0}},
        {"1234.1.1.1", -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The nines show that a refused text still clears all four bytes.
        unsigned char out[4] = {9, 9, 9, 9};
        EXPECT_EQ(StrToIPData(c.text, out), c.result) << c.text;
        EXPECT_EQ(0, memcmp(out, c.bytes, 4)) << c.text;
    }
    unsigned char out[4] = {9, 9, 9, 9};
    // For a null text only the result is checked, not the bytes.
    EXPECT_EQ(StrToIPData(nullptr, out), -1);
}

TEST(IpText, IPDataToStr)
{
    const unsigned char address[4] = {192, 168, 0, 254};
    // The longest address has 15 characters, so 16 leaves room for the NUL; the result counts the
    // characters without it.
    char text[16];
    EXPECT_EQ(IPDataToStr(address, text), 13);
    EXPECT_STREQ(text, "192.168.0.254");
}

// From -50 dBm up the result is 100, and from -90 down it is 0. The values between fit 2.6 percent
// per dB, cut to whole numbers, on two lines: -65 gives 24 + 15 * 26 / 10 = 63, and -85 gives 5 *
// 26 / 10 = 13. They do not quite meet, so -81 to -80 rises by only one.
TEST(Signal, RssiToPercent)
{
    const struct { int dBm, percent; } cases[] = {
        {0, 100}, {-50, 100}, {-51, 99}, {-65, 63}, {-79, 26}, {-80, 24},
        {-81, 23}, {-85, 13}, {-89, 2}, {-90, 0}, {-91, 0}, {-120, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RssiToPercent(c.dBm), c.percent) << c.dBm;
}

TEST(HexText, HexToBytes)
{
    unsigned char out[8] = {};
    EXPECT_EQ(HexToBytes("00ff7Fa1", out), 4);
    const unsigned char expected[] = {0x00, 0xFF, 0x7F, 0xA1};
    EXPECT_EQ(0, memcmp(out, expected, 4));

    unsigned char odd[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(HexToBytes("123", odd), 1);  // the odd last digit is ignored
    EXPECT_EQ(odd[0], 0x12);
    EXPECT_EQ(odd[1], 0xEE);
    EXPECT_EQ(HexToBytes("", odd), 0);
}

TEST(TextSplit, SplitString)
{
    CStringArray parts;
    // The result counts separators, not parts: one separator here, two parts.
    EXPECT_EQ(SplitString("12;C:\\pac\\a.pac", ";", &parts), 1);
    ASSERT_EQ(parts.GetSize(), 2);
    EXPECT_STREQ(parts[0], "12");
    EXPECT_STREQ(parts[1], "C:\\pac\\a.pac");

    CStringArray none;
    // Without a separator nothing is added, not even the whole text, so a caller must handle a
    // result of 0 itself.
    EXPECT_EQ(SplitString("no separator here", ";", &none), 0);
    EXPECT_EQ(none.GetSize(), 0);

    CStringArray gaps;
    // Four separators are counted, but the empty pieces around them are dropped, leaving two
    // parts.
    EXPECT_EQ(SplitString(";a;;b;", ";", &gaps), 4);
    ASSERT_EQ(gaps.GetSize(), 2);
    EXPECT_STREQ(gaps[0], "a");
    EXPECT_STREQ(gaps[1], "b");

    CStringArray wide;
    // The separator is matched as a whole string, so two colons count once.
    EXPECT_EQ(SplitString("a::b", "::", &wide), 1);
    ASSERT_EQ(wide.GetSize(), 2);
    EXPECT_STREQ(wide[1], "b");
}

// The platform tells the two 4.0 systems apart. The Windows 98 SE row has the version in the high
// word of the build, as Windows 9x reports it, so only the low 16 bits may be compared. The amd64
// flag changes the code for 5.2, 6.0 and 6.1 but not for 5.1. Version 4.3 is unknown yet returns
// 1, whereas 10.0 and 3.51 return an error.
TEST(OsCode, FromVersion)
{
    const struct {
        unsigned major, minor, build, platform;
        bool amd64;
        int code, result;
    } cases[] = {
        {4, 0, 950, VER_PLATFORM_WIN32_WINDOWS, false, VD_OS_WIN95, 1},
        {4, 0, 1381, VER_PLATFORM_WIN32_NT, false, VD_OS_NT4, 1},
        {4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS, false, VD_OS_WIN98, 1},
        {4, 10, 0x040A0000 | 2222, VER_PLATFORM_WIN32_WINDOWS, false, VD_OS_WIN98SE, 1},
        {4, 90, 3000, VER_PLATFORM_WIN32_WINDOWS, false, VD_OS_WINME, 1},
        {4, 3, 0, VER_PLATFORM_WIN32_WINDOWS, false, VD_OS_UNKNOWN, 1},
        {5, 0, 2195, VER_PLATFORM_WIN32_NT, false, VD_OS_WIN2000, 1},
        {5, 1, 2600, VER_PLATFORM_WIN32_NT, false, VD_OS_WINXP, 1},
        {5, 1, 2600, VER_PLATFORM_WIN32_NT, true, VD_OS_WINXP, 1},
        {5, 2, 3790, VER_PLATFORM_WIN32_NT, false, VD_OS_NT52, 1},
        {5, 2, 3790, VER_PLATFORM_WIN32_NT, true, VD_OS_NT52_X64, 1},
        {6, 0, 6002, VER_PLATFORM_WIN32_NT, false, VD_OS_VISTA, 1},
        {6, 0, 6002, VER_PLATFORM_WIN32_NT, true, VD_OS_VISTA_X64, 1},
        {6, 2, 9200, VER_PLATFORM_WIN32_NT, false, VD_OS_VISTA, 1},
        {6, 1, 7601, VER_PLATFORM_WIN32_NT, false, VD_OS_WIN7, 1},
        {6, 1, 7601, VER_PLATFORM_WIN32_NT, true, VD_OS_WIN7_X64, 1},
        {10, 0, 19045, VER_PLATFORM_WIN32_NT, false, VD_OS_UNKNOWN, NIVR_ERROR_OTHER},
        {3, 51, 1057, VER_PLATFORM_WIN32_NT, false, VD_OS_UNKNOWN, NIVR_ERROR_OTHER},
    };
    for (const auto& c : cases) {
        int code = -1;
        EXPECT_EQ(OsCodeFromVersion(c.major, c.minor, c.build, c.platform, c.amd64, &code), c.result)
            << c.major << "." << c.minor;
        EXPECT_EQ(code, c.code) << c.major << "." << c.minor << " amd64=" << c.amd64;
    }
}

// In these rows a service that is not enabled gives 1, and one both enabled and running gives 2.
// Enabled but not running gives 0 in the administrator's row and 3 in the other, which also differ
// in autoStart.
TEST(ZeroConfig, WhoManagesTheAdapter)
{
    const struct {
        bool admin, running, enabled, autoStart;
        int state;
    } cases[] = {
        {true, false, true, true, 0},   {true, true, false, true, 1},   {true, true, true, false, 2},
        {false, false, false, true, 1}, {false, false, true, false, 3}, {false, true, true, true, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeroConfigState(c.admin, c.running, c.enabled, c.autoStart), c.state)
            << c.admin << c.running << c.enabled << c.autoStart;
}
