#include "lumio/dialogs/MessageBoxDlg.h"

#include "lumio/dialogs/BoxPlacement.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/WindowNames.h"
#include "platform/mfc/afxmodal.h"
#include "lumio/resources/resource.h"

BEGIN_MESSAGE_MAP(CMessageBoxDlg, CResizeDlg)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The rectangle to centre over: the asker while it is shown, else its
// top-level window while that is, else the work area of the screen.
RECT PlaceOver(HWND asker, const RECT& workArea)
{
    RECT area = workArea;
    HWND root = asker ? ::GetAncestor(asker, GA_ROOT) : nullptr;
    for (HWND candidate : {asker, root}) {
        if (candidate && ::IsWindowVisible(candidate) && !::IsIconic(root)) {
            ::GetWindowRect(candidate, &area);
            break;
        }
    }
    return area;
}

} // namespace

BOOL CMessageBoxDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    SetWindowText(kMainDialogCaption);
    SetDlgItemText(IDC_MSG_TEXT, m_strText);
    SetDlgItemText(IDOK, g_LangTable[IDS_OK]);
    HWND asker = m_pAsker->m_hWnd;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    HMONITOR screen = ::MonitorFromWindow(asker ? asker : m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (!screen || !::GetMonitorInfoA(screen, &monitor))
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    RECT box;
    ::GetWindowRect(m_hWnd, &box);
    const SIZE size = {box.right - box.left, box.bottom - box.top};
    const POINT at = CentredBoxPosition(PlaceOver(asker, monitor.rcWork), size, monitor.rcWork);
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CMessageBoxDlg::OnDestroy()
{
    // Destroyed from outside while it runs: the run ends with 2.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(IDCANCEL);
    Default();
}

void CMessageBoxDlg::SetText(LPCSTR text)
{
    m_strText = text;
    if (m_hWnd)
        SetDlgItemText(IDC_MSG_TEXT, m_strText);
}

int ShowMessageBox(CWnd* asker, CMessageBoxDlg& box)
{
    if (!asker || !::IsWindow(asker->m_hWnd))
        return IDCANCEL;
    // The asker, and the windows it sits in, outlive the box; its code can
    // tell that the box waits.
    CModalScope hold(asker->m_hWnd, std::function<void()>(), CModalScope::Box);
    return static_cast<int>(box.DoModal());
}

int ShowMessageBox(CWnd* asker, LPCSTR text)
{
    if (!asker || !::IsWindow(asker->m_hWnd))
        return IDCANCEL;
    CMessageBoxDlg box(*asker);
    box.m_strText = text;
    return ShowMessageBox(asker, box);
}

int ShowMessageBox(HWND asker, LPCSTR text)
{
    // A window of another module or a temporary wrapper: only its handle is
    // kept past the box's start.
    return ShowMessageBox(CWnd::FromHandle(asker), text);
}
