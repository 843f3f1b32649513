/*
 * Computes and paints the button's face. ShadePixel turns a position into a brightness offset and
 * applies it to a base colour. DrawBackground calls it for each pixel of an unselected face and
 * copies the finished picture to the device context. A selected face bypasses it and is filled row
 * by row with a blend of two colours. SetShade stores the parameters that both paths read.
 */
#include "ShadeButtonST.h"

#include <stdlib.h>

#include <vector>

static int Clamp(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

static COLORREF Brighten(COLORREF c, int delta)
{
    return RGB(Clamp(GetRValue(c) + delta), Clamp(GetGValue(c) + delta), Clamp(GetBValue(c) + delta));
}

// Integer weighted average per channel; percentB must lie in 0..100. Channels 200 and 100 at 25
// percent give (15000 + 2500) / 100 = 175.
static COLORREF Mix(COLORREF a, COLORREF b, int percentB)
{
    return RGB((GetRValue(a) * (100 - percentB) + GetRValue(b) * percentB) / 100,
               (GetGValue(a) * (100 - percentB) + GetGValue(b) * percentB) / 100,
               (GetBValue(a) * (100 - percentB) + GetBValue(b) * percentB) / 100);
}

COLORREF ShadePixel(UINT shade, COLORREF base, int granularity, int x, int y, int w, int h)
{
    // A side of one pixel counts as two, so the divisors w - 1, h - 1 and w + h - 2 are never
    // zero.
    w = w > 1 ? w : 2;
    h = h > 1 ? h : 2;
    int delta = 0;
    switch (shade) {
    case CShadeButtonST::SHS_NOISE: {
        // A fixed pseudo-random pattern: the same face every time it is drawn.
        unsigned seed = static_cast<unsigned>(x * 73856093u) ^ static_cast<unsigned>(y * 19349663u);
        seed = seed * 1103515245u + 12345u;
        int g = granularity > 0 ? granularity : 1;
        // Centres the noise on zero: granularity 8 gives -4..3, and 0 or 1 leaves the face plain.
        delta = static_cast<int>((seed >> 16) % static_cast<unsigned>(g)) - g / 2;
        break;
    }
    case CShadeButtonST::SHS_DIAGSHADE:
        delta = 32 - 64 * (x + y) / (w + h - 2);
        break;
    case CShadeButtonST::SHS_HSHADE:
        delta = 32 - 64 * x / (w - 1);
        break;
    case CShadeButtonST::SHS_VSHADE:
        delta = 32 - 64 * y / (h - 1);
        break;
    case CShadeButtonST::SHS_HBUMP:
        // The doubled distance from the centre avoids halves. With w = 101, x = 50 gives +32 and x
        // = 0 gives -32.
        delta = 32 - 64 * abs(2 * x - (w - 1)) / (w - 1);
        break;
    case CShadeButtonST::SHS_VBUMP:
        delta = 32 - 64 * abs(2 * y - (h - 1)) / (h - 1);
        break;
    case CShadeButtonST::SHS_SOFTBUMP:
    case CShadeButtonST::SHS_HARDBUMP: {
        int dx = abs(2 * x - (w - 1)) * 100 / (w - 1);
        int dy = abs(2 * y - (h - 1)) * 100 / (h - 1);
        // Taking the larger distance makes the contours rectangular. The hard bump runs from +48
        // at d = 0 through 0 at d = 50 to -48 at d = 100.
        int d = dx > dy ? dx : dy;
        delta = (shade == CShadeButtonST::SHS_HARDBUMP ? 48 : 24) * (50 - d) / 50;
        break;
    }
    default: // SHS_METAL
        delta = (x * 7 + y * 3) % 24 - 12;
        break;
    }
    return Brighten(base, delta);
}

void CShadeButtonST::SetShade(UINT shadeId, BYTE granularity, BYTE highlight, BYTE coloring, COLORREF color,
                              COLORREF selectedTop, COLORREF selectedBottom)
{
    m_nShade = shadeId;
    m_nGranularity = granularity;
    m_nHighlight = highlight;
    // Above 100, Mix would give the face colour a negative weight.
    m_nColoring = coloring > 100 ? 100 : coloring;
    m_crColor = color;
    m_crSelectedTop = selectedTop;
    m_crSelectedBottom = selectedBottom;
    if (m_hWnd)
        Invalidate();
}

void CShadeButtonST::DrawBackground(CDC* dc, const CRect& rect, BOOL pressed)
{
    int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    if (m_bSelected) {
        for (int y = 0; y < h; ++y)
            dc->FillSolidRect(rect.left, rect.top + y, w, 1, Mix(m_crSelectedTop, m_crSelectedBottom, y * 100 / (h > 1 ? h - 1 : 1)));
        return;
    }
    COLORREF base = Mix(::GetSysColor(COLOR_BTNFACE), m_crColor, m_nColoring);
    if (m_bMouseOver || pressed)
        base = Brighten(base, m_nHighlight);
    // The face is drawn into a 32-bit DIB and copied in one go.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down, so row y of pixels is row y of the face.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = ShadePixel(m_nShade, base, m_nGranularity, x, y, w, h);
            // COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there, so the
            // channels are reordered.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
        }
    ::SetDIBitsToDevice(dc->m_hDC, rect.left, rect.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                        static_cast<UINT>(h), pixels.data(), &bi, DIB_RGB_COLORS);
}

COLORREF CShadeButtonST::TextColor(BOOL pressed) const
{
    return m_bSelected ? RGB(255, 255, 255) : CButtonST::TextColor(pressed);
}
