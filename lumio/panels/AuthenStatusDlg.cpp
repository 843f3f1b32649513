#include "lumio/panels/AuthenStatusDlg.h"

#include "lumio/events/AuthEvents.h"
#include "lumio/events/AuthLog.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "lumio/resources/resource.h"
#include "lumio/dialogs/TimedLogList.h"
#include "lumio/dialogs/ControlPlacement.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CAuthenStatusDlg, CLumioPanel)
    ON_MESSAGE(WM_VD_AUTH_LOG, OnAuthMessage)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CAuthenStatusDlg::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    m_sepTitle.SubclassDlgItem(IDC_PAGE_TITLE, this);
    ShadeOkCancel();
    PlaceButtons();
    m_list.SubclassDlgItem(IDC_AUTH_LIST, this);
    SetUpTimedLogList(m_list);
    ClearLog();
    return TRUE;
}

void CAuthenStatusDlg::PlaceButtons()
{
    // Cancel alone, in the middle of the panel's width; OK stays hidden.
    CRect panel, cancel;
    GetClientRect(&panel);
    GetDlgItemClientRect(&cancel, this, IDC_PANEL_CANCEL);
    if (HWND button = ::GetDlgItem(m_hWnd, IDC_PANEL_CANCEL))
        ::MoveWindow(button, (panel.Width() - cancel.Width()) / 2, cancel.top, cancel.Width(), cancel.Height(), TRUE);
    if (HWND ok = ::GetDlgItem(m_hWnd, IDC_PANEL_OK))
        ::ShowWindow(ok, SW_HIDE);
}

void CAuthenStatusDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (show) {
        // The panel opens on the newest line, the one that tells how the
        // authentication ended.
        ShowNewestLine();
        StartLabels();
    } else {
        StopLabels();
    }
}

void CAuthenStatusDlg::StartLabels()
{
    RefreshLabels();
    if (!m_bLabelTimer)
        m_bLabelTimer = SetTimer(TIMER_LABELS, kLabelPeriodMs) != 0;
}

void CAuthenStatusDlg::StopLabels()
{
    if (m_bLabelTimer)
        KillTimer(TIMER_LABELS);
    m_bLabelTimer = false;
}

void CAuthenStatusDlg::ResumeInSight()
{
    if (!m_bLabelTimer && ContentInSight())
        StartLabels();
}

void CAuthenStatusDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_LABELS)
        return;
    // Closed, minimised or below the edge of a collapsed frame: the labels
    // wait until the panel is seen again.
    if (!ContentInSight()) {
        StopLabels();
        return;
    }
    RefreshLabels();
}

void CAuthenStatusDlg::OnDestroy()
{
    StopLabels();
    CLumioPanel::OnDestroy();
}

void CAuthenStatusDlg::RefreshLabels()
{
    CWlanApiDll& api = g_WlanApi;
    char description[256] = {};
    if (api.NIVR_ReadDriverDesc(description) != 1) {
        // The adapter label keeps what it showed.
        SetLabel(IDC_AUTH_PROFILE, g_LangTable[IDS_CONNECTED_FROM]);
        return;
    }
    description[sizeof description - 1] = 0;
    char profile[128] = {};
    api.NIVR_ReadActiveProfileName(profile);
    profile[sizeof profile - 1] = 0;
    CString card = g_LangTable[IDS_STATIC_CARDNAME];
    card += " ";
    card += description;
    CString name = g_LangTable[IDS_STATIC_PROFILENAME];
    name += " ";
    name += profile;
    SetLabel(IDC_AUTH_CARD, card);
    SetLabel(IDC_AUTH_PROFILE, name);
}

void CAuthenStatusDlg::SetLabel(int id, const char* text)
{
    // The labels are read every few milliseconds: one that did not change
    // is not written, so it is not painted again.
    CString shown;
    GetDlgItemText(id, shown);
    if (shown != text)
        SetDlgItemText(id, text);
}

LRESULT CAuthenStatusDlg::OnGetListItem(WPARAM, LPARAM data)
{
    auto* cell = reinterpret_cast<CQuickList::CListItemData*>(data);
    if (!cell)
        return 0;
    const LogLine* line = m_lines.At(static_cast<size_t>(cell->m_item < 0 ? m_lines.Count() : cell->m_item));
    if (line)
        cell->m_text = cell->m_subItem == 0 ? line->time.c_str() : line->text.c_str();
    return 0;
}

void CAuthenStatusDlg::AddLogEntry(const char* text)
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    m_lines.Add(now, AuthLogLineText(text));
    if (m_list.m_hWnd) {
        m_list.SetItemCount(static_cast<int>(m_lines.Count()), 0);
        ShowNewestLine();
        m_list.Invalidate(FALSE);
    }
    if (m_pfnPause)
        m_pfnPause(kLinePauseMs);
}

void CAuthenStatusDlg::ShowNewestLine()
{
    const int count = static_cast<int>(m_lines.Count());
    if (m_list.m_hWnd && count > 0)
        m_list.EnsureVisible(count - 1, FALSE);
}

void CAuthenStatusDlg::ClearLog()
{
    m_lines.Clear();
    if (m_list.m_hWnd)
        m_list.SetItemCount(0, 0);
    SetDlgItemText(IDC_AUTH_PROFILE, "");
    RefreshLabels();
}

LRESULT CAuthenStatusDlg::OnAuthMessage(WPARAM slot, LPARAM)
{
    // The ring rejects a slot outside 0..199 and reads at most 256 bytes.
    char text[AuthLogRing::kSlotBytes] = {};
    if (!g_AuthLog.Read(static_cast<int>(slot), text, sizeof text))
        return 0;
    if (lstrcmpA(text, "OK") == 0) {
        // A connection started after the "OK" may have written lines that
        // this panel has not read yet: they are kept.
        g_AuthLog.ClearAfterDone();
        SendToMain(WM_VD_AUTH_STATUS, kPanelClose, kAuthCloseLog);
        return 0;
    }
    AddLogEntry(text);
    return 0;
}

void CAuthenStatusDlg::OnPanelOK()
{
    SendToMain(WM_VD_AUTH_STATUS, kPanelClose, kCloseCancel);
    ClearLog();
}

void CAuthenStatusDlg::OnPanelCancel()
{
    SendToMain(WM_VD_AUTH_STATUS, kPanelClose, kAuthStopDiagnostic);
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_StopAuth();
    api.NIVR_Disassociate();
    api.NIVR_SetSSID(UnassociatedSsid());
    g_AuthLog.Clear();
    ClearLog();
}
