// CSecurityEditorDlg: the security editor panel (template 426), opened by
// the site-survey page's Connect for an entry that asks for security. On
// OK the main dialog hands its choices (ConnectUpdate) and its draft to the
// site-survey page, which then connects.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/panels/LumioPanel.h"
#include "lumio/dialogs/TabDialog.h"
#include "lumio/panels/tabs/Page8021XDlg.h"
#include "lumio/panels/tabs/PageAuthEncryDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/panels/tabs/PageWAPIDlg.h"
#include "lumio/profiles/ProfileDraft.h"
#include "lumio/survey/ConnectProfile.h"
#include "platform/secure/SecureText.h"

class CSecurityEditorDlg : public CLumioPanel {
public:
    enum { IDD = IDD_PANEL_SECURITY_EDITOR };
    explicit CSecurityEditorDlg(CWnd* parent = nullptr);
    ~CSecurityEditorDlg() override
    {
        m_tabAuth.m_onChoicesChanged = nullptr;
        SecureWipe(m_Draft.Password);
        FreeDraftPacList(m_Draft);
    }

    CPageAuthEncryDlg m_tabAuth;
    CPage8021XDlg m_tab8021X;
    CPageWAPIDlg m_tabWapi;

    // What OK accepted: the authentication and encryption choices, the
    // default key (1..4), use-802.1X and the WAPI certificate paths.
    const ConnectChoices& Choices() const { return m_Choices; }
    // The accepted choices for the site survey, with the WEP keys, the
    // pre-shared key and the draft where the choices use them.
    ConnectChoicesUpdate ConnectUpdate() const;
    const ProfileDraft& Draft() const { return m_Draft; }

protected:
    BOOL OnInitDialog() override;
    void OnPanelOK() override;
    // Enter and Escape typed on the editor's own controls are its OK and
    // Cancel (its tabs keep theirs).
    void OnOK() override { OnPanelOK(); }
    void OnCancel() override { OnPanelCancel(); }
    // The tab buttons: authentication, 802.1X (while 802.1X is chosen), WAPI.
    void OnTabButton(UINT id);
    void UpdateTabButtons();
    // Every showing resets the site survey's draft and starts on the
    // authentication tab.
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    ProfileDraft m_Draft;
    ConnectChoices m_Choices;
    // The tabs live in a host over the tab area; their buttons are shaded.
    CTabDialog m_host;
    CShadeButtonST m_btnTab[3];
};
