/*
 * Lets the user pick a network's authentication, encryption and keys, and keeps those choices
 * consistent with each other, with Windows and with the adapter. The members hold the state and
 * the controls only mirror it. A new mode, a stored profile or a scan entry is first written to
 * the members; ApplyRules then adjusts the pair, settles the 802.1X flag, refills the controls
 * through UpdateControls and tells the owner through m_onChoicesChanged. Typed keys flow the other
 * way, from the change handlers into the members, except while m_bFilling is set. ValidateKeys
 * checks the members, not the controls, and points at the refused field with a tip.
 */
#include "lumio/panels/tabs/PageAuthEncryDlg.h"

#include "lumio/resources/PageIds.h"
#include "platform/secure/SecureText.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

// The longest WEP key accepted is 13 bytes, typed as 13 characters or as 26 hexadecimal digits,
// two to a byte.
const int kKeyLimitHex = 26;
const int kKeyLimitAscii = 13;
// 64 characters are enough for a 256-bit key in hexadecimal digits. Unlike the WEP limits, this
// one is set once in OnInitDialog and does not follow the format.
const int kPskLimit = 64;

LRESULT Item(CWnd* tab, int id, UINT message, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendDlgItemMessageA(tab->m_hWnd, id, message, w, l);
}

void Enable(CWnd* tab, int id, bool on)
{
    ::EnableWindow(::GetDlgItem(tab->m_hWnd, id), on ? TRUE : FALSE);
}

void Show(CWnd* tab, int id, bool on)
{
    ::ShowWindow(::GetDlgItem(tab->m_hWnd, id), on ? SW_SHOW : SW_HIDE);
}

// The menu resource of each menu a tab can show.
UINT AuthMenuResource(AuthMenuKind kind)
{
    // BeforeVista leaves the switch and shares the final return with any value that has no case,
    // so a valid menu resource always comes back.
    switch (kind) {
    case AuthMenuKind::VistaWapi:
        return IDM_AUTH_MODE_VISTA_WAPI;
    case AuthMenuKind::Vista:
        return IDM_AUTH_MODE_VISTA;
    case AuthMenuKind::BeforeVistaWapi:
        return IDM_AUTH_MODE_XP_WAPI;
    case AuthMenuKind::BeforeVista:
        break;
    }
    return IDM_AUTH_MODE_XP;
}

UINT EncryptionMenuResource(EncryptionMenuKind kind)
{
    // As with the authentication menus, Plain and any value without a case end at the return below
    // the switch.
    switch (kind) {
    case EncryptionMenuKind::MfpWapi:
        return IDM_ENCRYPTION_MFP_WAPI;
    case EncryptionMenuKind::Mfp:
        return IDM_ENCRYPTION_MFP;
    case EncryptionMenuKind::Wapi:
        return IDM_ENCRYPTION_WAPI;
    case EncryptionMenuKind::Plain:
        break;
    }
    return IDM_ENCRYPTION_PLAIN;
}

// Captions a menu's items by their choice, greys those not enabled and
// marks the current one; an item the rules do not offer goes.
template <size_t N, typename Caption>
void PrepareChoiceMenu(HMENU menu, UINT firstCommand, const bool (&offered)[N], const bool (&enabled)[N],
                       int current, Caption caption)
{
    if (!menu)
        return;
    // The walk runs from the last item to the first because deleting an item moves the later ones
    // down; counting upwards would skip the item after each deletion.
    for (int position = ::GetMenuItemCount(menu) - 1; position >= 0; --position) {
        const UINT id = ::GetMenuItemID(menu, position);
        // Command ids run in choice order, so firstCommand + 3 is choice 3 and indexes both flag
        // arrays.
        const int choice = static_cast<int>(id) - static_cast<int>(firstCommand);
        // GetMenuItemID gives -1 for an item that opens a submenu. The range tests come before
        // offered[choice], so a foreign id is deleted and never used as an index.
        if (id == static_cast<UINT>(-1) || choice < 0 || choice >= static_cast<int>(N) || !offered[choice]) {
            ::DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
            continue;
        }
        // ModifyMenu replaces the whole item state, so caption, greying and check mark are set
        // together; leaving one flag out would reset it.
        const CString text = caption(choice);
        ::ModifyMenuA(menu, id,
                      MF_BYCOMMAND | MF_STRING | (enabled[choice] ? MF_ENABLED : MF_GRAYED) |
                          (choice == current ? MF_CHECKED : MF_UNCHECKED),
                      id, text);
    }
}

} // namespace

