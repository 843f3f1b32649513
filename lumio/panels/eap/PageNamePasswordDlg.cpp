/*
 * Runs the identity tab: user or machine identity, name, password, domain and password mode.
 * RefreshControls moves the values between members and controls, while ApplyFieldStates takes a
 * ready-made set of states and enables, shows or hides the fields by it. The handlers read the
 * controls into the members before they call the owner, so that it finds the new values there. The
 * rule for a machine identity comes last in ApplyFieldStates and overrides the states applied
 * before it.
 */
#include "lumio/panels/eap/PageNamePasswordDlg.h"

#include "nivex/include/ProfileValues.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CPageNamePasswordDlg, CLumioPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EAPID_MODE, IDC_EAPID_MODE + 3, OnPasswordMode)
    ON_CBN_SELCHANGE(IDC_EAPID_KIND, OnIdentityKind)
    ON_BN_CLICKED(IDC_EAPID_SHOW, OnShowPassword)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

// Each mode is also the offset of its radio button from IDC_EAPID_MODE, and loops run from token
// to prompt. The four values therefore have to stay consecutive and in the order of the modes
// array in OnInitDialog.
const int kModeToken = VD_PASSWORD_TOKEN;
const int kModeStatic = VD_PASSWORD_PROFILE;
const int kModeLogon = VD_PASSWORD_LOGON;
const int kModePrompt = VD_PASSWORD_PROMPT;

void Enable(HWND dialog, int id, bool on)
{
    ::EnableWindow(::GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void Show(HWND dialog, int id, bool shown)
{
    ::ShowWindow(::GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

void ApplyField(HWND dialog, Field field, std::initializer_list<int> ids)
{
    // Unchanged leaves the controls as they are; any value other than On disables them.
    if (field == Field::Unchanged)
        return;
    for (int id : ids)
        Enable(dialog, id, field == Field::On);
}

}  // namespace

CPageNamePasswordDlg::~CPageNamePasswordDlg()
{
    SecureWipe(m_strPassword);
}

BOOL CPageNamePasswordDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_EAPID_SEPARATOR, IDS_AUTH_ID_PASSWD);
    ::SendDlgItemMessageA(m_hWnd, IDC_EAPID_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_LangTable[IDS_AUTH_ID]));
    ::SendDlgItemMessageA(m_hWnd, IDC_EAPID_KIND, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(g_LangTable[IDS_MACHINE_ID]));
    SetControlText(IDC_EAPID_PASSWORD_LABEL, IDS_AUTH_PASSWORD);
    SetControlText(IDC_EAPID_DOMAIN_LABEL, IDS_DOMAIN_NAME);
    SetControlText(IDC_EAPID_MODE_LABEL, IDS_8021X_PWD_MODE);
    const int modes[] = {IDS_8021X_PWD_TOKEN, IDS_8021X_PWD_STATIC, IDS_8021X_PWD_WINDOWS, IDS_8021X_PWD_PROMPT};
    for (int i = 0; i < 4; ++i) {
        m_btnMode[i].SubclassDlgItem(static_cast<UINT>(IDC_EAPID_MODE + i), this);
        SetControlText(IDC_EAPID_MODE + i, modes[i]);
    }
    SetControlText(IDC_EAPID_SHOW, IDS_SHOW_PASSWORD);
    SetControlText(IDC_EAPID_CACHE, IDS_PROF_CACHE_USER_INFO);
    Show(m_hWnd, IDC_EAPID_CACHE, false);
    // Windows logon and prompt stay hidden until ApplyFieldStates is given Modes::All.
    Show(m_hWnd, IDC_EAPID_MODE + kModeLogon, false);
    Show(m_hWnd, IDC_EAPID_MODE + kModePrompt, false);
    SetIdentityKind(m_nKind);
    RefreshControls(false);
    return TRUE;
}

int CPageNamePasswordDlg::IdentityKind() const
{
    if (!m_hWnd)
        return m_nKind;
    const LRESULT sel = ::SendDlgItemMessageA(m_hWnd, IDC_EAPID_KIND, CB_GETCURSEL, 0, 0);
    // The row number is the kind, so the order in which OnInitDialog adds the two texts matters.
    // No selection counts as the user.
    return sel == KIND_MACHINE ? KIND_MACHINE : KIND_USER;
}

