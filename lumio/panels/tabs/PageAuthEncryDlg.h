// CPageAuthEncryDlg: the authentication and encryption tab (template 185)
// of both editors: the choices and keys the editors and the main dialog
// read and write.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"
#include "NivexTypes.h"

class CPageAuthEncryDlg : public CLumioPage {
public:
    enum { IDD = 185 };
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
    void WipeKeys();

    int m_nAuthChoice = 0;       // 0 Open .. 10 CCKM, 11 CCX
    int m_nEncryptionChoice = 0; // 0 None, 1 WEP, 2 TKIP, 3 AES, 4 SMS4
    int m_bProfileEditor = 0;    // 1 while an existing profile is edited
    int m_nDefaultKey = 0;       // 0..3
    int m_nKeyFormat[4] = {};    // 0 hexadecimal (10 or 26 digits), 1 ASCII
    int m_nPskFormat = 0;
    int m_b8021X = 0;
    int m_bInfrastructure = 1;
    CString m_strPsk;
    CString m_strWepKey[4];
};

// The authentication and encryption choices for a scan entry's security
// class, privacy and cipher text.
void ChoicesForScanEntry(int authClass, bool privacy, const CString& cipher, int* auth, int* encryption);
