// CPageSSODlg: the single sign-on page (template 435). It shows and edits
// the machine-wide single sign-on settings Nivex keeps under the logon key:
// on or off, where the logon's credentials come from, persistent
// connection, and which EAP-FAST or LEAP profile the logon uses. APPLY
// hands the choice to Nivex and connects with the chosen profile;
// unchecking single sign-on resets it in Nivex at once. Everything is read
// again from Nivex each time the page is shown.
#pragma once

#include "platform/kits/ButtonST.h"
#include "platform/kits/ComboBoxSuper.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"

class CPageSSODlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_SSO };
    explicit CPageSSODlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_SSO) {}

    // The offered profiles (EAP-FAST and LEAP, in the stored order) into the list.
    void FillSsoProfileList();
    // The logon key's state onto the controls (unchanged when it cannot be read).
    void RefreshSsoState();
    // The current single sign-on profile selected in the list, with its
    // information.
    void SelectSsoProfile();

    int m_bEnableSso = 0;
    int m_bPersistentConnection = 0;
    int m_nCredentialSource = 0;  // SsoCredentialSource
    CString m_strProfileName;
    CString m_strSsid;
    CString m_strAuthText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnEnableSso();
    void OnPersistentConnection();
    void OnCredentialSource(UINT id);
    void OnProfileSelected();
    void OnApply();
    DECLARE_MESSAGE_MAP()

private:
    void Pull();
    void Push();
    // A control and, for a check box or radio button, its label.
    void Enable(int id, bool on);
    // The credential radios, the persistent-connection box and the profile group.
    void EnableChoices(bool on);
    // The profile label and list: on when the list has entries.
    void EnableProfileList(bool on);
    // APPLY, the information group, its labels and values: on when a profile is selected.
    void EnableProfileInfo(bool on);
    bool ProfileSelected() const;
    CString SelectedText() const;
    // The Windows-logon and prompt radios follow persistent connection.
    void ApplyPersistentRule();
    bool Vista() const;

    CComboBoxSuper m_list;
    // The enable and persistent-connection boxes and the three credential
    // radio buttons, drawn by the button kit.
    CButtonST m_buttons[5];
};
