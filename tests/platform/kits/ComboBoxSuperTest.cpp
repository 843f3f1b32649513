// The multi-column combo box: column widths, column texts per item, and the
// item records freed with their items.
#include <gtest/gtest.h>

#include "KitsDialog.h"

namespace {

struct ComboBoxSuperTest : ::testing::Test {
    CKitsDlg dlg;
    void SetUp() override { ASSERT_TRUE(dlg.Create(IDD_KITS)); }
    void TearDown() override { dlg.DestroyWindow(); }
};

TEST_F(ComboBoxSuperTest, ColumnWidths)
{
    CComboBoxSuper& c = dlg.combo;
    EXPECT_EQ(100, c.GetColumnCount());
    EXPECT_EQ(50, c.GetColumnWidth(99));
    c.SetColumnCount(3);
    struct {
        int column, width, result;
    } cases[] = {{5, 80, 3}, {3, 80, 3}, {-1, 80, 0}, {0, 200, 200}, {2, 70, 70}};
    for (const auto& k : cases)
        EXPECT_EQ(k.result, c.SetColumnWidth(k.column, k.width)) << k.column;
    c.SetColumnCount(5);
    EXPECT_EQ(200, c.GetColumnWidth(0));
    EXPECT_EQ(50, c.GetColumnWidth(1));
    EXPECT_EQ(70, c.GetColumnWidth(2));
    EXPECT_EQ(50, c.GetColumnWidth(4));
    EXPECT_EQ(0, c.GetColumnWidth(5));
}

TEST_F(ComboBoxSuperTest, ColumnTexts)
{
    CComboBoxSuper& c = dlg.combo;
    c.SetColumnCount(3);
    c.AddString("first");
    c.AddString("second");
    c.SetItemText(1, 1, "bssid");
    c.SetItemText(7, 1, "ignored");
    EXPECT_STREQ("second", c.GetItemText(1, 0));
    EXPECT_STREQ("bssid", c.GetItemText(1, 1));
    EXPECT_STREQ("", c.GetItemText(1, 2));
    EXPECT_STREQ("", c.GetItemText(0, 1));
    EXPECT_STREQ("", c.GetItemText(7, 0));
    EXPECT_STREQ("", c.GetItemText(-1, 1));
    // Deleting items frees their records; what remains keeps its texts.
    c.DeleteString(0);
    EXPECT_STREQ("bssid", c.GetItemText(0, 1));
    c.ResetContent();
    EXPECT_EQ(0, c.GetCount());
}

TEST_F(ComboBoxSuperTest, DrawsColumnsWithoutFailing)
{
    CComboBoxSuper& c = dlg.combo;
    c.SetColumnCount(2);
    c.AddString("name");
    c.SetItemText(0, 1, "value");
    c.SetItemBold(0, TRUE);
    c.SetCurSel(0);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();
    c.RedrawWindow();
    EXPECT_EQ(0, c.GetCurSel());
}

} // namespace
