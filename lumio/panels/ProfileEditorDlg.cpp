/*
 * Edits one wireless profile through four tabs and stores it through Nivex. LoadProfile spreads a
 * VdProfile record over the pages' members and m_Draft, the working copy of the 802.1X settings;
 * BuildProfile makes a new record from the same places. OK pulls the controls, runs the checks,
 * copies the 802.1X page into the draft where the choices use it, and then saves. A refusal on the
 * way stops before anything is written. BuildProfile reads members, not controls, so that order
 * has to hold.
 */
#include "lumio/panels/ProfileEditorDlg.h"

#include <stdlib.h>
#include <string.h>

#include <new>
#include <vector>

#include "lumio/links/HiddenWindowLink.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/eap/PacListRules.h"
#include "lumio/resources/PageIds.h"
#include "nivex/include/ProfileValues.h"
#include "platform/secure/SecureText.h"
#include "lumio/pages/SecurityChoices.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "lumio/sso/SsoRules.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

namespace {

// Names travel to Nivex in buffers of this size.
const int kNameBuffer = 128;

// The size counts the terminator: lstrcpynA copies at most size - 1 characters and ends the text
// itself, so an 8-byte field takes 7 characters and the rest is cut. Clearing first leaves no old
// bytes behind a shorter text.
void CopyText(char* field, size_t size, const CString& text)
{
    memset(field, 0, size);
    lstrcpynA(field, text, static_cast<int>(size));
}

// Record fields may be filled to the last byte without a terminator, so the scan stops at the size
// as well as at the first zero. A 4-byte field holding "abcd" gives all four characters; a field
// starting with zero gives an empty string.
CString TextOf(const char* field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return CString(field, static_cast<int>(n));
}

// Indexed by the TAB_ constants. The tabs and ids arrays in OnInitDialog and the button range in
// the message map follow the same order, so a new tab must go into each of them.
const int kTabTexts[CProfileEditorDlg::TAB_COUNT] = {IDS_TAB_SYSCONFIG, IDS_AUTH_ENCRY, IDS_TAB8021X, IDS_TAB_WAPI};

} // namespace

BEGIN_MESSAGE_MAP(CProfileEditorDlg, CLumioPanel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EDITOR_TAB, IDC_EDITOR_TAB + 3, OnTabButton)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CProfileEditorDlg::CProfileEditorDlg(CWnd* parent)
    : CLumioPanel(IDD, parent, IDS_TAB_ADDPROFILE, WM_VD_PROFILE_EDITOR)
{
    // The pages work directly on this editor's record and draft through these pointers, so both
    // must stay at the same address for as long as the pages use them.
    m_tabSystem.m_pProfile = &m_Profile;
    m_tabSystem.m_pEditor = this;
    m_tabAuth.m_bProfileEditor = 1;
    // The callback can come before the panel has a window; UpdateTabButtons returns early then,
    // and OnInitDialog calls it again once the buttons exist.
    m_tabAuth.m_onChoicesChanged = [this]() { UpdateTabButtons(); };
    m_tab8021X.m_pProfile = &m_Profile;
    m_tab8021X.m_pDraft = &m_Draft;
    m_tab8021X.m_pAuthTab = &m_tabAuth;
}

CProfileEditorDlg::~CProfileEditorDlg()
{
    // The page is a member and outlives this body, so the callback is cut first; a late change of
    // choices then can't reach an editor that is being taken down.
    m_tabAuth.m_onChoicesChanged = nullptr;
    ResetProfileDraft(m_Draft);
    FreeDraftPacList(m_Draft);
    // SecureZeroMemory rather than memset, because a compiler may drop a plain clear of memory
    // that is about to die.
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
}

