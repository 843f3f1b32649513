// CPageProfileSSODlg: the single sign-on tab (template 446) of the 802.1X
// page: whether the profile takes part in the Windows logon, whether the
// computer may authenticate with it, and whether it connects before or
// after the logon. The profile editor reads and writes the three members
// (SSOInfoInProf, from Windows Vista on).
#pragma once

#include "platform/kits/ButtonST.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/dialogs/Separator.h"
#include "lumio/resources/SsoIds.h"
#include "lumio/sso/SsoRules.h"

class CPageProfileSSODlg : public CLumioPage {
public:
    enum { IDD = IDD_PROFILE_SSO };
    CPageProfileSSODlg() : CLumioPage(IDD, nullptr) {}

    // read: the controls into the members; else the members onto the
    // controls, with the enable rule.
    void RefreshControls(bool read);
    ProfileSsoFlags Flags() const;
    void SetFlags(const ProfileSsoFlags& flags);

    int m_bSsoEnable = 0;
    int m_bAllowMachineAuth = 0;
    int m_nLogonType = 0;  // 0 before, 1 after the Windows logon

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnEnable();
    DECLARE_MESSAGE_MAP()

private:
    // The machine-authentication box and both logon-type radios follow the enable box.
    void ApplyEnableRule();

    CSeparator m_sepLogonType;
    // The two boxes and the two logon-type radio buttons, drawn by the button kit.
    CButtonST m_buttons[4];
};