int AuthChoiceText(int choice)
{
    // The order must match the authentication choices. The 0 at index 2 marks a choice without a
    // caption, and an index outside the table gives the same 0.
    static const int kTexts[kAuthChoiceCount] = {IDS_OPENSYSTEM, IDS_SHARED,  0,          IDS_WPA,
                                                 IDS_WPAPSK,     IDS_WPA2,    IDS_WPA2PSK, IDS_WPANONE,
                                                 IDS_WAPIPSK,    IDS_WAPICA,  IDS_CCKM,    IDS_CCX};
    return choice >= 0 && choice < kAuthChoiceCount ? kTexts[choice] : 0;
}

CString AuthChoiceCaption(int choice, int osCode)
{
    const int text = AuthChoiceText(choice);
    if (text == 0)
        return CString();
    // The suffix is added to this local string, so the language table keeps the plain caption for
    // other callers.
    CString caption = g_LangTable[text];
    // Before Vista the supplicant does CCKM within WPA and WPA2.
    if ((choice == AUTH_CHOICE_WPA || choice == AUTH_CHOICE_WPA2) && osCode < VD_OS_VISTA)
        caption += "(CCKM capable)";
    return caption;
}

int EncryptionChoiceText(int choice)
{
    // Indexed by encryption choice; a new choice needs its text at the same position. An index
    // outside the table gives 0, which ShowChoices turns into an empty caption.
    static const int kTexts[kEncryptionChoiceCount] = {IDS_NONE, IDS_WEP,      IDS_TKIP,   IDS_AES,
                                                       IDS_SMS4, IDS_TKIP_MFP, IDS_AES_MFP};
    return choice >= 0 && choice < kEncryptionChoiceCount ? kTexts[choice] : 0;
}

bool WepKeysUsed(int auth, int encryption, bool use8021X)
{
    // With 802.1X the WEP keys come from the authentication.
    return !use8021X && (auth == AUTH_CHOICE_SHARED || encryption == ENCRYPTION_CHOICE_WEP);
}

bool Use8021XOffered(int auth, int encryption, bool infrastructure, bool vista)
{
    // Ad hoc is ruled out first, whatever the other arguments. For infrastructure, Open without
    // encryption gives false from Vista on but true before it, since the older rule does not look
    // at the encryption.
    if (!infrastructure)
        return false;
    // From Vista on only open WEP networks may take their keys from 802.1X;
    // before it Open, Shared, CCKM and CCX may.
    if (vista)
        return auth == AUTH_CHOICE_OPEN && encryption == ENCRYPTION_CHOICE_WEP;
    return auth == AUTH_CHOICE_OPEN || auth == AUTH_CHOICE_SHARED || auth == AUTH_CHOICE_CCKM ||
           auth == AUTH_CHOICE_CCX;
}

bool PskUsed(int auth)
{
    // These are the choices that enable the pre-shared key field in EnableKeyFields; a further
    // pre-shared-key mode has to be added here or its key cannot be typed.
    return auth == AUTH_CHOICE_WPA_PSK || auth == AUTH_CHOICE_WPA2_PSK || auth == AUTH_CHOICE_WPA_NONE ||
           auth == AUTH_CHOICE_WAPI_PSK;
}

void ChoicesForScanEntry(int authClass, bool privacy, const CString& cipher, int* auth, int* encryption)
{
    // Missing privacy outweighs the class: such a network becomes Open without encryption even if
    // a class was reported.
    if (!privacy) {
        *auth = AUTH_CHOICE_OPEN;
        *encryption = ENCRYPTION_CHOICE_NONE;
        return;
    }
    // Privacy with an unknown class is taken as WEP. This test also guards the table below, whose
    // nine entries are indexed by the class; entry 0 is therefore never read.
    if (authClass < 1 || authClass > 8) {
        *auth = AUTH_CHOICE_OPEN;
        *encryption = ENCRYPTION_CHOICE_WEP;
        return;
    }
    // Security class -> authentication choice.
    static const int kAuthOfClass[] = {AUTH_CHOICE_OPEN,      AUTH_CHOICE_WPA,      AUTH_CHOICE_WPA_PSK,
                                       AUTH_CHOICE_WPA_NONE,  AUTH_CHOICE_WPA2,     AUTH_CHOICE_WPA2_PSK,
                                       AUTH_CHOICE_WAPI_PSK,  AUTH_CHOICE_WAPI_CERT, AUTH_CHOICE_CCKM};
    *auth = kAuthOfClass[authClass];
    // The comparison is exact, and everything else falls to AES. Class 5 with "TKIP" gives
    // WPA2-PSK with TKIP; class 5 with an empty cipher gives WPA2-PSK with AES.
    if (cipher == CString("TKIP"))
        *encryption = ENCRYPTION_CHOICE_TKIP;
    else if (cipher == CString("SMS4"))
        *encryption = ENCRYPTION_CHOICE_SMS4;
    else
        *encryption = ENCRYPTION_CHOICE_AES;
}

