// CStatisticPage (template 109): the access point's transmit and receive
// counters, read every two seconds while the page is shown, and their reset.
// The two RTS rows are shown only when Ostra.ini asks for them.
#pragma once

#include <stdint.h>

#include <string>

#include "ostra/include/TolvanTypes.h"

#include "ostra/pages/ActiveTimerPage.h"
#include "platform/mfc/afxwin.h"

// The rows of the page, top to bottom.
enum StatRow {
    STAT_TX_OK, STAT_TX_FAILED, STAT_TX_RETRY, STAT_RTS_OK, STAT_RTS_FAIL, STAT_TX_NO_RETRY,
    STAT_RX_OK, STAT_RX_CRC, STAT_RX_DROPPED, STAT_RX_DUPLICATE, STAT_ROW_COUNT
};

// The value texts of a status record: 64-bit counters as "%I64d", 32-bit
// ones as "%u"; frames received from the 64-bit count on Windows code 10
// and above, else the 32-bit one. RTS rows are empty unless shown.
void StatisticTexts(const ApWlanStatus& status, int winOs, bool rtsSuccess, bool rtsFailure,
                    std::string values[STAT_ROW_COUNT]);

class CStatisticPage : public CActiveTimerPage {
public:
    enum { IDD = 109 };
    CStatisticPage() : CActiveTimerPage(IDD, 1, 2000) {}

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnResetCounters();

    CString m_strValue[STAT_ROW_COUNT];

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()
};
