/*
 * Runs the page that turns single sign-on on or off, picks where the credentials come from and
 * binds a stored profile to it. Each time the page is shown it fills the profile list, reads the
 * stored state and then selects the current profile, in that order, because each step uses what
 * the one before left behind. Handlers pull the controls into the members, change them and push
 * them back, while the enable helpers grey out what the present state does not allow. Some choices
 * go to Nivex at once; the profile binding is written only by Apply, which then has the main
 * dialog re-apply the active profile.
 */
#include "lumio/pages/PageSSODlg.h"

#include <string.h>

#include <memory>

#include "lumio/links/MainRouteKeys.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/SsoIds.h"
#include "lumio/sso/SsoRules.h"
#include "lumio/survey/SurveyRows.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

// The three credential source buttons share one handler, so their identifiers must stay
// consecutive from IDC_SSO_SOURCE.
BEGIN_MESSAGE_MAP(CPageSSODlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_SSO_ENABLE, OnEnableSso)
    ON_BN_CLICKED(IDC_SSO_PERSISTENT, OnPersistentConnection)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SSO_SOURCE, IDC_SSO_SOURCE + 2, OnCredentialSource)
    ON_CBN_SELCHANGE(IDC_SSO_PROFILE, OnProfileSelected)
    ON_BN_CLICKED(IDC_SSO_APPLY, OnApply)
END_MESSAGE_MAP()

namespace {

// A store holds far fewer; a larger count from Nivex is refused.
const int kMostProfiles = 1024;

// What depends on the feature being on, apart from the profile list and the details, which also
// need a stored or selected profile.
const int kChoiceIds[] = {IDC_SSO_SOURCE, IDC_SSO_SOURCE + 1, IDC_SSO_SOURCE + 2, IDC_SSO_PERSISTENT,
                          IDC_SSO_PROFILE_GROUP};
// The Apply button is grouped with the details on purpose: it follows the selection, so it can't
// be pressed while no profile is selected.
const int kInfoIds[] = {IDC_SSO_APPLY,      IDC_SSO_INFO_GROUP, IDC_SSO_NAME_LABEL, IDC_SSO_NAME,
                        IDC_SSO_SSID_LABEL, IDC_SSO_SSID,       IDC_SSO_METHOD_LABEL, IDC_SSO_METHOD};
// The sources other than the profile's own; the persistent connection rule switches these two
// together.
const int kOtherSourceIds[] = {IDC_SSO_SOURCE + SSO_CREDS_WINLOGON, IDC_SSO_SOURCE + SSO_CREDS_PROMPT};

}  // namespace

bool CPageSSODlg::Vista() const
{
    return g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA;
}

// The three detail texts only travel to the controls. Pull therefore never changes
// m_strProfileName, and whoever changes the selection has to set that member itself, since OnApply
// works from it.
void CPageSSODlg::DoDataExchange(CDataExchange* dx)
{
    CLumioPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_SSO_ENABLE, m_bEnableSso);
    DDX_Check(dx, IDC_SSO_PERSISTENT, m_bPersistentConnection);
    DDX_Radio(dx, IDC_SSO_SOURCE, m_nCredentialSource);
    if (!dx->m_bSaveAndValidate) {
        DDX_Text(dx, IDC_SSO_NAME, m_strProfileName);
        DDX_Text(dx, IDC_SSO_SSID, m_strSsid);
        DDX_Text(dx, IDC_SSO_METHOD, m_strAuthText);
    }
}