// The range entries need consecutive ids, because their handlers subtract the first id to get the
// choice or key index. Both command ranges take their length from the choice counts, so they grow
// with them.
BEGIN_MESSAGE_MAP(CPageAuthEncryDlg, CLumioPage)
    ON_MESSAGE(WM_VD_AUTH_MODE_MENU, OnAuthModeMenu)
    ON_MESSAGE(WM_VD_ENCRYPTION_MENU, OnEncryptionMenu)
    ON_COMMAND_RANGE(ID_AUTH_MODE, ID_AUTH_MODE + kAuthChoiceCount - 1, OnAuthModeChosen)
    ON_COMMAND_RANGE(ID_ENCRYPTION, ID_ENCRYPTION + kEncryptionChoiceCount - 1, OnEncryptionChosen)
    ON_BN_CLICKED(IDC_AUTH_8021X, On8021X)
    ON_EN_CHANGE(IDC_AUTH_PSK, OnPskChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_AUTH_KEY, IDC_AUTH_KEY + 3, OnKeyChanged)
    ON_MESSAGE(WM_VD_AUTH_FORMAT_MENU, OnFormatMenu)
    ON_COMMAND_RANGE(ID_AUTH_FORMAT_HEX, ID_AUTH_FORMAT_ASCII, OnFormatChosen)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_AUTH_KEY_RADIO, IDC_AUTH_KEY_RADIO + 3, OnDefaultKey)
    ON_BN_CLICKED(IDC_AUTH_SHOWKEYS, OnShowKeys)
END_MESSAGE_MAP()

BOOL CPageAuthEncryDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_AUTH_LABEL + 0, IDS_AUTHTYPE);
    SetControlText(IDC_AUTH_LABEL + 1, IDS_ENCRYP_TYPE);
    SetControlText(IDC_AUTH_LABEL + 2, IDS_WPAWPAPSK);
    SetControlText(IDC_AUTH_LABEL + 3, IDS_AUTH_WEPKEY);
    SetControlText(IDC_AUTH_8021X_LABEL, IDS_USE8021X);
    SetControlText(IDC_AUTH_SHOWKEYS, IDS_SHOW_PASSWORD);
    for (int i = 0; i < 4; ++i) {
        SetControlText(IDC_AUTH_KEY_RADIO + i, IDS_AUTH_KEY1 + i);
        m_editKey[i].SubclassDlgItem(IDC_AUTH_KEY + i, this);
        m_btnKeyFormat[i].SubclassDlgItem(IDC_AUTH_KEY_FORMAT + i, this);
        // The four key format buttons and the pre-shared key's button send the same message;
        // OnFormatMenu tells them apart by the control id it receives.
        m_btnKeyFormat[i].SetMenu(IDM_AUTH_KEY_FORMAT, m_hWnd, WM_VD_AUTH_FORMAT_MENU);
    }
    // The menus stay those of the Windows version, WAPI and the adapter
    // the tab was made with.
    const AuthTabContext context = Context();
    m_authMenu = AuthMenuOf(context);
    m_encryptionMenu = EncryptionMenuOf(context);
    m_btnAuthMode.SubclassDlgItem(IDC_AUTH_AUTH, this);
    m_btnAuthMode.SetMenu(AuthMenuResource(m_authMenu), m_hWnd, WM_VD_AUTH_MODE_MENU);
    m_btnEncryption.SubclassDlgItem(IDC_AUTH_ENCRY, this);
    m_btnEncryption.SetMenu(EncryptionMenuResource(m_encryptionMenu), m_hWnd, WM_VD_ENCRYPTION_MENU);
    m_btnUse8021X.SubclassDlgItem(IDC_AUTH_8021X, this);
    m_editPsk.SubclassDlgItem(IDC_AUTH_PSK, this);
    m_btnPskFormat.SubclassDlgItem(IDC_AUTH_PSK_FORMAT, this);
    m_btnPskFormat.SetMenu(IDM_AUTH_PSK_FORMAT, m_hWnd, WM_VD_AUTH_FORMAT_MENU);
    Item(this, IDC_AUTH_PSK, EM_LIMITTEXT, kPskLimit);
    // This must follow the subclassing, since it calls SetCharClass on the edits. Values set
    // before the window existed reach the controls here, because UpdateControls returns early
    // without a window.
    UpdateControls();
    return TRUE;
}