void CPageNamePasswordDlg::SetIdentityKind(int kind)
{
    m_nKind = kind == KIND_MACHINE ? KIND_MACHINE : KIND_USER;
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, IDC_EAPID_KIND, CB_SETCURSEL, static_cast<WPARAM>(m_nKind), 0);
}

int CPageNamePasswordDlg::CheckedPasswordMode() const
{
    if (!m_hWnd)
        return m_nPasswordMode;
    // The first checked button wins, and none checked gives the static mode.
    for (int mode = kModeToken; mode <= kModePrompt; ++mode)
        if (::IsDlgButtonChecked(m_hWnd, IDC_EAPID_MODE + mode) == BST_CHECKED)
            return mode;
    return kModeStatic;
}

void CPageNamePasswordDlg::RefreshControls(bool read)
{
    if (!m_hWnd)
        return;
    if (read) {
        GetDlgItemText(IDC_EAPID_IDENTITY, m_strIdentity);
        // Wiped before the new text is read in, because the string may take other memory then and
        // leave the old password behind.
        SecureWipe(m_strPassword);
        GetDlgItemText(IDC_EAPID_PASSWORD, m_strPassword);
        GetDlgItemText(IDC_EAPID_DOMAIN, m_strDomain);
        m_bShowPassword = ::IsDlgButtonChecked(m_hWnd, IDC_EAPID_SHOW) == BST_CHECKED ? 1 : 0;
        m_bCacheUserInfo = ::IsDlgButtonChecked(m_hWnd, IDC_EAPID_CACHE) == BST_CHECKED ? 1 : 0;
        // A stored mode without a shown radio (before Vista: Windows logon,
        // prompt) stays as it is.
        bool any = false;
        // CheckedPasswordMode answers static both for a checked static button and for none at all,
        // so this loop tells the two apart: with none checked, a stored prompt mode remains
        // prompt.
        for (int mode = kModeToken; mode <= kModePrompt; ++mode)
            any = any || ::IsDlgButtonChecked(m_hWnd, IDC_EAPID_MODE + mode) == BST_CHECKED;
        if (any)
            m_nPasswordMode = CheckedPasswordMode();
        m_nKind = IdentityKind();
        return;
    }
    ::SetDlgItemTextA(m_hWnd, IDC_EAPID_IDENTITY, m_strIdentity);
    ::SetDlgItemTextA(m_hWnd, IDC_EAPID_PASSWORD, m_strPassword);
    ::SetDlgItemTextA(m_hWnd, IDC_EAPID_DOMAIN, m_strDomain);
    ::CheckDlgButton(m_hWnd, IDC_EAPID_SHOW, m_bShowPassword ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_EAPID_CACHE, m_bCacheUserInfo ? BST_CHECKED : BST_UNCHECKED);
    for (int mode = kModeToken; mode <= kModePrompt; ++mode)
        ::CheckDlgButton(m_hWnd, IDC_EAPID_MODE + mode, mode == m_nPasswordMode ? BST_CHECKED : BST_UNCHECKED);
    ApplyShowPassword();
}

void CPageNamePasswordDlg::ApplyFieldStates(const IdentityFieldStates& s)
{
    if (!m_hWnd)
        return;
    const HWND w = m_hWnd;
    // The kind is set first, as ApplyKindRule at the end reads it back from the list.
    if (s.kindListToUser)
        SetIdentityKind(KIND_USER);
    ApplyField(w, s.kindList, {IDC_EAPID_KIND});
    ApplyField(w, s.identity, {IDC_EAPID_IDENTITY});
    ApplyField(w, s.password, {IDC_EAPID_PASSWORD_LABEL, IDC_EAPID_PASSWORD});
    ApplyField(w, s.domain, {IDC_EAPID_DOMAIN_LABEL, IDC_EAPID_DOMAIN});
    if (s.modes != Modes::Unchanged) {
        // All shows the label and four buttons, Hidden shows none of them, and any other value
        // shows the label with token and static.
        const bool shown = s.modes != Modes::Hidden;
        const bool all = s.modes == Modes::All;
        Show(w, IDC_EAPID_MODE_LABEL, shown);
        Show(w, IDC_EAPID_MODE + kModeToken, shown);
        Show(w, IDC_EAPID_MODE + kModeStatic, shown);
        Show(w, IDC_EAPID_MODE + kModeLogon, all);
        Show(w, IDC_EAPID_MODE + kModePrompt, all);
        // Counts on the label's id and the four button ids being one unbroken run.
        for (int id = IDC_EAPID_MODE_LABEL; id <= IDC_EAPID_MODE + 3; ++id)
            Enable(w, id, s.modesEnabled);
        // Has to follow the loop, which has just enabled the token button along with the rest.
        Enable(w, IDC_EAPID_MODE + kModeToken, s.modesEnabled && s.tokenEnabled);
    }
    // Only a checked token mode is moved to static; logon and prompt stay. Both buttons are set
    // because CheckDlgButton does not clear the others in the group.
    if (s.forceStatic && CheckedPasswordMode() == kModeToken) {
        m_nPasswordMode = kModeStatic;
        ::CheckDlgButton(w, IDC_EAPID_MODE + kModeToken, BST_UNCHECKED);
        ::CheckDlgButton(w, IDC_EAPID_MODE + kModeStatic, BST_CHECKED);
    }
    ApplyKindRule();
}

