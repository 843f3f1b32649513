// The virtual list asks its parent for each cell.
#include <gtest/gtest.h>

#include "KitsDialog.h"

BEGIN_MESSAGE_MAP(CKitsDlg, CDialog)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
END_MESSAGE_MAP()

namespace {

TEST(QuickList, CellTextsComeFromTheParent)
{
    CKitsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS));
    dlg.list.InsertColumn(0, "A", LVCFMT_LEFT, 80);
    dlg.list.InsertColumn(1, "B", LVCFMT_LEFT, 80);
    dlg.list.SetItemCount(3);
    EXPECT_EQ(3, dlg.list.GetItemCount());
    EXPECT_STREQ("row 2 col 1", dlg.list.GetItemText(2, 1));
    EXPECT_STREQ("row 0 col 0", dlg.list.GetItemText(0, 0));
    EXPECT_GE(dlg.cellRequests, 2);
    // A row beyond the count is not asked for.
    CQuickList::CListItemData data;
    EXPECT_FALSE(dlg.list.GetCellData(3, 0, data));
    dlg.DestroyWindow();
}

} // namespace