AuthTabContext CPageAuthEncryDlg::Context() const
{
    CWlanApiDll& api = g_WlanApi;
    AuthTabContext c;
    // The context is built anew at each call, so a change of network type, adapter or the prohibit
    // flags takes effect the next time the rules run.
    c.osCode = api.NIVR_GetWinOS();
    c.infrastructure = m_bInfrastructure != 0;
    c.wpaCapable = api.NIVR_IsWpaCapable() != 0;
    // WAPI needs both the program's setting and the system's support, and each must be exactly 1;
    // another nonzero value counts as no. The ad hoc WPA2 query is read the same way.
    c.wapiOffered = api.m_bSupportWAPI == 1 && api.NIVR_IsWAPISupported() == 1;
    c.adhocWpa2 = api.NIVR_WlanIsAdhocSupportWPA2AES() == 1;
    c.chipFamily = api.m_CurrentAdapter.ChipFamily;
    c.prohibitWepOnHt = api.m_bProhibitWEPonHT != 0;
    c.prohibitTkipOnHt = api.m_bProhibitTKIPonHT != 0;
    return c;
}

void CPageAuthEncryDlg::WipeKeys()
{
    SecureWipe(m_strPsk);
    for (CString& key : m_strKey)
        SecureWipe(key);
}

void CPageAuthEncryDlg::ResetToDefaults()
{
    // The old keys are wiped before ApplyRules refills the controls, so nothing from the previous
    // profile is shown again.
    WipeKeys();
    m_nAuthMode = AUTH_CHOICE_OPEN;
    m_nEncryption = ENCRYPTION_CHOICE_NONE;
    m_nDefaultKey = 0;
    // Format 0 is hexadecimal and 1 is ASCII: WEP keys start as hexadecimal, the pre-shared key as
    // text.
    for (int& format : m_nKeyFormat)
        format = 0;
    m_nPskFormat = 1;
    m_bUse8021X = 0;
    m_bShowKeys = 0;
    // A new profile is an infrastructure one until its editor says otherwise.
    m_bInfrastructure = 1;
    ApplyRules();
}

void CPageAuthEncryDlg::PrepareFromScanEntry(const NDIS_WLAN_BSSID_EX* entry, int authClass, int privacy,
                                             const CString& cipher)
{
    // The reset runs ApplyRules once and the end of this method runs it again, so the owner's
    // callback fires twice and first sees the defaults.
    ResetToDefaults();
    // Without an entry the network stays infrastructure, as the reset left it.
    if (entry)
        m_bInfrastructure = entry->InfrastructureMode == Ndis802_11Infrastructure ? 1 : 0;
    ChoicesForScanEntry(authClass, privacy == 1, cipher, &m_nAuthMode, &m_nEncryption);
    // WPA2 classes take WPA where the system knows no WPA2.
    const bool wpa2 = m_nAuthMode == AUTH_CHOICE_WPA2 || m_nAuthMode == AUTH_CHOICE_WPA2_PSK;
    if (g_WlanApi.NIVR_GetWinOS() < VD_OS_WIN2000 && wpa2)
        m_nAuthMode = m_nAuthMode == AUTH_CHOICE_WPA2 ? AUTH_CHOICE_WPA : AUTH_CHOICE_WPA_PSK;
    ApplyRules();
}

void CPageAuthEncryDlg::PrepareFromScanEntry2(const NDIS_WLAN_BSSID_EX* entry, int authClass, const CString& cipher)
{
    // Privacy is fixed at 1 here, so an unknown class comes out as Open with WEP, never as Open
    // without encryption.
    PrepareFromScanEntry(entry, authClass, 1, cipher);
}

