/*
 * Edits one credential of a received WPS list. ShowCredential copies the list and prepares the
 * texts, and the next OnShowWindow loads the controls from them and records the starting
 * selections in m_initial. While the user edits, the selection handlers keep the encryption items,
 * the key limit and the read-only state in step with each other. OnPanelOK compares the controls
 * with that starting state, checks what changed, writes it into m_List and only then tells the
 * main dialog to close the panel. Key copies are wiped as soon as they are no longer needed.
 */
#include "lumio/panels/WPSProfileDlg.h"

#include <string.h>

#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/wps/WpsCredentials.h"
#include "lumio/resources/WpsIds.h"

BEGIN_MESSAGE_MAP(CPageWPSProfile, CLumioPanel)
    ON_WM_SHOWWINDOW()
    ON_CBN_SELCHANGE(IDC_WPSP_AUTH, OnAuthChanged)
    ON_CBN_SELCHANGE(IDC_WPSP_ENCRY, OnEncryptionChanged)
    ON_CBN_SELCHANGE(IDC_WPSP_KEYLEN, OnKeyLengthChanged)
    ON_BN_CLICKED(IDC_WPSP_SHOW, OnShowPassword)
END_MESSAGE_MAP()

namespace {

const int kSelectors[] = {IDC_WPSP_AUTH, IDC_WPSP_ENCRY, IDC_WPSP_KEYLEN, IDC_WPSP_KEYINDEX};
const int kValueTexts[] = {IDC_WPSP_AUTH_TEXT, IDC_WPSP_ENCRY_TEXT, IDC_WPSP_KEYLEN_TEXT, IDC_WPSP_KEYINDEX_TEXT};

bool Printable(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || static_cast<unsigned char>(text[i]) >= 0x7F)
            return false;
    return true;
}

CString HexOf(const CString& text)
{
    CString hex;
    for (int i = 0; i < text.GetLength(); ++i) {
        CString pair;
        // Without the cast, a signed char such as 0xE9 would be sign-extended and print as
        // FFFFFFE9 instead of E9.
        pair.Format("%02X", static_cast<unsigned char>(text[i]));
        hex += pair;
    }
    return hex;
}

} // namespace

CPageWPSProfile::~CPageWPSProfile()
{
    // The list holds keys as received, so it is wiped along with the strings derived from it.
    SecureZeroMemory(&m_List, sizeof m_List);
    SecureWipe(m_strKey1);
    SecureWipe(m_strKey2);
    SecureWipe(m_strShownKey);
}

void CPageWPSProfile::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_WPSP_SSID, m_editSsid);
    DDX_Control(dx, IDC_WPSP_KEY, m_editKey);
    for (int i = 0; i < 4; ++i)
        DDX_Control(dx, kSelectors[i], m_selectors[i]);
}

