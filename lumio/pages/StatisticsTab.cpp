/*
 * Drives a grid of label, "=" and value controls whose ids are three base ids plus the row number,
 * so one number addresses a whole row. Labels are written once at initialisation, and values start
 * at "0" and can be replaced later. Methods taking a row check it against m_nRows.
 */
#include "lumio/pages/StatisticsTab.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/resources/PageIds.h"

BOOL CStatisticsTab::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    for (int row = 0; row < m_nRows; ++row) {
        SetControlText(IDC_STAT_LABEL_FIRST + row, m_labelSlots[row]);
        SetDlgItemText(IDC_STAT_EQUALS_FIRST + row, "=");
        SetDlgItemText(IDC_STAT_VALUE_FIRST + row, "0");
    }
    return TRUE;
}

void CStatisticsTab::ShowValues(const std::string* values)
{
    if (!m_hWnd)
        return;
    // No count is passed, so values must hold at least m_nRows strings.
    for (int row = 0; row < m_nRows; ++row)
        SetDlgItemText(IDC_STAT_VALUE_FIRST + row, values[row].c_str());
}

void CStatisticsTab::ShowRow(int row, bool shown)
{
    if (!m_hWnd || row < 0 || row >= m_nRows)
        return;
    const int ids[] = {IDC_STAT_LABEL_FIRST + row, IDC_STAT_EQUALS_FIRST + row, IDC_STAT_VALUE_FIRST + row};
    for (int id : ids)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), shown ? SW_SHOW : SW_HIDE);
}

CString CStatisticsTab::ValueText(int row) const
{
    CString text;
    if (m_hWnd && row >= 0 && row < m_nRows)
        GetDlgItemText(IDC_STAT_VALUE_FIRST + row, text);
    return text;
}

bool CStatisticsTab::RowShown(int row) const
{
    // Tests the value control's own style bit, which stays set while the tab around it is hidden.
    return m_hWnd && row >= 0 && row < m_nRows &&
           (::GetWindowLongA(::GetDlgItem(m_hWnd, IDC_STAT_VALUE_FIRST + row), GWL_STYLE) & WS_VISIBLE) != 0;
}