BOOL CPageSSODlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    // Set here: a caption in the template would give the page a title bar.
    SetWindowText("SSO");
    const struct {
        int id;
        int text;
    } buttons[] = {{IDC_SSO_ENABLE, IDS_SSO_ENABLE_SSO_FEATURE},
                   {IDC_SSO_PERSISTENT, IDS_SSO_ENABLE_PERSISTENT_CONNECTION},
                   {IDC_SSO_SOURCE + SSO_CREDS_WINLOGON, IDS_SSO_USE_ID_PASSWORD_IN_WINLOGON},
                   {IDC_SSO_SOURCE + SSO_CREDS_PROFILE, IDS_SSO_USE_ID_PASSWORD_IN_PROFILE},
                   {IDC_SSO_SOURCE + SSO_CREDS_PROMPT, IDS_SSO_PROMPT_ID_PASSWORD_DIALOG}};
    static_assert(sizeof buttons / sizeof buttons[0] == sizeof m_buttons / sizeof m_buttons[0],
                  "one kit button per check box and radio button");
    // Subclassing needs the dialog's controls to exist, so it comes after the base call. Each
    // button's text goes to a separate label whose identifier is the button's plus
    // IDC_SSO_LABEL_OFFSET, the same pairing Enable relies on.
    for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) {
        m_buttons[i].SubclassDlgItem(static_cast<UINT>(buttons[i].id), this);
        SetControlText(buttons[i].id + IDC_SSO_LABEL_OFFSET, buttons[i].text);
    }
    SetControlText(IDC_SSO_PROFILE_GROUP, IDS_GROUP_SSO_PROFILE_LIST);
    SetControlText(IDC_SSO_PROFILE_LABEL, IDS_STATIC_SELECT_PROFILE);
    SetControlText(IDC_SSO_INFO_GROUP, IDS_STATIC_PROFILE_INFORMATION);
    SetControlText(IDC_SSO_NAME_LABEL, IDS_STATIC_PROFILENAME);
    SetControlText(IDC_SSO_SSID_LABEL, IDS_SSID);
    SetControlText(IDC_SSO_METHOD_LABEL, IDS_LINK_AUTHEN);
    SetControlText(IDC_SSO_APPLY, IDS_APPLY);
    m_list.SubclassDlgItem(IDC_SSO_PROFILE, this);
    m_list.SetColumnCount(1);
    CRect r;
    m_list.GetWindowRect(&r);
    m_list.SetColumnWidth(0, r.Width());
    // The page is made hidden: what it shows is read from Nivex each time it is shown.
    return TRUE;
}

void CPageSSODlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (!show)
        return;
    FillSsoProfileList();
    RefreshSsoState();
    SelectSsoProfile();
}

// Call this before changing members in a handler: Push writes all exchanged fields, so stale
// members would undo what the user has just clicked.
void CPageSSODlg::Pull()
{
    if (m_hWnd)
        UpdateData(TRUE);
}

void CPageSSODlg::Push()
{
    if (m_hWnd)
        UpdateData(FALSE);
}

void CPageSSODlg::Enable(int id, bool on)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE);
    // A check box's or radio button's label follows it.
    if (HWND label = ::GetDlgItem(m_hWnd, id + IDC_SSO_LABEL_OFFSET))
        ::EnableWindow(label, on ? TRUE : FALSE);
}

void CPageSSODlg::EnableChoices(bool on)
{
    for (int id : kChoiceIds)
        Enable(id, on);
}

void CPageSSODlg::EnableProfileList(bool on)
{
    Enable(IDC_SSO_PROFILE_LABEL, on);
    Enable(IDC_SSO_PROFILE, on);
}

void CPageSSODlg::EnableProfileInfo(bool on)
{
    for (int id : kInfoIds)
        Enable(id, on);
}

bool CPageSSODlg::ProfileSelected() const
{
    return m_list.m_hWnd && m_list.GetCurSel() >= 0;
}

CString CPageSSODlg::SelectedText() const
{
    const int item = m_list.m_hWnd ? m_list.GetCurSel() : -1;
    return item >= 0 ? m_list.GetItemText(item, 0) : CString();
}

