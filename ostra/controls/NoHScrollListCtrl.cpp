/*
 * Clears the horizontal scroll style before default handling of each frame-size calculation.
 */
#include "ostra/controls/NoHScrollListCtrl.h"

BEGIN_MESSAGE_MAP(CNoHScrollListCtrl, CListCtrl)
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

void CNoHScrollListCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    ModifyStyle(WS_HSCROLL, 0);
    Default();
}