void CPageAuthEncryDlg::SelectStoredModes()
{
    m_bShowKeys = 0;
    // Stored values are brought into range before they are used, because the menus and caption
    // tables are indexed by them. An invalid one becomes choice 0, and the rules then run on the
    // corrected pair.
    if (m_nAuthMode < 0 || m_nAuthMode >= kAuthChoiceCount)
        m_nAuthMode = 0;
    if (m_nEncryption < 0 || m_nEncryption >= kEncryptionChoiceCount)
        m_nEncryption = 0;
    ApplyRules();
}

void CPageAuthEncryDlg::SetInfrastructure(int infrastructure)
{
    // The network type feeds the mode rules, the 802.1X flag and the default key, so all of them
    // are worked out again.
    m_bInfrastructure = infrastructure ? 1 : 0;
    ApplyRules();
}

void CPageAuthEncryDlg::ApplyRules()
{
    const AuthTabContext context = Context();
    const int os = context.osCode;
    // A stored CCX profile keeps its choices: no rule applies to it.
    if (m_nAuthMode != AUTH_CHOICE_CCX) {
        // Both values are taken back, since the rules may replace either one. A menu choice is
        // thus only a proposal until this point.
        SecurityChoice s = ApplyAuthChoice(context, {m_nAuthMode, m_nEncryption});
        m_nAuthMode = s.auth;
        m_nEncryption = s.encryption;
    }
    const int auth = m_nAuthMode;
    // WPA and WPA2 (and CCKM from Vista on) authenticate by 802.1X; the
    // pre-shared-key choices never do; Open (and before Vista Shared)
    // may, with dynamic WEP keys.
    const bool vista = os >= VD_OS_VISTA;
    // The flag is forced on, forced off or left as the user set it. WPA2 gives 1, WPA2-PSK gives
    // 0, and Shared keeps the flag before Vista but gets 0 from Vista on. The test that follows
    // has the last word, so an ad hoc network ends with 0 even where this step set 1.
    if (auth == AUTH_CHOICE_WPA || auth == AUTH_CHOICE_WPA2 || (auth == AUTH_CHOICE_CCKM && vista))
        m_bUse8021X = 1;
    else if (!(auth == AUTH_CHOICE_OPEN ||
               ((auth == AUTH_CHOICE_SHARED || auth == AUTH_CHOICE_CCKM || auth == AUTH_CHOICE_CCX) && !vista)))
        m_bUse8021X = 0;
    // From Vista on an open network without encryption has no keys to
    // take from 802.1X.
    if (!m_bInfrastructure || (vista && auth == AUTH_CHOICE_OPEN && m_nEncryption == ENCRYPTION_CHOICE_NONE))
        m_bUse8021X = 0;
    // Index 0 is key 1, the one radio button that EnableKeyFields leaves usable for ad hoc from
    // Vista on.
    if (vista && !m_bInfrastructure)
        m_nDefaultKey = 0;
    // The controls are brought up to date before the owner is told, so its callback finds members
    // and screen in agreement. Without a window only the callback has an effect.
    UpdateControls();
    if (m_onChoicesChanged)
        m_onChoicesChanged();
}

void CPageAuthEncryDlg::ShowChoices()
{
    const int os = g_WlanApi.NIVR_GetWinOS();
    SetDlgItemText(IDC_AUTH_AUTH, AuthChoiceCaption(m_nAuthMode, os));
    const int encryption = EncryptionChoiceText(m_nEncryption);
    SetDlgItemText(IDC_AUTH_ENCRY, encryption ? g_LangTable[encryption] : "");
}

LRESULT CPageAuthEncryDlg::OnAuthModeMenu(WPARAM menu, LPARAM)
{
    const AuthTabContext context = Context();
    // The fixed menu kind decides which items exist; UpdateAuthMenu then fits that state to the
    // present context before the menu is shown.
    AuthMenuState state = AuthMenuItems(m_authMenu);
    UpdateAuthMenu(context, state);
    PrepareChoiceMenu(reinterpret_cast<HMENU>(menu), ID_AUTH_MODE, state.offered, state.enabled, m_nAuthMode,
                      [&context](int choice) { return AuthChoiceCaption(choice, context.osCode); });
    return 0;
}

