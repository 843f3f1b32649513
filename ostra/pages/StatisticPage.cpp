/*
 * Turns one status record into ten value texts and shows them by row number. StatRow is the shared
 * index: the labels, the texts and the control identifiers are all looked up by it. On each tick
 * of timer 1 the record is queried, StatisticTexts formats it, and UpdateData(FALSE) copies
 * m_strValue into the controls. RowShown and the two flags passed to StatisticTexts test the same
 * library settings, so an RTS row that is off gets neither label nor value.
 */
#include "ostra/pages/StatisticPage.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"

namespace {

// In StatRow order; an entry moved here but not in the enum puts a label beside another counter.
const UiText kLabels[STAT_ROW_COUNT] = {IDS_STA_TXOK,       IDS_STA_TXOKALLRETRY, IDS_STA_TXOKRETRY, IDS_STA_RTSOK,
                                        IDS_STA_RTSFAIL,    IDS_STA_TXOKNORETRY,  IDS_STA_RXOK,      IDS_STA_RXCRC,
                                        IDS_STA_DROP,       IDS_STA_RXDUPLI};

std::string Count64(uint64_t value)
{
    // Printed as signed, so a value of 2^63 or more appears negative.
    char text[32];
    snprintf(text, sizeof text, "%" PRId64, static_cast<int64_t>(value));
    return text;
}

std::string Count32(uint32_t value)
{
    return std::to_string(value);
}

bool RowShown(int row)
{
    if (row == STAT_RTS_OK)
        return g_ApLib.m_bRTSSuccessCount == 1;
    if (row == STAT_RTS_FAIL)
        return g_ApLib.m_bRTSFailureCount == 1;
    return true;
}

} // namespace

void StatisticTexts(const ApWlanStatus& status, int winOs, bool rtsSuccess, bool rtsFailure,
                    std::string values[STAT_ROW_COUNT])
{
    const ApStatistics& s = status.Statistics;
    values[STAT_TX_OK] = Count64(s.TransmittedFragmentCount);
    values[STAT_TX_FAILED] = Count64(s.FailedCount);
    values[STAT_TX_RETRY] = Count64(s.RetryCount);
    values[STAT_RTS_OK] = rtsSuccess ? Count64(s.RTSSuccessCount) : std::string();
    values[STAT_RTS_FAIL] = rtsFailure ? Count64(s.RTSFailureCount) : std::string();
    // Derived, not read: 100 fragments transmitted with 30 retries give 70.
    values[STAT_TX_NO_RETRY] = Count64(s.TransmittedFragmentCount - s.RetryCount);
    values[STAT_RX_OK] = winOs >= 10 ? Count64(status.RxOk64) : Count32(status.RxOk32);
    values[STAT_RX_CRC] = Count64(s.FCSErrorCount);
    values[STAT_RX_DROPPED] = Count32(status.RxDropped);
    values[STAT_RX_DUPLICATE] = Count64(s.FrameDuplicateCount);
}

BEGIN_MESSAGE_MAP(CStatisticPage, CActiveTimerPage)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_STAT_RESET, OnResetCounters)
END_MESSAGE_MAP()

void CStatisticPage::DoDataExchange(CDataExchange* dx)
{
    for (int row = 0; row < STAT_ROW_COUNT; ++row)
        DDX_Text(dx, IDC_STAT_VALUE(row), m_strValue[row]);
}

BOOL CStatisticPage::OnInitDialog()
{
    CActiveTimerPage::OnInitDialog();
    SetDlgItemText(IDC_STAT_TX_GROUP, g_UIStrings[IDS_STA_TX]);
    SetDlgItemText(IDC_STAT_RX_GROUP, g_UIStrings[IDS_STA_RX]);
    SetDlgItemText(IDC_STAT_RESET, g_UIStrings[IDS_STA_RESETCOUNTER]);
    for (int row = 0; row < STAT_ROW_COUNT; ++row) {
        if (!RowShown(row))
            continue;
        SetDlgItemText(IDC_STAT_LABEL(row), g_UIStrings[kLabels[row]]);
        SetDlgItemText(IDC_STAT_EQUALS(row), "=");
    }
    UpdateData(FALSE);
    return TRUE;
}

void CStatisticPage::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    ApWlanStatus status;
    // Zeroed first, so a field the query does not fill is shown as 0.
    memset(&status, 0, sizeof status);
    g_ApLib.QueryApWLANStatus(&status);
    std::string values[STAT_ROW_COUNT];
    StatisticTexts(status, g_ApLib.GetWinOS(), g_ApLib.m_bRTSSuccessCount == 1, g_ApLib.m_bRTSFailureCount == 1,
                   values);
    for (int row = 0; row < STAT_ROW_COUNT; ++row)
        m_strValue[row] = values[row].c_str();
    UpdateData(FALSE);
}

void CStatisticPage::OnResetCounters()
{
    // The page shows zeros at once instead of waiting for the next tick; RTS rows that are off are
    // left alone.
    for (int row = 0; row < STAT_ROW_COUNT; ++row)
        if (RowShown(row))
            m_strValue[row] = "0";
    UpdateData(FALSE);
    g_ApLib.ResetStatisticsCounter();
}
