/*
 * Runs the 802.1X page: the method and inner-protocol menus, and five tabs with identity,
 * EAP-FAST, client certificate, server certificate and single sign-on settings. A choice goes
 * through ChooseMethod, ChooseTunnel or ChooseTtlsInner, which set the members and adjust the
 * client-certificate rules, then through ApplyIdentityFields and ApplyLayout, which do nothing
 * until CreateTabs has made the tabs. LoadFromProfile brings a draft into the members. On the way
 * back PullTabs must come before Validate and FillDraft, since both work from the members and not
 * from the controls.
 */
#include "lumio/panels/tabs/Page8021XDlg.h"

#include <new>
#include <string.h>

#include "lumio/dialogs/ControlPlacement.h"
#include "lumio/eap/EapChoices.h"
#include "lumio/eap/EapTabLayout.h"
#include "lumio/eap/EapValidate.h"
#include "lumio/eap/IdentityFields.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/panels/tabs/PageAuthEncryDlg.h"
#include "lumio/resources/PageIds.h"
#include "nivex/include/ProfileValues.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

BEGIN_MESSAGE_MAP(CPage8021XDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_VD_8021X_METHOD_MENU, OnMethodMenu)
    ON_MESSAGE(WM_VD_8021X_TUNNEL_MENU, OnTunnelMenu)
    ON_COMMAND_RANGE(ID_8021X_METHOD, ID_8021X_METHOD + 5, OnMethodChosen)
    ON_COMMAND_RANGE(ID_8021X_TUNNEL, ID_8021X_TUNNEL + 2, OnTunnelChosen)
    ON_COMMAND_RANGE(ID_8021X_TTLS, ID_8021X_TTLS + 4, OnTtlsChosen)
    ON_BN_CLICKED(IDC_8021X_RESUMPTION, OnSessionResumption)
END_MESSAGE_MAP()

namespace {

// The tab buttons in EapTab order: identifier and caption.
const int kTabIds[CPage8021XDlg::kTabButtons] = {IDC_8021X_TAB_IDENTITY, IDC_8021X_TAB_FAST, IDC_8021X_TAB_CLIENT,
                                                 IDC_8021X_TAB_SERVER, IDC_8021X_TAB_SSO};
// The captions, the identifiers above, and the tabs and templates in CreateTabs share one index. A
// tab added or moved in one of them must be added or moved in all four, or a button opens the
// wrong tab.
const int kTabTexts[CPage8021XDlg::kTabButtons] = {IDS_ID_PASSWORD, IDS_8021X_EAP_EAP_FAST, IDS_TABAUTHENTICATION,
                                                   IDS_TABCASERVER, IDS_TAB_SSO};

// The rectangle of a placeholder control in the page's client coordinates.
CRect PlaceOf(CWnd* page, int id)
{
    CRect r;
    GetDlgItemClientRect(&r, page, id);
    return r;
}

// ModifyMenu replaces the item's state as well as its text, so an item captioned here comes out
// enabled. Graying must therefore follow this call. The identifier is passed twice because the
// second one becomes the new item's command.
void CaptionItem(HMENU menu, UINT id, int slot, bool current)
{
    // Every menu button marks the current choice, as the authentication
    // and encryption menus do.
    ::ModifyMenuA(menu, id, MF_BYCOMMAND | MF_STRING | (current ? MF_CHECKED : MF_UNCHECKED), id, g_LangTable[slot]);
}

}  // namespace

// The page is still under construction when it is handed to these two tabs, so they must not call
// back from their constructors; the identity tab just stores the pointer.
CPage8021XDlg::CPage8021XDlg(CWnd* parent)
    : CLumioPage(IDD, parent, IDS_TAB8021X), m_tabIdentity(this), m_tabFast(this)
{
}

CPage8021XDlg::~CPage8021XDlg() = default;

bool CPage8021XDlg::Vista() const
{
    return g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA;
}

BOOL CPage8021XDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_8021X_METHOD_LABEL, IDS_AUTH_AUTH_TYPE);
    SetControlText(IDC_8021X_TUNNEL_LABEL, IDS_AUTHPROTOCOAL);
    SetControlText(IDC_8021X_RESUMPTION_LABEL, IDS_8021X_SESSION_RESUMPTION);
    m_btnMethod.SubclassDlgItem(IDC_8021X_METHOD, this);
    // The message brings the popup's handle to OnMethodMenu, which captions and trims it.
    m_btnMethod.SetMenu(IDM_8021X_METHOD, m_hWnd, WM_VD_8021X_METHOD_MENU);
    m_btnTunnel.SubclassDlgItem(IDC_8021X_TUNNEL, this);
    m_btnTunnel.SetMenu(IDM_8021X_TUNNEL, m_hWnd, WM_VD_8021X_TUNNEL_MENU);

    // This gives the members their defaults while the tabs have no windows yet. It also overwrites
    // whatever was loaded earlier, so a profile must be loaded after the page's window is made.
    Reset(false);
    return TRUE;
}

