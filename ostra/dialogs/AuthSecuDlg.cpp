/*
 * Edits one security block: authentication, encryption, WEP keys, pre-shared key, rekeying and
 * RADIUS. OnInitDialog reads the block into members and OnOK writes it back; in between, Exchange
 * moves values between members and controls. A change of authentication refills the encryption
 * list, the encryption choice then decides which fields are enabled, and the key formats are
 * applied last. Typed keys are wiped when the dialog is accepted, when its window goes and in the
 * destructor.
 */
#include "ostra/dialogs/AuthSecuDlg.h"

#include <string.h>

#include "ostra/config/ApConfigRules.h"
#include "ostra/controls/Captions.h"
#include "ostra/controls/ComboItems.h"
#include "ostra/language/TextFormat.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/security/ApKeyChecks.h"
#include "platform/secure/SecureText.h"

namespace {

const int kKeyEdits[4] = {IDC_SEC_KEY1, IDC_SEC_KEY2, IDC_SEC_KEY3, IDC_SEC_KEY4};
const int kFormatCombos[4] = {IDC_SEC_KEY_FORMAT1, IDC_SEC_KEY_FORMAT2, IDC_SEC_KEY_FORMAT3, IDC_SEC_KEY_FORMAT4};
const int kKeyRadios[4] = {IDC_SEC_KEY_RADIO1, IDC_SEC_KEY_RADIO2, IDC_SEC_KEY_RADIO3, IDC_SEC_KEY_RADIO4};

// A fixed-size text of the block, which need not be terminated.
CString Field(const char* text, size_t size)
{
    return CString(text, static_cast<int>(strnlen(text, size)));
}

std::string Text(const CString& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

} // namespace

BEGIN_MESSAGE_MAP(CAuthSecuDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SEC_AUTH, OnAuthChange)
    ON_CBN_SELCHANGE(IDC_SEC_ENCRYPT, OnEncryptionChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SEC_KEY_FORMAT1, IDC_SEC_KEY_FORMAT4, OnKeyFormatChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SEC_KEY_RADIO1, IDC_SEC_KEY_RADIO4, OnDefaultKey)
    ON_BN_CLICKED(IDC_SEC_REKEY_UNIT, OnRekeyUnit)
    ON_BN_CLICKED(IDC_SEC_SHOW_PASSWORD, OnShowPassword)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAuthSecuDlg::CAuthSecuDlg(CWnd* parent) : CDialog(IDD, parent)
{
    memset(&m_Block, 0, sizeof m_Block);
}

CAuthSecuDlg::~CAuthSecuDlg()
{
    // The keys do not outlive the dialog.
    WipeTypedKeys();
    SecureZeroMemory(&m_Block, sizeof m_Block);
}

void CAuthSecuDlg::WipeTypedKeys()
{
    SecureWipe(m_strPsk);
    SecureWipe(m_strRadiusKey);
    for (CString& key : m_strWepKey)
        SecureWipe(key);
}

bool CAuthSecuDlg::N11() const
{
    return g_ApLib.Is80211NSupport() != 0;
}

void CAuthSecuDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SEC_AUTH, m_comboAuth);
    DDX_Control(dx, IDC_SEC_ENCRYPT, m_comboEncryption);
    DDX_Control(dx, IDC_SEC_PSK, m_editPsk);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(dx, kFormatCombos[i], m_comboFormat[i]);
        DDX_Control(dx, kKeyEdits[i], m_editWepKey[i]);
        DDX_Text(dx, kKeyEdits[i], m_strWepKey[i]);
        DDX_CBIndex(dx, kFormatCombos[i], m_nKeyFormat[i]);
    }
    DDX_Text(dx, IDC_SEC_PSK, m_strPsk);
    DDX_Text(dx, IDC_SEC_REKEY, m_strRekey);
    DDX_Text(dx, IDC_SEC_RADIUS_PORT, m_strRadiusPort);
    DDX_Text(dx, IDC_SEC_RADIUS_KEY, m_strRadiusKey);
    DDX_Radio(dx, IDC_SEC_KEY_RADIO1, m_nDefaultKey);
    DDX_Check(dx, IDC_SEC_SHOW_PASSWORD, m_bShowPassword);
}

