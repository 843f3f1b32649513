/*
 * Shows why an 802.1X login failed and, after a refusal, collects new credentials before
 * connecting again. m_bInvalid and m_pProfile must be set before the panel is shown, because
 * showing runs Refresh, which clears the former input and picks the message and fields from those
 * two. OK hands new input to Nivex and to the profile, applies the profile and zeroes it; Cancel
 * turns automatic reconnecting off and zeroes it too. The panel does not own the profile, it only
 * empties it.
 */
#include "lumio/dialogs/InvalidIDPW.h"

#include <string.h>

#include "lumio/queue/ActionQueue.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "nivex/include/ProfileValues.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

BEGIN_MESSAGE_MAP(CInvalidIDPW, CResizeDlg)
    ON_BN_CLICKED(IDC_PANEL_OK, OnPanelOK)
    ON_BN_CLICKED(IDC_PANEL_CANCEL, OnPanelCancel)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
END_MESSAGE_MAP()

IdpwFields IdpwFieldsFor(bool invalid, uint32_t method)
{
    if (!invalid)
        return {false, false, false};
    // TLS (1) gives identity only, PEAP (0) identity and password, EAP-FAST (3) and LEAP (5) all
    // three. The 0xFFFFFFFF that Refresh passes without a profile gives identity and password.
    return {true, method != VD_EAP_TLS, method == VD_EAP_FAST || method == VD_EAP_LEAP};
}

int IdpwMessageSlot(bool invalid, uint32_t method)
{
    if (invalid)
        return IDS_INVALID_IDPW;
    // Indexed by the method number, so the order must follow AuthenProtocol: method 3 picks
    // IDS_EAP_FAST_TIMEOUT.
    static const int timeouts[] = {IDS_PEAP_TIMEOUT, IDS_TLS_TIMEOUT,  IDS_TTLS_TIMEOUT,
                                   IDS_EAP_FAST_TIMEOUT, IDS_MD5_TIMEOUT, IDS_LEAP_TIMEOUT};
    // A method above 5 gives 0, which Refresh turns into an empty message.
    return method < sizeof timeouts / sizeof timeouts[0] ? timeouts[method] : 0;
}

void CopyProfileText(char* field, size_t size, const char* text)
{
    // Clearing the whole field keeps the tail of a longer former text from staying behind the new
    // terminator. With size 128, lstrcpynA copies at most 127 characters and adds the zero; a null
    // text leaves the field empty.
    SecureZeroMemory(field, size);
    lstrcpynA(field, text ? text : "", static_cast<int>(size));
}

void CInvalidIDPW::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PANEL_OK, m_btnOK);
    DDX_Control(dx, IDC_PANEL_CANCEL, m_btnCancel);
    DDX_Control(dx, IDC_IDPW_PASSWORD, m_editPassword);
}

BOOL CInvalidIDPW::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    CreatePanelFont(m_font);
    // Relies on the ids from IDC_IDPW_CARD_LABEL to IDC_IDPW_DOMAIN being consecutive; a control
    // numbered outside them is not given the panel font.
    for (int id = IDC_IDPW_CARD_LABEL; id <= IDC_IDPW_DOMAIN; ++id)
        ::SendMessageA(::GetDlgItem(m_hWnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    SetDlgItemText(IDC_IDPW_CARD_LABEL, g_LangTable[IDS_STATIC_CARDNAME]);
    SetDlgItemText(IDC_IDPW_MESSAGE_LABEL, g_LangTable[IDS_STATIC_MESSAGE]);
    SetDlgItemText(IDC_IDPW_PROFILE_LABEL, g_LangTable[IDS_STATIC_PROFILENAME]);
    SetDlgItemText(IDC_IDPW_ID_LABEL, g_LangTable[IDS_TUNNELID]);
    SetDlgItemText(IDC_IDPW_PASSWORD_LABEL, g_LangTable[IDS_TUNNELPASSWORD]);
    SetDlgItemText(IDC_IDPW_DOMAIN_LABEL, g_LangTable[IDS_DOMAIN_NAME]);
    ShadePanelButton(m_btnOK);
    ShadePanelButton(m_btnCancel);
    m_btnOK.SetWindowText(g_LangTable[IDS_OK]);
    m_btnCancel.SetWindowText(g_LangTable[IDS_CANCEL]);
    // 127 characters and a terminator fill the 128-byte buffers of OnPanelOK, so typed text is not
    // cut there.
    for (int id : {IDC_IDPW_ID, IDC_IDPW_PASSWORD, IDC_IDPW_DOMAIN})
        ::SendMessageA(::GetDlgItem(m_hWnd, id), EM_LIMITTEXT, 127, 0);
    // A panel still hidden only gets its fields cleared here; the texts come with WM_SHOWWINDOW.
    Refresh(IsWindowVisible() != FALSE);
    return TRUE;
}

void CInvalidIDPW::Refresh(bool shown)
{
    // The typed secrets never outlive a showing of the panel.
    SecureWipe(m_strPassword);
    m_strIdentity.Empty();
    m_strDomain.Empty();
    SetDlgItemText(IDC_IDPW_ID, "");
    SetDlgItemText(IDC_IDPW_PASSWORD, "");
    SetDlgItemText(IDC_IDPW_DOMAIN, "");
    if (!shown)
        return;
    uint32_t method = m_pProfile ? m_pProfile->AuthenProtocol : 0xFFFFFFFFu;
    char text[128] = "";
    // The text counts only when the function is there and returns 1; the last byte is then forced
    // to zero so that the string ends inside the buffer.
    if (g_WlanApi.NIVR_ReadDriverDesc && g_WlanApi.NIVR_ReadDriverDesc(text) == 1)
        text[sizeof text - 1] = '\0';
    else
        text[0] = '\0';
    m_strCardName = text;
    memset(text, 0, sizeof text);
    if (g_WlanApi.NIVR_ReadActiveProfileName && g_WlanApi.NIVR_ReadActiveProfileName(text) == 1)
        text[sizeof text - 1] = '\0';
    else
        text[0] = '\0';
    m_strProfileName = text;
    int slot = IdpwMessageSlot(m_bInvalid != 0, method);
    m_strMessage = slot ? g_LangTable[slot] : "";
    SetDlgItemText(IDC_IDPW_CARD, m_strCardName);
    SetDlgItemText(IDC_IDPW_PROFILE, m_strProfileName);
    SetDlgItemText(IDC_IDPW_MESSAGE, m_strMessage);
    IdpwFields f = IdpwFieldsFor(m_bInvalid != 0, method);
    const struct {
        int label, edit;
        bool shown;
    } rows[] = {{IDC_IDPW_ID_LABEL, IDC_IDPW_ID, f.identity},
                {IDC_IDPW_PASSWORD_LABEL, IDC_IDPW_PASSWORD, f.password},
                {IDC_IDPW_DOMAIN_LABEL, IDC_IDPW_DOMAIN, f.domain}};
    // Label and edit are switched together; after a time-out all three rows are hidden.
    for (const auto& row : rows) {
        ::ShowWindow(::GetDlgItem(m_hWnd, row.label), row.shown ? SW_SHOW : SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, row.edit), row.shown ? SW_SHOW : SW_HIDE);
    }
}