LRESULT CPageAuthEncryDlg::OnEncryptionMenu(WPARAM menu, LPARAM)
{
    const AuthTabContext context = Context();
    EncryptionMenuState state = EncryptionMenuItems(m_encryptionMenu);
    // The authentication choice is passed as well, because the encryptions on offer depend on it.
    UpdateEncryptionMenu(context, m_nAuthMode, state);
    PrepareChoiceMenu(reinterpret_cast<HMENU>(menu), ID_ENCRYPTION, state.offered, state.enabled, m_nEncryption,
                      [](int choice) { return CString(g_LangTable[EncryptionChoiceText(choice)]); });
    return 0;
}

void CPageAuthEncryDlg::EnableKeyFields()
{
    const bool vista = g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA;
    const bool wep = WepKeysUsed(m_nAuthMode, m_nEncryption, m_bUse8021X != 0);
    for (int i = 0; i < 4; ++i) {
        // From Vista on only the key sent with can be typed; ad hoc sends with key 1.
        const bool radio = wep && (!vista || m_bInfrastructure || i == 0);
        // With WEP on Vista infrastructure and default key index 1, all four radio buttons work
        // but only the second key and its format can be edited. Before Vista all four rows are
        // open.
        const bool field = wep && (!vista || i == m_nDefaultKey);
        Enable(this, IDC_AUTH_KEY_RADIO + i, radio);
        Enable(this, IDC_AUTH_KEY_FORMAT + i, field);
        Enable(this, IDC_AUTH_KEY + i, field);
    }
    Enable(this, IDC_AUTH_PSK, PskUsed(m_nAuthMode));
    // Hiding the box does not clear the flag. With WPA2 on an infrastructure network the flag is 1
    // and the box is hidden, because 802.1X is then required and not a choice.
    const bool offered = Use8021XOffered(m_nAuthMode, m_nEncryption, m_bInfrastructure != 0, vista);
    Show(this, IDC_AUTH_8021X, offered);
    Show(this, IDC_AUTH_8021X_LABEL, offered);
}

void CPageAuthEncryDlg::UpdateControls()
{
    // The rules may run before the dialog is created; the members are then already right and
    // OnInitDialog shows them later.
    if (!m_hWnd)
        return;
    // Setting an edit's text raises EN_CHANGE. Without this flag OnPskChanged and OnKeyChanged
    // would wipe and reread the very strings being shown. It has to be cleared at the end, or
    // later typing would be ignored.
    m_bFilling = true;
    ShowChoices();
    CheckDlgButton(IDC_AUTH_8021X, m_bUse8021X ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_AUTH_PSK, m_strPsk);
    for (int i = 0; i < 4; ++i) {
        CheckDlgButton(IDC_AUTH_KEY_RADIO + i, i == m_nDefaultKey ? BST_CHECKED : BST_UNCHECKED);
        ApplyKeyFormat(i);
        SetDlgItemText(IDC_AUTH_KEY + i, m_strKey[i]);
    }
    ApplyPskFormat();
    EnableKeyFields();
    ApplyKeyVisibility();
    m_bFilling = false;
}

