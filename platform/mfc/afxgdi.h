// CGdiObject with CFont, CPen, CBrush and CBitmap: owners of GDI objects in
// the MFC class library. An object deletes its GDI object when it is
// destroyed; FromHandle gives a temporary that owns nothing.
#pragma once

#include <windows.h>

#include "afxheld.h"
#include "afxwnd.h"

// Ties the life of a GDI object, and its place in the held counts, to one C++ object. Creation
// methods such as CreatePen pass the fresh handle to Attach, which counts it; DeleteObject, which
// the destructor also runs, takes it back through Detach, which uncounts it, and then deletes it.
// Borrowed handles go in and out by AttachTemporary and DetachTemporary, which touch no count.
class CDC;

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object)
    {
        // A null handle is refused, so a failed creation call comes out of the Create methods as
        // FALSE. The object must be empty before it takes another handle.
        if (!object || m_hObject)
            return FALSE;
        m_hObject = object;
        AfxNoteHeld(AfxHeldKindOf(object), 1);
        return TRUE;
    }
    HGDIOBJ Detach()
    {
        HGDIOBJ object = m_hObject;
        if (object)
            AfxNoteHeld(AfxHeldKindOf(object), -1);
        m_hObject = nullptr;
        return object;
    }
    BOOL DeleteObject()
    {
        if (!m_hObject)
            return FALSE;
        // Detach runs first because the kind to uncount is read from the GDI object itself, which
        // must still exist then. It also leaves m_hObject null whatever the deletion returns.
        BOOL done = ::DeleteObject(Detach());
        return done;
    }
    int GetObject(int size, LPVOID out) const { return ::GetObjectA(m_hObject, size, out); }
    // Must be undone by DetachTemporary before the destructor runs, or the destructor would delete
    // a GDI object that is owned elsewhere.
    void AttachTemporary(HGDIOBJ object) { m_hObject = object; }
    void DetachTemporary() { m_hObject = nullptr; }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT font) { return AfxTemporary<CFont>(font); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTA* lf) { return Attach(::CreateFontIndirectA(lf)); }
    // A font of pointSize tenths of a point, for the screen (or the given DC).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONTA* lf) const { return GetObject(sizeof *lf, lf); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    static CPen* FromHandle(HPEN pen) { return AfxTemporary<CPen>(pen); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    static CBrush* FromHandle(HBRUSH brush) { return AfxTemporary<CBrush>(brush); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    // Takes the colour as it is at this moment; a later change of the system colours does not
    // reach the brush.
    BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP bitmap) { return AfxTemporary<CBitmap>(bitmap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL LoadBitmap(UINT id)
    {
        return Attach(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* out) const { return GetObject(sizeof *out, out); }
};