// UpdateData covers only what DoDataExchange lists. The IP address and the two choice combos are
// moved here, the combos by item data because their row numbers shift with the rows offered. Code
// that needs m_nAuthMode, m_nEncryption or m_nRadiusIp up to date must call this and not
// UpdateData alone.
BOOL CAuthSecuDlg::Exchange(BOOL save)
{
    BOOL ok = UpdateData(save);
    HWND ip = ::GetDlgItem(m_hWnd, IDC_SEC_RADIUS_IP);
    if (save) {
        ::SendMessageA(ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&m_nRadiusIp));
        m_nAuthMode = ComboSelectedItemData(m_comboAuth);
        m_nEncryption = ComboSelectedItemData(m_comboEncryption);
    } else {
        ::SendMessageA(ip, IPM_SETADDRESS, 0, static_cast<LPARAM>(m_nRadiusIp));
        ComboSelectItemData(m_comboAuth, m_nAuthMode);
        ComboSelectItemData(m_comboEncryption, m_nEncryption);
    }
    return ok;
}

BOOL CAuthSecuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    const ApSecurityConfig& b = m_Block;
    m_nRadiusIp = b.RadiusServerIp;
    m_nAuthMode = b.AuthenMode;
    m_nEncryption = b.EncryStatus;
    m_strRekey = std::to_string(b.nRekeyInterval).c_str();
    m_nRekeyMethod = static_cast<int>(b.nRekeyMethod);
    m_strRadiusKey = Field(b.RadiusKey, sizeof b.RadiusKey);
    // The key comes with a length instead of a terminator; a length beyond the field is cut to the
    // field.
    m_strPsk = CString(b.Psk, static_cast<int>(b.nPskLen > sizeof b.Psk ? sizeof b.Psk : b.nPskLen));
    m_strRadiusPort = std::to_string(b.nRadiusPort).c_str();
    for (int i = 0; i < 4; ++i) {
        m_nKeyFormat[i] = b.KeyFormat[i] == 1 ? 1 : 0;
        m_strWepKey[i] = Field(b.WepKey[i], sizeof b.WepKey[i]);
    }
    m_nDefaultKey = b.nDefaultKeyIndex < 4 ? static_cast<int>(b.nDefaultKeyIndex) : 0;

    SetWindowText(g_UIStrings[IDS_TAB_AUTHSEC]);
    SetCaptions(m_hWnd, {{IDC_SEC_AUTH_LABEL, IDS_AUTH_AUTH_TYPE}, {IDC_SEC_ENCRYPT_LABEL, IDS_ENCRYPTYPE},
                    {IDC_SEC_PSK_LABEL, IDS_WPAPSKKEY},       {IDC_SEC_REKEY_LABEL, IDS_GROUPREKEY},
                    {IDC_SEC_WEP_GROUP, IDS_AUTH_WEPKEY},     {IDC_SEC_KEY_RADIO1, IDS_AUTH_KEY1},
                    {IDC_SEC_KEY_RADIO2, IDS_AUTH_KEY2},      {IDC_SEC_KEY_RADIO3, IDS_AUTH_KEY3},
                    {IDC_SEC_KEY_RADIO4, IDS_AUTH_KEY4},      {IDOK, IDS_OK},
                    {IDCANCEL, IDS_CANCEL}});
    SetDlgItemText(IDC_SEC_KEY_NOTE, FormatWithText(g_UIStrings.Text(IDS_KEY_LENGTH_DESCRIPTION_HEX), "\n").c_str());
    SetRekeyUnitCaption();
    m_editPsk.LimitText(64);

    m_comboAuth.ResetContent();
    const bool prohibitWep = g_ApLib.m_bAllowWEPonHT == 0;
    static const struct {
        uint32_t code;
        UiText text;
    } authTexts[] = {{0, IDS_OPENSYSTEM}, {1, IDS_SHARED}, {4, IDS_WPAPSK}, {7, IDS_WPA2PSK}, {9, IDS_WPAPSK_WPA2PSK}};
    for (uint32_t code : AuthenticationRows(N11(), prohibitWep))
        for (const auto& a : authTexts)
            if (a.code == code)
                ComboAddItem(m_comboAuth, g_UIStrings[a.text], code);
    for (int i = 0; i < 4; ++i) {
        m_comboFormat[i].ResetContent();
        // The row order is part of the data: DDX_CBIndex moves the row number itself, so
        // hexadecimal must stay row 0 and ASCII row 1, the values kept in KeyFormat.
        m_comboFormat[i].AddString(g_UIStrings[IDS_HEXA]);
        m_comboFormat[i].AddString(g_UIStrings[IDS_ASCII]);
    }
    const bool canShow = g_ApLib.m_bShowPassword == 1;
    SetDlgItemText(IDC_SEC_SHOW_PASSWORD, g_UIStrings[IDS_SHOW_PASSWARD]);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SEC_SHOW_PASSWORD), canShow ? SW_SHOW : SW_HIDE);
    // The rows must exist before Exchange can select one, and they depend on m_nAuthMode, loaded
    // from the block above. OnAuthChange comes last because it reads the controls back.
    FillEncryptionRows();
    Exchange(FALSE);
    OnAuthChange();
    return TRUE;
}

