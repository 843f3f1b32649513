// The shaded tab button: its place and selection, and the selected shade
// painted on its face.
#include <gtest/gtest.h>

#include "KitsDialog.h"

namespace {

TEST(ShadeButton, SelectedButtonIsPaintedWithTheSelectedShade)
{
    CKitsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS));
    // The class paints the face itself, so the button has to be owner-drawn before a shade can
    // show.
    EXPECT_TRUE(dlg.shade.GetStyle() & BS_OWNERDRAW);
    dlg.shade.SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), RGB(10, 20, 200), RGB(10, 20, 200));
    dlg.shade.m_bSelected = TRUE;
    dlg.ShowWindow(SW_SHOW);
    dlg.shade.RedrawWindow();

    CClientDC dc(&dlg.shade);
    CRect r;
    dlg.shade.GetClientRect(&r);
    // The probe sits at half the width, two rows down, and has to match the selected colour
    // exactly.
    EXPECT_EQ(RGB(10, 20, 200), ::GetPixel(dc.m_hDC, r.Width() / 2, 2));

    // The same pixel has to change once deselected, which proves that the match above came from
    // the selection.
    dlg.shade.m_bSelected = FALSE;
    dlg.shade.RedrawWindow();
    EXPECT_NE(RGB(10, 20, 200), ::GetPixel(dc.m_hDC, r.Width() / 2, 2));
    dlg.DestroyWindow();
}

TEST(ShadeButton, ShadesStayNearTheBaseColour)
{
    const COLORREF base = RGB(128, 128, 128);
    // Walks the shades by number, so their constants must stay consecutive from SHS_NOISE to
    // SHS_METAL.
    for (UINT shade = CShadeButtonST::SHS_NOISE; shade <= CShadeButtonST::SHS_METAL; ++shade)
        for (int y = 0; y < 20; y += 3)
            for (int x = 0; x < 60; x += 7) {
                COLORREF c = ShadePixel(shade, base, 33, x, y, 60, 20);
                // Red may lie between 80 and 176; equal red and blue keep a grey base from being
                // tinted.
                EXPECT_LE(abs(GetRValue(c) - 128), 48) << shade;
                EXPECT_EQ(GetRValue(c), GetBValue(c)) << shade;
            }
    // A one-pixel face does not divide by zero.
    ShadePixel(CShadeButtonST::SHS_HSHADE, base, 8, 0, 0, 1, 1);
}

} // namespace