// Makes the tab windows once; later calls return at the first test. The host comes first because
// it is the parent of the tabs, while the tab buttons are children of the page, beside the host.
void CPage8021XDlg::CreateTabs()
{
    if (m_bReady || !m_hWnd)
        return;
    // The credential tabs live in a host over the tab area, below the slots.
    CRect area = PlaceOf(this, IDC_8021X_AREA);
    m_host.Create(CTabDialog::IDD, this);
    m_host.MoveWindow(&area);
    m_host.ShowWindow(SW_SHOW);
    CLumioPage* tabs[kTabButtons] = {&m_tabIdentity, &m_tabFast, &m_tabClient, &m_tabServer, &m_tabSso};
    const UINT templates[kTabButtons] = {CPageNamePasswordDlg::IDD, CPageEAPFastDlg::IDD,
                                         CPageClientCertificationDlg::IDD, CPageServerCertificationDlg::IDD,
                                         CPageProfileSSODlg::IDD};
    for (int t = 0; t < kTabButtons; ++t) {
        tabs[t]->Create(templates[t], &m_host);
        // The buttons start without WS_VISIBLE and all on the first slot; ApplyLayout moves them
        // and shows those the method needs.
        m_btnTab[t].Create(g_LangTable[kTabTexts[t]], WS_CHILD | WS_TABSTOP, PlaceOf(this, IDC_8021X_SLOT), this,
                           static_cast<UINT>(kTabIds[t]));
        m_btnTab[t].SetFont(&m_font);
        m_btnTab[t].SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        m_host.AddPage(tabs[t], &m_btnTab[t]);
    }
    CRect pages;
    // The host's own client area is used, since the tabs are placed inside the host and not in
    // page coordinates.
    m_host.GetClientRect(&pages);
    m_host.PlacePages(pages, 0);
    // This has to be set before ApplyStoredMethod, because ApplyIdentityFields and ApplyLayout
    // return at once while it is false, and the buttons would stay hidden.
    m_bReady = true;
    // The tabs show what their members hold; the method's rules apply to them.
    ApplyStoredMethod();
}

BOOL CPage8021XDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The tab buttons sit on the page; their host switches the tabs.
    const HWND from = reinterpret_cast<HWND>(lParam);
    // BN_CLICKED is 0, the same high word a menu command carries, so the window handle is what
    // tells a button from a menu item. Menu commands have none and go on to the message map.
    if (HIWORD(wParam) == BN_CLICKED && from)
        for (int t = 0; t < kTabButtons; ++t)
            if (from == m_btnTab[t].m_hWnd) {
                // The front tab is recorded here so that ApplyLayout can tell later whether its
                // button has gone.
                m_nFront = t;
                return m_host.OnCommand(wParam, lParam);
            }
    return CLumioPage::OnCommand(wParam, lParam);
}

// Brings a tab to the front by handing the host the same click command its button would send, so
// both ways switch tabs alike. The command bypasses the page's OnCommand, which is why m_nFront is
// set here too. Nothing happens before the buttons exist.
void CPage8021XDlg::ShowTab(int tab)
{
    if (tab < 0 || tab >= kTabButtons || !m_btnTab[tab].m_hWnd)
        return;
    m_nFront = tab;
    m_host.OnCommand(MAKEWPARAM(kTabIds[tab], BN_CLICKED), reinterpret_cast<LPARAM>(m_btnTab[tab].m_hWnd));
}

bool CPage8021XDlg::TabShown(int tab) const
{
    // The style bit is tested and not IsWindowVisible, which would also say no while the page
    // itself is hidden.
    return tab >= 0 && tab < kTabButtons && m_btnTab[tab].m_hWnd && (m_btnTab[tab].GetStyle() & WS_VISIBLE) != 0;
}

// m_nInner holds the code stored in profiles, while menus and rules work with a position. The
// result is negative for a code that has no position.
int CPage8021XDlg::TunnelIndex() const
{
    return TunnelIndexOfCode(m_nInner);
}

// ---- menus -----------------------------------------------------------------

LRESULT CPage8021XDlg::OnMethodMenu(WPARAM menu, LPARAM)
{
    HMENU m = reinterpret_cast<HMENU>(menu);
    if (!m)
        return 0;
    const EapMethodMenu offered = MethodMenuFor(Vista(), m_bAllowMd5 == 1, g_WlanApi.NIVR_IsEapHostInstalled() != 0);
    for (int method = 0; method < kEapMethodCount; ++method) {
        const UINT id = static_cast<UINT>(ID_8021X_METHOD + method);
        int at = -1;
        // The position in the offer is needed as well as the membership, because grayed[] runs
        // parallel to methods[]: a method found at methods[2] is grayed by grayed[2], whatever its
        // own number is.
        for (int i = 0; i < offered.count; ++i)
            if (offered.methods[i] == method)
                at = i;
        if (at < 0) {
            ::DeleteMenu(m, id, MF_BYCOMMAND);
            continue;
        }
        // The caption goes first, since it would undo the graying that follows.
        CaptionItem(m, id, EapMethodText(method), method == m_nMethod);
        ::EnableMenuItem(m, id, MF_BYCOMMAND | (offered.grayed[at] ? MF_GRAYED : MF_ENABLED));
    }
    return 0;
}

