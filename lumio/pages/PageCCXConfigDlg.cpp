#include "PageCCXConfigDlg.h"

#include "LumioGlobals.h"
#include "NivexTypes.h"
#include "WlanApiDll.h"

namespace {
const char* const kDiagNotRun = "The test could not be run";
} // namespace

BEGIN_MESSAGE_MAP(CPageCCXConfigDlg, CLumioPage)
    ON_MESSAGE(NIVRM_IHV_STATE, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_DIAG_EXITED, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_DIAG_EVENT, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_IHV_EVENT, OnDiagnosticMessage)
END_MESSAGE_MAP()

bool CPageCCXConfigDlg::StartDiagnostic(const CString& ssid)
{
    if (m_bDiagRunning)
        return true;
    int started = 0;
    if (g_WlanApi.NIVR_GetWinOS() < 10) {
        m_nReconnectBefore = g_bAutoReconnect;
        m_bReconnectHeld = true;
        g_bAutoReconnect = 0;
        started = g_WlanApi.NIVR_StartDiagTest();
    } else {
        // An SSID is at most 32 bytes, converted with the ANSI code page.
        wchar_t wide[33] = {};
        const int n = ssid.GetLength() > 32 ? 32 : ssid.GetLength();
        if (n > 0)
            ::MultiByteToWideChar(CP_ACP, 0, ssid.GetString(), n, wide, 32);
        started = g_WlanApi.NIVR_WlanSendS64Start(wide);
    }
    if (!started) {
        RestoreReconnect();
        m_strDiagText = kDiagNotRun;
        return false;
    }
    m_bDiagRunning = true;
    m_strDiagText = "Test Started";
    return true;
}

void CPageCCXConfigDlg::RestoreReconnect()
{
    if (m_bReconnectHeld)
        g_bAutoReconnect = m_nReconnectBefore;
    m_bReconnectHeld = false;
}

void CPageCCXConfigDlg::StopDiagnostic()
{
    if (m_hWnd)
        KillTimer(TIMER_DIAGNOSTIC);
    if (g_WlanApi.NIVR_GetWinOS() < 10)
        g_WlanApi.NIVR_StopDiagTest();
    else
        g_WlanApi.NIVR_WlanSendClientAbort();
    RestoreReconnect();
    m_bDiagRunning = false;
    ++m_nDiagnosticStops;
}

LRESULT CPageCCXConfigDlg::OnDiagnosticMessage(WPARAM, LPARAM)
{
    // The diagnostic channel's events are the diagnostic test's; until it
    // runs here they change nothing.
    return 0;
}
