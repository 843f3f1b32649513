// The statistics page's values by Windows version and settings.
#include <gtest/gtest.h>

#include "lumio/status/StatisticsTexts.h"

namespace {

// Compares the texts built from one set of driver counters with the page's rows, for Windows
// before Vista and from Vista on, then checks the zeroed texts and which transmit rows are
// visible. The counters all differ, so a value in the wrong row shows up, and the 32-bit and
// 64-bit receive counts tell which one was read. Tests that need an edge case change their own
// copy.
VdWlanStatus Counters()
{
    VdWlanStatus s = {};
    s.Statistics.TransmittedFragmentCount.QuadPart = 5000;
    s.Statistics.RetryCount.QuadPart = 300;
    s.Statistics.FailedCount.QuadPart = 7;
    s.Statistics.RTSSuccessCount.QuadPart = 11;
    s.Statistics.RTSFailureCount.QuadPart = 2;
    s.Statistics.FCSErrorCount.QuadPart = 13;
    s.Statistics.FrameDuplicateCount.QuadPart = 4;
    s.RxOkCount = 4000;
    s.RxOkCount64 = 6000000000ull;
    s.RxNoBufferCount = 9;
    return s;
}

TEST(StatisticsTexts, TransmitAndReceiveRows)
{
    const StatisticsTexts xp = BuildStatisticsTexts(Counters(), VD_OS_WINXP);
    // The second row is a difference, transmitted less retried: 5000 - 300 = 4700.
    const char* tx[] = {"5000", "4700", "300", "7", "11", "2"};
    for (int i = 0; i < StatisticsTexts::kTxRows; ++i)
        EXPECT_EQ(tx[i], xp.tx[i]) << i;
    const char* rxXp[] = {"4000", "13", "9", "4"};
    for (int i = 0; i < StatisticsTexts::kRxRows; ++i)
        EXPECT_EQ(rxXp[i], xp.rx[i]) << i;
    // From Vista on the 64-bit count, shown in full.
    EXPECT_EQ("6000000000", BuildStatisticsTexts(Counters(), VD_OS_WIN7).rx[StatisticsTexts::RxOk]);
    // ... unless the engine filled only the 32-bit one.
    VdWlanStatus plain = Counters();
    plain.RxOkCount64 = 0;
    EXPECT_EQ("4000", BuildStatisticsTexts(plain, VD_OS_VISTA).rx[StatisticsTexts::RxOk]);
    // The largest 32-bit count must print unsigned; read as signed it would be -1.
    plain.RxOkCount = 0xFFFFFFFFu;
    EXPECT_EQ("4294967295", BuildStatisticsTexts(plain, VD_OS_WINXP).rx[StatisticsTexts::RxOk]);
}

TEST(StatisticsTexts, MoreRetriesThanFramesGiveANegativeDifference)
{
    VdWlanStatus s = Counters();
    s.Statistics.RetryCount.QuadPart = 5003;
    EXPECT_EQ("-3", BuildStatisticsTexts(s, VD_OS_WINXP).tx[StatisticsTexts::TxOkNoRetry]);
    // INT64_MIN - 1 is below the signed range; the expected text is the difference wrapped modulo
    // 2^64, which is INT64_MAX.
    s.Statistics.TransmittedFragmentCount.QuadPart = INT64_MIN;
    s.Statistics.RetryCount.QuadPart = 1;
    EXPECT_EQ("9223372036854775807", BuildStatisticsTexts(s, VD_OS_WINXP).tx[StatisticsTexts::TxOkNoRetry]);
}

TEST(StatisticsTexts, ResetShowsZerosAndRowsFollowTheSettings)
{
    const StatisticsTexts zero = ZeroStatisticsTexts();
    for (const std::string& v : zero.tx)
        EXPECT_EQ("0", v);
    for (const std::string& v : zero.rx)
        EXPECT_EQ("0", v);
    struct Case {
        bool rtsOk, rtsFail;
        // In all four cases row 1 is hidden and rows 0, 2 and 3 are shown; row 4 follows rtsOk and
        // row 5 follows rtsFail.
        bool shown[StatisticsTexts::kTxRows];
    } cases[] = {
        {false, false, {true, false, true, true, false, false}},
        {true, false, {true, false, true, true, true, false}},
        {false, true, {true, false, true, true, false, true}},
        {true, true, {true, false, true, true, true, true}},
    };
    for (const Case& c : cases)
        for (int row = 0; row < StatisticsTexts::kTxRows; ++row)
            EXPECT_EQ(c.shown[row], StatisticsTxRowShown(row, c.rtsOk, c.rtsFail)) << row;
    // Rows outside 0 to kTxRows - 1 are hidden even with both settings on.
    EXPECT_FALSE(StatisticsTxRowShown(-1, true, true));
    EXPECT_FALSE(StatisticsTxRowShown(StatisticsTexts::kTxRows, true, true));
}

}  // namespace