// Asks Nivex twice: first with no buffer to learn the count, then with a zeroed array of that
// size. A count of zero or below, or one over kMostProfiles, leaves the list empty.
void CPageSSODlg::FillSsoProfileList()
{
    if (!m_list.m_hWnd)
        return;
    m_list.ResetContent();
    CWlanApiDll& api = g_WlanApi;
    int count = 0;
    api.NIVR_ReadProfileList(nullptr, &count);
    if (count <= 0 || count > kMostProfiles)
        return;
    const size_t n = static_cast<size_t>(count);
    std::unique_ptr<VdProfile[]> profiles(new VdProfile[n]);
    memset(profiles.get(), 0, sizeof(VdProfile) * n);
    int filled = count;
    if (api.NIVR_ReadProfileList(profiles.get(), &filled) == 1) {
        // The store may change between the two calls, so the second count is trusted only within
        // the array. With room for 5, a reported 7 or -1 becomes 5, while 3 is kept.
        if (filled < 0 || filled > count)
            filled = count;
        for (const std::string& name : SsoProfileNames(profiles.get(), static_cast<size_t>(filled)))
            m_list.AddString(name.c_str());
    }
    // A plain memset just before the array is freed could be optimised away; SecureZeroMemory is
    // not.
    SecureZeroMemory(profiles.get(), sizeof(VdProfile) * n);
}

// Needs the list already filled, as its count decides whether the profile list is enabled. When
// the stored state can't be interpreted, members and controls stay as they were.
void CPageSSODlg::RefreshSsoState()
{
    if (!m_hWnd)
        return;
    VdSsoRecord record;
    memset(&record, 0, sizeof record);
    const int result = g_WlanApi.NIVR_ReadSSOStatus(&record);
    SsoState state;
    const bool known = SsoStateOf(result, record, &state);
    SecureZeroMemory(&record, sizeof record);
    if (!known)
        return;
    m_bEnableSso = state.enable;
    const bool on = m_bEnableSso == 1;
    EnableChoices(on);
    EnableProfileList(on && m_list.GetCount() > 0);
    EnableProfileInfo(on && ProfileSelected());
    m_nCredentialSource = state.credentialSource;
    m_bPersistentConnection = state.persistent;
    Push();
}

// Relies on m_bEnableSso from RefreshSsoState. Selecting by code raises no CBN_SELCHANGE, so the
// details are loaded here and not left to OnProfileSelected.
void CPageSSODlg::SelectSsoProfile()
{
    if (!m_hWnd)
        return;
    if (m_list.GetCount() <= 0) {
        EnableProfileList(false);
        EnableProfileInfo(false);
        return;
    }
    char current[128] = {};
    const bool read = g_WlanApi.NIVR_ReadSSOCurrProfileName(current) == 1;
    // Ends the text whatever the call left in the buffer, before it is used as a string.
    current[sizeof current - 1] = '\0';
    const bool named = read && current[0] != '\0';
    // A current profile no longer stored leaves nothing selected; none named, the first.
    m_list.SetCurSel(named ? m_list.FindStringExact(-1, current) : 0);
    m_strProfileName = SelectedText();
    // Cleared first, so a failed read shows blanks and not the previous profile's details.
    m_strSsid.Empty();
    m_strAuthText.Empty();
    if (!m_strProfileName.IsEmpty()) {
        VdProfile profile;
        memset(&profile, 0, sizeof profile);
        if (g_WlanApi.NIVR_ReadProfileData(&profile, m_strProfileName) == 1) {
            const int slot = SsoMethodTextSlot(profile.AuthenProtocol);
            m_strAuthText = slot >= 0 ? g_LangTable[slot] : "";
            m_strSsid = SsidText(profile.SSID).c_str();
        }
        SecureZeroMemory(&profile, sizeof profile);
    }
    Push();
    EnableProfileInfo(m_bEnableSso == 1 && ProfileSelected());
}

void CPageSSODlg::OnProfileSelected()
{
    Pull();
    m_strProfileName = SelectedText();
    if (!m_strProfileName.IsEmpty()) {
        VdSsoInfo info;
        memset(&info, 0, sizeof info);
        if (g_WlanApi.NIVR_ReadSSOInfo(&info, m_strProfileName) != 0) {
            m_strAuthText = SsoFieldText(info.Protocol, sizeof info.Protocol).c_str();
            m_strSsid = SsoFieldText(info.Ssid, sizeof info.Ssid).c_str();
        }
    }
    Push();
    const bool listed = m_list.GetCount() > 0;
    EnableProfileList(m_bEnableSso == 1 && listed);
    EnableProfileInfo(m_bEnableSso == 1 && ProfileSelected());
}

