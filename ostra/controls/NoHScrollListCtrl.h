// CNoHScrollListCtrl: a list control that never shows a horizontal scroll bar.
#pragma once

#include "platform/mfc/afxwin.h"

class CNoHScrollListCtrl : public CListCtrl {
protected:
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    DECLARE_MESSAGE_MAP()
};