BOOL CPageWPSProfile::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    // A text's position is its offset from IDC_WPSP_LABEL: 7 is the show-password label that
    // OnShowWindow shows or hides, 8 the ASCII label hidden below. Keep the order when adding one.
    static const int kLabels[] = {IDS_SSID,       IDS_SITESUR_BSSID, IDS_AUTH_TYPE,    IDS_ENCRY_TYPE,  IDS_KEY_LENGTH,
                                  IDS_KEY_INDEX,  IDS_KEY_MATERIAL,  IDS_SHOW_PASSWORD, IDS_ASCII_FORMAT};
    for (int i = 0; i < static_cast<int>(sizeof kLabels / sizeof kLabels[0]); ++i)
        SetControlText(IDC_WPSP_LABEL + i, kLabels[i]);
    for (int id : {IDC_WPSP_ASCII, IDC_WPSP_LABEL + 8})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    // Each selector shows one column, its item's own text.
    for (CComboBoxSuper& selector : m_selectors)
        selector.SetColumnCount(1);
    // The items: "open" is the first authentication item whatever the
    // language calls it; the key lengths and indexes come from the tables.
    for (const char* item : {static_cast<const char*>(g_LangTable[IDS_OPENSYSTEM]), "WPA-PSK", "WPA2-PSK"})
        SendDlgItemMessageA(m_hWnd, IDC_WPSP_AUTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The items go in table order because ApplyKeyLengthRule uses the selected position as an
    // index into this same table.
    for (const WpsKeyLengthItem& item : kWpsKeyLengthItems) {
        char text[8];
        wsprintfA(text, "%d", item.limit);
        SendDlgItemMessageA(m_hWnd, IDC_WPSP_KEYLEN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    for (const char* item : {"1", "2", "3", "4"})
        SendDlgItemMessageA(m_hWnd, IDC_WPSP_KEYINDEX, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    m_editSsid.SetCharClass(SES_ALL);
    // An 802.11 SSID holds at most 32 bytes.
    m_editSsid.SetLimitText(32);
    return TRUE;
}

bool CPageWPSProfile::HasCredential() const
{
    // The sign is tested before the cast, so -1 means no selection; row 0 of a list with a count
    // of 0 fails the second test.
    return m_nSelected >= 0 && static_cast<uint32_t>(m_nSelected) < WpsCredentialCount(m_List);
}

int CPageWPSProfile::Selection(int id) const
{
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

void CPageWPSProfile::Select(int id, int item)
{
    ::SendDlgItemMessageA(m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

void CPageWPSProfile::FillEncryptionItems(bool wpaFamily)
{
    // Refilling the list drops its selection, so callers must select an item afterwards. The flag
    // records which family's items are in, which lets OnAuthChanged skip needless refills.
    m_bWpaFamily = wpaFamily;
    ::SendDlgItemMessageA(m_hWnd, IDC_WPSP_ENCRY, CB_RESETCONTENT, 0, 0);
    for (const char* item : kWpsEncryptionItems[wpaFamily ? 1 : 0])
        ::SendDlgItemMessageA(m_hWnd, IDC_WPSP_ENCRY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// A new limit empties the key typed for the old one.
void CPageWPSProfile::SetKeyLimit(int limit, bool hex)
{
    // The edit's limit only restrains later typing, so a key of 26 digits would outlive a change
    // to 10 if it were not emptied here. An equal limit keeps the typed key.
    if (limit != m_nKeyLimit) {
        CString old = m_editKey.GetWindowText();
        SecureWipe(old);
        m_editKey.SetWindowText("");
    }
    m_nKeyLimit = limit;
    m_editKey.SetLimitText(static_cast<UINT>(limit));
    m_editKey.SetCharClass(hex ? SES_HEXADECIMAL : SES_ALL);
}

bool CPageWPSProfile::KeyReadOnly() const
{
    // The edit's own style is the record of this state, whether OnShowWindow or
    // ApplyEncryptionRule set it last.
    return (m_editKey.GetStyle() & ES_READONLY) != 0;
}

void CPageWPSProfile::OnShowWindow(BOOL show, UINT status)
{
    CLumioPanel::OnShowWindow(show, status);
    if (!show || !m_hWnd)
        return;
    const bool held = HasCredential();
    m_nKeyError = 0;
    SetDlgItemText(IDC_WPSP_SSID, m_strSsid);
    SetDlgItemText(IDC_WPSP_BSSID, m_strBssid);
    SetDlgItemText(IDC_WPSP_AUTH_TEXT, m_strAuth);
    SetDlgItemText(IDC_WPSP_ENCRY_TEXT, m_strEncry);
    SetDlgItemText(IDC_WPSP_KEYLEN_TEXT, m_strKeyLength);
    SetDlgItemText(IDC_WPSP_KEYINDEX_TEXT, m_strKeyIndex);

    m_initial = held ? WpsPanelSelectorsOf(m_List.Credentials[m_nSelected]) : WpsPanelSelectors();
    // A reference, so the adjustments below land in m_initial. OnPanelOK compares the selectors
    // with it, and a key length item changed only in a copy would make an untouched WEP credential
    // look edited.
    WpsPanelSelectors& s = m_initial;
    // The key edit shows what the main dialog prepared; a key with bytes an
    // edit cannot show is shown as its hexadecimal digits and kept.
    CString shown = m_strShownKey;
    if (!Printable(shown)) {
        CString hex = HexOf(shown);
        SecureWipe(shown);
        shown = hex;
        SecureWipe(hex);
        s.keyReadOnly = true;
    }
    if (held && s.wepSelectors && m_bModified) {
        // A WEP key of 5 or 13 characters starts in its hexadecimal form.
        s.keyLengthItem = m_nKeyLength == 26 ? WPS_KEY_LENGTH_ITEM_26 : WPS_KEY_LENGTH_ITEM_10;
        // The limit has to follow the corrected item, or the doubled digits would not match the
        // length the selector shows.
        s.keyLimit = kWpsKeyLengthItems[s.keyLengthItem].limit;
        s.keyHex = true;
    }
    const bool selectors = held && s.showable;
    for (int id : kSelectors)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), selectors ? SW_SHOW : SW_HIDE);
    for (int id : kValueTexts)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), selectors ? SW_HIDE : SW_SHOW);
    m_editSsid.SetReadOnly(!held);
    // The encryption items must be in place before one of them can be selected.
    FillEncryptionItems(s.wpaFamily);
    Select(IDC_WPSP_AUTH, s.authItem);
    Select(IDC_WPSP_ENCRY, s.encryptionItem);
    // Credentials without WEP get the first-choice defaults in these two lists, which are disabled
    // just below.
    Select(IDC_WPSP_KEYLEN, s.wepSelectors ? s.keyLengthItem : WPS_KEY_LENGTH_ITEM_5);
    Select(IDC_WPSP_KEYINDEX, s.wepSelectors ? s.keyIndexItem : 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WPSP_KEYLEN), s.wepSelectors);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WPSP_KEYINDEX), s.wepSelectors);
    // The limit grows to fit the text shown: with a limit of 64, 40 unprintable bytes appear as 80
    // digits and give 80. A later SetKeyLimit(64) then counts as a new limit and empties the edit.
    m_nKeyLimit = s.keyLimit > shown.GetLength() ? s.keyLimit : shown.GetLength();
    m_editKey.SetLimitText(static_cast<UINT>(m_nKeyLimit));
    m_editKey.SetCharClass(s.keyHex ? SES_HEXADECIMAL : SES_ALL);
    m_editKey.SetReadOnly(!held || s.keyReadOnly);
    m_editKey.SetWindowText(shown);
    SecureWipe(shown);

    const bool showPassword = g_WlanApi.m_bShowPassword == 1;
    for (int id : {IDC_WPSP_SHOW, IDC_WPSP_LABEL + 7})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), showPassword ? SW_SHOW : SW_HIDE);
    ShowKeyCharacters();
}

