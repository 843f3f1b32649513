// CPeapSettingDlg: the identity and one-time-password prompt panel
// (template 434). The hidden window fills its identity and profile, runs
// it modally on its own window (or shows it for a thread that waits on
// the answer) and reads what was typed.
#pragma once

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "LumioPanel.h"
#include "NivexTypes.h"
#include "PromptWait.h"

class CPeapSettingDlg : public CLumioPanel {
public:
    enum { IDD = 434 };
    explicit CPeapSettingDlg(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_TAB8021X, WM_VD_PEAP_PROMPT)
    {
    }
    ~CPeapSettingDlg() override;

    // The framework's modal loop on the panel's window; the WPS session
    // ends first. 1 OK, 2 cancelled.
    int RunModalLoop(DWORD flags);
    // The answer goes to this waiting thread's question instead of a loop.
    void AnswerTo(PromptWait* wait) { m_pWait = wait; }

    CString m_strIdentity;
    CString m_strPassword;
    VdProfile m_Profile = {};

protected:
    void OnShowWindow(BOOL show, UINT status);
    void OnPanelOK() override;
    void OnPanelCancel() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Finish(int result);
    PromptWait* m_pWait = nullptr;
};