void CAuthSecuDlg::SetRekeyUnitCaption()
{
    const char* caption = m_nRekeyMethod == 0 ? g_UIStrings[IDS_10Seconds]
                          : m_nRekeyMethod == 1 ? g_UIStrings[IDS_KPackets]
                                                : "";
    SetDlgItemText(IDC_SEC_REKEY_UNIT, caption);
}

void CAuthSecuDlg::Refuse(const std::string& text)
{
    MessageBox(text.c_str(), g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
}

// Reads the edit itself and not m_strRekey, because its callers run it before their Exchange. It
// tells the user about a bad value, so callers just return.
bool CAuthSecuDlg::RekeyIntervalValid()
{
    CString text;
    GetDlgItemText(IDC_SEC_REKEY, text);
    uint32_t value = 0;
    if (IsValidRekeyInterval(Text(text), &value))
        return true;
    Refuse(g_UIStrings.Text(IDS_GROUPREKEY_ERR));
    return false;
}

// Works from m_nAuthMode and not from the combo, so the member must be current. The refilled list
// has no selection until the caller runs Exchange(FALSE).
void CAuthSecuDlg::FillEncryptionRows()
{
    static const struct {
        uint32_t code;
        UiText text;
    } encryptionTexts[] = {{0, IDS_WEP}, {1, IDS_NOTUSE}, {4, IDS_TKIP}, {6, IDS_AES}, {8, IDS_BOTH}};
    m_comboEncryption.ResetContent();
    for (uint32_t code : EncryptionRows(m_nAuthMode, N11(), g_ApLib.m_bAllowTKIPonHT == 0, g_ApLib.m_bAllowWEPonHT == 0))
        for (const auto& e : encryptionTexts)
            if (e.code == code)
                ComboAddItem(m_comboEncryption, g_UIStrings[e.text], code);
}

// The first Exchange takes the new authentication mode, and the second selects the old encryption
// again if it is still offered, else the first row. In that case m_nEncryption is out of date
// until OnEncryptionChange reads the combo back.
void CAuthSecuDlg::OnAuthChange()
{
    if (!RekeyIntervalValid())
        return;
    Exchange(TRUE);
    FillEncryptionRows();
    Exchange(FALSE);
    OnEncryptionChange();
}

void CAuthSecuDlg::OnEncryptionChange()
{
    if (!RekeyIntervalValid())
        return;
    Exchange(TRUE);
    const DWORD a = m_nAuthMode, e = m_nEncryption;
    const int wep[] = {IDC_SEC_KEY1,        IDC_SEC_KEY2,        IDC_SEC_KEY3,        IDC_SEC_KEY4,
                       IDC_SEC_KEY_FORMAT1, IDC_SEC_KEY_FORMAT2, IDC_SEC_KEY_FORMAT3, IDC_SEC_KEY_FORMAT4,
                       IDC_SEC_KEY_RADIO1,  IDC_SEC_KEY_RADIO2,  IDC_SEC_KEY_RADIO3,  IDC_SEC_KEY_RADIO4,
                       IDC_SEC_WEP_GROUP,   IDC_SEC_KEY_NOTE};
    const int wpa[] = {IDC_SEC_PSK, IDC_SEC_REKEY, IDC_SEC_REKEY_UNIT};
    const int radius[] = {IDC_SEC_RADIUS_PORT, IDC_SEC_RADIUS_IP, IDC_SEC_RADIUS_KEY};
    auto enable = [this](const int* ids, size_t n, BOOL on) {
        for (size_t i = 0; i < n; ++i)
            ::EnableWindow(::GetDlgItem(m_hWnd, ids[i]), on);
    };
    // A mode that no branch below handles clears this flag, and the fields then stay enabled or
    // disabled as they were.
    bool known = true;
    BOOL wepOn = FALSE, pskOn = FALSE, rekeyOn = FALSE, radiusOn = FALSE;
    // Open system (0) with encryption not used (1) needs no field, so all flags stay FALSE. Open
    // system with WEP (0) goes on to the next branch, which enables the key fields.
    if ((a == 0 || a == 2) && e == 1) {
    } else if (a <= 2) {
        wepOn = TRUE;
    } else if (a == 3) {
        rekeyOn = radiusOn = TRUE;
    } else if (a == 4 || a == 7 || a == 9) {
        pskOn = rekeyOn = TRUE;
    } else {
        known = false;
    }
    if (known) {
        enable(wep, sizeof wep / sizeof wep[0], wepOn);
        enable(radius, sizeof radius / sizeof radius[0], radiusOn);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SEC_PSK), pskOn);
        // Skips the first entry, the pre-shared key, which has its own flag: a mode can use
        // rekeying without it.
        enable(wpa + 1, 2, rekeyOn);
    }
    for (int i = 0; i < 4; ++i)
        ApplyKeyFormat(i);
}

