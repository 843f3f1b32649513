// The statistics page's values: the transmit and receive counters as the
// two tabs show them, by Windows version; and which transmit rows show.
#pragma once

#include <string>

#include "nivex/include/NivexTypes.h"

struct StatisticsTexts {
    enum TxRow { TxOk, TxOkNoRetry, TxRetry, TxFailed, RtsOk, RtsFail, kTxRows };
    enum RxRow { RxOk, RxCrc, RxDrop, RxDuplicate, kRxRows };
    std::string tx[kTxRows];
    std::string rx[kRxRows];
};

// The values from a status record filled with the statistics group.
StatisticsTexts BuildStatisticsTexts(const VdWlanStatus& status, int osCode);
// Every value "0" (after a reset).
StatisticsTexts ZeroStatisticsTexts();

// Whether a transmit row shows: the no-retry row never, the RTS rows by
// their settings.
bool StatisticsTxRowShown(int row, bool rtsSuccessShown, bool rtsFailureShown);
