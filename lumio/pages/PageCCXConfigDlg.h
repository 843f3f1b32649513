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

    // Kills the diagnostic timer and stops the diagnostic test.
    void StopDiagnostic();

    int m_bProfileRotation = 0;
    CString m_strDiagText;
    int m_nDiagnosticStops = 0; // diagnostics stopped since creation

protected:
    LRESULT OnDiagnosticMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