LRESULT CPage8021XDlg::OnTunnelMenu(WPARAM menu, LPARAM)
{
    HMENU m = reinterpret_cast<HMENU>(menu);
    if (!m)
        return 0;
    // Both inner-protocol menus arrive with the same message, so the method decides which
    // identifiers the popup holds. None of the TTLS items is grayed here.
    if (m_nMethod == VD_EAP_TTLS) {
        for (int i = 0; i < EAP_TTLS_COUNT; ++i)
            CaptionItem(m, static_cast<UINT>(ID_8021X_TTLS + i), EapTtlsText(i), i == m_nTtlsInner);
        return 0;
    }
    const int tunnel = TunnelIndex();
    for (int i = 0; i < EAP_TUNNEL_COUNT; ++i)
        CaptionItem(m, static_cast<UINT>(ID_8021X_TUNNEL + i), EapTunnelText(i), i == tunnel);
    // The generic token card item is the one that can be unavailable here; it depends on the
    // Windows version and on whether EapHost is installed.
    const bool grayed = TunnelGtcGrayed(Vista(), g_WlanApi.NIVR_IsEapHostInstalled() != 0);
    ::EnableMenuItem(m, ID_8021X_TUNNEL + EAP_TUNNEL_GTC, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
    return 0;
}

void CPage8021XDlg::OnMethodChosen(UINT id)
{
    // The menu identifiers run on from their base in method order, so ID_8021X_METHOD + 2 chooses
    // method 2. ChooseMethod refuses numbers out of range.
    ChooseMethod(static_cast<int>(id) - ID_8021X_METHOD);
}

void CPage8021XDlg::OnTunnelChosen(UINT id)
{
    ChooseTunnel(static_cast<int>(id) - ID_8021X_TUNNEL);
}

void CPage8021XDlg::OnTtlsChosen(UINT id)
{
    ChooseTtlsInner(static_cast<int>(id) - ID_8021X_TTLS);
}

void CPage8021XDlg::OnSessionResumption()
{
    // PullTabs calls this as well, so the member also follows the box when no click has come.
    m_bSessionResumption = ::IsDlgButtonChecked(m_hWnd, IDC_8021X_RESUMPTION) == BST_CHECKED ? 1 : 0;
}

// ---- the handlers ------------------------------------------------------------

void CPage8021XDlg::SetTunnelButton(bool enabled, bool ttlsMenu, const char* caption)
{
    // Before the page's window exists there is no button to set; the callers go on to set their
    // members all the same.
    if (!m_btnTunnel.m_hWnd)
        return;
    m_btnTunnel.SetMenu(ttlsMenu ? IDM_8021X_TTLS : IDM_8021X_TUNNEL, m_hWnd, WM_VD_8021X_TUNNEL_MENU);
    m_btnTunnel.EnableWindow(enabled ? TRUE : FALSE);
    // A null caption leaves the text alone, for callers that name the inner protocol themselves
    // right after; an empty string blanks it for methods without an inner choice.
    if (caption)
        m_btnTunnel.SetWindowText(caption);
}

// For methods that cannot do without a client certificate: the use box is ticked and locked, the
// certificates are listed and the choice is opened. OfferClientCert unlocks the box again when
// another method or tunnel is chosen.
void CPage8021XDlg::ForceClientCert()
{
    m_tabClient.m_bUseClientCert = 1;
    m_tabClient.RefreshControls(false);
    m_tabClient.EnableUseCheck(false);
    m_tabClient.FillCertificates();
    m_tabClient.EnableCertificateChoice(true);
}

// The use box becomes free to click, while the certificate list follows the argument. The use flag
// itself is not changed here.
void CPage8021XDlg::OfferClientCert(bool on)
{
    m_tabClient.EnableUseCheck(true);
    m_tabClient.EnableCertificateChoice(on);
}

// TLS inside the tunnel needs a certificate just as plain EAP-TLS does, so it takes the same
// forced path. With other tunnels the list opens if the user has asked for a certificate.
void CPage8021XDlg::ApplyClientCertForTunnel(int index)
{
    if (index == EAP_TUNNEL_TLS) {
        ForceClientCert();
        return;
    }
    // From Vista on, EAP-MSCHAP v2 inside takes no client certificate.
    OfferClientCert(!(Vista() && index == EAP_TUNNEL_MSCHAPV2) && m_tabClient.m_bUseClientCert == 1);
    m_tabClient.RefreshControls(false);
}

// Switches to a method with that method's default inner protocol, so whoever wants to keep a
// stored one must set it again afterwards, as ApplyStoredMethod does. Numbers out of range change
// nothing.
void CPage8021XDlg::ChooseMethod(int method)
{
    if (method < 0 || method >= kEapMethodCount)
        return;
    // The method is stored before the switch because SetTunnel reads it to decide whether the
    // button may show the tunnel's name.
    m_nMethod = method;
    if (m_btnMethod.m_hWnd)
        m_btnMethod.SetWindowText(g_LangTable[EapMethodText(method)]);
    const bool vista = Vista();
    const bool enhanced = g_WlanApi.m_bEAPFastEnhancement == 1;
    switch (method) {
    case VD_EAP_PEAP:
        // The button is prepared first and captioned by SetTunnel, which also settles the client
        // certificate for the new tunnel.
        SetTunnelButton(true, false, nullptr);
        SetTunnel(EAP_TUNNEL_MSCHAPV2);
        break;
    case VD_EAP_TLS:
        SetTunnelButton(false, false, "");
        ForceClientCert();
        break;
    case VD_EAP_TTLS:
        SetTunnelButton(true, true, nullptr);
        OfferClientCert(m_tabClient.m_bUseClientCert == 1);
        ChooseTtlsInner(EAP_TTLS_CHAP);
        break;
    case VD_EAP_FAST:
        // EAP-FAST has three forms. From Vista on the inner protocol is not chosen on this page
        // and the button is blank. Before Vista without the enhancement, certificates are off and
        // the token card is fixed, its name showing on a disabled button. With the enhancement the
        // tunnel can be chosen, starting from EAP-MSCHAP v2.
        if (vista) {
            SetTunnelButton(false, false, "");
            OfferClientCert(m_tabClient.m_bUseClientCert == 1);
        } else if (!enhanced) {
            SetTunnelButton(false, false, nullptr);
            // The flag is cleared before SetTunnel, which reads it to decide whether the
            // certificate list opens.
            m_tabClient.m_bUseClientCert = 0;
            m_tabServer.m_bUseServerCert = 0;
            m_tabServer.ApplyServerCertChoice();
            SetTunnel(EAP_TUNNEL_GTC);
        } else {
            SetTunnelButton(true, false, nullptr);
            SetTunnel(EAP_TUNNEL_MSCHAPV2);
            m_tabFast.ApplyTunnel();
        }
        break;
    case VD_EAP_MD5:
        SetTunnelButton(false, false, "");
        // MD5-Challenge works without a client certificate, so a choice left from the previous
        // method is dropped and the list closed.
        m_tabClient.m_bUseClientCert = 0;
        OfferClientCert(false);
        break;
    case VD_EAP_LEAP:
        SetTunnelButton(false, false, "");
        break;
    default:
        break;
    }
    // The cases above may have changed the use flag without touching its box; this brings the box
    // in line.
    m_tabClient.RefreshControls(false);
    ApplyIdentityFields();
    // A new method brings the layout's own front tab forward, whichever tab was open before.
    ApplyLayout(true);
}

// Sets the tunnel without refreshing fields or layout, so that ChooseMethod can call it midway and
// refresh once at its end. An index out of range returns false and changes nothing.
bool CPage8021XDlg::SetTunnel(int index)
{
    if (index < 0 || index >= EAP_TUNNEL_COUNT)
        return false;
    m_nInner = TunnelCodeOfIndex(index);
    // With TTLS the button names the TTLS protocol, and with EAP-FAST from Vista on it stays
    // blank; in both cases the tunnel is stored without being shown.
    if (m_btnTunnel.m_hWnd && m_nMethod != VD_EAP_TTLS && !(m_nMethod == VD_EAP_FAST && Vista()))
        m_btnTunnel.SetWindowText(g_LangTable[EapTunnelText(index)]);
    ApplyClientCertForTunnel(index);
    return true;
}

void CPage8021XDlg::ChooseTunnel(int index)
{
    if (!SetTunnel(index))
        return;
    ApplyIdentityFields();
    ApplyLayout(true);
}

void CPage8021XDlg::ChooseTtlsInner(int index)
{
    if (index < 0 || index >= EAP_TTLS_COUNT)
        return;
    // No refresh follows, because neither the field rules nor the tab layout depend on the TTLS
    // protocol.
    m_nTtlsInner = index;
    if (m_btnTunnel.m_hWnd)
        m_btnTunnel.SetWindowText(g_LangTable[EapTtlsText(index)]);
}

// Applies the method held in the members without losing its inner protocol. Both inner choices are
// saved first because ChooseMethod resets them: with PEAP and the token card stored, ChooseMethod
// sets EAP-MSCHAP v2, and ChooseTunnel then puts the token card back.
void CPage8021XDlg::ApplyStoredMethod()
{
    const int tunnel = TunnelIndex();
    const int ttls = m_nTtlsInner;
    switch (m_nMethod) {
    case VD_EAP_PEAP:
    case VD_EAP_FAST:
        // An inner code without a position ends the call before anything is changed.
        if (tunnel < 0)
            return;
        ChooseMethod(m_nMethod);
        ChooseTunnel(tunnel);
        break;
    case VD_EAP_TTLS:
        if (ttls < 0 || ttls >= EAP_TTLS_COUNT)
            return;
        ChooseMethod(VD_EAP_TTLS);
        ChooseTtlsInner(ttls);
        break;
    case VD_EAP_TLS:
    case VD_EAP_MD5:
    case VD_EAP_LEAP:
        ChooseMethod(m_nMethod);
        break;
    default:
        break;
    }
}

// ---- what the tabs tell ------------------------------------------------------

void CPage8021XDlg::FastTunnelChanged()
{
    if (!m_bReady)
        return;
    // A provisioning tunnel of TLS needs a client certificate like the other uses of TLS.
    if (m_nMethod == VD_EAP_FAST && m_tabFast.m_nProvisioningTunnel == EAP_TUNNEL_TLS)
        ForceClientCert();
    ApplyIdentityFields();
    // The open tab stays in front, since the user is working in it, unless its button goes away.
    ApplyLayout(false);
}

void CPage8021XDlg::PasswordModeChanged()
{
    // The identity tab comes forward because the fields that now change are on it.
    ShowTab(EAPTAB_IDENTITY);
    ApplyIdentityFields();
}

void CPage8021XDlg::IdentityKindChanged()
{
    // A change of whose identity it is asks for provisioning to be chosen again.
    m_tabFast.m_bAllowUnauthProvisioning = 0;
    m_tabFast.RefreshControls(false);
    ApplyIdentityFields();
}

void CPage8021XDlg::EnableCertificateTabs(bool on)
{
    for (int t : {EAPTAB_CLIENT_CERT, EAPTAB_SERVER_CERT})
        if (m_btnTab[t].m_hWnd)
            m_btnTab[t].EnableWindow(on ? TRUE : FALSE);
}

void CPage8021XDlg::ApplyIdentityFields()
{
    if (!m_bReady)
        return;
    IdentityContext c;
    c.vista = Vista();
    c.method = m_nMethod;
    c.tunnel = TunnelIndex();
    c.fastTunnel = m_tabFast.m_nProvisioningTunnel;
    // From Vista on the mode is taken from the radio buttons as they stand, before that from the
    // member. A caller that changes the member must refresh the identity tab first for the change
    // to count on Vista.
    c.passwordMode = c.vista ? m_tabIdentity.CheckedPasswordMode() : m_tabIdentity.m_nPasswordMode;
    c.userIdentity = m_tabIdentity.IdentityKind() == CPageNamePasswordDlg::KIND_USER;
    // A user identity makes both certificate tabs reachable again; for a machine identity their
    // buttons are left as they are.
    if (c.userIdentity)
        EnableCertificateTabs(true);
    m_tabIdentity.ApplyFieldStates(IdentityFieldsFor(c));
}

// Places and shows the tab buttons for the current method. With front set, the layout's preferred
// tab is opened; otherwise the open tab is kept as long as its button is still shown.
void CPage8021XDlg::ApplyLayout(bool front)
{
    if (!m_bReady)
        return;
    EapTabContext c;
    c.vista = Vista();
    c.method = m_nMethod;
    c.tunnel = TunnelIndex();
    c.fastTunnel = m_tabFast.m_nProvisioningTunnel;
    c.enhancement = g_WlanApi.m_bEAPFastEnhancement == 1;
    c.profileEditor = m_bProfileEditor == 1;
    const EapTabLayout l = LayOutEapTabs(c);
    for (int t = 0; t < kTabButtons; ++t) {
        // Slots are counted from 1, so slot 1 is the placeholder IDC_8021X_SLOT itself and slot 3
        // is IDC_8021X_SLOT + 2.
        const CRect slot = PlaceOf(this, IDC_8021X_SLOT + l.slot[t] - 1);
        m_btnTab[t].SetWindowPos(nullptr, slot.left, slot.top, slot.Width(), slot.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE | (l.shown[t] ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // The flag is cleared along with the box, so Validate and FillDraft do not act on a
    // certificate this layout has no use for.
    if (l.clientCertOff) {
        m_tabClient.m_bUseClientCert = 0;
        m_tabClient.RefreshControls(false);
    }
    const int resumption = l.sessionResumption ? SW_SHOW : SW_HIDE;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_8021X_RESUMPTION), resumption);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_8021X_RESUMPTION_LABEL), resumption);
    // A tab whose button went away goes too.
    const bool frontGone = !l.shown[m_nFront];
    if (front || frontGone) {
        if (l.front >= 0 && l.front < kTabButtons) {
            ShowTab(l.front);
        } else {
            // Without a tab to show, the host must be emptied, or the page of a hidden button
            // would stay on view.
            m_host.HideAllPages();
            m_host.ResetButtons();
        }
    }
}

