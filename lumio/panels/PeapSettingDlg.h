// CPeapSettingDlg: the identity and one-time-password prompt panel
// (template 434). The hidden window fills its identity and its own copy of
// the current profile, then either runs it modally on its own window or
// shows it for a thread that waits on the answer (PromptWait). OK checks
// both texts, puts them into the panel's profile (the identity only when
// the profile does not use the machine's), hands them to Nivex and ends
// the wait with 1; Cancel, the window going away and another panel taking
// its place in the lower frame end it with 2.
#pragma once

#include "lumio/links/LumioMessages.h"
#include "lumio/panels/LumioPanel.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/links/PromptWait.h"
#include "platform/kits/ShadeButtonST.h"

class CPeapSettingDlg : public CLumioPanel {
public:
    enum { IDD = IDD_PANEL_PEAP_PROMPT };
    explicit CPeapSettingDlg(CWnd* parent = nullptr) : CLumioPanel(IDD, parent, -1, WM_VD_PEAP_PROMPT) {}
    ~CPeapSettingDlg() override;

    // The answer goes to this waiting thread's question instead of a loop.
    void AnswerTo(PromptWait* wait) { m_pWait = wait; }
    // The question for a copy of the profile: its identity offered, no
    // password typed.
    void AskFor(const VdProfile& profile);
    // Before it shows: the identity offered (null: the one it has), no
    // password typed.
    void OfferIdentity(const char* identity);
    // The typed answer (128 bytes each).
    void CopyAnswer(char* identity, char* password) const;
    // The profile's copy and the typed password are wiped.
    void Forget();
    // The profile that asks, and the identity offered or typed.
    const VdProfile& AskingProfile() const { return m_Profile; }
    // Whether a question is open: a thread waits for the answer or the
    // modal loop runs on.
    bool Asking() const { return m_pWait != nullptr || (m_nFlags & WF_CONTINUEMODAL) != 0; }
    // The question ends as cancelled without an answer (the lower frame
    // shows another panel in its place): the waiting thread wakes, the
    // modal loop returns once control is back in it.
    void EndAsCancelled() { End(PROMPT_CANCELLED); }
    const CString& Identity() const { return m_strIdentity; }
    bool PasswordTyped() const { return !m_strPassword.IsEmpty(); }

    CShadeButtonST m_btnOK;
    CShadeButtonST m_btnCancel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter and Escape inside it do nothing: they come to it as IDOK and
    // IDCANCEL, which its window procedure swallows; only its own buttons
    // answer (they have identifiers of their own), so a key meant for a
    // field neither sends a half-typed answer nor throws the question away,
    // nor hides the window around it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnPanelOK() override;
    void OnPanelCancel() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Finish(int result);
    void End(int result);
    PromptWait* m_pWait = nullptr;
    CString m_strIdentity;
    CString m_strPassword;
    VdProfile m_Profile = {};
};
