// CLumio2008Dlg: Lumio's configuration window (template 102), a modeless
// popup owned by the hidden window; closing it only hides it. Its pages and
// panels come with the main dialog itself; here it is the frame the hidden
// window opens, with the identity and password re-entry panel, and the
// services the hidden window asks of the main dialog and its pages. A
// service whose page is not there does nothing and answers "none".
#pragma once

#include "InvalidIDPW.h"
#include "NivexTypes.h"
#include "PromptWait.h"
#include "ResizeDlg.h"

struct _ACTION_DATA;

class CLumio2008Dlg : public CResizeDlg {
public:
    enum { IDD = 102 };
    explicit CLumio2008Dlg(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}
    ~CLumio2008Dlg() override;

    // The identity and password re-entry panel (PANEL_INVALID_IDPW) and the
    // profile record it works on.
    CInvalidIDPW m_dlgInvalidIdpw;
    VdProfile m_ReentryProfile = {};

    // What the hidden window asks of the pages.
    // The pending connect request of a page by the source code of
    // WM_VD_CONNECT_REQUEST (2 site survey, 6 profiles, 7 advanced
    // settings), or null.
    virtual const _ACTION_DATA* PendingRequest(int source);
    // Whether the identity prompt panel (PANEL_PEAP_PROMPT) exists, and is visible.
    virtual bool PromptPanelExists() const { return false; }
    virtual bool PromptPanelVisible() const { return false; }
    // Runs the identity prompt modally on the user-interface thread for the
    // current profile: the result (2 cancelled) and the typed identity and
    // password (128 bytes each).
    virtual int RunIdentityPrompt(const VdProfile&, char*, char*) { return 0; }
    // Shows the prompt without waiting for it, for a thread that waits on
    // the answer; false when there is no prompt to show.
    virtual bool ShowIdentityPrompt(const VdProfile&, PromptWait*) { return false; }
    // The authentication-status panel's window (PANEL_AUTH_STATUS), or null.
    virtual HWND AuthStatusPanel() const { return nullptr; }
    // The site-survey page: its Rescan button clicked, whether it is
    // enabled, the scan result fetched, its window (for forwarded messages).
    virtual void ClickRescan() {}
    virtual bool RescanEnabled() const { return false; }
    virtual void QueryScanResult() {}
    virtual HWND SiteSurveyPage() const { return nullptr; }
    // The CCX configuration page's window (for forwarded messages) and its
    // profile-rotation option.
    virtual HWND CcxPage() const { return nullptr; }
    virtual bool ProfileRotation() const { return false; }
    // The profile page: whether it exists, its list refreshed, the active
    // profile's settings applied again.
    virtual bool ProfilePageExists() const { return false; }
    virtual void RefreshProfileList() {}
    virtual void ApplyActiveProfileSettings(int) {}
    // The link-status panel's private-message flag.
    virtual void SetPrivateMessage(int) {}
    // The WPS page: its buttons on a media connect, the credential tried,
    // the received credentials stored.
    virtual void OnMediaConnectPages() {}
    virtual void SetWpsCredentialInUse(int) {}
    virtual void StoreWpsCredentials() {}
    // The radio state shown (1 on), the radio button's image, the
    // configuration tab buttons enabled or not, the WMM button, the site
    // survey tab clicked, the tab buttons laid out for the operating mode,
    // a panel shown, the lower frame opened or closed.
    virtual void SetRadioState(int) {}
    virtual void ShowRadioImage(bool) {}
    virtual void EnableConfigButtons(bool) {}
    virtual void UpdateWmmButton() {}
    virtual void ClickSiteSurveyTab() {}
    virtual void ShowPageButtons(int) {}
    virtual void ShowLinkStatusPanel() {}
    virtual void OpenCollapsed() {}
    virtual void Expand() {}
    // The pages' windows destroyed before the dialog is.
    virtual void DestroyPages() {}

protected:
    BOOL OnInitDialog() override;
    LRESULT OnNivexMessage(WPARAM, LPARAM) { return 0; }
    LRESULT OnInvalidIdpw(WPARAM wParam, LPARAM);
    LRESULT OnAuthStatus(WPARAM, LPARAM) { return 0; }
    LRESULT OnForwardToHidden(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HICON m_hIcon = nullptr;
};
