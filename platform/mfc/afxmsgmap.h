// CCmdTarget and message maps: the table-driven message dispatch of the MFC
// class library. A class declares DECLARE_MESSAGE_MAP(); its source lists
// entries between BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP(). A
// message that no entry of a class handles is looked up in its base's map.
//
// Each entry carries a small handler that casts the target to the class of
// the map and calls the member with the message's arguments unpacked the way
// MFC's handler signatures expect. ON_..._REFLECT entries handle notifications
// that a parent reflects back to the control that sent them.
#pragma once

#include <windows.h>

#include "afxobj.h"

#ifndef WM_CTLCOLOR
// Builds static tables whose rows pair a message, a code and an identifier range with a small
// function. BEGIN_MESSAGE_MAP opens a class's table, the ON_ macros add rows, and END_MESSAGE_MAP
// ends it and links it to the base's map. At run time the virtual GetMessageMap gives the map of
// the object's real class, where the search by FindEntry begins. The function of the row found
// calls the member; its return value says whether the message was handled, while the answer for
// Windows travels through the result pointer.
#define WM_CTLCOLOR 0x0019
#endif

class CCmdTarget;

// Calls one handler; returns whether the message counts as handled.
typedef BOOL (*AFX_PMSG)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

// One row of a map. The macros put 0 in the code and identifiers where the message has none, and a
// single identifier is a range whose two ends are equal.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;   // notification code (WM_COMMAND, WM_NOTIFY)
    UINT nID;     // first control or command identifier
    UINT nLastID; // last identifier of a range
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    // A function instead of a pointer to the map, because each map is a static inside its
    // GetThisMessageMap and is set up by the first call. Linking the maps therefore does not
    // depend on the order in which source files are initialised.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages come back to the control as WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00
// Idle notification that a modal loop sends to its window.
#define WM_KICKIDLE 0x036A
// The same number as BN_CLICKED, and what a menu command carries in the high word of wParam.
// ON_COMMAND and ON_BN_CLICKED for one identifier therefore make rows with equal keys.
#define CN_COMMAND 0

class CCmdTarget : public CObject {
public:
    // Runs the WM_COMMAND entry for this identifier and notification code.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam);

protected:
    // Static, so that a derived map can name exactly its base's map; the virtual GetMessageMap
    // finds the map of the object's real class instead.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }

    // First entry, along the chain of maps, for the message, code and identifier.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
};

// Leaves the class in its protected section, so public members declared after it need their own
// access label.
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves the array open for the rows. ThisClass is the type that the handlers cast to, and
// TheBaseClass leads END_MESSAGE_MAP to the next map. As the table stands inside a member
// function, its handlers may call protected and private members. Naming a class further up than
// the direct base skips the entries of the classes between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                 \
    {                                                                               \
        typedef theClass ThisClass;                                                 \
        typedef baseClass TheBaseClass;                                             \
        static_assert(sizeof(ThisClass) > 0, "a complete class");                   \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

// The row of zeros marks the end of the table, whose length is stored nowhere.
#define END_MESSAGE_MAP()                                                    \
            {0, 0, 0, 0, nullptr}};                                         \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries}; \
        return &messageMap;                                                 \
    }

// The body of an entry's handler: `self` is the target as the map's class.
#define AFX_HANDLER(...)                                                                  \
    [](CCmdTarget* afxTarget, WPARAM wParam, LPARAM lParam, LRESULT* afxResult) -> BOOL { \
        ThisClass* self = static_cast<ThisClass*>(afxTarget);                             \
        (void)self; (void)wParam; (void)lParam; (void)afxResult;                          \
        __VA_ARGS__                                                                       \
    }
// The lambda captures nothing and so converts to a plain AFX_PMSG pointer. The body is variadic
// because it may contain commas. The comma at the end separates the rows, so an entry is written
// without a semicolon.
#define AFX_ENTRY(message, code, id, lastId, ...) {message, code, id, lastId, AFX_HANDLER(__VA_ARGS__)},

// The casts to short keep negative coordinates, which occur left of or above the origin: a low
// word of 0xFFF6 becomes -10, not 65526.
#define AFX_POINT_OF(lp) CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)))

// Commands and control notifications.
#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, self->fn(); return TRUE;)
// The handler gets the identifier that came in, so one member can serve the range: with 100 to
// 109, command 103 calls fn(103).
#define ON_COMMAND_RANGE(id, lastId, fn) \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, lastId, self->fn(LOWORD(wParam)); return TRUE;)
#define ON_CONTROL(code, id, fn) AFX_ENTRY(WM_COMMAND, code, id, id, self->fn(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, lastId, fn) \
    AFX_ENTRY(WM_COMMAND, code, id, lastId, self->fn(LOWORD(wParam)); return TRUE;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
// The list box sends this and LBN_DBLCLK only if it has the style LBS_NOTIFY.
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// Common controls number their codes downwards from zero; the cast lets a code that is a negative
// int fill the UINT field, where narrowing inside braces would not compile. The handler writes its
// answer through afxResult itself.
#define ON_NOTIFY(code, id, fn) \
    AFX_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id, self->fn(reinterpret_cast<NMHDR*>(lParam), afxResult); return TRUE;)
#define ON_NOTIFY_RANGE(code, id, lastId, fn)                                                   \
    AFX_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, lastId,                                     \
              self->fn(static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom),             \
                       reinterpret_cast<NMHDR*>(lParam), afxResult); return TRUE;)

// Any message, handled as LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn) AFX_ENTRY(message, 0, 0, 0, *afxResult = self->fn(wParam, lParam); return TRUE;)