// ---- reset, load, check and draft ---------------------------------------------

void CPage8021XDlg::ExpireCertificates()
{
    m_tabClient.ExpireCertificates();
    m_tabServer.ExpireCertificates();
}

// Puts the page and all tabs back to PEAP with EAP-MSCHAP v2. The members are set first and the
// method applied last, so its rules meet the new values and not leftovers of the old profile.
void CPage8021XDlg::Reset(bool keepIdentityKind)
{
    ExpireCertificates();
    m_bSessionResumption = 1;
    m_nMethod = VD_EAP_PEAP;
    m_nInner = TunnelCodeOfIndex(EAP_TUNNEL_MSCHAPV2);
    m_nTtlsInner = EAP_TTLS_CHAP;

    CPageNamePasswordDlg& id = m_tabIdentity;
    id.m_strIdentity.Empty();
    // The password is wiped and not just emptied, so its characters do not stay behind in freed
    // memory.
    SecureWipe(id.m_strPassword);
    id.m_strDomain.Empty();
    id.m_nPasswordMode = VD_PASSWORD_PROFILE;
    id.m_bShowPassword = 0;
    id.m_bCacheUserInfo = 1;
    if (!keepIdentityKind)
        id.SetIdentityKind(CPageNamePasswordDlg::KIND_USER);
    id.RefreshControls(false);

    CPageEAPFastDlg& fast = m_tabFast;
    fast.m_strPacFilePath.Empty();
    fast.m_bAllowUnauthProvisioning = 1;
    fast.m_bUsePac = 1;
    fast.m_nProvisioningTunnel = EAP_TUNNEL_MSCHAPV2;
    fast.LoadPacList();
    fast.RefreshControls(false);

    CPageClientCertificationDlg& client = m_tabClient;
    client.m_bUseClientCert = 0;
    client.m_nCredentialSource = 0;
    client.ClearChoice();

    CPageServerCertificationDlg& server = m_tabServer;
    server.m_bUseServerCert = 0;
    server.m_bAllowIntermediate = 0;
    server.m_nNameRule = 0;
    server.m_strServerName.Empty();
    server.ClearChoice();
    server.ApplyServerCertChoice();

    m_tabSso.SetFlags(ProfileSsoFlags());

    ApplyStoredMethod();
    if (m_hWnd)
        ::CheckDlgButton(m_hWnd, IDC_8021X_RESUMPTION, BST_CHECKED);
}

