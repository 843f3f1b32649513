// CResizeWidthComboBox: a combo box whose drop-down list is as wide as its
// widest row (plus a scroll bar and one "0").
#pragma once

#include <vector>

#include "platform/mfc/afxwin.h"

// The drop-down width for rows of these text widths.
int DropDownWidth(const std::vector<int>& rowWidths, int scrollBarWidth, int zeroWidth);

class CResizeWidthComboBox : public CComboBox {
protected:
    BOOL OnDropDown();
    DECLARE_MESSAGE_MAP()
};
