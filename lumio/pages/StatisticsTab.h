// CStatisticsTab: one tab of the statistics page: rows of a label, an "="
// sign and a value, some of which may be hidden.
#pragma once

#include <string>

#include "lumio/pages/LumioPage.h"

class CStatisticsTab : public CLumioPage {
public:
    CStatisticsTab(UINT templateId, CWnd* parent, const int* labelSlots, int rows)
        : CLumioPage(templateId, parent), m_labelSlots(labelSlots), m_nRows(rows)
    {
    }

    // Writes the values into the rows' controls.
    void ShowValues(const std::string* values);
    // Shows or hides a row (label, "=" and value together).
    void ShowRow(int row, bool shown);
    CString ValueText(int row) const;
    bool RowShown(int row) const;
    int Rows() const { return m_nRows; }

protected:
    BOOL OnInitDialog() override;

private:
    const int* m_labelSlots;
    int m_nRows;
};