void CPage8021XDlg::ResetToDefaults()
{
    Reset(false);
}

void CPage8021XDlg::ResetToDefaults2()
{
    Reset(false);
}

// Unlike the two resets above, this one keeps whether the identity is the user's or the machine's.
void CPage8021XDlg::ResetToDefaults3()
{
    Reset(true);
}

// Brings the draft into the page. The method is applied before the certificate settings are
// loaded, because applying it can switch certificate use on or off, and the profile's own values
// have to come last. Without a draft nothing changes.
void CPage8021XDlg::LoadFromProfile()
{
    if (!m_pDraft)
        return;
    ExpireCertificates();
    ProfileDraft& d = *m_pDraft;
    // A stored method or inner code this page does not know leaves the choice as it was.
    if (d.AuthenProtocol >= 0 && d.AuthenProtocol < kEapMethodCount)
        m_nMethod = d.AuthenProtocol;
    if (TunnelIndexOfCode(d.TunnelProtocol) >= 0)
        m_nInner = d.TunnelProtocol;
    const int ttls = TtlsIndexOfCode(d.TtlsTunnelProtocol);
    if (ttls >= 0)
        m_nTtlsInner = ttls;
    m_bSessionResumption = d.SessionResumption ? 1 : 0;

    CPageNamePasswordDlg& id = m_tabIdentity;
    id.SetIdentityKind(d.IDMode == VD_ID_MACHINE ? CPageNamePasswordDlg::KIND_MACHINE : CPageNamePasswordDlg::KIND_USER);
    id.m_strIdentity = d.ID;
    // The old password is wiped before the assignment, which may let go of its buffer.
    SecureWipe(id.m_strPassword);
    id.m_strPassword = d.Password;
    // A mode outside the four is taken as the stored password.
    const int passwordMode = d.PasswordMode >= 0 && d.PasswordMode <= static_cast<int>(VD_PASSWORD_PROMPT)
                                 ? d.PasswordMode
                                 : static_cast<int>(VD_PASSWORD_PROFILE);
    id.m_nPasswordMode = passwordMode;
    id.m_strDomain = d.DomainName;
    id.m_bShowPassword = 0;
    id.m_bCacheUserInfo = d.CacheUserInfo ? 1 : 0;
    id.RefreshControls(false);

    CPageEAPFastDlg& fast = m_tabFast;
    fast.m_strPacFilePath = d.PACFilePath;
    fast.m_bUsePac = d.UsePAC ? 1 : 0;
    fast.m_bAllowUnauthProvisioning = d.ProvisionMode ? 1 : 0;
    const int provisioning = TunnelIndexOfCode(d.ProvisioningTunnel);
    if (provisioning >= 0)
        fast.m_nProvisioningTunnel = provisioning;
    fast.m_PacEntries = PacRowsOf(d.PacList, d.PacCount);
    fast.RefreshPacList();
    fast.RefreshControls(false);

    ApplyStoredMethod();
    fast.ApplyTunnel();

    // The stored client certificate, read once with the profile.
    if (m_pProfile) {
        char name[sizeof m_pProfile->ProfileName] = {};
        // The last byte stays zero, so a name that fills its whole field is still terminated, one
        // character shorter.
        memcpy(name, m_pProfile->ProfileName, sizeof name - 1);
        VdCertBlob blob = {};
        // The certificate is read just for a named profile. If the read fails, the draft keeps the
        // bytes it has.
        if (name[0] && g_WlanApi.NIVR_Read8021XCert(&blob, name) == 1) {
            d.ClientCertLen = ClampDraftCertLength(blob.Length);
            // Clearing the field first keeps the tail of a longer earlier entry from standing
            // behind a shorter new one.
            memset(d.ClientCertData, 0, sizeof d.ClientCertData);
            memcpy(d.ClientCertData, blob.Data, static_cast<size_t>(d.ClientCertLen));
        }
        // The blob is cleared whether or not the read succeeded.
        SecureZeroMemory(&blob, sizeof blob);
    }
    CPageClientCertificationDlg& client = m_tabClient;
    client.m_bUseClientCert = d.UseClientCert ? 1 : 0;
    client.m_nCredentialSource = d.UseSmartCard ? 1 : 0;
    client.FillCertificates();
    client.ChooseByHash(d.ClientCertData, ClampDraftCertLength(d.ClientCertLen));
    client.ApplyCertificateChoice(m_nMethod, d.TunnelProtocol);

    CPageServerCertificationDlg& server = m_tabServer;
    server.m_bUseServerCert = d.UseServerCert ? 1 : 0;
    server.m_bAllowIntermediate = d.IntermediateCert ? 1 : 0;
    server.m_nNameRule = d.NameRule == 1 ? 1 : 0;
    server.m_strServerName = d.ServerName;
    // The list must be filled before ChooseByHash can find anything in it. ApplyServerCertChoice
    // would not do that here when the tab has no window or checking is off.
    server.FillCertificateAuthorities();
    server.ChooseByHash(d.ServerCertData, ClampDraftCertLength(d.ServerCertLen));
    server.ApplyServerCertChoice();

    // The handlers above may have put a generic token card's mode to static.
    if (d.TunnelProtocol == VD_TUNNEL_GTC || d.ProvisioningTunnel == VD_TUNNEL_GTC) {
        // The mode saved above goes back to the member and then onto the controls, in time for
        // ApplyIdentityFields, which reads the radio buttons from Vista on.
        id.m_nPasswordMode = passwordMode;
        id.RefreshControls(false);
    }
    ApplyIdentityFields();
    if (m_hWnd)
        ::CheckDlgButton(m_hWnd, IDC_8021X_RESUMPTION, m_bSessionResumption ? BST_CHECKED : BST_UNCHECKED);
}

