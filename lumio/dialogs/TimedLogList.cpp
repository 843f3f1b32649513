/*
 * Gives a list its two columns, sharing the client width less a vertical scroll bar.
 */
#include "lumio/dialogs/TimedLogList.h"

void SetUpTimedLogList(CQuickList& list)
{
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    CRect r;
    list.GetClientRect(&r);
    const int width = r.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    list.InsertColumn(0, "Time", LVCFMT_RIGHT, width * 3 / 10);
    // Takes the remainder, so rounding loses no pixel: 333 splits into 99 and 234.
    list.InsertColumn(1, "Description", LVCFMT_LEFT, width - width * 3 / 10);
}
