// CPageCCXConfigDlg: the CCX configuration page (template 437). The hidden
// window re-posts the diagnostic channel's messages (WM_USER+4 to +7) to it;
// the shell reads its profile-rotation option and its diagnostic text, and
// stops a running diagnostic.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageCCXConfigDlg : public CLumioPage {
public:
    enum { IDD = 437 };
    enum { TIMER_DIAGNOSTIC = 1 };
    explicit CPageCCXConfigDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_CCX_CONFIG) {}

    // Starts the diagnostic test for a profile's SSID (Windows Vista and
    // later) or over the supplicant (before): before Vista the automatic
    // reconnection is off while the test runs. False, with the test idle,
    // the reconnection as it was and the status text saying so, when Nivex
    // refused to start it.
    bool StartDiagnostic(const CString& ssid);
    // Kills the diagnostic timer and stops the diagnostic test; the
    // automatic reconnection that the start turned off is back on.
    void StopDiagnostic();
    bool DiagnosticRunning() const { return m_bDiagRunning; }

    int m_bProfileRotation = 0;
    CString m_strDiagText;
    int m_nDiagnosticStops = 0; // diagnostics stopped since creation

private:
    void RestoreReconnect();
    bool m_bDiagRunning = false;
    bool m_bReconnectHeld = false;  // the start turned the automatic reconnection off
    int m_nReconnectBefore = 0;

protected:
    LRESULT OnDiagnosticMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