BOOL CProfileEditorDlg::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    ShadeOkCancel();
    // The tabs fill the panel below the tab buttons, in their host.
    CRect r;
    GetClientRect(&r);
    // The host keeps clear of 24 units at the top and 30 at the bottom: a client area 400 high
    // gives a host from 24 to 370, which is 346 high.
    r.top += 24;
    r.bottom -= 30;
    m_host.Create(CTabDialog::IDD, this);
    m_host.MoveWindow(&r);
    m_host.ShowWindow(SW_SHOW);
    // Starts at 0,0 because the pages are children of the host, not of the panel.
    CRect pages(0, 0, r.Width(), r.Height());
    CLumioPage* tabs[] = {&m_tabSystem, &m_tabAuth, &m_tab8021X, &m_tabWapi};
    const UINT ids[] = {CPageSystemConfigDlg::IDD, CPageAuthEncryDlg::IDD, CPage8021XDlg::IDD, CPageWAPIDlg::IDD};
    for (int i = 0; i < TAB_COUNT; ++i) {
        m_btnTab[i].SubclassDlgItem(static_cast<UINT>(IDC_EDITOR_TAB + i), this);
        m_btnTab[i].SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        SetControlText(IDC_EDITOR_TAB + i, kTabTexts[i]);
        // Pages are created hidden and wait for ShowTab to bring one forward. AddPage runs
        // whatever Create returned, so page i stays paired with button i.
        if (tabs[i]->Create(ids[i], &m_host))
            tabs[i]->ShowWindow(SW_HIDE);
        m_host.AddPage(tabs[i], &m_btnTab[i]);
    }
    m_host.PlacePages(pages, 0);
    UpdateTabButtons();
    return TRUE;
}

void CProfileEditorDlg::UpdateTabButtons()
{
    if (!m_hWnd)
        return;
    CWlanApiDll& api = g_WlanApi;
    // NIVR_IsWAPISupported is asked only when the support flag is 1. Without WAPI the tab's button
    // is hidden altogether, while the 802.1X button stays visible and is only greyed when 802.1X
    // is off.
    const bool wapi = api.m_bSupportWAPI == 1 && api.NIVR_IsWAPISupported() != 0;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_TAB + TAB_WAPI), wapi ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_TAB + TAB_8021X), m_tabAuth.m_bUse8021X ? TRUE : FALSE);
}

void CProfileEditorDlg::ShowTab(int tab)
{
    // An index outside 0 to 3 changes nothing, so the tab shown before stays the current one.
    if (tab < 0 || tab >= TAB_COUNT)
        return;
    // Recorded even when the buttons don't exist yet, so VisibleTab gives the last tab asked for.
    m_nTab = tab;
    // The host shows the tab alone and marks its button.
    if (m_btnTab[tab].m_hWnd)
        m_host.OnCommand(MAKEWPARAM(IDC_EDITOR_TAB + tab, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnTab[tab].m_hWnd));
}

void CProfileEditorDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (show)
        ShowTab(TAB_SYSTEM);
}

// Button IDs run in tab order from IDC_EDITOR_TAB, so the offset is the tab index: IDC_EDITOR_TAB
// + 2 gives TAB_8021X.
void CProfileEditorDlg::OnTabButton(UINT id)
{
    ShowTab(static_cast<int>(id) - IDC_EDITOR_TAB);
}

void CProfileEditorDlg::NetworkTypeChanged()
{
    m_tabAuth.SetInfrastructure(m_tabSystem.m_nNetworkType);
}

// The two stored WAPI paths must go along with the page's own. BuildProfile falls back on them
// when the page has none, so a leftover path would end up in the next profile saved.
void CProfileEditorDlg::ResetSettings()
{
    ResetProfileDraft(m_Draft);
    SecureWipe(m_strWapiUserCert);
    SecureWipe(m_strWapiAsCert);
    m_tabWapi.Clear();
}

