#include "PageCCXConfigDlg.h"

#include "NivexTypes.h"
#include "WlanApiDll.h"

BEGIN_MESSAGE_MAP(CPageCCXConfigDlg, CLumioPage)
    ON_MESSAGE(NIVRM_IHV_STATE, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_DIAG_EXITED, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_DIAG_EVENT, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_IHV_EVENT, OnDiagnosticMessage)
END_MESSAGE_MAP()

void CPageCCXConfigDlg::StopDiagnostic()
{
    if (m_hWnd)
        KillTimer(TIMER_DIAGNOSTIC);
    if (g_WlanApi.NIVR_GetWinOS() < 10)
        g_WlanApi.NIVR_StopDiagTest();
    else
        g_WlanApi.NIVR_WlanSendClientAbort();
    ++m_nDiagnosticStops;
}

LRESULT CPageCCXConfigDlg::OnDiagnosticMessage(WPARAM, LPARAM)
{
    // The diagnostic channel's events are the diagnostic test's; until it
    // runs here they change nothing.
    return 0;
}
