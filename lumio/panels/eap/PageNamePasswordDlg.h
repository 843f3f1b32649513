// CPageNamePasswordDlg: the identity and password tab (template 200) of the
// 802.1X page: identity, password, logon domain, how the password is had,
// whose identity it is and the cache flag. Which fields can be typed
// follows the page's method (IdentityFields).
#pragma once

#include "platform/kits/ButtonST.h"

#include "lumio/resources/EapIds.h"
#include "lumio/panels/eap/EapTabOwner.h"
#include "lumio/eap/IdentityFields.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"

class CPageNamePasswordDlg : public CLumioPage {
public:
    enum { IDD = IDD_EAP_IDENTITY };
    enum { KIND_USER = 0, KIND_MACHINE = 1 };
    explicit CPageNamePasswordDlg(IEapTabOwner* owner) : CLumioPage(IDD, nullptr), m_pOwner(owner) {}
    ~CPageNamePasswordDlg() override;

    // read: the controls into the members; else the members onto the controls.
    void RefreshControls(bool read);
    // The field states for the page's method, with the identity kind's own
    // rule over them.
    void ApplyFieldStates(const IdentityFieldStates& states);
    // The identity-kind list's selection (KIND_USER when none).
    int IdentityKind() const;
    void SetIdentityKind(int kind);
    // The password mode the radio buttons give (none checked: static).
    int CheckedPasswordMode() const;

    CString m_strIdentity;
    CString m_strPassword;
    CString m_strDomain;
    int m_bShowPassword = 0;
    int m_nPasswordMode = 1;      // VdPasswordMode
    int m_bCacheUserInfo = 1;
    // The password-mode radios, the button kit's.
    CButtonST m_btnMode[4];

protected:
    BOOL OnInitDialog() override;
    void OnPasswordMode(UINT id);
    void OnIdentityKind();
    void OnShowPassword();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyShowPassword();
    void ApplyKindRule();
    IEapTabOwner* m_pOwner;
    int m_nKind = KIND_USER;      // kept while the window is not made
};
