// CMessageBoxDlg and ShowMessageBox: Lumio's modal message box (template 125),
// its text in static 1032 and one OK button captioned from the language table,
// under the program's caption and centred over the window that asked.
#pragma once

#include "lumio/dialogs/ResizeDlg.h"
#include "lumio/resources/resource.h"

class CMessageBoxDlg : public CResizeDlg {
public:
    enum { IDD = IDD_MESSAGEBOX };
    // asker: the window that asks; the box is owned by its top-level window
    // and placed over it. inFront: a window the box stays in front of
    // instead (it owns the box, which keeps it from the user meanwhile).
    explicit CMessageBoxDlg(CWnd& asker, CWnd* inFront = nullptr)
        : CResizeDlg(IDD, inFront ? inFront : &asker), m_pAsker(inFront ? inFront : &asker)
    {
    }
    CString m_strText;
    // The text, also while the box waits.
    void SetText(LPCSTR text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Read when the box starts, not later: a temporary wrapper may go
    // while the box runs.
    CWnd* m_pAsker;
};

// The one way to show the box: the window that asks (a page, a panel, a
// dialog, the hidden window) and every window it sits in stay alive for the
// box's life. Whoever closes one of them meanwhile (CloseWhenFree) ends the
// box as if cancelled, and the close runs once the code that asked has
// returned. 1 after OK, 2 when the box was ended or destroyed from outside.
// In a window's member: ShowMessageBox(this, text).
int ShowMessageBox(CWnd* asker, LPCSTR text);
int ShowMessageBox(HWND asker, LPCSTR text);
// The same for a box the asker made (placed in front of another window, or
// whose text changes while it waits).
int ShowMessageBox(CWnd* asker, CMessageBoxDlg& box);