void CPage8021XDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (!show)
        return;
    // Each showing forgets the cached lists, so certificates installed meanwhile turn up. It comes
    // before CreateTabs, which may already list them.
    ExpireCertificates();
    // The credential tabs are made when the page is first shown: an editor
    // whose 802.1X tab is never opened costs no more windows.
    CreateTabs();
    // Whether MD5-Challenge may be offered depends on the authentication tab, which may have
    // changed since this page was last shown. Without that tab the flag keeps its value.
    if (m_pAuthTab)
        m_bAllowMd5 = Md5Allowed(m_pAuthTab->m_bUse8021X == 1, m_pAuthTab->m_nAuthMode, m_pAuthTab->m_nEncryption)
                          ? 1
                          : 0;
    // A method MD5-Challenge no longer suits gives way to PEAP.
    if (m_nMethod == VD_EAP_MD5 && m_bAllowMd5 != 1)
        m_nMethod = VD_EAP_PEAP;
    // The profile editor applies the whole method again, which also opens the layout's front tab;
    // elsewhere the buttons are laid out and the open tab is kept.
    if (m_bProfileEditor == 1)
        ApplyStoredMethod();
    else
        ApplyLayout(false);
}

// Reads what the user has entered into the members. The server and single sign-on tabs keep their
// members if their windows were never made, so a page that was never opened still hands on what
// was loaded.
void CPage8021XDlg::PullTabs()
{
    m_tabIdentity.RefreshControls(true);
    m_tabFast.RefreshControls(true);
    m_tabClient.RefreshControls(true);
    m_tabServer.RefreshControls(true);
    m_tabSso.RefreshControls(true);
    if (m_hWnd)
        OnSessionResumption();
}

