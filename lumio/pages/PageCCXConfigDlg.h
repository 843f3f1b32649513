// CPageCCXConfigDlg: the CCX configuration page (template 437). It edits the
// adapter's CCX control word ("CCX2Control"), stores it and sends it to the
// driver on APPLY, sends call-admission commands and Busy Sense, and runs
// the diagnostic-channel test for a chosen profile: its progress texts go to
// the authentication log panel through the main dialog. The hidden window
// re-posts the diagnostic channel's messages (WM_USER+4 to +7) to it.
#pragma once

#include <string>
#include <vector>

#include "platform/kits/ButtonST.h"
#include "lumio/ccx/CcxPageRules.h"
#include "lumio/util/CcxWord.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/SmartEdit.h"

class CPageCCXConfigDlg : public CLumioPage, public IHiddenWindowWatcher {
public:
    enum { IDD = IDD_PAGE_CCX };
    explicit CPageCCXConfigDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent) {}

    // What the hidden window tells: Nivex's CCX events come to the page
    // as the messages they were.
    void CcxEvent(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_hWnd)
            ::PostMessageA(m_hWnd, message, wParam, lParam);
    }

    // Reads the stored word into the options (unchanged when the read fails)
    // and shows them.
    void LoadCcx2Control();
    // Rebuilds the profile rows and the selector, and selects the first.
    void FillProfileSelector();
    // Starts the diagnostic test for a profile's SSID (Windows Vista and
    // later) or over the supplicant (before): before Vista the automatic
    // reconnection is off while the test runs. False, with the test idle,
    // the reconnection as it was and the failure in the log, when Nivex
    // refused to start it.
    bool StartDiagnostic(const CString& ssid);
    // Ends a running diagnostic test (before Vista the active profile is
    // applied again and the automatic reconnection the start turned off is
    // back); Connect is enabled again.
    void StopDiagnostic();
    bool DiagnosticRunning() const { return m_bDiagRunning; }
    // A running test ends while Nivex is still there.
    void LetGoOfNivex() override;

    CcxOptions m_options;
    int m_bProfileRotation = 0;  // the shell's copy of the rotation option
    std::vector<CcxProfileRow> m_Profiles;
    CString m_strDiagText;       // the last status text (at most 239 characters)
    int m_nDiagnosticStops = 0;  // diagnostics stopped since creation

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    // A test still running when the page goes is stopped, and the
    // reconnection it held off comes back.
    void OnDestroy();
    void OnCcxCheck();
    void OnRadioMeasureCheck();
    void OnNonServingCheck();
    void OnMeasureTimeChange();
    void OnApply();
    void OnCacSet();
    void OnBusySense();
    void OnDiagConnect();
    void OnProfileSelected();
    LRESULT OnDiagnosticMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateControls();
    void ReadControls();
    void EnableIds(const int* ids, size_t count, bool enable);
    // A control and, for a check box, its label.
    void EnableWithLabel(int id, bool enable);
    void ShowStatus(const std::string& text);
    void RestoreReconnect();
    uint32_t StoredWord();
    const CcxProfileRow* SelectedRow(CString* name);

    CSmartEdit m_editLimit;
    // The option check boxes and Busy Sense, drawn by the button kit.
    CButtonST m_boxes[11];
    CString m_strLimit;
    bool m_bDiagRunning = false;
    bool m_bReconnectHeld = false;  // the start turned the automatic reconnection off
    int m_nReconnectBefore = 0;
    bool m_bLoading = false;        // the controls are being filled, not edited
};
