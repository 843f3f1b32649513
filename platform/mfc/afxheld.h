// What the program's own classes hold of the window system: windows
// attached to CWnd objects, GDI objects owned by CGdiObject, and icons
// loaded or made through the helpers below. Windows' own counters
// (GetGuiResources) are not available everywhere the program runs, so the
// classes count for themselves: cheap interlocked counters, always on, that
// a test or benchmark reads before and after a piece of work.
#pragma once

#include <windows.h>

enum AfxHeldKind {
    AFX_HELD_WINDOW = 0,
    AFX_HELD_ICON,
    AFX_HELD_FONT,
    AFX_HELD_BRUSH,
    AFX_HELD_PEN,
    AFX_HELD_BITMAP,
    AFX_HELD_KINDS
};

// A snapshot of every count.
struct AfxHeldCounts {
    long count[AFX_HELD_KINDS];
};

void AfxNoteHeld(AfxHeldKind kind, long change);
long AfxHeldCount(AfxHeldKind kind);
AfxHeldCounts AfxHeldSnapshot();
// The name of a kind ("windows", "icons", ...), for reports.
const char* AfxHeldName(AfxHeldKind kind);

// The kind of a GDI object by its type (fonts, brushes, pens, bitmaps), or
// AFX_HELD_KINDS for any other.
AfxHeldKind AfxHeldKindOf(HGDIOBJ object);

// An icon resource of the module (LoadImage's size and flags, never
// LR_SHARED), counted while held; AfxDestroyIcon gives it back.
HICON AfxLoadIcon(HINSTANCE module, UINT id, int cx = 0, int cy = 0, UINT flags = LR_DEFAULTCOLOR);
// Counts an icon the caller made itself (CreateIconIndirect, CopyIcon).
HICON AfxAdoptIcon(HICON icon);
void AfxDestroyIcon(HICON icon);
