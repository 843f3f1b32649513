#include "MessageBoxDlg.h"

#include "LanguageTable.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMessageBoxDlg, CResizeDlg)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMessageBoxDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    SetDlgItemText(IDC_MSG_TEXT, m_strText);
    SetDlgItemText(IDOK, g_LangTable[IDS_OK]);
    // Three eighths of the way into the owner (or the desktop).
    RECT area;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    ::GetWindowRect(owner ? owner : ::GetDesktopWindow(), &area);
    ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left) * 3 / 8,
                   area.top + (area.bottom - area.top) * 3 / 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CMessageBoxDlg::OnDestroy()
{
    // Destroyed from outside while it runs: the run ends with 2.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(IDCANCEL);
    Default();
}

int ShowMessageBox(LPCSTR text)
{
    CMessageBoxDlg box;
    box.m_strText = text;
    return static_cast<int>(box.DoModal());
}
