// The diagnostics' ping output parser, the outside library's result
// record, and the file checks' lines.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "lumio/diagnostics/DiagnosticTexts.h"
#include "lumio/diagnostics/PingResult.h"

namespace {

// Feeds fixed texts and bytes to the diagnostics' helper functions and checks their return values,
// with no window or library involved. The ping tests parse whole, partial, translated and cut
// output, the Sondix test turns a byte record into log lines, and the file tests cover verdicts,
// version texts, colours and driver paths. This sample serves both ping tests. Its "time<1ms"
// reply counts as 0, which gives the minimum of 0 beside the maximum of 12.
const char kFourReplies[] =
    "\r\nPinging 192.168.1.1 with 32 bytes of data:\r\n"
    "Reply from 192.168.1.1: bytes=32 time=3ms TTL=64\r\n"
    "Reply from 192.168.1.1: bytes=32 time<1ms TTL=64\r\n"
    "Reply from 192.168.1.1: bytes=32 time=12ms TTL=64\r\n"
    "Reply from 192.168.1.1: bytes=32 time=5ms TTL=64\r\n"
    "\r\nPing statistics for 192.168.1.1:\r\n"
    "    Packets: Sent = 4, Received = 4, Lost = 0 (0% loss),\r\n"
    "Approximate round trip times in milli-seconds:\r\n"
    "    Minimum = 0ms, Maximum = 12ms, Average = 5ms\r\n";

TEST(PingResult, Outputs)
{
    // The statistics line is complete here, but with nothing received the result is still a
    // failure.
    const std::string timedOut =
        "Pinging 10.0.0.1 with 32 bytes of data:\r\nRequest timed out.\r\nRequest timed out.\r\n"
        "\r\nPing statistics for 10.0.0.1:\r\n    Packets: Sent = 2, Received = 0, Lost = 2 (100% loss),\r\n";
    // Without a summary of times, the minimum 7 and maximum 40 must come from the two replies; the
    // timeout between them adds nothing.
    const std::string partial =
        "Reply from 10.0.0.1: bytes=32 time=40ms TTL=128\r\nRequest timed out.\r\n"
        "Reply from 10.0.0.1: bytes=32 time=7ms TTL=128\r\n"
        "    Packets: Sent = 3, Received = 2, Lost = 1 (33% loss),\r\n";
    const std::string translated =
        "Antwort von 10.0.0.1: Bytes=32 Zeit=3ms TTL=64\r\n    Pakete: Gesendet = 1, Empfangen = 1\r\n";
    // Cut inside the word "Sent": the counts are lost and the parse fails, yet the 3 ms of the
    // reply has already been read.
    const std::string truncated = "Reply from 10.0.0.1: bytes=32 time=3ms TTL=64\r\n    Packets: Se";
    const std::string noStatistics = "Reply from 10.0.0.1: bytes=32 time=3ms TTL=64\r\n";
    // Numbers too long for an int stop at 999999999 instead of overflowing, in the reply time as
    // well as in the sent count.
    const std::string huge = "Reply from 1.1.1.1: bytes=32 time=99999999999999ms TTL=1\r\nSent = 99999999999,"
                             " Received = 1,";
    struct Case {
        std::string text;
        bool ok;
        int sent, received, minimum, maximum;
    } cases[] = {
        {kFourReplies, true, 4, 4, 0, 12},
        {timedOut, false, 0, 0, 0, 0},
        {partial, true, 3, 2, 7, 40},
        {translated, false, 0, 0, 0, 0},  // English markers only: a failure, not a guess
        {truncated, false, 0, 0, 3, 3},
        {noStatistics, false, 0, 0, 3, 3},
        {"", false, 0, 0, 0, 0},
        {huge, true, 999999999, 1, 999999999, 999999999},
    };
    for (const Case& c : cases) {
        PingResult r;
        // A leftover value, so a successful parse has to overwrite the count rather than merely
        // leave it.
        r.sent = 77;
        EXPECT_EQ(c.ok, ParsePingResult(c.text.data(), c.text.size(), &r)) << c.text;
        // The counts are compared only on success, but the times are compared below in failed
        // cases too, where they keep what the replies gave.
        if (c.ok) {
            EXPECT_EQ(c.sent, r.sent) << c.text;
            EXPECT_EQ(c.received, r.received) << c.text;
        }
        EXPECT_EQ(c.minimum, r.minimum) << c.text;
        EXPECT_EQ(c.maximum, r.maximum) << c.text;
    }
}

// The vector holds exactly the characters without a terminating zero, so reading one byte further
// would leave its storage.
TEST(PingResult, ReadsNothingPastItsLength)
{
    // No terminator: the parse stops at the length it was given.
    std::vector<char> bytes(kFourReplies, kFourReplies + strlen(kFourReplies));
    PingResult r;
    EXPECT_TRUE(ParsePingResult(bytes.data(), bytes.size(), &r));
    EXPECT_EQ(4, r.received);
    // Cut before the statistics line: a failure.
    const size_t cut = std::string(kFourReplies).find("Ping statistics");
    // All four replies are still inside the cut, which shows that replies without the packet
    // counts do not make a success.
    EXPECT_FALSE(ParsePingResult(bytes.data(), cut, &r));
    // Null text with a non-zero length and a null result are both refused instead of being
    // dereferenced.
    EXPECT_FALSE(ParsePingResult(nullptr, 10, &r));
    EXPECT_FALSE(ParsePingResult(kFourReplies, sizeof kFourReplies, nullptr));
}

TEST(SondixResult, RecordAndItsLines)
{
    // The high bytes are not all zero here, so the byte order shows: 0x01, 0x02 must be read as 1
    // * 256 + 2 = 258, where the reverse order would give 513. The rest of the buffer is zero.
    uint8_t buffer[kSondixBufferBytes] = {4, 192, 168, 0, 1, 0x00, 0x0C, 0x43, 0x12, 0x34, 0x56, 4, 0x01, 0x02,
                                          0x00, 0x03, 0x01, 0x00};
    SondixResult r = {};
    ASSERT_TRUE(ReadSondixResult(buffer, sizeof buffer, 18, &r));
    const std::vector<std::string> expected = {
        "Successful!!!",         "IP Version: IPv4",       "IP Address:192.168.0.1",
        "MAC Address:00:0C:43:12:34:56", "Packet Sent:4",  "Packet Received:258",
        "Minimum Reply Time:3 ms", "Maxmum Reply Time:256 ms",
    };
    EXPECT_EQ(expected, SondixResultLines(0, &r));
    // A length beyond the buffer is clamped to it; one below the record fails.
    EXPECT_TRUE(ReadSondixResult(buffer, sizeof buffer, 0xFFFFFFFFu, &r));
    // The record takes 18 bytes, so 17 is refused. In the next check the claim is first cut to the
    // 10-byte buffer and is then too short as well.
    EXPECT_FALSE(ReadSondixResult(buffer, sizeof buffer, 17, &r));
    EXPECT_FALSE(ReadSondixResult(buffer, 10, 0xFFFFFFFFu, &r));
    buffer[0] = 6;
    ASSERT_TRUE(ReadSondixResult(buffer, sizeof buffer, 18, &r));
    EXPECT_EQ("IP Version: IPv6", SondixResultLines(0, &r)[1]);
    // A version byte other than 4 or 6 is still accepted, but its line is left out and the address
    // moves up to index 1.
    buffer[0] = 5;
    ASSERT_TRUE(ReadSondixResult(buffer, sizeof buffer, 18, &r));
    EXPECT_EQ("IP Address:192.168.0.1", SondixResultLines(0, &r)[1]);  // no version line
    // Status 0 without a record counts as a failure. Status 10 has its own message, and an unknown
    // status such as 1024 gives no lines at all.
    EXPECT_EQ(std::vector<std::string>{"CCX Diagnostic Test Failed!!!"}, SondixResultLines(0, nullptr));
    EXPECT_EQ(std::vector<std::string>{"CCX Diagnostic Test Failed!!!"}, SondixResultLines(1, &r));
    EXPECT_EQ(std::vector<std::string>{"Error: Buffer Overflow!!!"}, SondixResultLines(10, &r));
    EXPECT_TRUE(SondixResultLines(1024, &r).empty());
}

TEST(FileChecks, VerdictsAndVersionLines)
{
    // The first flag decides Fail even when version numbers are present, and the second separates
    // Warn from Pass. Each 32-bit number gives two parts, high half first: 0x00020001 becomes 2.1
    // and 0x00030004 becomes 3.4. The parts are unsigned, so 0xFFFF prints as 65535.
    struct Case {
        FileCheck check;
        FileVerdict verdict;
        const char* line;
    } cases[] = {
        {{false, false, 0, 0}, FileVerdict::Fail, ""},
        {{false, true, 0x00020001, 0x00030004}, FileVerdict::Fail, ""},
        {{true, false, 0, 0}, FileVerdict::Warn, ""},
        {{true, true, 0x00020001, 0x00030004}, FileVerdict::Pass, "Version: 2.1.3.4"},
        {{true, true, 0xFFFFFFFF, 0}, FileVerdict::Pass, "Version: 65535.65535.0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.verdict, VerdictFor(c.check));
        EXPECT_EQ(c.line, VersionLine(c.check));
    }
}

TEST(FileChecks, VerdictTextsAndColours)
{
    EXPECT_STREQ("Pass", VerdictText(FileVerdict::Pass));
    EXPECT_STREQ("Warn", VerdictText(FileVerdict::Warn));
    EXPECT_STREQ("Fail", VerdictText(FileVerdict::Fail));
    EXPECT_EQ(0xFF0000u, VerdictColour(FileVerdict::Pass));
    // Red is the lowest byte, so 0x0080FF is full red with half green, an orange.
    EXPECT_EQ(0x0080FFu, VerdictColour(FileVerdict::Warn));
    EXPECT_EQ(0x0000FFu, VerdictColour(FileVerdict::Fail));
    // A count of zero is a warning and never a failure, matching the profile lines of the local
    // test.
    EXPECT_EQ(FileVerdict::Warn, CountVerdict(0));
    EXPECT_EQ(FileVerdict::Pass, CountVerdict(1));
}

TEST(FileChecks, DriverFileStaysBelowTheSystemFolder)
{
    // One leading backslash is optional and the result has a single separator either way. Names
    // with a ".." part, a drive, a forward slash or no file name at the end give an empty path.
    // "..x.sys" is accepted because the dots only begin a longer name.
    struct Case {
        const char *name, *path;
    } cases[] = {
        {"\\drivers\\vnk30.sys", "C:\\sys\\drivers\\vnk30.sys"},
        {"vnk10.sys", "C:\\sys\\vnk10.sys"},
        {"", ""},
        {nullptr, ""},
        {"..\\..\\boot.ini", ""},
        {"\\drivers\\..\\..\\x.sys", ""},
        {"C:\\other\\x.sys", ""},
        {"\\drivers/x.sys", ""},
        {"\\drivers\\", ""},
        {"\\drivers\\..x.sys", "C:\\sys\\drivers\\..x.sys"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path, DriverFileUnder("C:\\sys", c.name)) << (c.name ? c.name : "(null)");
    // Without a system folder there is nothing to stay below, so even a plain name gives an empty
    // path.
    EXPECT_EQ("", DriverFileUnder("", "x.sys"));
}

}  // namespace