// The caller puts the wanted name into m_tabSystem.m_strProfileName first. If the name is too long
// or Nivex can't read the profile, m_Profile is left zeroed and the pages and draft keep what they
// held, though m_strLoadedName has already changed.
void CProfileEditorDlg::LoadProfile()
{
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
    CPageSystemConfigDlg& sys = m_tabSystem;
    m_strLoadedName = sys.m_strProfileName;
    // 127 characters fit with the terminator. A longer name would be cut by lstrcpynA below, and
    // the cut name could belong to a different profile.
    if (m_strLoadedName.GetLength() >= kNameBuffer)
        return;
    char name[kNameBuffer] = {};
    lstrcpynA(name, m_strLoadedName, sizeof name);
    if (g_WlanApi.NIVR_ReadProfileData(&m_Profile, name) != 1) {
        // Clears whatever a failed read may have put into the record.
        SecureZeroMemory(&m_Profile, sizeof m_Profile);
        return;
    }
    const VdProfile& p = m_Profile;
    // An SSID is counted bytes, up to 32, with no terminator to rely on. The length from the
    // record is capped so that a larger value can't read past the array.
    const ULONG ssidLength = p.SSID.SsidLength > 32 ? 32 : p.SSID.SsidLength;
    sys.m_strSsid = CString(reinterpret_cast<const char*>(p.SSID.Ssid), static_cast<int>(ssidLength));
    sys.m_nNetworkType = p.NetworkType == VD_NETWORK_ADHOC ? NETWORK_CHOICE_ADHOC : NETWORK_CHOICE_INFRASTRUCTURE;
    // The record holds a frequency and the page a channel number; BuildProfile converts back.
    sys.m_strChannel.Format("%d", g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(p.Channel)));
    sys.m_strProfileId.Format("%u", p.ProfileID);
    m_nOrigProfileID = static_cast<int>(p.ProfileID);
    sys.m_nPowerSave = p.ProfilePSMode ? 1 : 0;
    // A power level above 6 falls back to 0, so a stored 9 shows as 0.
    sys.m_nTxPower = p.TXPower <= 6 ? static_cast<int>(p.TXPower) : 0;
    sys.m_bACPowerCam = static_cast<int>(p.ACPowerCam);
    // The page's choice runs the other way from the record: zero becomes choice 1 and anything
    // else choice 0. BuildProfile writes choice 1 as 0 and choice 0 as 2, so a stored 1 comes back
    // as 2 after a save.
    sys.m_nPreamble = p.PreambleType != 0 ? 0 : 1;
    sys.m_bUseRts = p.UseRts ? 1 : 0;
    // With RTS off the stored threshold is ignored and the page gets the maximum. With it on, the
    // value is capped, so a loaded threshold passes the range check on OK.
    sys.m_nRtsValue = p.UseRts ? static_cast<int>(p.RtsThresh > kRtsMax ? kRtsMax : p.RtsThresh) : kRtsMax;
    sys.m_bUseFrag = p.UseFrag ? 1 : 0;
    sys.m_nFragValue = kFragMax;
    // Fragmentation is limited at both ends, since its range has a lower bound above which OK
    // insists too.
    if (p.UseFrag)
        sys.m_nFragValue = p.FragThresh < kFragMin ? kFragMin : (p.FragThresh > kFragMax ? kFragMax : static_cast<int>(p.FragThresh));
    sys.m_bDiagnostic = p.UseDiagnostic ? 1 : 0;

    CPageAuthEncryDlg& auth = m_tabAuth;
    // Wipes the keys of the profile edited before, ahead of taking over the new ones.
    auth.WipeKeys();
    auth.m_nAuthMode = AuthChoiceOfMode(p.AuthMode);
    auth.m_nEncryption = EncryptionChoiceOfCipher(p.CipherMode);
    // The record counts WEP keys from 1 and the page from 0: a stored 3 selects index 2, while 0
    // or 7 is out of range and selects index 0.
    auth.m_nDefaultKey = p.WEPKeyUse >= 1 && p.WEPKeyUse <= 4 ? static_cast<int>(p.WEPKeyUse) - 1 : 0;
    for (int i = 0; i < 4; ++i) {
        auth.m_strKey[i] = TextOf(p.WEPKey[i].Key, sizeof p.WEPKey[i].Key);
        auth.m_nKeyFormat[i] = p.WEPKey[i].KeyType ? 1 : 0;
    }
    auth.m_nPskFormat = p.WAPIPSK_KEYTYPE ? 1 : 0;
    // The key's length comes from its own field, not from a terminator, and is capped at the
    // buffer so that a full-length key is read whole.
    const uint32_t pskLength = p.WPAPSKLen > sizeof p.WPAPSK ? sizeof p.WPAPSK : p.WPAPSKLen;
    auth.m_strPsk = CString(reinterpret_cast<const char*>(p.WPAPSK), static_cast<int>(pskLength));
    auth.m_bUse8021X = p.Use8021X ? 1 : 0;
    auth.m_bInfrastructure = sys.m_nNetworkType;

    ProfileDraft& d = m_Draft;
    // Reset before filling, so that draft fields not set below don't keep values from the previous
    // profile.
    ResetProfileDraft(d);
    d.AuthenProtocol = static_cast<int>(p.AuthenProtocol);
    // The record has one tunnel field, the draft two. The EAP method decides which one it belongs
    // to, and BuildProfile chooses by the same test on the way back.
    if (p.AuthenProtocol == VD_EAP_TTLS)
        d.TtlsTunnelProtocol = static_cast<int>(p.TunnelProtocol);
    else
        d.TunnelProtocol = static_cast<int>(p.TunnelProtocol);
    d.ProvisioningTunnel = static_cast<int>(p.ProvisioningTunnel);
    d.IDMode = static_cast<int>(p.IDMode);
    d.ID = TextOf(p.ID, sizeof p.ID);
    d.Password = TextOf(p.Password, sizeof p.Password);
    d.DomainName = TextOf(p.DomainName, sizeof p.DomainName);
    d.LoadedID = d.ID;
    d.LoadedPassword = d.Password;
    d.SessionResumption = static_cast<int>(p.SessionResumption);
    d.PasswordMode = static_cast<int>(p.PasswordMode);
    d.UseClientCert = static_cast<int>(p.UseClientCert);
    d.UseSmartCard = static_cast<int>(p.UseSmartCard);
    d.UseServerCert = static_cast<int>(p.UseServerCert);
    d.UsePAC = static_cast<int>(p.UsePAC);
    d.ProvisionMode = static_cast<int>(p.ProvisionMode);
    d.PACFilePath = TextOf(p.PACFilePath, sizeof p.PACFilePath);
    // The clamped length, not the record's, drives the copy, so a bad length can't run past the
    // certificate buffers.
    d.ClientCertLen = ClampDraftCertLength(p.ClientCertLen);
    memcpy(d.ClientCertData, p.ClientCertData, static_cast<size_t>(d.ClientCertLen));
    d.ServerCertLen = ClampDraftCertLength(p.ServerCertLen);
    memcpy(d.ServerCertData, p.ServerCertData, static_cast<size_t>(d.ServerCertLen));
    d.ServerName = TextOf(p.ServerName, sizeof p.ServerName);
    d.NameRule = static_cast<int>(p.NameRule);
    d.IntermediateCert = static_cast<int>(p.IntermediateCert);
    d.CacheUserInfo = static_cast<int>(p.CacheUserInfo);
    m_tab8021X.m_tabSso.SetFlags(ProfileSsoFlagsOf(p.SSOInfoInProf));
    ReadPacList(name);
    m_strWapiUserCert = TextOf(p.UserCertPath, sizeof p.UserCertPath);
    m_strWapiAsCert = TextOf(p.ASCertPath, sizeof p.ASCertPath);
    m_tabWapi.SetPaths(m_strWapiUserCert, m_strWapiAsCert);
    // The record stays for the 802.1X tab; the secrets in it go.
    SecureZeroMemory(m_Profile.WPAPSK, sizeof m_Profile.WPAPSK);
    // These come last because the pages' keys and the draft's password were read from the record
    // above; clearing earlier would load them empty.
    SecureZeroMemory(m_Profile.WEPKey, sizeof m_Profile.WEPKey);
    SecureZeroMemory(m_Profile.Password, sizeof m_Profile.Password);
}

