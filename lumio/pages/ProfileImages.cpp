/*
 * Paints a row of small pictures into an off-screen bitmap with GDI and turns it into an image
 * list. MakeProfileImages owns the bitmap and device context and calls DrawStrip, which places
 * each picture at its ProfileImage value times 16. The helpers take that offset as x and add it to
 * coordinates given within one image. White is the mask colour, so whatever stays unpainted is
 * transparent.
 */
#include "lumio/pages/ProfileImages.h"

namespace {

const int kSize = 16;

// FillRect leaves out the right and bottom edges: left 1 and right 15 paint columns 1 to 14.
void Box(HDC dc, int x, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT r = {x + left, top, x + right, bottom};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

// With round set, points holds two corners of an ellipse's bounding box and count is not read;
// otherwise the points are a polygon's vertices.
void Shape(HDC dc, int x, const POINT* points, int count, COLORREF colour, bool round)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    if (round) {
        ::Ellipse(dc, x + points[0].x, points[0].y, x + points[1].x, points[1].y);
    } else {
        // Room for eight vertices; the loop and the Polygon call both stop there. The largest
        // shape here, the arrow, has seven.
        POINT moved[8];
        for (int i = 0; i < count && i < 8; ++i)
            moved[i] = {x + points[i].x, points[i].y};
        ::Polygon(dc, moved, count < 8 ? count : 8);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

void DrawArrow(HDC dc, int x, COLORREF colour)
{
    const POINT arrow[] = {{2, 5}, {8, 5}, {8, 2}, {14, 8}, {8, 14}, {8, 11}, {2, 11}};
    Shape(dc, x, arrow, 7, colour, false);
}

// A letter in a bold face, centred in its image.
void DrawLetter(HDC dc, int x, const char* letter, COLORREF colour)
{
    // The negative height asks for 14-pixel characters, not cells. Smoothing is off because
    // blended edge pixels would not equal the white mask colour and would show as a pale fringe.
    HFONT font = ::CreateFontA(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour);
    RECT r = {x, 0, x + kSize, kSize};
    ::DrawTextA(dc, letter, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

void DrawStrip(HDC dc)
{
    RECT all = {0, 0, kSize * IMG_COUNT, kSize};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // A station card: a grey card with its contacts.
    int x = IMG_ADHOC * kSize;
    Box(dc, x, 1, 5, 15, 12, RGB(90, 90, 110));
    Box(dc, x, 3, 12, 13, 14, RGB(200, 160, 40));
    // An access point: a box with an aerial.
    x = IMG_INFRA * kSize;
    Box(dc, x, 2, 10, 14, 15, RGB(40, 90, 170));
    Box(dc, x, 7, 2, 9, 10, RGB(60, 60, 60));
    Box(dc, x, 4, 4, 5, 7, RGB(60, 60, 60));
    Box(dc, x, 11, 4, 12, 7, RGB(60, 60, 60));
    // The letter "a".
    x = IMG_AUTO * kSize;
    const POINT ring[] = {{3, 5}, {12, 14}};
    Shape(dc, x, ring, 2, RGB(40, 120, 40), true);
    // One step off pure white, so on a true-colour screen the mask does not match it and the hole
    // stays opaque instead of showing the row behind.
    const POINT hole[] = {{6, 8}, {10, 12}};
    Shape(dc, x, hole, 2, RGB(255, 254, 254), true);
    Box(dc, x, 11, 5, 13, 15, RGB(40, 120, 40));
    // A key: a ring, a shaft and two teeth.
    x = IMG_SECURED * kSize;
    const POINT bow[] = {{1, 4}, {8, 11}};
    Shape(dc, x, bow, 2, RGB(200, 150, 20), true);
    const POINT eye[] = {{3, 6}, {6, 9}};
    Shape(dc, x, eye, 2, RGB(255, 254, 254), true);
    Box(dc, x, 8, 7, 15, 9, RGB(200, 150, 20));
    Box(dc, x, 11, 9, 13, 12, RGB(200, 150, 20));
    Box(dc, x, 13, 9, 15, 11, RGB(200, 150, 20));
    DrawArrow(dc, IMG_CONNECTED * kSize, RGB(30, 90, 220));
    // The site survey's bands, WPS and WAPI.
    DrawLetter(dc, IMG_BAND_B * kSize, "b", RGB(200, 100, 20));
    DrawLetter(dc, IMG_BAND_G * kSize, "g", RGB(40, 120, 40));
    DrawLetter(dc, IMG_BAND_N * kSize, "n", RGB(120, 40, 160));
    x = IMG_WPS * kSize;
    const POINT disc[] = {{1, 1}, {15, 15}};
    Shape(dc, x, disc, 2, RGB(30, 140, 90), true);
    const POINT inner[] = {{4, 4}, {12, 12}};
    Shape(dc, x, inner, 2, RGB(255, 254, 254), true);
    const POINT tip[] = {{9, 2}, {14, 6}, {9, 7}};
    Shape(dc, x, tip, 3, RGB(30, 140, 90), false);
    x = IMG_PADLOCK * kSize;
    // The order matters: the body is painted last, from row 7 down, and covers the lower part of
    // both ellipses so that only the arch remains.
    const POINT shackle[] = {{4, 1}, {12, 10}};
    Shape(dc, x, shackle, 2, RGB(110, 110, 120), true);
    const POINT gap[] = {{6, 3}, {10, 9}};
    Shape(dc, x, gap, 2, RGB(255, 254, 254), true);
    Box(dc, x, 3, 7, 13, 15, RGB(190, 150, 30));
    Box(dc, x, 7, 9, 9, 13, RGB(90, 60, 10));
    DrawArrow(dc, IMG_ACTIVE * kSize, RGB(150, 150, 150));
}

} // namespace

// Returns null only when the list cannot be created; if the device context or bitmap fails, the
// list comes back without the drawn pictures.
HIMAGELIST MakeProfileImages()
{
    HIMAGELIST list = ::ImageList_Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, IMG_COUNT, 0);
    if (!list)
        return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with that would lose the colours.
    HBITMAP strip = ::CreateCompatibleBitmap(screen, kSize * IMG_COUNT, kSize);
    ::ReleaseDC(nullptr, screen);
    if (dc && strip) {
        // The old bitmap goes back before the list reads the strip, which must not be selected in
        // a context then. The list cuts the 176-pixel width into eleven images, in enum order.
        HGDIOBJ old = ::SelectObject(dc, strip);
        DrawStrip(dc);
        ::SelectObject(dc, old);
        ::ImageList_AddMasked(list, strip, RGB(255, 255, 255));
    }
    if (strip)
        ::DeleteObject(strip);
    if (dc)
        ::DeleteDC(dc);
    return list;
}