void CPageWPSProfile::ShowKeyCharacters()
{
    // The check box keeps its state while hidden, so the global setting is tested as well; a
    // character of 0 turns masking off.
    const bool visible = g_WlanApi.m_bShowPassword == 1 && IsDlgButtonChecked(IDC_WPSP_SHOW) == BST_CHECKED;
    m_editKey.SendMessage(EM_SETPASSWORDCHAR, visible ? 0 : '*');
    m_editKey.Invalidate();
}

void CPageWPSProfile::OnShowPassword()
{
    ShowKeyCharacters();
}

void CPageWPSProfile::OnAuthChanged()
{
    const bool wpa = Selection(IDC_WPSP_AUTH) >= WPS_AUTH_ITEM_WPA_PSK;
    // Only a move between open and WPA swaps the encryption items. Going from WPA-PSK to WPA2-PSK
    // keeps the list and the chosen encryption.
    if (wpa != m_bWpaFamily) {
        FillEncryptionItems(wpa);
        Select(IDC_WPSP_ENCRY, wpa ? WPS_ENCRYPTION_ITEM_TKIP : WPS_ENCRYPTION_ITEM_NONE);
    }
    // Selecting an item by message sends no CBN_SELCHANGE, so the rule has to be applied from
    // here.
    ApplyEncryptionRule();
}