// Starts from an empty record, not from m_Profile, so a field not set here is stored as zero. The
// result holds keys and the password in plain text, and the caller has to wipe it, as SaveProfile
// does.
void CProfileEditorDlg::BuildProfile(VdProfile& p) const
{
    const CPageSystemConfigDlg& sys = m_tabSystem;
    const CPageAuthEncryDlg& auth = m_tabAuth;
    const ProfileDraft& d = m_Draft;
    memset(&p, 0, sizeof p);
    // Counted bytes again, without a terminator: a 40-character entry is stored as its first 32.
    const int ssidLength = sys.m_strSsid.GetLength() > 32 ? 32 : sys.m_strSsid.GetLength();
    p.SSID.SsidLength = static_cast<ULONG>(ssidLength);
    memcpy(p.SSID.Ssid, sys.m_strSsid.GetString(), static_cast<size_t>(ssidLength));
    p.NetworkType = sys.m_nNetworkType == NETWORK_CHOICE_ADHOC ? VD_NETWORK_ADHOC : VD_NETWORK_INFRASTRUCTURE;
    p.PreambleType = sys.m_nPreamble == 1 ? 0 : 2;
    p.RtsThresh = static_cast<uint32_t>(sys.m_nRtsValue);
    p.FragThresh = static_cast<uint32_t>(sys.m_nFragValue);
    p.UseRts = sys.m_bUseRts ? 1 : 0;
    p.UseFrag = sys.m_bUseFrag ? 1 : 0;
    p.TXPower = static_cast<uint32_t>(sys.m_nTxPower);
    SecurityChoices choices;
    choices.auth = auth.m_nAuthMode;
    choices.encryption = auth.m_nEncryption;
    choices.defaultKey = auth.m_nDefaultKey;
    for (int i = 0; i < 4; ++i) {
        choices.keys[i] = auth.m_strKey[i];
        choices.keyFormat[i] = auth.m_nKeyFormat[i];
    }
    choices.psk = auth.m_strPsk;
    choices.pskFormat = auth.m_nPskFormat;
    choices.use8021X = auth.m_bUse8021X;
    // Only the keys that the OK check has passed are stored.
    KeyEntries use;
    // These inputs must agree with the ValidateKeys call in OnPanelOK, including the EAP-MD5 test.
    // If the two drift apart, a key could be stored that was never checked, or a checked one
    // dropped.
    use.authChoice = auth.m_nAuthMode;
    use.encryptionChoice = auth.m_nEncryption;
    use.use8021X = auth.m_bUse8021X != 0;
    use.eapMd5 = auth.m_bUse8021X && m_tab8021X.m_nMethod == VD_EAP_MD5;
    const KeysInUse inUse = KeysCheckedFor(use);
    choices.keepWepKeys = inUse.wep;
    choices.keepPsk = inUse.psk;
    // Fills the authentication mode and the 802.1X flag, which nothing else here sets and
    // SaveProfile reads afterwards.
    ApplySecurityChoices(p, choices);
    p.ProfilePSMode = sys.m_nPowerSave ? 1 : 0;
    p.ACPowerCam = static_cast<uint32_t>(sys.m_bACPowerCam);
    // atoi gives 0 for empty or non-numeric text, and that 0 is what gets converted.
    p.Channel = static_cast<uint32_t>(g_WlanApi.NIVR_ChannelToFrequency(atoi(sys.m_strChannel)));
    p.UseDiagnostic = sys.m_bDiagnostic ? 1 : 0;
    p.AuthenProtocol = static_cast<uint32_t>(d.AuthenProtocol);
    p.TunnelProtocol = static_cast<uint32_t>(d.AuthenProtocol == VD_EAP_TTLS ? d.TtlsTunnelProtocol : d.TunnelProtocol);
    p.ProvisioningTunnel = static_cast<uint32_t>(d.ProvisioningTunnel);
    p.SessionResumption = static_cast<uint32_t>(d.SessionResumption);
    p.UseClientCert = static_cast<uint32_t>(d.UseClientCert);
    p.UseSmartCard = static_cast<uint32_t>(d.UseSmartCard);
    p.UseServerCert = static_cast<uint32_t>(d.UseServerCert);
    p.UsePAC = static_cast<uint32_t>(d.UsePAC);
    p.ProvisionMode = static_cast<uint32_t>(d.ProvisionMode);
    p.IntermediateCert = static_cast<uint32_t>(d.IntermediateCert);
    p.NameRule = static_cast<uint32_t>(d.NameRule);
    p.IDMode = static_cast<uint32_t>(d.IDMode);
    p.PasswordMode = static_cast<uint32_t>(d.PasswordMode);
    CopyText(p.PACFilePath, sizeof p.PACFilePath, d.PACFilePath);
    CopyText(p.ID, sizeof p.ID, d.ID);
    CopyText(p.Password, sizeof p.Password, d.Password);
    CopyText(p.ServerName, sizeof p.ServerName, d.ServerName);
    CopyText(p.DomainName, sizeof p.DomainName, d.DomainName);
    // Clamped again because the draft may have changed since loading; the copy below uses the
    // clamped value.
    p.ServerCertLen = static_cast<uint32_t>(ClampDraftCertLength(d.ServerCertLen));
    memcpy(p.ServerCertData, d.ServerCertData, p.ServerCertLen);
    p.ClientCertLen = static_cast<uint32_t>(ClampDraftCertLength(d.ClientCertLen));
    memcpy(p.ClientCertData, d.ClientCertData, p.ClientCertLen);
    p.CacheUserInfo = static_cast<uint32_t>(d.CacheUserInfo);
    // The SSO flags live on their own sub-tab rather than in the draft, and the bits stored depend
    // on the Windows version.
    p.SSOInfoInProf = ProfileSsoBitsToStore(g_WlanApi.NIVR_GetWinOS(), m_tab8021X.m_tabSso.Flags());
    // The WAPI certificates stay the stored ones unless new files were chosen.
    const CString userCert = m_tabWapi.UserCertPath(), asCert = m_tabWapi.AsCertPath();
    CopyText(p.UserCertPath, sizeof p.UserCertPath, userCert.IsEmpty() ? m_strWapiUserCert : userCert);
    CopyText(p.ASCertPath, sizeof p.ASCertPath, asCert.IsEmpty() ? m_strWapiAsCert : asCert);
    CopyText(p.ProfileName, sizeof p.ProfileName, sys.m_strProfileName);
    p.ProfileID = static_cast<uint32_t>(atoi(sys.m_strProfileId));
}