// Gathers the entries from the members and returns 1 when they may be saved. Otherwise it shows
// the reason and returns 0, leaving the page as it is.
int CPage8021XDlg::Validate()
{
    EapEntries e;
    e.vista = Vista();
    e.method = m_nMethod;
    e.tunnel = TunnelIndex();
    e.identity = m_tabIdentity.m_strIdentity;
    e.passwordEmpty = m_tabIdentity.m_strPassword.IsEmpty();
    e.passwordMode = m_tabIdentity.m_nPasswordMode;
    e.useClientCert = m_tabClient.m_bUseClientCert == 1;
    // A hash length of zero is how an empty choice is told from a chosen certificate.
    e.certChosen = m_tabClient.m_SelectedCert.hashLength != 0;
    e.certExpiry = m_tabClient.m_SelectedCert.expiry;
    e.useServerCert = m_tabServer.m_bUseServerCert == 1;
    e.serverName = m_tabServer.m_strServerName;
    e.nameRule = m_tabServer.m_nNameRule;
    // Nivex writes the expiry date in UTC; today is compared in UTC as well.
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    const EapDate today{now.wYear, now.wMonth, now.wDay};
    // The result is 0 for no objection, otherwise the language-table slot of the message to show.
    const int refusal = ValidateEapEntries(e, today);
    if (refusal == 0)
        return 1;
    ShowMessageBox(this, g_LangTable[refusal]);
    return 0;
}