// Notifications reflected back to the control that sent them.
#define ON_CONTROL_REFLECT(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self->fn(); return TRUE;)
// Here the handler decides: its FALSE makes the message count as not handled, where
// ON_CONTROL_REFLECT reports TRUE whatever the handler did.
#define ON_CONTROL_REFLECT_EX(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return self->fn();)
#define ON_NOTIFY_REFLECT(code, fn)                                   \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, \
              self->fn(reinterpret_cast<NMHDR*>(lParam), afxResult); return TRUE;)
#define ON_CBN_DROPDOWN_REFLECT(fn) ON_CONTROL_REFLECT(CBN_DROPDOWN, fn)
// The lParam is passed on as the control type, not as a window handle. A null brush from CtlColor
// makes the message count as not handled, so a control can decline.
#define ON_WM_CTLCOLOR_REFLECT()                                                            \
    AFX_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                        \
              HBRUSH b = self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),       \
                                        static_cast<UINT>(lParam));                          \
              *afxResult = reinterpret_cast<LRESULT>(b); return b != nullptr;)

// Window messages with the handler signatures of MFC.
#define ON_WM_CREATE() \
    AFX_ENTRY(WM_CREATE, 0, 0, 0, *afxResult = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;)
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return TRUE;)
// Reported as handled whatever OnClose does, so closing the window is up to OnClose.
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return TRUE;)
// OnPaint must validate the window, as BeginPaint does, or Windows keeps sending WM_PAINT.
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return TRUE;)
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)); return TRUE;)
#define ON_WM_ERASEBKGND() \
    AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, *afxResult = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return TRUE;)
// Win32 has separate colour messages for the types of control, and lParam carries the control's
// handle, so the type is asked of the window through AfxCtlColorType. Unlike in the reflected
// form, a null brush still counts as handled.
#define ON_WM_CTLCOLOR()                                                                             \
    AFX_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                                  \
              *afxResult = reinterpret_cast<LRESULT>(self->OnCtlColor(                               \
                  CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                                    \
                  CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), self->AfxCtlColorType()));       \
              return TRUE;)
#define ON_WM_SHOWWINDOW() \
    AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;)
// Width and height are those of the client area and are both 0 when the window is minimised, so
// OnSize must be ready for zero sizes.
#define ON_WM_SIZE() \
    AFX_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
#define ON_WM_NCHITTEST() AFX_ENTRY(WM_NCHITTEST, 0, 0, 0, *afxResult = self->OnNcHitTest(AFX_POINT_OF(lParam)); return TRUE;)
// Windows passes a full NCCALCSIZE_PARAMS only when wParam is TRUE, otherwise a single RECT, so
// the handler must check its first argument before it reads beyond the first rectangle.
#define ON_WM_NCCALCSIZE()                                                                     \
    AFX_ENTRY(WM_NCCALCSIZE, 0, 0, 0,                                                          \
              self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return TRUE;)
// The point is in client coordinates, unlike the screen coordinates that OnNcHitTest gets.
#define AFX_MOUSE_ENTRY(message, fn) \
    AFX_ENTRY(message, 0, 0, 0, self->fn(static_cast<UINT>(wParam), AFX_POINT_OF(lParam)); return TRUE;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_DRAWITEM()                                                                                   \
    AFX_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                        \
              self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                      \
    AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                                                           \
              self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
// Windows uses the low four bits of wParam itself, so OnSysCommand has to mask the value with
// 0xFFF0 before comparing it with an SC_ constant.
#define ON_WM_SYSCOMMAND() AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;)
#define ON_WM_QUERYDRAGICON() \
    AFX_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, *afxResult = reinterpret_cast<LRESULT>(self->OnQueryDragIcon()); return TRUE;)
#define ON_WM_HELPINFO() \
    AFX_ENTRY(WM_HELP, 0, 0, 0, *afxResult = self->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)); return TRUE;)
#define ON_WM_SETFOCUS() \
    AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;)
#define ON_WM_KILLFOCUS() \
    AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;)
#define ON_WM_CHAR()                                                                                           \
    AFX_ENTRY(WM_CHAR, 0, 0, 0,                                                                                \
              self->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// Bit 0x4000 of the third argument is set when the key was already down, which tells repeats from
// the first press.
#define ON_WM_KEYDOWN()                                                                                        \
    AFX_ENTRY(WM_KEYDOWN, 0, 0, 0,                                                                             \
              self->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// The position is signed and 16 bits wide: 0xFFFB arrives as -5, and positions beyond 32767 have
// to be read with GetScrollInfo. The window handle in lParam is null for the window's own scroll
// bars.
#define AFX_SCROLL_ENTRY(message, fn)                                                                        \
    AFX_ENTRY(message, 0, 0, 0,                                                                              \
              self->fn(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),                                   \
                       reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); return TRUE;)
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_SETCURSOR()                                                                                 \
    AFX_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                      \
              *afxResult = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),            \
                                             LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// From the keyboard lParam is -1, which the signed split turns into the point (-1, -1);
// OnContextMenu must then choose a place itself.
#define ON_WM_CONTEXTMENU()                                                                                  \
    AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                                       \
              self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), AFX_POINT_OF(lParam)); return TRUE;)
#define ON_WM_ENABLE() AFX_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(wParam)); return TRUE;)
#define ON_WM_QUERYENDSESSION() AFX_ENTRY(WM_QUERYENDSESSION, 0, 0, 0, *afxResult = self->OnQueryEndSession(); return TRUE;)
// The argument is FALSE when the session does not end after all, so final cleaning up has to wait
// for TRUE.
#define ON_WM_ENDSESSION() AFX_ENTRY(WM_ENDSESSION, 0, 0, 0, self->OnEndSession(static_cast<BOOL>(wParam)); return TRUE;)
