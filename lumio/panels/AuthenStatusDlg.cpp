#include "AuthenStatusDlg.h"

#include "AuthLog.h"
#include "LumioGlobals.h"
#include "PageIds.h"
#include "MainRouteKeys.h"

BEGIN_MESSAGE_MAP(CAuthenStatusDlg, CLumioPanel)
    ON_MESSAGE(WM_VD_AUTH_LOG, OnAuthMessage)
END_MESSAGE_MAP()

void CAuthenStatusDlg::AddLogEntry(const char* text)
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_PAGE_LIST);
    if (!list || !text)
        return;
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    char line[300];
    FormatBounded(line, sizeof line, "%02u:%02u:%02u  %s", now.wHour, now.wMinute, now.wSecond, text);
    const LRESULT index = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    if (index >= 0)
        ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

int CAuthenStatusDlg::LineCount() const
{
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_PAGE_LIST, LB_GETCOUNT, 0, 0));
}

LRESULT CAuthenStatusDlg::OnAuthMessage(WPARAM slot, LPARAM)
{
    char text[AuthLogRing::kSlotBytes] = {};
    if (!g_AuthLog.Read(static_cast<int>(slot), text, sizeof text))
        return 0;
    if (lstrcmpA(text, "OK") == 0) {
        g_AuthLog.Clear();
        ::SendDlgItemMessageA(m_hWnd, IDC_PAGE_LIST, LB_RESETCONTENT, 0, 0);
        SendToMain(WM_VD_AUTH_STATUS, kPanelClose, kAuthCloseLog);
        return 0;
    }
    AddLogEntry(text);
    return 0;
}