// Writes the members into the draft. Values this page has no code for leave the draft's own in
// place, so an unfamiliar profile setting is not overwritten.
void CPage8021XDlg::FillDraft(ProfileDraft& d) const
{
    d.AuthenProtocol = m_nMethod;
    if (TunnelIndexOfCode(m_nInner) >= 0)
        d.TunnelProtocol = m_nInner;
    const int ttls = TtlsCodeOfIndex(m_nTtlsInner);
    if (ttls >= 0)
        d.TtlsTunnelProtocol = ttls;
    d.SessionResumption = m_bSessionResumption;

    const CPageNamePasswordDlg& id = m_tabIdentity;
    d.CacheUserInfo = id.m_bCacheUserInfo;
    d.IDMode = id.IdentityKind();
    d.ID = id.m_strIdentity;
    // The draft's old password is wiped before the new one replaces it.
    SecureWipe(d.Password);
    d.Password = id.m_strPassword;
    d.PasswordMode = id.m_nPasswordMode;
    d.DomainName = id.m_strDomain;

    const CPageClientCertificationDlg& client = m_tabClient;
    d.UseClientCert = client.m_bUseClientCert;
    d.UseSmartCard = client.m_nCredentialSource == 1 ? 1 : 0;
    d.ClientCertLen = ClampDraftCertLength(client.m_SelectedCert.hashLength);
    // The whole field is zeroed before the copy: a 20-byte hash written over a 32-byte one would
    // otherwise leave 12 old bytes behind it.
    memset(d.ClientCertData, 0, sizeof d.ClientCertData);
    memcpy(d.ClientCertData, client.m_SelectedCert.hash, static_cast<size_t>(d.ClientCertLen));

    const CPageServerCertificationDlg& server = m_tabServer;
    d.UseServerCert = server.m_bUseServerCert;
    d.IntermediateCert = server.m_bAllowIntermediate;
    d.NameRule = server.m_nNameRule;
    d.ServerName = server.m_strServerName;
    d.ServerCertLen = ClampDraftCertLength(server.m_SelectedCa.hashLength);
    memset(d.ServerCertData, 0, sizeof d.ServerCertData);
    memcpy(d.ServerCertData, server.m_SelectedCa.hash, static_cast<size_t>(d.ServerCertLen));

    const CPageEAPFastDlg& fast = m_tabFast;
    d.ProvisionMode = fast.m_bAllowUnauthProvisioning;
    d.UsePAC = fast.m_bUsePac;
    // The provisioning tunnel is written for EAP-FAST; with other methods the draft keeps the
    // value it had.
    if (m_nMethod == VD_EAP_FAST)
        d.ProvisioningTunnel = TunnelCodeOfIndex(fast.m_nProvisioningTunnel);
    d.PACFilePath = fast.m_strPacFilePath;
    // The draft owns its PAC array, so the old one is freed before the pointer is replaced.
    FreeDraftPacList(d);
    const std::vector<VdPacListEntry> entries = PacEntriesOf(fast.m_PacEntries);
    if (!entries.empty()) {
        d.PacList = new (std::nothrow) VdPacListEntry[entries.size()];
        // If memory runs out the list is left out and the rest of the draft stands. The count is
        // set after the copy, so it covers entries that are really there.
        if (d.PacList) {
            memcpy(d.PacList, entries.data(), entries.size() * sizeof(VdPacListEntry));
            d.PacCount = static_cast<int>(entries.size());
        }
    }
}