bool CProfileEditorDlg::SaveProfile()
{
    const CPageSystemConfigDlg& sys = m_tabSystem;
    // Both names travel in 128-byte buffers, so 127 characters is the limit. Refusing here keeps a
    // cut name from overwriting another profile.
    if (sys.m_strStoredName.GetLength() >= kNameBuffer || sys.m_strProfileName.GetLength() >= kNameBuffer) {
        ShowMessageBox(this, g_LangTable[IDS_PROF_PATHTOOLONG]);
        return false;
    }
    VdProfile p;
    BuildProfile(p);
    char stored[kNameBuffer] = {};
    lstrcpynA(stored, sys.m_strStoredName, sizeof stored);
    // The record goes in under the stored name while its ProfileName field carries the typed one.
    // They differ in a rename: stored "Home", typed "Office". The PAC list follows only after a
    // successful write, under the typed name.
    const bool written = g_WlanApi.NIVR_WriteProfile(stored, &p) == 1;
    if (written)
        WritePacList();
    // Worked out before the wipe below, since it reads the record. Open counts only together with
    // 802.1X.
    const bool eapFast = p.AuthenProtocol == VD_EAP_FAST &&
                         (p.AuthMode == VD_AUTH_WPA || p.AuthMode == VD_AUTH_WPA2 || p.AuthMode == VD_AUTH_CCKM ||
                          (p.AuthMode == VD_AUTH_OPEN && p.Use8021X));
    // Wiped ahead of the result test, so the keys don't stay on the stack while the message box
    // waits.
    SecureZeroMemory(&p, sizeof p);
    if (!written) {
        ShowMessageBox(this, g_LangTable[IDS_PROF_WRITEFAIL]);
        return false;
    }
    ++m_nSaved;
    if (eapFast && g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA) {
        char name[kNameBuffer] = {};
        lstrcpynA(name, sys.m_strProfileName, sizeof name);
        // The hidden window keeps the main dialog disabled until Nivex
        // reports the end of the configuration.
        if (IHiddenWindowLink* hidden = HiddenLink())
            ::PostMessageA(hidden->Handle(), NIVRM_EAP_UI_DONE, 0, 0);
        g_WlanApi.NIVR_StartEapHostPeerInvokeConfigUI(name, nullptr, nullptr);
    }
    return true;
}

