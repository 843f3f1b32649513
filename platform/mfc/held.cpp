/*
 * Counts the windows and graphics objects held, with one counter per kind changed atomically, so
 * threads can report without a lock. Icons are counted here as they are adopted and destroyed;
 * other kinds are reported through AfxNoteHeld.
 */
#include "afxheld.h"

namespace {

volatile LONG g_held[AFX_HELD_KINDS];

} // namespace

void AfxNoteHeld(AfxHeldKind kind, long change)
{
    if (kind >= 0 && kind < AFX_HELD_KINDS)
        ::InterlockedExchangeAdd(&g_held[kind], change);
}

long AfxHeldCount(AfxHeldKind kind)
{
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
    return kind >= 0 && kind < AFX_HELD_KINDS ? ::InterlockedCompareExchange(&g_held[kind], 0, 0) : 0;
}

AfxHeldCounts AfxHeldSnapshot()
{
    AfxHeldCounts counts = {};
    // The counters are read one after another, so changes made meanwhile by other threads may show
    // in some and not in others.
    for (int k = 0; k < AFX_HELD_KINDS; ++k)
        counts.count[k] = AfxHeldCount(static_cast<AfxHeldKind>(k));
    return counts;
}

const char* AfxHeldName(AfxHeldKind kind)
{
    static const char* const kNames[AFX_HELD_KINDS] = {"windows", "icons", "fonts", "brushes", "pens", "bitmaps"};
    return kind >= 0 && kind < AFX_HELD_KINDS ? kNames[kind] : "";
}

AfxHeldKind AfxHeldKindOf(HGDIOBJ object)
{
    switch (::GetObjectType(object)) {
    case OBJ_FONT: return AFX_HELD_FONT;
    case OBJ_BRUSH: return AFX_HELD_BRUSH;
    case OBJ_PEN:
    case OBJ_EXTPEN: return AFX_HELD_PEN;
    case OBJ_BITMAP: return AFX_HELD_BITMAP;
    // AFX_HELD_KINDS means no counted kind; AfxNoteHeld ignores it, so callers can pass it on
    // untested.
    default: return AFX_HELD_KINDS;
    }
}

HICON AfxLoadIcon(HINSTANCE module, UINT id, int cx, int cy, UINT flags)
{
    return AfxAdoptIcon(static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, flags)));
}

HICON AfxAdoptIcon(HICON icon)
{
    if (icon)
        AfxNoteHeld(AFX_HELD_ICON, 1);
    return icon;
}

void AfxDestroyIcon(HICON icon)
{
    // The count falls only if the icon was really destroyed.
    if (icon && ::DestroyIcon(icon))
        AfxNoteHeld(AFX_HELD_ICON, -1);
}
