// The log lists' time stamps, their cap and the authentication log's
// empty-slot text.
#include <gtest/gtest.h>

#include "lumio/status/LogLines.h"

namespace {

// Checks how a log time is written, how a capped list drops its oldest lines and what an empty
// authentication slot reads as. The helper here makes a time from four clock fields and leaves the
// date zero; the stamps and each added line go through it.
SYSTEMTIME At(WORD h, WORD m, WORD s, WORD ms)
{
    SYSTEMTIME t = {};
    t.wHour = h;
    t.wMinute = m;
    t.wSecond = s;
    t.wMilliseconds = ms;
    return t;
}

TEST(LogLines, TimeStampHasMillisecondsAndATrailingBlank)
{
    EXPECT_EQ("09:05:03.007 ", LogTimeStamp(At(9, 5, 3, 7)));
    EXPECT_EQ("23:59:59.999 ", LogTimeStamp(At(23, 59, 59, 999)));
    EXPECT_EQ("00:00:00.000 ", LogTimeStamp(At(0, 0, 0, 0)));
    // Nonsense from a broken clock stays within its fields.
    EXPECT_EQ("35:35:35.535 ", LogTimeStamp(At(65535, 65535, 65535, 65535)));
}

TEST(LogLines, KeepsAtMostItsCapDroppingTheOldest)
{
    LogLines lines(1000);
    // Numbers 0 to 1004 go into 1000 slots, so 0 to 4 drop out: index 0 holds "5" and index 999
    // holds "1004".
    for (int i = 0; i < 1005; ++i)
        lines.Add(At(1, 2, 3, 4), std::to_string(i));
    ASSERT_EQ(1000u, lines.Count());
    EXPECT_EQ("5", lines.At(0)->text);
    EXPECT_EQ("1004", lines.At(999)->text);
    EXPECT_EQ(nullptr, lines.At(1000));
    EXPECT_EQ(kLogDefaultColour, lines.At(0)->colour);
    EXPECT_EQ("01:02:03.004 ", lines.At(0)->time);
    lines.Clear();
    EXPECT_EQ(0u, lines.Count());
    // With a cap of zero even a newly added line is not kept.
    LogLines none(0);
    none.Add(At(1, 2, 3, 4), "x");
    EXPECT_EQ(0u, none.Count());
}

TEST(LogLines, EmptySlotReadsNullString)
{
    EXPECT_EQ("NULL STRING", AuthLogLineText(""));
    EXPECT_EQ("NULL STRING", AuthLogLineText(nullptr));
    EXPECT_EQ("Authenticating", AuthLogLineText("Authenticating"));
}

}  // namespace
