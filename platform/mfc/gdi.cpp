/*
 * Creates fonts from a point size and bitmaps that match a device context, and draws filled and
 * edged rectangles. The rectangle overloads meet in the FillSolidRect that takes a RECT, which
 * does the painting.
 */
#include "afxdc.h"
#include "afxgdi.h"

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, faceName ? faceName : "", LF_FACESIZE);
    HDC screen = dc ? dc->m_hDC : ::GetDC(nullptr);
    // Tenths of a point to logical units, rounded.
    POINT p = {0, ::MulDiv(::GetDeviceCaps(screen, LOGPIXELSY), pointSize, 720)};
    POINT origin = {0, 0};
    ::DPtoLP(screen, &p, 1);
    ::DPtoLP(screen, &origin, 1);
    // Subtracting the converted origin leaves a pure length, whatever the context's origin is.
    // Negative asks for character height, not cell height: 90 (9 points) at 96 dpi gives -12 when
    // units are pixels.
    lf.lfHeight = -abs(p.y - origin.y);
    if (!dc)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

void CDC::FillSolidRect(LPCRECT r, COLORREF c)
{
    // An opaque text call without text fills the rectangle with the background colour, so no brush
    // is needed; the old colour is put back.
    COLORREF old = ::SetBkColor(m_hDC, c);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF c)
{
    RECT r = {x, y, x + w, y + h};
    FillSolidRect(&r, c);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to bottomRight.
    FillSolidRect(x, y, w - 1, 1, topLeft);
    FillSolidRect(x, y, 1, h - 1, topLeft);
    FillSolidRect(x + w - 1, y, 1, h, bottomRight);
    FillSolidRect(x, y + h - 1, w, 1, bottomRight);
}