void CAuthSecuDlg::ApplyKeyFormat(int key)
{
    const bool ascii = m_nKeyFormat[key] == 1;
    CSmartEdit& edit = m_editWepKey[key];
    edit.SetCharClass(ascii ? SES_ALL : SES_HEXADECIMAL);
    // Both limits stand for 13 bytes, since a hexadecimal key takes two digits for each.
    edit.LimitText(ascii ? 13 : 26);
    // Hexadecimal keys are kept in lower case; ASCII keys keep their case.
    if (ascii) {
        edit.ModifyStyle(ES_LOWERCASE, 0);
    } else {
        // The style acts on characters typed from now on, so text already in the edit is converted
        // below.
        edit.ModifyStyle(0, ES_LOWERCASE);
        CString text;
        WipeOnExit<CString> wipeText(text);
        edit.GetWindowText(text);
        std::string typed = Text(text);
        std::string lower = NormaliseWepKey(typed, 0);
        WipeOnExit<std::string> wipeTyped(typed), wipeLower(lower);
        if (lower != typed)
            edit.SetWindowText(lower.c_str());
    }
}

// The exchange must come first, since ApplyKeyFormat reads m_nKeyFormat. The message map covers
// the four combos as one range, so their identifiers must stay consecutive.
void CAuthSecuDlg::OnKeyFormatChange(UINT id)
{
    UpdateData(TRUE);
    for (int i = 0; i < 4; ++i)
        if (kFormatCombos[i] == static_cast<int>(id))
            ApplyKeyFormat(i);
}

// The button's identifier is not needed: DDX_Radio stores the position of the checked button in
// m_nDefaultKey.
void CAuthSecuDlg::OnDefaultKey(UINT)
{
    UpdateData(TRUE);
}

// No control is bound to the unit, so m_nRekeyMethod alone holds it until OnOK. The number in the
// interval edit is not converted.
void CAuthSecuDlg::OnRekeyUnit()
{
    m_nRekeyMethod = m_nRekeyMethod == 1 ? 0 : 1;
    SetRekeyUnitCaption();
}

void CAuthSecuDlg::OnShowPassword()
{
    if (g_ApLib.m_bShowPassword != 1) {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_SEC_SHOW_PASSWORD), SW_HIDE);
        return;
    }
    const bool clear = IsDlgButtonChecked(IDC_SEC_SHOW_PASSWORD) == BST_CHECKED;
    for (int id : {IDC_SEC_KEY1, IDC_SEC_KEY2, IDC_SEC_KEY3, IDC_SEC_KEY4, IDC_SEC_PSK}) {
        HWND edit = ::GetDlgItem(m_hWnd, id);
        // Each edit is enabled only while its mask changes and then returned to its earlier state,
        // so the choice made by OnEncryptionChange stands.
        const BOOL wasEnabled = ::IsWindowEnabled(edit);
        ::EnableWindow(edit, TRUE);
        ::SendMessageA(edit, EM_SETPASSWORDCHAR, clear ? 0 : '*', 0);
        ::InvalidateRect(edit, nullptr, TRUE);
        ::EnableWindow(edit, wasEnabled);
    }
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_SEC_PSK));
}

