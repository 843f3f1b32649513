/*
 * Edits security choices for a connection without storing a profile. Each showing asks the main
 * dialog for a fresh draft and starts on the authentication tab. OK checks the entries and only
 * then copies them into m_Choices and m_Draft; ConnectUpdate later packs these with the keys still
 * held by the authentication page. It therefore has to be called while that page still has its
 * keys.
 */
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/resources/PageIds.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

BEGIN_MESSAGE_MAP(CSecurityEditorDlg, CLumioPanel)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_EDITOR_TAB, IDC_EDITOR_TAB + 2, OnTabButton)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CSecurityEditorDlg::CSecurityEditorDlg(CWnd* parent)
    : CLumioPanel(IDD, parent, IDS_TAB_AUTHSEC, WM_VD_SECURITY_EDITOR)
{
    // The 802.1X page gets a draft but no profile record, since no stored profile is loaded here.
    m_tab8021X.m_pDraft = &m_Draft;
    m_tab8021X.m_pAuthTab = &m_tabAuth;
    m_tabAuth.m_onChoicesChanged = [this]() { UpdateTabButtons(); };
}

BOOL CSecurityEditorDlg::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    CRect r;
    GetClientRect(&r);
    r.top += 24;
    r.bottom -= 30;
    m_host.Create(CTabDialog::IDD, this);
    m_host.MoveWindow(&r);
    m_host.ShowWindow(SW_SHOW);
    CRect pages(0, 0, r.Width(), r.Height());
    CLumioPage* tabs[] = {&m_tabAuth, &m_tab8021X, &m_tabWapi};
    const UINT ids[] = {CPageAuthEncryDlg::IDD, CPage8021XDlg::IDD, CPageWAPIDlg::IDD};
    // The order is authentication, 802.1X, WAPI. Without a system tab each offset is one lower
    // than in the profile editor: WAPI is button 2 here and 3 there. The caption texts below
    // follow the same order.
    for (int i = 0; i < 3; ++i) {
        m_btnTab[i].SubclassDlgItem(static_cast<UINT>(IDC_EDITOR_TAB + i), this);
        m_btnTab[i].SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        if (tabs[i]->Create(ids[i], &m_host))
            tabs[i]->ShowWindow(SW_HIDE);
        m_host.AddPage(tabs[i], &m_btnTab[i]);
    }
    m_host.PlacePages(pages, 0);
    // The editor's own caption names the authentication tab already.
    if (HWND heading = ::GetDlgItem(m_tabAuth.m_hWnd, IDC_PAGE_TITLE))
        ::ShowWindow(heading, SW_HIDE);
    const int texts[] = {IDS_AUTH_ENCRY, IDS_TAB8021X, IDS_TAB_WAPI};
    for (int i = 0; i < 3; ++i)
        SetControlText(IDC_EDITOR_TAB + i, texts[i]);
    UpdateTabButtons();
    return TRUE;
}

void CSecurityEditorDlg::UpdateTabButtons()
{
    // A change of choices can be announced before the window exists.
    if (!m_hWnd)
        return;
    const bool wapi = g_WlanApi.m_bSupportWAPI == 1 && g_WlanApi.NIVR_IsWAPISupported() != 0;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_TAB + 2), wapi ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_TAB + 1), m_tabAuth.m_bUse8021X ? TRUE : FALSE);
}

void CSecurityEditorDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (show) {
        // Sent before the buttons are updated, so that they follow the choices left after the
        // reset.
        SendToMain(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, kSecurityResetDraft);
        UpdateTabButtons();
        OnTabButton(IDC_EDITOR_TAB);
    }
}


void CSecurityEditorDlg::OnTabButton(UINT id)
{
    // The host shows the tab alone and marks its button.
    const int shown = static_cast<int>(id) - IDC_EDITOR_TAB;
    if (shown >= 0 && shown < 3 && m_btnTab[shown].m_hWnd)
        m_host.OnCommand(MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnTab[shown].m_hWnd));
}

