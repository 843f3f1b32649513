// CPageWPSDlg: the WPS page (template 119). The shell reads its access-point
// list and scan buffer (row i shows entry i), its received credentials and
// the selected credential's key fields, enables its start buttons with the
// radio, stores its credentials and rebuilds its credential list.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"
#include "NivexTypes.h"

class CPageWPSDlg : public CLumioPage {
public:
    enum { IDD = 119 };
    explicit CPageWPSDlg(CWnd* parent = nullptr);
    ~CPageWPSDlg() override;

    // The rectangle of the main dialog's lower frame.
    void SetPanelRect(RECT rect) { m_rcPanel = rect; }
    BOOL AlwaysTrue() { return TRUE; }
    // Refills the access-point list from the merged scan list.
    void FillApList();
    // Enables the buttons from the selections.
    void UpdateButtons();
    // Stores the received credentials with the page's configuration.
    void WriteProfiles();
    // Rebuilds the credential rows and selects row 0.
    void RefreshCredentialList();
    // The two WPS start buttons (push button and PIN).
    void EnableStartButtons(bool enable);

    CListCtrl m_listAp;
    CListCtrl m_listCredential;
    NDIS_802_11_BSSID_LIST_EX* m_pScanList = nullptr; // 64 KB
    VdWpsConfig m_Config = {};
    VdWpsProfileList m_CredentialList = {};
    // The selected credential as shown: SSID, BSSID, authentication and
    // encryption texts, its key length and index, its key as hexadecimal
    // digits and as characters.
    CString m_strSsid;
    CString m_strBssid;
    CString m_strAuth;
    CString m_strEncry;
    int m_nKeyLength = 0;
    int m_nKeyIndex = 0;
    CString m_strKeyHex;
    CString m_strKeyText;
    // The received credential being tried (written by the hidden window).
    int m_nCurrentCredential = 0;
    RECT m_rcPanel = {};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
