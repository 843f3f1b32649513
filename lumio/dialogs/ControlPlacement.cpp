/*
 * Measures dialog controls in the dialog's client coordinates and moves, shows and labels them.
 * ShowControlText and ShowControl take the control's present rectangle from OwnRect and pass it to
 * the matching Place function, so the control stays where it is.
 */
#include "lumio/dialogs/ControlPlacement.h"

void GetDlgItemClientRect(RECT* rect, CWnd* dialog, int id)
{
    *rect = RECT{0, 0, 0, 0};
    // With no dialog or no such control the rectangle stays all zero, and the dialog pointer is
    // not touched.
    HWND item = ::GetDlgItem(AfxSafeHwnd(dialog), id);
    if (!item)
        return;
    ::GetWindowRect(item, rect);
    ::MapWindowPoints(nullptr, dialog->m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void GetDlgItemBounds(int* x, int* y, int* width, int* height, CWnd* dialog, int id)
{
    RECT r;
    // A missing control therefore gives zero for all four values.
    GetDlgItemClientRect(&r, dialog, id);
    *x = r.left;
    *y = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
}

static RECT OwnRect(CWnd* dialog, CWnd* control)
{
    RECT r = {0, 0, 0, 0};
    if (control && control->m_hWnd && dialog && dialog->m_hWnd) {
        ::GetWindowRect(control->m_hWnd, &r);
        ::MapWindowPoints(nullptr, dialog->m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    }
    return r;
}

void PlaceControlWithText(CWnd* control, int x, int y, int width, int height, LPCSTR text)
{
    if (!control || !control->m_hWnd)
        return;
    control->MoveWindow(x, y, width, height, TRUE);
    control->ShowWindow(SW_SHOW);
    control->SetWindowText(text);
}

void ShowControlText(CWnd* dialog, CWnd* control, LPCSTR text)
{
    RECT r = OwnRect(dialog, control);
    PlaceControlWithText(control, r.left, r.top, r.right - r.left, r.bottom - r.top, text);
}

void PlaceControlWithResourceText(CWnd* control, int x, int y, int width, int height, UINT stringId)
{
    if (!control || !control->m_hWnd)
        return;
    control->MoveWindow(x, y, width, height, TRUE);
    control->ShowWindow(SW_SHOW);
    // An id of 0 keeps the text the control already has.
    if (stringId) {
        // Starts empty, so an id without a string clears the control's text; a string over 255
        // characters is cut.
        char text[256] = "";
        ::LoadStringA(AfxGetResourceHandle(), stringId, text, sizeof text);
        control->SetWindowText(text);
    }
}

void ShowControl(CWnd* dialog, CWnd* control, UINT stringId)
{
    RECT r = OwnRect(dialog, control);
    PlaceControlWithResourceText(control, r.left, r.top, r.right - r.left, r.bottom - r.top, stringId);
}

bool IsHexString(const char* text)
{
    // Null and empty texts pass as hex, so a caller that needs digits must check the length
    // itself.
    for (const char* p = text ? text : ""; *p; ++p) {
        char c = *p;
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}