void CPageWPSProfile::OnEncryptionChanged()
{
    ApplyEncryptionRule();
}

void CPageWPSProfile::OnKeyLengthChanged()
{
    ApplyKeyLengthRule();
}

void CPageWPSProfile::ApplyEncryptionRule()
{
    const int auth = Selection(IDC_WPSP_AUTH);
    const int encryption = Selection(IDC_WPSP_ENCRY);
    // Positions start again at 0 in each family's encryption list, so the encryption position
    // means WEP only together with open authentication.
    const bool wep = auth == WPS_AUTH_ITEM_OPEN && encryption == WPS_ENCRYPTION_ITEM_WEP;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WPSP_KEYLEN), wep);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WPSP_KEYINDEX), wep);
    // Without encryption there is no key to enter, so the edit is emptied and locked; choosing any
    // other combination unlocks it below.
    if (auth == WPS_AUTH_ITEM_OPEN && encryption == WPS_ENCRYPTION_ITEM_NONE) {
        CString old = m_editKey.GetWindowText();
        SecureWipe(old);
        m_editKey.SetWindowText("");
        m_editKey.SetReadOnly(TRUE);
        return;
    }
    m_editKey.SetReadOnly(FALSE);
    if (wep)
        ApplyKeyLengthRule();
    else
        SetKeyLimit(64, false);
}

void CPageWPSProfile::ApplyKeyLengthRule()
{
    // With nothing selected the combo box reports -1, which must not reach the table as an index.
    int item = Selection(IDC_WPSP_KEYLEN);
    if (item < 0 || item >= WPS_KEY_LENGTH_ITEM_COUNT)
        item = WPS_KEY_LENGTH_ITEM_5;
    SetKeyLimit(kWpsKeyLengthItems[item].limit, kWpsKeyLengthItems[item].hex);
}

