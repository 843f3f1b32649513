#include "PageAuthEncryDlg.h"

#include "SecureText.h"

void ChoicesForScanEntry(int authClass, bool privacy, const CString& cipher, int* auth, int* encryption)
{
    if (!privacy) {
        *auth = 0;
        *encryption = 0;
        return;
    }
    if (authClass < 1 || authClass > 8) {
        *auth = 0;
        *encryption = 1;
        return;
    }
    // Security class -> authentication choice.
    static const int kAuthOfClass[] = {0, 3, 4, 7, 5, 6, 8, 9, 10};
    *auth = kAuthOfClass[authClass];
    if (cipher == CString("TKIP"))
        *encryption = 2;
    else if (cipher == CString("SMS4"))
        *encryption = 4;
    else
        *encryption = 3;
}

void CPageAuthEncryDlg::WipeKeys()
{
    SecureWipe(m_strPsk);
    for (CString& key : m_strWepKey)
        SecureWipe(key);
}

void CPageAuthEncryDlg::ResetToDefaults()
{
    WipeKeys();
    m_nAuthChoice = 0;
    m_nEncryptionChoice = 0;
    m_nDefaultKey = 0;
    for (int& format : m_nKeyFormat)
        format = 0;
    m_nPskFormat = 0;
    m_b8021X = 0;
}

void CPageAuthEncryDlg::PrepareFromScanEntry(const NDIS_WLAN_BSSID_EX* entry, int authClass, int privacy,
                                             const CString& cipher)
{
    ResetToDefaults();
    if (entry)
        m_bInfrastructure = entry->InfrastructureMode == Ndis802_11Infrastructure ? 1 : 0;
    ChoicesForScanEntry(authClass, privacy == 1, cipher, &m_nAuthChoice, &m_nEncryptionChoice);
}

void CPageAuthEncryDlg::PrepareFromScanEntry2(const NDIS_WLAN_BSSID_EX* entry, int authClass, const CString& cipher)
{
    PrepareFromScanEntry(entry, authClass, 1, cipher);
}

void CPageAuthEncryDlg::SelectStoredModes()
{
    if (m_nAuthChoice < 0 || m_nAuthChoice > 11)
        m_nAuthChoice = 0;
    if (m_nEncryptionChoice < 0 || m_nEncryptionChoice > 4)
        m_nEncryptionChoice = 0;
}