void CProfileEditorDlg::WritePacList()
{
    // The list record: a count and that many entries.
    const int count = m_Draft.PacList && m_Draft.PacCount > 0 ? m_Draft.PacCount : 0;
    // Room for the header and the entries in one block, zeroed: three entries take
    // sizeof(VdPacList) plus three times sizeof(VdPacListEntry). With no entries a record with a
    // count of 0 is still written.
    std::vector<uint8_t> record(sizeof(VdPacList) + static_cast<size_t>(count) * sizeof(VdPacListEntry), 0);
    VdPacList* list = reinterpret_cast<VdPacList*>(record.data());
    list->Count = static_cast<uint32_t>(count);
    if (count > 0)
        memcpy(list->Entries, m_Draft.PacList, static_cast<size_t>(count) * sizeof(VdPacListEntry));
    char name[kNameBuffer] = {};
    // The typed name, which is the one LoadProfile will read the list by next time.
    lstrcpynA(name, m_tabSystem.m_strProfileName, sizeof name);
    g_WlanApi.NIVR_WritePACList(list, name);
}

// Asks twice: first without a buffer for the count, then for the entries. The old list is freed
// first, so a failure on the way leaves the draft without a list instead of with another
// profile's.
void CProfileEditorDlg::ReadPacList(const char* name)
{
    FreeDraftPacList(m_Draft);
    int count = 0;
    if (g_WlanApi.NIVR_ReadPACList(nullptr, &count, name) != 1 || count <= 0)
        return;
    // Bounds the allocation whatever count comes back.
    if (count > kPacListMax)
        count = kPacListMax;
    m_Draft.PacList = new (std::nothrow) VdPacListEntry[count];
    if (!m_Draft.PacList)
        return;
    memset(m_Draft.PacList, 0, static_cast<size_t>(count) * sizeof(VdPacListEntry));
    // Goes in as the capacity and comes back as the number filled. With room for 5, an answer of 7
    // is taken as 5 and -1 as 0.
    int filled = count;
    g_WlanApi.NIVR_ReadPACList(m_Draft.PacList, &filled, name);
    // Nivex fills no more than the capacity it is given; a larger answer is not believed.
    m_Draft.PacCount = filled < 0 ? 0 : (filled > count ? count : filled);
}

