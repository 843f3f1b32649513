/*
 * Shows the single sign-on choices and keeps them in three members that callers read and set as a
 * ProfileSsoFlags. Values set by SetFlags before the window exists wait in the members until
 * OnInitDialog puts them onto the controls. A click on the enable box takes the other way: the
 * controls are read into the members first, then the dependent controls are enabled or disabled
 * from them.
 */
#include "lumio/panels/eap/PageProfileSSODlg.h"

BEGIN_MESSAGE_MAP(CPageProfileSSODlg, CLumioPage)
    ON_BN_CLICKED(IDC_PSSO_ENABLE, OnEnable)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CPageProfileSSODlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    const struct {
        int id;
        int text;
    } buttons[] = {{IDC_PSSO_ENABLE, IDS_PROF_SSO_ENABLE_SSO},
                   {IDC_PSSO_MACHINE, IDS_PROF_SSO_ALLOW_MACHINE},
                   {IDC_PSSO_PRE_LOGON, IDS_PROF_SSO_PRE_LOGON},
                   {IDC_PSSO_POST_LOGON, IDS_PROF_SSO_POST_LOGON}};
    static_assert(sizeof buttons / sizeof buttons[0] == sizeof m_buttons / sizeof m_buttons[0],
                  "one kit button per check box and radio button");
    for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) {
        m_buttons[i].SubclassDlgItem(static_cast<UINT>(buttons[i].id), this);
        // The caption goes to a separate label whose id is the button's own plus
        // IDC_SSO_LABEL_OFFSET, so both ids must move together.
        SetControlText(buttons[i].id + IDC_SSO_LABEL_OFFSET, buttons[i].text);
    }
    SetControlText(IDC_PSSO_LOGON_TYPE, IDS_PROF_SSO_LOGON_TYPE);
    m_sepLogonType.SubclassDlgItem(IDC_PSSO_LOGON_TYPE, this);
    RefreshControls(false);
    return TRUE;
}

BOOL CPageProfileSSODlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Enter and Escape in the tab close nothing.
    const UINT id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL)
        return TRUE;
    return CLumioPage::OnCommand(wParam, lParam);
}

void CPageProfileSSODlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (show)
        RefreshControls(false);
}

void CPageProfileSSODlg::RefreshControls(bool read)
{
    // Without a window the members stay as they are in both directions.
    if (!m_hWnd)
        return;
    if (read) {
        m_bSsoEnable = ::IsDlgButtonChecked(m_hWnd, IDC_PSSO_ENABLE) == BST_CHECKED ? 1 : 0;
        m_bAllowMachineAuth = ::IsDlgButtonChecked(m_hWnd, IDC_PSSO_MACHINE) == BST_CHECKED ? 1 : 0;
        m_nLogonType = ::IsDlgButtonChecked(m_hWnd, IDC_PSSO_POST_LOGON) == BST_CHECKED ? 1 : 0;
        return;
    }
    ::CheckDlgButton(m_hWnd, IDC_PSSO_ENABLE, m_bSsoEnable ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_PSSO_MACHINE, m_bAllowMachineAuth ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_PSSO_PRE_LOGON, m_nLogonType ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_PSSO_POST_LOGON, m_nLogonType ? BST_CHECKED : BST_UNCHECKED);
    ApplyEnableRule();
}

void CPageProfileSSODlg::ApplyEnableRule()
{
    const BOOL on = m_bSsoEnable == 1 ? TRUE : FALSE;
    // The logon-type separator carries its caption itself, so its label lookup may find nothing;
    // hence the null test.
    for (int id : {IDC_PSSO_MACHINE, IDC_PSSO_LOGON_TYPE, IDC_PSSO_PRE_LOGON, IDC_PSSO_POST_LOGON}) {
        ::EnableWindow(::GetDlgItem(m_hWnd, id), on);
        // A box's or radio button's label follows it.
        if (HWND label = ::GetDlgItem(m_hWnd, id + IDC_SSO_LABEL_OFFSET))
            ::EnableWindow(label, on);
    }
}

void CPageProfileSSODlg::OnEnable()
{
    // All three members are read, not just the enable flag, so the machine and logon choices
    // survive while their controls are disabled.
    RefreshControls(true);
    ApplyEnableRule();
}

ProfileSsoFlags CPageProfileSSODlg::Flags() const
{
    ProfileSsoFlags flags;
    flags.enable = m_bSsoEnable;
    flags.allowMachineAuth = m_bAllowMachineAuth;
    flags.logonType = m_nLogonType;
    return flags;
}

void CPageProfileSSODlg::SetFlags(const ProfileSsoFlags& flags)
{
    m_bSsoEnable = flags.enable;
    m_bAllowMachineAuth = flags.allowMachineAuth;
    m_nLogonType = flags.logonType;
    // This does nothing before the window is made; OnInitDialog repeats it then.
    RefreshControls(false);
}