void CSecurityEditorDlg::OnPanelOK()
{
    // A WAPI certificate network needs both certificates; the typed keys
    // must fit the choices. A refusal keeps the editor open as typed.
    const CString userCert = m_tabWapi.UserCertPath(), asCert = m_tabWapi.AsCertPath();
    // If both certificates are missing, the user certificate is reported first. There is no stored
    // path to fall back on here.
    if (m_tabAuth.m_nAuthMode == AUTH_CHOICE_WAPI_CERT && (userCert.IsEmpty() || asCert.IsEmpty())) {
        ShowMessageBox(this, g_LangTable[userCert.IsEmpty() ? IDS_NO_USER_CERT : IDS_NO_AS_CERT]);
        // The WAPI tab comes forward on the missing certificate's sub-tab.
        if (m_hWnd) {
            OnTabButton(IDC_EDITOR_TAB + 2);
            m_tabWapi.ShowTab(userCert.IsEmpty() ? CPageWAPIDlg::TAB_USER : CPageWAPIDlg::TAB_AS);
        }
        return;
    }
    // The 802.1X settings are checked where the choices use them.
    const int choice = m_tabAuth.m_nAuthMode;
    const bool infrastructure = m_tabAuth.m_bInfrastructure == 1;
    m_tab8021X.PullTabs();
    // Choices 0 and 1 are checked only with 802.1X on, and 3 and 5 only on an infrastructure
    // network, so choice 3 on an ad hoc network skips the check.
    if ((((choice == 0 || choice == 1) && m_tabAuth.m_bUse8021X) || (infrastructure && (choice == 3 || choice == 5))) &&
        !m_tab8021X.Validate())
        return;
    if (!m_tabAuth.ValidateKeys(m_tabAuth.m_bUse8021X && m_tab8021X.m_nMethod == VD_EAP_MD5))
        return;
    if (g_WlanApi.NIVR_IsWpaCapable() != 0 &&
        ((infrastructure && (choice == 3 || choice == 5 || choice == 10)) ||
         ((choice == 0 || choice == 1) && m_tabAuth.m_bUse8021X)))
        m_tab8021X.FillDraft(m_Draft);
    // Written after every check has passed, so a refused OK leaves the previously accepted choices
    // untouched.
    m_Choices.auth = m_tabAuth.m_nAuthMode;
    m_Choices.encryption = m_tabAuth.m_nEncryption;
    // Counted from 1 here, from 0 on the page: index 0 becomes key 1.
    m_Choices.defaultKey = m_tabAuth.m_nDefaultKey + 1;
    m_Choices.use8021X = m_tabAuth.m_bUse8021X;
    m_Choices.wapiUserCert = userCert;
    m_Choices.wapiAsCert = asCert;
    SendToMain(WM_VD_SECURITY_EDITOR, kPanelClose, kSecurityEditorOk);
}

// The flags draft, wepKeys and psk tell the receiver which parts apply. Key text is copied only
// where its flag is set, so unused keys stay on the page.
ConnectChoicesUpdate CSecurityEditorDlg::ConnectUpdate() const
{
    const CPageAuthEncryDlg& a = m_tabAuth;
    const int auth = a.m_nAuthMode;
    ConnectChoicesUpdate update;
    update.choices = m_Choices;
    update.draft = g_WlanApi.NIVR_IsWpaCapable() != 0 &&
                   ((a.m_bInfrastructure == 1 && AuthChoiceIsEnterprise(auth)) ||
                    ((auth == AUTH_CHOICE_OPEN || auth == AUTH_CHOICE_SHARED) && a.m_bUse8021X != 0));
    // With 802.1X on, typed WEP keys count only for EAP-MD5. Open with WEP and another EAP method
    // gives false; open with WEP and no 802.1X gives true.
    update.wepKeys = (a.m_bUse8021X == 0 || m_Draft.AuthenProtocol == VD_EAP_MD5) &&
                     (auth == AUTH_CHOICE_SHARED || (auth == AUTH_CHOICE_OPEN && a.m_nEncryption == ENCRYPTION_CHOICE_WEP));
    if (update.wepKeys) {
        for (int i = 0; i < 4; ++i) {
            update.choices.keyType[i] = a.m_nKeyFormat[i];
            lstrcpynA(update.choices.keyText[i], a.m_strKey[i], sizeof update.choices.keyText[i]);
        }
    }
    // Tests a span of values, so it depends on the order of the AUTH_CHOICE_ constants; one added
    // between these two would count as using the key.
    update.psk = auth >= AUTH_CHOICE_WPA && auth <= AUTH_CHOICE_WAPI_PSK;
    if (update.psk) {
        update.choices.psk = a.m_strPsk;
        update.choices.wapiKeyType = a.m_nPskFormat;
    }
    return update;
}