void CInvalidIDPW::OnShowWindow(BOOL show, UINT status)
{
    CResizeDlg::OnShowWindow(show, status);
    Refresh(show != FALSE);
}

void CInvalidIDPW::OnPanelOK()
{
    if (!m_pProfile)
        return;
    // The copy was used and wiped: a second OK joins nothing.
    if (m_pProfile->SSID.SsidLength == 0 && m_pProfile->FixedBssid != 1) {
        SendToMainDialog(this, WM_VD_INVALID_IDPW, kPanelClose, kCloseCancel);
        return;
    }
    uint32_t method = m_pProfile->AuthenProtocol;
    if (m_bInvalid) {
        GetDlgItemText(IDC_IDPW_ID, m_strIdentity);
        GetDlgItemText(IDC_IDPW_PASSWORD, m_strPassword);
        GetDlgItemText(IDC_IDPW_DOMAIN, m_strDomain);
        if (m_strIdentity.IsEmpty()) {
            ShowMessageBox(this, "Must input Identity");
            return;
        }
        // For TLS the password row is hidden and was emptied by Refresh, so an empty password is
        // expected.
        if (m_strPassword.IsEmpty() && method != VD_EAP_TLS) {
            ShowMessageBox(this, "Must input Password");
            return;
        }
        char identity[128], password[128], domain[128];
        CopyProfileText(identity, sizeof identity, m_strIdentity);
        CopyProfileText(password, sizeof password, m_strPassword);
        CopyProfileText(domain, sizeof domain, m_strDomain);
        g_WlanApi.NIVR_WriteIDnPasswd(identity, password);
        g_WlanApi.NIVR_WriteDomainName(domain);
        CopyProfileText(m_pProfile->ID, sizeof m_pProfile->ID, identity);
        CopyProfileText(m_pProfile->Password, sizeof m_pProfile->Password, password);
        CopyProfileText(m_pProfile->DomainName, sizeof m_pProfile->DomainName, domain);
        // The local buffer, the member and the edit control each held the password too; the
        // profile's own copy is still needed below.
        SecureZeroMemory(password, sizeof password);
        SecureWipe(m_strPassword);
        SetDlgItemText(IDC_IDPW_PASSWORD, "");
    }
    // Reached after a time-out as well, where the profile is applied with the credentials it
    // already has.
    IHiddenWindowLink::SetAutoReconnect(true, AutoReconnectReason::ReentryAnswered);
    g_WlanApi.NIVR_SetWLANProfile(m_pProfile);
    // Worked out before the wipe, since it reads the profile.
    const bool authLog = AuthenticatesWith8021X(*m_pProfile);
    // The copy holds the typed password: it goes once it was handed on.
    SecureZeroMemory(m_pProfile, sizeof *m_pProfile);
    SendToMainDialog(this, WM_VD_AUTH_STATUS, authLog ? kAuthLogBeforeVista : kPanelClose, 0);
}

void CInvalidIDPW::OnPanelCancel()
{
    IHiddenWindowLink::SetAutoReconnect(false, AutoReconnectReason::ReentryCancelled);
    // The pointer stays set; a later OnPanelOK recognises the zeroed copy by its SSID length of 0
    // and FixedBssid of 0.
    if (m_pProfile)
        SecureZeroMemory(m_pProfile, sizeof *m_pProfile);
    SendToMainDialog(this, WM_VD_INVALID_IDPW, kPanelClose, kCloseCancel);
}

void CInvalidIDPW::OnPaint()
{
    Default();
}

LRESULT CInvalidIDPW::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse messages used by a drag reach neither the message map nor the base class; outside a
    // drag everything but the press that starts one passes through.
    if (m_drag.OnMouseMessage(this, message, wParam, lParam))
        return 0;
    return CResizeDlg::WindowProc(message, wParam, lParam);
}
