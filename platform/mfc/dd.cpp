/*
 * Moves values between a dialog's controls and its variables, and checks them on the way.
 * m_bSaveAndValidate gives the direction: true reads the controls, false fills them. PrepareCtrl
 * records the control being exchanged, and Fail and DDV_MaxChars act on that record, so a check
 * has to follow directly after the exchange of its own control. A value that is refused ends the
 * whole exchange through the exception that Fail throws.
 */
#include "afxdd.h"

#include <limits.h>
#include <stdlib.h>

HWND CDataExchange::PrepareCtrl(int id)
{
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    return m_hWndLastControl;
}

void CDataExchange::Fail()
{
    // When reading, the user is put back in the refused control with its text selected, ready to
    // be typed over.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // Thrown in both directions, so Fail does not return; the number exchanges rely on this to
    // skip their assignment after a failed parse.
    throw Failure();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // A control that already has its window is left alone, so the exchange can be run again on the
    // same dialog.
    if (!control.m_hWnd)
        control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND item = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // The length leaves out the terminating null, hence n + 1. It may also exceed the real
        // length, so ReleaseBuffer gets the number of characters actually copied.
        int n = ::GetWindowTextLengthA(item);
        char* buffer = value.GetBuffer(n + 1);
        value.ReleaseBuffer(::GetWindowTextA(item, buffer, n + 1));
    } else {
        ::SetWindowTextA(item, value);
    }
}

static bool ParseWhole(const CString& text, long long minValue, long long maxValue, long long& out)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return false;
    char* end = nullptr;
    long long v = strtoll(t, &end, 10);
    // The whole text must be a number: " 12 " gives 12 after trimming, while "12x" stops at the x
    // and is refused. Numbers too big for long long come back as its limits, which lie outside the
    // int and UINT ranges passed here.
    if (!end || *end || v < minValue || v > maxValue)
        return false;
    out = v;
    return true;
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    if (dx->m_bSaveAndValidate) {
        CString text;
        // The string overload also records the control, so Fail knows where to put the focus.
        DDX_Text(dx, id, text);
        long long v = 0;
        if (!ParseWhole(text, INT_MIN, INT_MAX, v)) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = static_cast<int>(v);
    } else {
        CString text;
        text.Format("%d", value);
        DDX_Text(dx, id, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    if (dx->m_bSaveAndValidate) {
        CString text;
        DDX_Text(dx, id, text);
        long long v = 0;
        // A minus sign parses, but the lower bound of 0 refuses "-1" instead of letting it wrap to
        // a large UINT.
        if (!ParseWhole(text, 0, UINT_MAX, v)) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = static_cast<UINT>(v);
    } else {
        CString text;
        text.Format("%u", value);
        DDX_Text(dx, id, text);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND item = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(item, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND item = dx->PrepareCtrl(id);
    // -1 stands for no button checked, and remains if the loop finds none. On loading, -1 matches
    // no index and so clears the group.
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // The group runs from the first button to the next WS_GROUP item.
    for (HWND h = item; h; h = ::GetWindow(h, GW_HWNDNEXT), ++index) {
        if (h != item && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_GROUP))
            break;
        if (!(::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
            // Takes back the step that the loop adds on continue, so other controls do not count:
            // for button, label, button the two buttons get 0 and 1.
            --index;
            continue;
        }
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageA(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value)
{
    HWND item = dx->PrepareCtrl(id);
    // With no selection the control answers -1, and loading -1 clears the selection again.
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(item, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(item, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND item = dx->PrepareCtrl(id);
    // When loading, an item that begins with the text is selected; if there is none, the text is
    // set on the control itself.
    if (dx->m_bSaveAndValidate) {
        int n = ::GetWindowTextLengthA(item);
        char* buffer = value.GetBuffer(n + 1);
        value.ReleaseBuffer(::GetWindowTextA(item, buffer, n + 1));
    } else if (::SendMessageA(item, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        ::SetWindowTextA(item, value);
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& value)
{
    HWND item = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(item, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(item, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    // When reading, too long a text is refused; when loading, the control is told to stop typing
    // at the same length.
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() > maxChars) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            dx->Fail();
        }
    } else if (dx->m_hWndLastControl) {
        ::SendMessageA(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    // Both limits are allowed: with 1 and 10, 10 passes and 11 fails. The variable has already
    // received the value when this check runs.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
