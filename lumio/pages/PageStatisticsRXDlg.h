// CPageStatisticsRXDlg: the statistics page's receive tab (template 116):
// frames received, CRC errors, frames dropped and duplicates.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/StatisticsTab.h"
#include "lumio/status/StatisticsTexts.h"

class CPageStatisticsRXDlg : public CStatisticsTab {
public:
    enum { IDD = IDD_STAT_TAB_RX };
    explicit CPageStatisticsRXDlg(CWnd* parent = nullptr) : CStatisticsTab(IDD, parent, kSlots, StatisticsTexts::kRxRows) {}

private:
    static constexpr int kSlots[StatisticsTexts::kRxRows] = {IDS_STA_RXOK, IDS_STA_RXCRC, IDS_STA_DROP,
                                                             IDS_STA_RXDUPLI};
};
