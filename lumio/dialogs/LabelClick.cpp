#include "lumio/dialogs/LabelClick.h"

namespace {

// How far right of its box a label may begin, in pixels.
const int kLabelGap = 8;

bool IsClass(HWND window, const char* name)
{
    char cls[32] = "";
    ::GetClassNameA(window, cls, sizeof cls);
    return lstrcmpiA(cls, name) == 0;
}

// A check box or radio button: a standard one by its style, a kit one
// (owner drawn) by what it answers WM_GETDLGCODE and BM_GETCHECK with.
bool IsCheckable(HWND window)
{
    if (!IsClass(window, "Button"))
        return false;
    const LONG_PTR type = ::GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        break;
    }
    // A kit button draws itself: a push button says so, a check box or
    // radio button does not.
    const LRESULT code = ::SendMessageA(window, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_RADIOBUTTON)
        return true;
    return type == BS_OWNERDRAW && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0;
}

struct Search {
    RECT label;
    HWND box;
};

BOOL CALLBACK FindBox(HWND child, LPARAM data)
{
    auto* s = reinterpret_cast<Search*>(data);
    if (!::IsWindowVisible(child) || !::IsWindowEnabled(child) || !IsCheckable(child))
        return TRUE;
    RECT r = {};
    ::GetWindowRect(child, &r);
    const LONG middle = (r.top + r.bottom) / 2;
    if (r.right >= s->label.left - kLabelGap && r.right <= s->label.left + 2 && r.left < s->label.left &&
        middle >= s->label.top && middle < s->label.bottom) {
        s->box = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND BoxOfLabelAt(HWND dialog, POINT point)
{
    HWND label = ::ChildWindowFromPointEx(dialog, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!label || label == dialog || !IsClass(label, "Static"))
        label = nullptr;
    if (!label) {
        // A label without SS_NOTIFY is transparent to the point's search:
        // look for the static under the point by its rectangle.
        POINT screen = point;
        ::ClientToScreen(dialog, &screen);
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            RECT r = {};
            ::GetWindowRect(child, &r);
            if (::IsWindowVisible(child) && IsClass(child, "Static") && ::PtInRect(&r, screen)) {
                label = child;
                break;
            }
        }
    }
    if (!label)
        return nullptr;
    Search s = {};
    ::GetWindowRect(label, &s.label);
    ::EnumChildWindows(dialog, FindBox, reinterpret_cast<LPARAM>(&s));
    return s.box && ::GetParent(s.box) == dialog ? s.box : nullptr;
}

bool ClickBoxOfLabelAt(HWND dialog, POINT point)
{
    HWND box = BoxOfLabelAt(dialog, point);
    if (!box)
        return false;
    ::SetFocus(box);
    ::SendMessageA(box, BM_CLICK, 0, 0);
    return true;
}
