// CPageStatisticsTXDlg: the statistics page's transmit tab (template 126):
// frames sent, without and with retries, failed, and the RTS rows that
// Lumio.ini asks for.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/StatisticsTab.h"
#include "lumio/status/StatisticsTexts.h"

class CPageStatisticsTXDlg : public CStatisticsTab {
public:
    enum { IDD = IDD_STAT_TAB_TX };
    explicit CPageStatisticsTXDlg(CWnd* parent = nullptr) : CStatisticsTab(IDD, parent, kSlots, StatisticsTexts::kTxRows) {}

private:
    static constexpr int kSlots[StatisticsTexts::kTxRows] = {IDS_STA_TXOK,         IDS_STA_TXOKNORETRY,
                                                             IDS_STA_TXOKRETRY,    IDS_STA_TXOKALLRETRY,
                                                             IDS_STA_RTSOK,        IDS_STA_RTSFAIL};
};