// Checks the members and not the controls, so Exchange(TRUE) must have run. The two wipers cover
// the local copies on every return path.
bool CAuthSecuDlg::KeysValid()
{
    std::string keys[4];
    WipeOnExit<std::string> wipeKeys(keys);
    uint32_t formats[4];
    for (int i = 0; i < 4; ++i) {
        keys[i] = Text(m_strWepKey[i]);
        formats[i] = static_cast<uint32_t>(m_nKeyFormat[i]);
    }
    std::string psk = Text(m_strPsk);
    WipeOnExit<std::string> wipePsk(psk);
    const KeyVerdict verdict =
        CheckSecurityKeys(m_nAuthMode, m_nEncryption, psk, keys, formats, static_cast<uint32_t>(m_nDefaultKey));
    switch (verdict.problem) {
    case KeyProblem::None:
        return true;
    case KeyProblem::Psk:
        Refuse(g_UIStrings.Text(IDS_MSGPSKKEYINVALID));
        return false;
    case KeyProblem::HexWep:
        Refuse(FormatWithNumber(g_UIStrings.Text(IDS_MSGHEXWEPKEYINVALID), verdict.keyNumber));
        return false;
    case KeyProblem::AsciiWep:
        Refuse(FormatWithNumber(g_UIStrings.Text(IDS_MSGASCIIWEPKEYINVALID), verdict.keyNumber));
        return false;
    }
    return false;
}

void CAuthSecuDlg::OnOK()
{
    // Fields not written below must end up zero. The typed values are still in the controls, so a
    // refusal does not lose them.
    SecureZeroMemory(&m_Block, sizeof m_Block);
    // The order matters: the interval is read from its edit, Exchange fills the members, and
    // KeysValid judges those members. A failure in any of them leaves the dialog open.
    if (!RekeyIntervalValid() || !Exchange(TRUE) || !KeysValid())
        return;
    ApSecurityConfig& b = m_Block;
    b.AuthenMode = m_nAuthMode;
    b.EncryStatus = m_nEncryption;
    b.RadiusServerIp = m_nRadiusIp;
    for (int i = 0; i < 4; ++i)
        b.KeyFormat[i] = static_cast<uint32_t>(m_nKeyFormat[i]);
    b.nDefaultKeyIndex = static_cast<uint32_t>(m_nDefaultKey);
    uint32_t port = 0;
    // A bad port is stored as 0 without a message. "70000" has five digits and passes the length
    // test, but it exceeds the bound and so gives 0.
    b.nRadiusPort = ParseBoundedDecimal(Text(m_strRadiusPort), 0, 65535, &port) ? port : 0;
    uint32_t rekey = 0;
    // The result can be ignored: RekeyIntervalValid has already accepted this same text.
    IsValidRekeyInterval(Text(m_strRekey), &rekey);
    b.nRekeyInterval = rekey;
    b.nRekeyMethod = static_cast<uint32_t>(m_nRekeyMethod == 1 ? 1 : 0);
    // This copy cuts the text to leave room for a NUL, unlike the pre-shared key below, which may
    // fill its field because its length is stored.
    lstrcpynA(b.RadiusKey, m_strRadiusKey, sizeof b.RadiusKey);
    const size_t pskLength = static_cast<size_t>(m_strPsk.GetLength()) > sizeof b.Psk ? sizeof b.Psk
                                                                                      : static_cast<size_t>(m_strPsk.GetLength());
    memcpy(b.Psk, m_strPsk.GetString(), pskLength);
    b.nPskLen = static_cast<uint32_t>(pskLength);
    // WEP keys are stored only for shared authentication or open system with WEP. In other modes
    // the key fields keep their zeros, though the formats and the default index are stored all the
    // same.
    if (m_nAuthMode == 1 || (m_nAuthMode == 0 && m_nEncryption == 0)) {
        for (int i = 0; i < 4; ++i) {
            std::string typed = Text(m_strWepKey[i]);
            std::string key = NormaliseWepKey(typed, b.KeyFormat[i]);
            lstrcpynA(b.WepKey[i], key.c_str(), sizeof b.WepKey[i]);
            SecureWipe(typed);
            SecureWipe(key);
        }
    }
    // The keys go back in the block only (the exchange above took the rest).
    WipeTypedKeys();
    EndDialog(IDOK);
}

void CAuthSecuDlg::OnDestroy()
{
    // The flag is still set when the window is destroyed without EndDialog. Ending the loop here
    // lets DoModal return with IDCANCEL; after OnOK the flag is already clear, so IDOK stands.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(IDCANCEL);
    WipeTypedKeys();
    Default();
}