// Saved as soon as it is clicked, without waiting for Apply. DDX_Radio has by then turned the
// chosen button into its zero-based position in the group.
void CPageSSODlg::OnCredentialSource(UINT)
{
    Pull();
    g_WlanApi.NIVR_WriteSSOSavePassword(m_nCredentialSource);
}

// Expects m_bEnableSso, m_bPersistentConnection and m_nCredentialSource to be current, so callers
// pull first. The rule decides whether the other two sources stay available and which source is
// selected.
void CPageSSODlg::ApplyPersistentRule()
{
    const SsoCredentialRule rule = SsoPersistentRule(m_bEnableSso, m_bPersistentConnection, m_nCredentialSource);
    for (int id : kOtherSourceIds)
        Enable(id, rule.otherSourcesEnabled);
    // Only switching persistence off is written here; in that case the credential source is left
    // alone and nothing needs pushing. Otherwise the source the rule gives is shown but not stored
    // until OnApply writes it.
    if (rule.writePersistentOff) {
        g_WlanApi.NIVR_WriteSSOEnablePersConn(0);
        return;
    }
    m_nCredentialSource = rule.credentialSource;
    Push();
}

void CPageSSODlg::OnPersistentConnection()
{
    Pull();
    ApplyPersistentRule();
}

// Switching on only opens the controls and applies the persistent rule; the enabled state itself
// is stored by OnApply. Switching off takes effect at once by resetting the feature in Nivex.
void CPageSSODlg::OnEnableSso()
{
    Pull();
    if (m_bEnableSso == 1) {
        // EnableChoices enables all three sources, so ApplyPersistentRule must come after it or
        // its restriction on the other two would be lost.
        EnableChoices(true);
        EnableProfileList(m_list.GetCount() > 0);
        EnableProfileInfo(ProfileSelected());
        ApplyPersistentRule();
        return;
    }
    EnableChoices(false);
    EnableProfileList(false);
    EnableProfileInfo(false);
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_ResetSSOFeature();
    // Before Vista, switching off also makes the release call and has the main dialog apply the
    // active profile again.
    if (!Vista()) {
        api.NIVR_WriteSSOReleaseSUP();
        SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_FROM_SSO, NOTIFY_APPLY_ACTIVE_PROFILE);
    }
}

void CPageSSODlg::OnApply()
{
    Pull();
    CWlanApiDll& api = g_WlanApi;
    // The chosen profile is read first: one deleted behind the page changes nothing.
    VdProfile profile;
    memset(&profile, 0, sizeof profile);
    const std::string name = m_strProfileName.GetString();
    // The name must fit the record's field with its terminator: a field of N bytes takes at most N
    // - 1 characters. An empty name is refused before Nivex is asked.
    if (name.empty() || name.size() >= sizeof profile.ProfileName ||
        api.NIVR_ReadProfileData(&profile, name.c_str()) != 1) {
        SecureZeroMemory(&profile, sizeof profile);
        ShowMessageBox(this, kSsoProfileGoneText);
        return;
    }
    char card[256] = {};
    api.NIVR_ReadDriverDesc(card);
    card[sizeof card - 1] = '\0';
    // The setting ties the enabled state, the adapter's description and the profile name together.
    // Source and persistence follow as separate writes, and the main dialog is told last, so that
    // it acts after all of them have been made.
    api.NIVR_WriteSSOSetting(SsoApplyRecord(m_bEnableSso, card, sizeof card, name));
    api.NIVR_WriteSSOSavePassword(m_nCredentialSource);
    api.NIVR_WriteSSOEnablePersConn(SsoPersistentToWrite(m_bEnableSso, m_bPersistentConnection));
    api.NIVR_SetWLANProfile(&profile);
    SecureZeroMemory(&profile, sizeof profile);
    SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_FROM_SSO, NOTIFY_APPLY_ACTIVE_PROFILE);
}
