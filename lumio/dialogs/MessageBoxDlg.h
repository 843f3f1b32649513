// CMessageBoxDlg and ShowMessageBox: Lumio's modal message box (template 125),
// its text in static 1032 and one OK button captioned from the language table.
#pragma once

#include "ResizeDlg.h"

class CMessageBoxDlg : public CResizeDlg {
public:
    enum { IDD = 125 };
    explicit CMessageBoxDlg(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}
    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// Runs the message box without owner; 1 after OK, 2 when its window was
// destroyed from outside.
int ShowMessageBox(LPCSTR text);
