// CPageAuthEncryDlg: the authentication and encryption tab (template 185)
// of both editors: the choices and keys the editors and the main dialog
// read and write. The authentication and the encryption are chosen on menu
// buttons; their menus hold what the Windows version, WAPI and the adapter
// allow (chosen when the tab is made) and grey what the network type and the
// other choice rule out just before they show. A chosen authentication
// forces the encryption it needs, and only the key fields it uses can be
// typed. The members follow every change of the controls.
#pragma once

#include <functional>

#include "lumio/profiles/AuthTabRules.h"
#include "platform/kits/ButtonST.h"
#include "lumio/profiles/KeyChecks.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/SmartEdit.h"

class CPageAuthEncryDlg : public CLumioPage {
public:
    enum { IDD = IDD_TAB_AUTHENCRY };
    enum { kTipMs = 4000 };
    explicit CPageAuthEncryDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_AUTHSEC) {}
    ~CPageAuthEncryDlg() override { WipeKeys(); }

    // Open, no encryption, hexadecimal WEP keys, ASCII pre-shared key, no 802.1X.
    void ResetToDefaults();
    // Presets from a scan entry: its security class (VdAuthClass), whether
    // it asks for privacy and its cipher text (profile editor).
    void PrepareFromScanEntry(const NDIS_WLAN_BSSID_EX* entry, int authClass, int privacy, const CString& cipher);
    // The same for the security editor, which opens only for entries that
    // ask for privacy.
    void PrepareFromScanEntry2(const NDIS_WLAN_BSSID_EX* entry, int authClass, const CString& cipher);
    // Selects the stored choices (the controls follow them).
    void SelectStoredModes();
    // The network type changed on the system-configuration tab.
    void SetInfrastructure(int infrastructure);
    // Checks the typed keys against the choices; on a fault the key's field
    // takes the focus, its tip shows beside it, and 0 comes back. eapMd5:
    // 802.1X runs MD5-Challenge, which keeps the typed WEP keys.
    int ValidateKeys(bool eapMd5);
    void WipeKeys();
    // The members shown on the controls.
    void UpdateControls();
    // The rules' inputs as they are now.
    AuthTabContext Context() const;

    int m_nAuthMode = 0;         // 0 Open .. 10 CCKM, 11 CCX
    int m_nEncryption = 0;       // 0 None, 1 WEP, 2 TKIP, 3 AES, 4 SMS4, 5 TKIP-MFP, 6 AES-MFP
    int m_bProfileEditor = 0;    // 1 while an existing profile is edited
    int m_nDefaultKey = 0;       // 0..3
    int m_nKeyFormat[4] = {};    // 0 hexadecimal (10 or 26 digits), 1 ASCII
    int m_nPskFormat = 1;
    int m_bUse8021X = 0;
    int m_bShowKeys = 0;         // the show-password box (kept only where Lumio.ini allows it)
    int m_bInfrastructure = 1;
    CString m_strPsk;
    CString m_strKey[4];         // the WEP keys
    // Told after the choices changed (the owner enables its 802.1X tab).
    std::function<void()> m_onChoicesChanged;
    // The tip of the key field that shows one (its text the fault), or
    // null; a tip hides itself after four seconds, or as soon as its field
    // is no longer seen (another tab, the editor closed).
    CInfoWnd* ShownTip();
    // The key fields (hexadecimal digits only while their format is
    // hexadecimal) and the format menu buttons beside them.
    CSmartEdit m_editKey[4];
    CSmartEdit m_editPsk;
    CButtonST m_btnKeyFormat[4];
    CButtonST m_btnPskFormat;
    // The authentication and encryption menu buttons, and the 802.1X box.
    CButtonST m_btnAuthMode;
    CButtonST m_btnEncryption;
    CButtonST m_btnUse8021X;

protected:
    BOOL OnInitDialog() override;
    // A menu is about to open (its items captioned and greyed), and its
    // item chosen.
    LRESULT OnAuthModeMenu(WPARAM menu, LPARAM control);
    LRESULT OnEncryptionMenu(WPARAM menu, LPARAM control);
    void OnAuthModeChosen(UINT id);
    void OnEncryptionChosen(UINT id);
    void On8021X();
    void OnPskChanged();
    void OnKeyChanged(UINT id);
    // A format button's menu is about to open (its items captioned), and
    // its item chosen: the format of the key whose button opened it.
    LRESULT OnFormatMenu(WPARAM menu, LPARAM control);
    void OnFormatChosen(UINT id);
    void OnDefaultKey(UINT id);
    void OnShowKeys();
    DECLARE_MESSAGE_MAP()

private:
    // Runs the rules after an authentication or encryption choice.
    void ApplyRules();
    // The buttons show the choices.
    void ShowChoices();
    void EnableKeyFields();
    // A key's format (0 hexadecimal, 1 ASCII) with its caption, character
    // class and length; the typed text stays as it is.
    void ApplyKeyFormat(int key);
    void ApplyPskFormat();
    // The key fields in plain text or as stars, and the box shown where
    // Lumio.ini allows it.
    void ApplyKeyVisibility();
    void ShowTip(int control, int textKey);
    void HideTips();
    bool m_bFilling = false;
    int m_nFormatMenuFrom = 0; // the format button whose menu opened last
    // The menus this tab shows, picked when it is made.
    AuthMenuKind m_authMenu = AuthMenuKind::Vista;
    EncryptionMenuKind m_encryptionMenu = EncryptionMenuKind::Plain;
};

// The authentication and encryption choices for a scan entry's security
// class, privacy and cipher text.
void ChoicesForScanEntry(int authClass, bool privacy, const CString& cipher, int* auth, int* encryption);
// A menu item's language slot: authentication choices 0..11, encryption 0..6.
int AuthChoiceText(int choice);
// Whether the 802.1X box is offered for these choices: infrastructure only;
// from Vista on for Open with WEP alone, before it for Open, Shared, CCKM
// and CCX.
bool Use8021XOffered(int auth, int encryption, bool infrastructure, bool vista);
// The caption of an authentication choice as the list shows it: before
// Vista (an OS code below 10) WPA and WPA2 say they do CCKM too.
CString AuthChoiceCaption(int choice, int osCode);
int EncryptionChoiceText(int choice);
// Whether the WEP key fields are typed for these choices, and the
// pre-shared key field.
bool WepKeysUsed(int auth, int encryption, bool use8021X);
bool PskUsed(int auth);
