// CDataExchange and the DDX_ functions: moving values between a dialog's
// controls and its members (UpdateData). A failed validation stops the
// exchange; UpdateData then returns FALSE.
#pragma once

#include <windows.h>

#include "afxstr.h"
#include "afxwnd.h"

class CDataExchange {
public:
    struct Failure {};

    CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}

    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;

    // The control with this identifier (remembered for a failure's focus).
    HWND PrepareCtrl(int id);
    // Ends the exchange: the focus goes to the last control.
    [[noreturn]] void Fail();
};

// Attaches the control object to the dialog item on the first exchange.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button of the group that starts at id.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& value);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