void CPageAuthEncryDlg::ApplyKeyVisibility()
{
    // Where the setting does not allow it, the show flag is cleared as well as the box hidden, so
    // keys that were visible are masked again at the next refresh.
    const bool allowed = g_WlanApi.m_bShowPassword == 1;
    if (!allowed)
        m_bShowKeys = 0;
    Show(this, IDC_AUTH_SHOWKEYS, allowed);
    CheckDlgButton(IDC_AUTH_SHOWKEYS, m_bShowKeys ? BST_CHECKED : BST_UNCHECKED);
    // A password character of 0 makes an edit show its real text.
    const WPARAM mask = m_bShowKeys ? 0 : '*';
    Item(this, IDC_AUTH_PSK, EM_SETPASSWORDCHAR, mask);
    for (int i = 0; i < 4; ++i)
        Item(this, IDC_AUTH_KEY + i, EM_SETPASSWORDCHAR, mask);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CPageAuthEncryDlg::OnShowKeys()
{
    m_bShowKeys = IsDlgButtonChecked(IDC_AUTH_SHOWKEYS) == BST_CHECKED ? 1 : 0;
    ApplyKeyVisibility();
}

void CPageAuthEncryDlg::OnAuthModeChosen(UINT id)
{
    const int choice = static_cast<int>(id) - ID_AUTH_MODE;
    // Only what the tab's menu holds can be chosen.
    if (choice < 0 || choice >= kAuthChoiceCount || !AuthMenuItems(m_authMenu).offered[choice])
        return;
    // The test above covers only which items the menu kind holds, not whether one is greyed in the
    // present context; ApplyRules settles that.
    m_nAuthMode = choice;
    ApplyRules();
}

void CPageAuthEncryDlg::OnEncryptionChosen(UINT id)
{
    const int choice = static_cast<int>(id) - ID_ENCRYPTION;
    if (choice < 0 || choice >= kEncryptionChoiceCount || !EncryptionMenuItems(m_encryptionMenu).offered[choice])
        return;
    m_nEncryption = choice;
    ApplyRules();
}

void CPageAuthEncryDlg::On8021X()
{
    // ApplyRules is not run, since neither mode changes. Only the WEP fields depend on the flag:
    // ticking the box with Open and WEP disables them.
    m_bUse8021X = IsDlgButtonChecked(IDC_AUTH_8021X) == BST_CHECKED ? 1 : 0;
    EnableKeyFields();
    if (m_onChoicesChanged)
        m_onChoicesChanged();
}

void CPageAuthEncryDlg::OnPskChanged()
{
    if (m_bFilling)
        return;
    // The old key is wiped before the read, which may put the new text in another buffer and leave
    // the old one behind in memory.
    SecureWipe(m_strPsk);
    GetDlgItemText(IDC_AUTH_PSK, m_strPsk);
}

void CPageAuthEncryDlg::OnKeyChanged(UINT id)
{
    const int i = static_cast<int>(id) - IDC_AUTH_KEY;
    // The index is checked before m_strKey is touched; m_bFilling keeps the page's own filling
    // from counting as typing.
    if (m_bFilling || i < 0 || i > 3)
        return;
    SecureWipe(m_strKey[i]);
    GetDlgItemText(static_cast<int>(id), m_strKey[i]);
}

void CPageAuthEncryDlg::ApplyKeyFormat(int key)
{
    // Any value other than 1 counts as hexadecimal, here and for the pre-shared key.
    const bool ascii = m_nKeyFormat[key] == 1;
    ::SetDlgItemTextA(m_hWnd, IDC_AUTH_KEY_FORMAT + key, g_LangTable[ascii ? IDS_ASCII : IDS_HEXA]);
    m_editKey[key].SetCharClass(ascii ? SES_ALL : SES_HEXADECIMAL);
    // The limit stops further typing but does not cut existing text: a 26-digit key switched to
    // ASCII keeps its 26 characters until it is edited.
    Item(this, IDC_AUTH_KEY + key, EM_LIMITTEXT, static_cast<WPARAM>(ascii ? kKeyLimitAscii : kKeyLimitHex));
}

void CPageAuthEncryDlg::ApplyPskFormat()
{
    const bool ascii = m_nPskFormat == 1;
    ::SetDlgItemTextA(m_hWnd, IDC_AUTH_PSK_FORMAT, g_LangTable[ascii ? IDS_ASCII : IDS_HEXA]);
    // Only a WAPI pre-shared key may be given in hexadecimal; a WPA pass
    // phrase takes any character.
    const bool wapi = m_nAuthMode == 8;
    // The result depends on the authentication too, so it must be set again when the mode changes,
    // which UpdateControls does. WAPI-PSK with format 0 takes hexadecimal digits only; WPA-PSK
    // with format 0 still takes any character.
    m_editPsk.SetCharClass(wapi && !ascii ? SES_HEXADECIMAL : SES_ALL);
    Show(this, IDC_AUTH_PSK_FORMAT, wapi);
}

LRESULT CPageAuthEncryDlg::OnFormatMenu(WPARAM menu, LPARAM control)
{
    HMENU m = reinterpret_cast<HMENU>(menu);
    // The later command carries only the chosen format, so the button the menu came from is kept
    // here for OnFormatChosen.
    m_nFormatMenuFrom = static_cast<int>(control);
    if (m) {
        ::ModifyMenuA(m, ID_AUTH_FORMAT_HEX, MF_BYCOMMAND | MF_STRING, ID_AUTH_FORMAT_HEX, g_LangTable[IDS_HEXA]);
        ::ModifyMenuA(m, ID_AUTH_FORMAT_ASCII, MF_BYCOMMAND | MF_STRING, ID_AUTH_FORMAT_ASCII, g_LangTable[IDS_ASCII]);
    }
    return 0;
}

void CPageAuthEncryDlg::OnFormatChosen(UINT id)
{
    // The typed text stays as it is; the check on OK judges it.
    const int format = id == ID_AUTH_FORMAT_ASCII ? 1 : 0;
    // The third key's button gives 2 and changes that key alone. An origin outside 0 to 3 is
    // compared with the pre-shared key's button, and anything else changes nothing.
    const int key = m_nFormatMenuFrom - IDC_AUTH_KEY_FORMAT;
    if (key >= 0 && key < 4) {
        m_nKeyFormat[key] = format;
        ApplyKeyFormat(key);
    } else if (m_nFormatMenuFrom == IDC_AUTH_PSK_FORMAT) {
        m_nPskFormat = format;
        ApplyPskFormat();
    }
}

void CPageAuthEncryDlg::OnDefaultKey(UINT id)
{
    const int i = static_cast<int>(id) - IDC_AUTH_KEY_RADIO;
    if (m_bFilling || i < 0 || i > 3)
        return;
    m_nDefaultKey = i;
    // From Vista on the editable row moves with the default key. The text of the row left behind
    // stays in its member and its disabled field.
    EnableKeyFields();
}

int CPageAuthEncryDlg::ValidateKeys(bool eapMd5)
{
    // The check works on a separate set of entries built from the members, so all it judges is
    // gathered in one place.
    KeyEntries e;
    e.authChoice = m_nAuthMode;
    e.encryptionChoice = m_nEncryption;
    e.use8021X = m_bUse8021X != 0;
    e.eapMd5 = eapMd5;
    e.defaultKey = m_nDefaultKey;
    for (int i = 0; i < 4; ++i) {
        e.keyFormat[i] = m_nKeyFormat[i];
        e.keys[i] = m_strKey[i];
    }
    e.psk = m_strPsk;
    e.pskFormat = m_nPskFormat;
    const KeyCheck check = CheckKeys(e);
    // The wipes stand before the result is tested, so both return paths pass through them.
    SecureWipe(e.psk);
    for (CString& key : e.keys)
        SecureWipe(key);
    if (check.ok)
        return 1;
    // The key fields of KeyField must stay consecutive, like the control ids: a field two past
    // WepKey1 gives IDC_AUTH_KEY + 2, the third edit.
    const int control = check.field == KeyField::Psk
                            ? IDC_AUTH_PSK
                            : IDC_AUTH_KEY + (static_cast<int>(check.field) - static_cast<int>(KeyField::WepKey1));
    ShowTip(control, check.textKey);
    return 0;
}

void CPageAuthEncryDlg::ShowTip(int control, int textKey)
{
    // Only the five key edits can carry a tip; another control id gives null and the call ends
    // without effect.
    CSmartEdit* field = control == IDC_AUTH_PSK ? &m_editPsk
                        : control >= IDC_AUTH_KEY && control < IDC_AUTH_KEY + 4 ? &m_editKey[control - IDC_AUTH_KEY]
                                                                                 : nullptr;
    if (!m_hWnd || !field || !field->m_hWnd)
        return;
    // One tip at a time: the one of the field refused last.
    HideTips();
    // A disabled window cannot take the focus, and from Vista on the keys other than the default
    // one are disabled. The field stays enabled until EnableKeyFields next runs.
    field->EnableWindow(TRUE);
    field->SetFocus();
    field->ShowTip(g_LangTable[textKey], kTipMs);
}

void CPageAuthEncryDlg::HideTips()
{
    for (CSmartEdit& key : m_editKey)
        key.GetTip().Hide();
    m_editPsk.GetTip().Hide();
}

CInfoWnd* CPageAuthEncryDlg::ShownTip()
{
    // The window handle is tested first because a tip may not have been created yet. Keys are
    // searched in order, then the pre-shared key; the result still belongs to its edit, and null
    // means no tip is visible.
    for (CSmartEdit& key : m_editKey)
        if (key.GetTip().m_hWnd && key.GetTip().IsWindowVisible())
            return &key.GetTip();
    if (m_editPsk.GetTip().m_hWnd && m_editPsk.GetTip().IsWindowVisible())
        return &m_editPsk.GetTip();
    return nullptr;
}