// The message comes first and the tab change after the user has closed it. Fields without a case
// leave the current tab in front, and unless check.next says otherwise the editor stays open.
bool CProfileEditorDlg::Refuse(const EditorCheck& check)
{
    ShowMessageBox(this, g_LangTable[check.textKey]);
    switch (check.field) {
    case EditorField::ProfileName:
    case EditorField::Ssid:
    case EditorField::ProfileId:
        ShowTab(TAB_SYSTEM);
        break;
    case EditorField::WapiUserCert:
    case EditorField::WapiAsCert:
        ShowTab(TAB_WAPI);
        // The WAPI page has sub-tabs of its own, so the missing certificate needs this second
        // step.
        m_tabWapi.ShowTab(check.field == EditorField::WapiAsCert ? CPageWAPIDlg::TAB_AS : CPageWAPIDlg::TAB_USER);
        break;
    default:
        break;
    }
    if (check.next == EditorNext::Close)
        SendToMain(WM_VD_PROFILE_EDITOR, kPanelClose, 0);
    else if (check.next == EditorNext::ShowAdvanced)
        SendToMain(WM_VD_PROFILE_SAVED, SAVED_SHOW_ADVANCE, 0);
    return false;
}

void CProfileEditorDlg::OnPanelOK()
{
    CPageSystemConfigDlg& sys = m_tabSystem;
    CPageAuthEncryDlg& auth = m_tabAuth;
    CWlanApiDll& api = g_WlanApi;
    // The checks below and BuildProfile read the page's members, so what was typed has to be
    // pulled first.
    sys.PullControls();
    if (sys.m_nRtsValue < 0 || sys.m_nRtsValue > kRtsMax) {
        EditorCheck c;
        c.ok = false;
        // The field only steers Refuse: ProfileName brings up the system tab, which is where the
        // thresholds are entered.
        c.field = EditorField::ProfileName;
        c.textKey = IDS_INVALIDRTSTHRE;
        Refuse(c);
        return;
    }
    // Both limits are allowed values; only what lies outside them is refused.
    if (sys.m_nFragValue < kFragMin || sys.m_nFragValue > kFragMax) {
        EditorCheck c;
        c.ok = false;
        c.field = EditorField::ProfileName;
        c.textKey = IDS_INVALIDFRAGTHRE;
        Refuse(c);
        return;
    }
    EditorEntries e;
    e.osCode = api.NIVR_GetWinOS();
    e.newProfile = m_bNewProfile == 1;
    e.name = sys.m_strProfileName;
    e.loadedName = m_strLoadedName;
    e.ssid = sys.m_strSsid;
    e.adhoc = sys.m_nNetworkType == NETWORK_CHOICE_ADHOC;
    e.fromScanEntry = sys.m_bFromScanEntry == 1;
    e.authChoice = auth.m_nAuthMode;
    e.profileIdText = sys.m_strProfileId;
    e.loadedProfileId = m_nOrigProfileID;
    const CString userCert = m_tabWapi.UserCertPath(), asCert = m_tabWapi.AsCertPath();
    // The same fallback as in BuildProfile, so the check judges the paths that will really be
    // stored.
    e.wapiUserCert = userCert.IsEmpty() ? m_strWapiUserCert : userCert;
    e.wapiAsCert = asCert.IsEmpty() ? m_strWapiAsCert : asCert;
    e.channelText = sys.m_strChannel;
    EditorLookups lookups;
    lookups.checkDuplicatedName = [&api](const char* name) {
        char buffer[kNameBuffer] = {};
        lstrcpynA(buffer, name, sizeof buffer);
        return api.NIVR_CheckDuplicatedProfileName(buffer);
    };
    lookups.isDuplicateProfileId = [&api](int id) {
        // An answer of 1 means the ID is free and 2 that Nivex couldn't check. The 2 is turned
        // into 1 only when the list can't be read or is empty; with profiles stored it is passed
        // on.
        const int answer = api.NIVR_IsDuplicateProfileID(id);
        // Before the first profile Nivex has no profile key to read IDs
        // from and says it could not check; it lists no profile either
        // then, so no ID is taken.
        int stored = 0;
        if (answer == 2 && (api.NIVR_ReadProfileList(nullptr, &stored) != 1 || stored == 0))
            return 1;
        return answer;
    };
    const EditorCheck check = CheckEditorEntries(e, lookups);
    if (!check.ok) {
        Refuse(check);
        return;
    }
    // A new profile has no earlier stored name, so it is saved under its own. Done only after the
    // entries have passed.
    if (m_bNewProfile == 1)
        sys.m_strStoredName = sys.m_strProfileName;
    // The 802.1X settings are checked where the choices use them.
    const int choice = auth.m_nAuthMode;
    const bool infrastructure = sys.m_nNetworkType == NETWORK_CHOICE_INFRASTRUCTURE;
    // Must run before Validate and before m_nMethod is read for the key check.
    m_tab8021X.PullTabs();
    if (((choice == AUTH_CHOICE_OPEN && auth.m_bUse8021X) || (infrastructure && AuthChoiceIsEnterprise(choice))) &&
        !m_tab8021X.Validate()) {
        ShowTab(TAB_8021X);
        return;
    }
    const bool eapMd5 = auth.m_bUse8021X && m_tab8021X.m_nMethod == VD_EAP_MD5;
    if (!auth.ValidateKeys(eapMd5)) {
        ShowTab(TAB_AUTH);
        return;
    }
    // The 802.1X settings on the tab go with the profile.
    if (api.NIVR_IsWpaCapable() != 0 &&
        ((infrastructure && (choice == AUTH_CHOICE_WPA || choice == AUTH_CHOICE_WPA2)) ||
         ((choice == AUTH_CHOICE_OPEN || choice == AUTH_CHOICE_SHARED) && auth.m_bUse8021X) || choice == AUTH_CHOICE_CCKM))
        m_tab8021X.FillDraft(m_Draft);
    // Renaming the active profile leaves no connection setting of the old
    // name, once the renamed profile is saved.
    const CString storedName = sys.m_strStoredName;
    char active[kNameBuffer] = {};
    bool renamesActive = false;
    if (!m_bNewProfile && api.NIVR_ReadActiveProfileName(active) == 1) {
        // Guarantees a terminator even if the name fills the whole buffer.
        active[sizeof active - 1] = 0;
        // Compared without case, so changing "Home" to "home" is no rename. Decided before saving,
        // while the active name can still be matched with the old one.
        renamesActive = storedName.CompareNoCase(active) == 0 && sys.m_strProfileName.CompareNoCase(storedName) != 0;
    }
    // A failed save has already told the user; the draft stays filled for another try.
    if (!SaveProfile())
        return;
    if (renamesActive)
        api.NIVR_ResetToDefaultConnecctionSetting();
    SendToMain(WM_VD_PROFILE_SAVED, SAVED_SHOW_PROFILES, 0);
    SendToMain(WM_VD_PROFILE_EDITOR, kPanelClose, 0);
    FreeDraftPacList(m_Draft);
}

void CProfileEditorDlg::OnPanelCancel()
{
    CLumioPanel::OnPanelCancel();
}
