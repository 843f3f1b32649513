// CShadeButtonST: a CButtonST whose face is a shade (noise, gradients or
// bumps of a base colour), brighter while the mouse is over it. In this
// suite's extended form a button also knows its place in a tab row
// (m_nTabIndex) and whether it is the selected tab (m_bSelected); a selected
// button is drawn with the selected shade, a vertical gradient between two
// colours, and white text.
#pragma once

#include "ButtonST.h"

class CShadeButtonST : public CButtonST {
public:
    enum ShadeType { SHS_NOISE = 0, SHS_DIAGSHADE, SHS_HSHADE, SHS_VSHADE, SHS_HBUMP, SHS_VBUMP,
                     SHS_SOFTBUMP, SHS_HARDBUMP, SHS_METAL };

    // shadeId: ShadeType; granularity: the noise's strength; highlight: the
    // brightening under the mouse; coloring: percent of color mixed into the
    // button face; selectedTop and selectedBottom: the selected shade.
    void SetShade(UINT shadeId = SHS_NOISE, BYTE granularity = 8, BYTE highlight = 10, BYTE coloring = 0,
                  COLORREF color = RGB(0, 0, 0), COLORREF selectedTop = RGB(160, 140, 230),
                  COLORREF selectedBottom = RGB(60, 30, 160));

    int m_nTabIndex = 0;
    BOOL m_bSelected = FALSE;

protected:
    void DrawBackground(CDC* dc, const CRect& rect, BOOL pressed) override;
    COLORREF TextColor(BOOL pressed) const override;

private:
    UINT m_nShade = SHS_NOISE;
    BYTE m_nGranularity = 8;
    BYTE m_nHighlight = 10;
    BYTE m_nColoring = 0;
    COLORREF m_crColor = RGB(0, 0, 0);
    COLORREF m_crSelectedTop = RGB(160, 140, 230);
    COLORREF m_crSelectedBottom = RGB(60, 30, 160);
};

// The shade's pixel at (x, y) of a w x h face: pure, so it is testable.
COLORREF ShadePixel(UINT shade, COLORREF base, int granularity, int x, int y, int w, int h);
