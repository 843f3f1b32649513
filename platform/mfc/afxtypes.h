// CPoint, CSize and CRect: the geometry records of the MFC class library,
// layout-compatible with POINT, SIZE and RECT so that they pass to Win32 as is.
#pragma once

#include <windows.h>

// Adds constructors and helpers to the Win32 records by plain inheritance. The three classes have
// no data members or virtual functions of their own; adding either would change the layout that
// Win32 calls rely on. Default construction zeroes the fields, unlike the bare records.
class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int cx, int cy) { x = cx; y = cy; }
    CPoint(POINT p) { x = p.x; y = p.y; }
};

class CSize : public SIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int w, int h) { cx = w; cy = h; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    // The pointer is read at once and must not be null.
    CRect(const RECT* r) { left = r->left; top = r->top; right = r->right; bottom = r->bottom; }

    // Negative while left exceeds right; NormalizeRect puts the edges in order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 10 and 21 give 15.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // The right and bottom edges lie outside, so a point at x == right is not in the rectangle.
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    // Each edge moves inwards by its own amount, and nothing stops them from crossing when the
    // amounts exceed the size.
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // Lets Win32 functions write straight into this object, as GetClientRect does.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};
