// CDC with CPaintDC, CClientDC and CWindowDC: device contexts of the MFC
// class library. SelectObject returns the object it replaced (a temporary).
#pragma once

#include <windows.h>

#include "afxgdi.h"
#include "afxstr.h"
#include "afxtypes.h"

// Wraps an HDC and forwards drawing calls to GDI. The m_bOwned flag decides whether the destructor
// deletes the handle: CreateCompatibleDC sets it, Attach clears it. The derived classes instead
// get their DC in the constructor and hand it back in the destructor with the matching call.
// Objects selected into a DC should be replaced by the previous ones before either is destroyed.
class CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override
    {
        if (m_hDC && m_bOwned)
            ::DeleteDC(m_hDC);
    }
    // Copies are forbidden because two objects would then release the same handle.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    static CDC* FromHandle(HDC dc) { return AfxTemporary<CDC>(dc); }
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC dc)
    {
        // Refuses a null handle, and refuses to replace one already held, which would otherwise be
        // lost.
        if (!dc || m_hDC)
            return FALSE;
        m_hDC = dc;
        // An attached DC stays the caller's to release.
        m_bOwned = false;
        return TRUE;
    }
    HDC Detach()
    {
        // Afterwards the destructor finds no handle, so releasing the DC is up to the caller.
        HDC dc = m_hDC;
        m_hDC = nullptr;
        return dc;
    }
    // Leaves m_bOwned alone; it starts out false, so an object given a handle only this way never
    // deletes it.
    void AttachTemporary(HDC dc) { m_hDC = dc; }
    void DetachTemporary() { m_hDC = nullptr; }
    BOOL CreateCompatibleDC(CDC* dc)
    {
        // Without a source DC the new one matches the screen. It starts with a one-pixel
        // monochrome bitmap, so select a real bitmap before drawing. Call this on an object that
        // holds no DC, since m_hDC is simply replaced.
        m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
        m_bOwned = true;
        return m_hDC != nullptr;
    }
    BOOL DeleteDC()
    {
        if (!m_hDC)
            return FALSE;
        // Detach clears m_hDC first, so the destructor cannot delete the handle again.
        BOOL done = ::DeleteDC(Detach());
        return done;
    }

    // GDI returns the previous object of the same kind, which makes the cast to HFONT valid; the
    // overloads below rely on the same rule. Keep the result to select it back later.
    CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
    CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
    CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush))); }
    CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap))); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    // Stock objects belong to the system and need no deletion.
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }

    void FillSolidRect(LPCRECT r, COLORREF c);
    void FillSolidRect(int x, int y, int w, int h, COLORREF c);
    void FillRect(LPCRECT r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void FrameRect(LPCRECT r, CBrush* brush) { ::FrameRect(m_hDC, r, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
    void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
    int DrawText(LPCSTR text, int count, LPRECT r, UINT format)
    {
        // A count of -1 means that the text is zero-terminated.
        return ::DrawTextA(m_hDC, text, count, r, format);
    }
    int DrawText(const CString& text, LPRECT r, UINT format)
    {
        return ::DrawTextA(m_hDC, text, text.GetLength(), r, format);
    }
    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
    CSize GetTextExtent(const CString& text) const
    {
        // Starts at zero so that a failed measurement gives an empty size.
        SIZE s = {0, 0};
        ::GetTextExtentPoint32A(m_hDC, text, text.GetLength(), &s);
        return CSize(s);
    }
    BOOL GetTextMetrics(LPTEXTMETRICA tm) const { return ::GetTextMetricsA(m_hDC, tm); }
    CPoint MoveTo(int x, int y)
    {
        // Receives the previous position, which lets a caller return to it.
        POINT old = {0, 0};
        ::MoveToEx(m_hDC, x, y, &old);
        return CPoint(old);
    }
    // The end point itself is not drawn, so joined lines do not paint it twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    // Outlined with the current pen and filled with the current brush; the right and bottom edges
    // are exclusive.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(LPCRECT r, POINT corner)
    {
        return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
    {
        // The source may be null for raster operations that use none, such as PATCOPY.
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
    {
        // Unlike BitBlt, this needs a source object, as src is dereferenced unconditionally.
        return ::StretchBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, sw, sh, rop);
    }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIconEx(int x, int y, HICON icon, int w, int h)
    {
        return ::DrawIconEx(m_hDC, x, y, icon, w, h, 0, nullptr, DI_NORMAL);
    }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the value SaveDC returned, or -1 for the latest saved state.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    // Can only shrink the clip region; bracket it with SaveDC and RestoreDC to get the old region
    // back.
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    void InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }

protected:
    HGDIOBJ Select(CGdiObject* object) { return ::SelectObject(m_hDC, object ? object->m_hObject : nullptr); }
    bool m_bOwned = false;
};

// The DC of a WM_PAINT: BeginPaint and EndPaint.
class CPaintDC : public CDC {
public:
    // BeginPaint runs in the body, once m_ps and m_hWnd are both initialised. It also validates
    // the update region; without that, WM_PAINT would keep coming.
    explicit CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
    ~CPaintDC() override
    {
        ::EndPaint(m_hWnd, &m_ps);
        // EndPaint has already given the DC back, so the base destructor must find no handle.
        m_hDC = nullptr;
    }
    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// The DC of a window's client area.
class CClientDC : public CDC {
public:
    // With a null window handle, GetDC returns the DC of the whole screen.
    explicit CClientDC(CWnd* wnd) : m_hWnd(AfxSafeHwnd(wnd)) { m_hDC = ::GetDC(m_hWnd); }
    ~CClientDC() override
    {
        ::ReleaseDC(m_hWnd, m_hDC);
        // A DC from GetDC is released, not deleted, so it is hidden from the base destructor.
        m_hDC = nullptr;
    }

private:
    HWND m_hWnd;
};

// The DC of a whole window, frame included.
class CWindowDC : public CDC {
public:
    // The origin is the window's top-left corner, so client coordinates must be shifted before
    // drawing here.
    explicit CWindowDC(CWnd* wnd) : m_hWnd(AfxSafeHwnd(wnd)) { m_hDC = ::GetWindowDC(m_hWnd); }
    ~CWindowDC() override
    {
        ::ReleaseDC(m_hWnd, m_hDC);
        m_hDC = nullptr;
    }

private:
    HWND m_hWnd;
};
