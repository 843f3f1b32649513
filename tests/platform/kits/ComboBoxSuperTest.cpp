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

// Pixels of exactly that colour in the item as the combo box draws it, on a
// white background with a blue text colour left in the device context.
int PixelsOfColour(CComboBoxSuper& c, UINT state, COLORREF colour)
{
    const int w = 200, h = 20;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(c.SendMessage(WM_GETFONT)));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetTextColor(dc, RGB(0, 0, 255));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(c.GetDlgCtrlID());
    dis.itemID = 0;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = c.m_hWnd;
    dis.hDC = dc;
    dis.rcItem = {0, 0, w, h};
    c.DrawItem(&dis);
    ::GdiFlush();
    int count = 0;
    const DWORD want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < w * h; ++i)
        if ((static_cast<const DWORD*>(bits)[i] & 0xFFFFFF) == want)
            ++count;
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return count;
}

// An item with a record draws its texts black whether the box is enabled or
// not, as every kit combo box of the pages shows its choice.
TEST_F(ComboBoxSuperTest, ARecordItemsTextIsBlackEnabledOrDisabled)
{
    CComboBoxSuper& c = dlg.combo;
    c.SetColumnCount(2);
    c.SetColumnWidth(0, 100);
    c.AddString("WMWMWM");
    c.SetItemText(0, 1, "MWMWMW");
    for (UINT state : {0u, static_cast<UINT>(ODS_DISABLED)}) {
        c.EnableWindow(state == 0);
        EXPECT_GT(PixelsOfColour(c, state, RGB(0, 0, 0)), 0) << "state " << state;
        EXPECT_EQ(0, PixelsOfColour(c, state, RGB(0, 0, 255))) << "state " << state;
    }
}

} // namespace