// A machine identity is the computer's: nothing of the user's is typed.
void CPageNamePasswordDlg::ApplyKindRule()
{
    // Nothing is undone for a user identity: the fields come back through the states the owner
    // applies.
    if (IdentityKind() != KIND_MACHINE)
        return;
    const HWND w = m_hWnd;
    for (int id : {IDC_EAPID_MODE_LABEL, IDC_EAPID_IDENTITY, IDC_EAPID_DOMAIN_LABEL, IDC_EAPID_DOMAIN,
                   IDC_EAPID_MODE + kModeToken, IDC_EAPID_MODE + kModeStatic})
        Enable(w, id, false);
    // Enabled outright, even if the states applied before had turned the password off.
    Enable(w, IDC_EAPID_PASSWORD_LABEL, true);
    Enable(w, IDC_EAPID_PASSWORD, true);
    if (m_pOwner)
        m_pOwner->EnableCertificateTabs(false);
}

void CPageNamePasswordDlg::OnPasswordMode(UINT)
{
    RefreshControls(true);
    m_nPasswordMode = CheckedPasswordMode();
    if (m_pOwner)
        m_pOwner->PasswordModeChanged();
}

void CPageNamePasswordDlg::OnIdentityKind()
{
    RefreshControls(true);
    // The owner is told first; the machine name is written afterwards, so it replaces whatever the
    // identity field shows by then.
    if (m_pOwner)
        m_pOwner->IdentityKindChanged();
    if (IdentityKind() == KIND_MACHINE) {
        char computer[256] = {};
        DWORD size = sizeof computer;
        if (!::GetComputerNameA(computer, &size))
            computer[0] = '\0';
        computer[sizeof computer - 1] = '\0';
        char domain[256] = {};
        const DWORD n = ::ExpandEnvironmentStringsA(kUserDnsDomainVariable, domain, sizeof domain);
        // The result counts the terminator and exceeds the buffer if the text did not fit: 300 for
        // these 256 bytes gives an empty domain.
        if (n == 0 || n > sizeof domain)
            domain[0] = '\0';
        domain[sizeof domain - 1] = '\0';
        m_strIdentity = MachineIdentity(computer, domain);
        ::SetDlgItemTextA(m_hWnd, IDC_EAPID_IDENTITY, m_strIdentity);
    }
}

void CPageNamePasswordDlg::OnShowPassword()
{
    m_bShowPassword = ::IsDlgButtonChecked(m_hWnd, IDC_EAPID_SHOW) == BST_CHECKED ? 1 : 0;
    ApplyShowPassword();
}

void CPageNamePasswordDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    // The global permission may have changed while the tab was hidden, so it is applied again at
    // each showing.
    if (show)
        ApplyShowPassword();
}

void CPageNamePasswordDlg::ApplyShowPassword()
{
    const bool allowed = g_WlanApi.m_bShowPassword == 1;
    Show(m_hWnd, IDC_EAPID_SHOW, allowed);
    // Plain text needs both the global permission and the user's tick. Without the permission the
    // tick is kept in the member but has no effect. The field is then invalidated, since a new
    // password character does not repaint it.
    const bool plain = allowed && m_bShowPassword == 1;
    ::SendDlgItemMessageA(m_hWnd, IDC_EAPID_PASSWORD, EM_SETPASSWORDCHAR, plain ? 0 : '*', 0);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_EAPID_PASSWORD), nullptr, TRUE);
}
