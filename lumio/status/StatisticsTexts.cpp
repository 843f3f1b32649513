/*
 * Turns the counters of a status record into the decimal strings of the statistics page and
 * decides which transmit rows are visible. Each string goes into the slot its row enumerator
 * names, so the two arrays can be indexed by row number. After a reset the strings come from
 * ZeroStatisticsTexts instead, and the visibility rule looks at row numbers and two settings, not
 * at the texts.
 */
#include "lumio/status/StatisticsTexts.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

std::string Signed64(int64_t value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 32 bytes hold any of
    // them with the terminator.
    char text[32];
    snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

std::string Unsigned32(uint32_t value)
{
    return std::to_string(value);
}

int64_t Counter(const LARGE_INTEGER& v)
{
    return static_cast<int64_t>(v.QuadPart);
}

}  // namespace

StatisticsTexts BuildStatisticsTexts(const VdWlanStatus& status, int osCode)
{
    const NDIS_802_11_STATISTICS& s = status.Statistics;
    StatisticsTexts t;
    t.tx[StatisticsTexts::TxOk] = Signed64(Counter(s.TransmittedFragmentCount));
    // Wrapping difference: the row is hidden; a retry count above the sent
    // count gives a negative number rather than undefined arithmetic.
    t.tx[StatisticsTexts::TxOkNoRetry] = Signed64(static_cast<int64_t>(
        static_cast<uint64_t>(Counter(s.TransmittedFragmentCount)) - static_cast<uint64_t>(Counter(s.RetryCount))));
    t.tx[StatisticsTexts::TxRetry] = Signed64(Counter(s.RetryCount));
    t.tx[StatisticsTexts::TxFailed] = Signed64(Counter(s.FailedCount));
    t.tx[StatisticsTexts::RtsOk] = Signed64(Counter(s.RTSSuccessCount));
    t.tx[StatisticsTexts::RtsFail] = Signed64(Counter(s.RTSFailureCount));
    if (osCode < VD_OS_VISTA) {
        // Below VD_OS_VISTA the 64-bit counter is not consulted, even when it is nonzero.
        t.rx[StatisticsTexts::RxOk] = Unsigned32(status.RxOkCount);
    } else {
        // The plain engine fills only the 32-bit counter.
        t.rx[StatisticsTexts::RxOk] = status.RxOkCount64 != 0
                                          ? Signed64(static_cast<int64_t>(status.RxOkCount64))
                                          : Unsigned32(status.RxOkCount);
    }
    t.rx[StatisticsTexts::RxCrc] = Signed64(Counter(s.FCSErrorCount));
    t.rx[StatisticsTexts::RxDrop] = Unsigned32(status.RxNoBufferCount);
    t.rx[StatisticsTexts::RxDuplicate] = Signed64(Counter(s.FrameDuplicateCount));
    return t;
}

StatisticsTexts ZeroStatisticsTexts()
{
    StatisticsTexts t;
    for (std::string& v : t.tx)
        v = "0";
    for (std::string& v : t.rx)
        v = "0";
    return t;
}

bool StatisticsTxRowShown(int row, bool rtsSuccessShown, bool rtsFailureShown)
{
    switch (row) {
    case StatisticsTexts::TxOkNoRetry: return false;
    case StatisticsTexts::RtsOk: return rtsSuccessShown;
    case StatisticsTexts::RtsFail: return rtsFailureShown;
    // TxOk, TxRetry and TxFailed end up here and show; a number outside the enumeration, such as
    // -1 or kTxRows, is hidden.
    default: return row >= 0 && row < StatisticsTexts::kTxRows;
    }
}