// Works in the order read, compare, check, confirm, write, notify. A refusal returns without the
// close message, so the panel stays open with the user's edits and the credential untouched. Each
// return after the key has been read wipes the copy in typed first, and a new exit has to do the
// same.
void CPageWPSProfile::OnPanelOK()
{
    m_nKeyError = 0;
    if (!HasCredential() || !m_hWnd)
        return;
    VdWpsCredential& c = m_List.Credentials[m_nSelected];
    WpsPanelChoice choice;
    choice.ssid = m_editSsid.GetWindowText();
    CString typed = m_editKey.GetWindowText();
    const bool selectors = m_initial.showable;
    if (selectors) {
        choice.authItem = Selection(IDC_WPSP_AUTH);
        choice.encryptionItem = Selection(IDC_WPSP_ENCRY);
        choice.keyLengthItem = Selection(IDC_WPSP_KEYLEN);
        choice.keyIndexItem = Selection(IDC_WPSP_KEYINDEX);
        // Key length and index count only if the credential started as WEP, since otherwise
        // OnShowWindow had put defaults there. Turning WEP on is still noticed, through the
        // encryption item.
        choice.typeChanged = choice.authItem != m_initial.authItem ||
                             choice.encryptionItem != m_initial.encryptionItem ||
                             (m_initial.wepSelectors && (choice.keyLengthItem != m_initial.keyLengthItem ||
                                                         choice.keyIndexItem != m_initial.keyIndexItem));
    }
    // Rebuilds the starting text just as OnShowWindow did. Compared with the raw bytes, an
    // untouched key shown in hexadecimal would seem to have been edited.
    CString shown = m_strShownKey;
    if (!Printable(shown)) {
        CString hex = HexOf(shown);
        SecureWipe(shown);
        shown = hex;
        SecureWipe(hex);
    }
    const bool keyChanged = typed != shown;
    SecureWipe(shown);
    const bool ssidChanged = choice.ssid != WpsSsidText(c);
    if (!keyChanged && !ssidChanged && !choice.typeChanged) {
        // Nothing was edited: the credential stays exactly as received.
        SecureWipe(typed);
        SendToMain(WM_VD_WPS_PROFILE, kPanelClose, kCloseOk);
        return;
    }
    if (choice.ssid.IsEmpty()) {
        SecureWipe(typed);
        m_editSsid.SetFocus();
        m_editSsid.ShowTip("The SSID may not be empty.");
        return;
    }
    // A read-only key was not typed by the user and is not measured, nor is the key when just the
    // SSID changed.
    if (!KeyReadOnly() && (keyChanged || choice.typeChanged)) {
        m_nKeyError = WpsPanelKeyError(m_nKeyLimit, typed);
        if (m_nKeyError) {
            SecureWipe(typed);
            m_editKey.SetFocus();
            m_editKey.ShowTip(g_LangTable[m_nKeyError]);
            return;
        }
    }
    const bool unsecured = choice.authItem == WPS_AUTH_ITEM_OPEN && choice.encryptionItem == WPS_ENCRYPTION_ITEM_NONE;
    // The question is asked only when the security was changed to none; renaming a network that
    // was already open does not raise it.
    if (choice.typeChanged && unsecured &&
        MessageBox("Your configuration is not secure", "WPS", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        SecureWipe(typed);
        return;
    }
    // An unchanged key keeps its own bytes, whatever form the edit showed.
    choice.key = keyChanged ? typed : WpsKeyText(c);
    SecureWipe(typed);
    // c refers into m_List, so this edits the list in place, and it must come before the message
    // that makes the result available through Credentials().
    WriteWpsPanelChoice(choice, &c);
    SecureWipe(choice.key);
    SendToMain(WM_VD_WPS_PROFILE, kPanelClose, kCloseOk);
}

// Stores data only and touches no control, so it has to be called before the panel is shown; a
// panel already on screen keeps its old contents until its next showing.
void CPageWPSProfile::ShowCredential(const WpsCredentialShown& page)
{
    m_bModified = 0;
    m_strSsid = page.ssid;
    m_strBssid = page.bssid;
    m_strAuth = page.auth;
    m_strEncry = page.encryption;
    m_List = page.list;
    // A row the received list does not hold selects nothing.
    const int row = page.row;
    const bool held = row >= 0 && static_cast<uint32_t>(row) < WpsCredentialCount(m_List);
    m_nSelected = held ? row : -1;
    // Wiped before the early returns below, so that a row without a key cannot display the key of
    // the credential shown before it.
    SecureWipe(m_strShownKey);
    SecureWipe(m_strKey1);
    SecureWipe(m_strKey2);
    m_strKeyLength.Empty();
    m_strKeyIndex.Empty();
    m_nKeyLength = 0;
    if (!held)
        return;
    const VdWpsCredential& c = m_List.Credentials[row];
    if (c.AuthType == VD_WPS_AUTH_OPEN && c.EncryType == VD_WPS_ENCR_NONE)
        return;
    m_nKeyLength = page.keyLength;
    m_strKeyLength.Format("%d", m_nKeyLength);
    m_strKeyIndex.Format("Key#%d", page.keyIndex);
    // A length of 0 still leaves the length and index texts set, but no key to show.
    if (m_nKeyLength == 0)
        return;
    // Five characters become 10 digits and 13 become 26. The doubled length and m_bModified lead
    // OnShowWindow to the matching hexadecimal length item; a WEP key of any other length takes
    // the branch below.
    if (c.EncryType == VD_WPS_ENCR_WEP && (page.keyLength == 5 || page.keyLength == 13)) {
        // A WEP key of 5 or 13 characters is shown as its hexadecimal digits.
        m_nKeyLength *= 2;
        m_strKeyLength.Format("%d", m_nKeyLength);
        m_strKey1 = page.keyHex;
        m_strKey2 = page.keyText;
        m_strShownKey = m_strKey1;
        m_bModified = 1;
    } else {
        // This text may hold bytes an edit cannot show; OnShowWindow converts those to digits when
        // it fills the edit.
        m_strShownKey = WpsKeyText(c);
    }
}
