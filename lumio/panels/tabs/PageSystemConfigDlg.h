// CPageSystemConfigDlg: the profile editor's system-configuration tab
// (template 180): the profile's name, identifier and SSID.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"
#include "NivexTypes.h"

class CPageSystemConfigDlg : public CLumioPage {
public:
    enum { IDD = 180 };
    explicit CPageSystemConfigDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_SYSCONFIG) {}

    // A new profile made from a scan entry (its SSID preset).
    void FillForScanEntry(const NDIS_WLAN_BSSID_EX* entry, const CString& name, const CString& id);
    // A new blank profile.
    void FillForNewProfile(const CString& name, const CString& id);
    // Editing the loaded profile (the name fields are set before).
    void FillForEdit();
    // Reads the station configuration and stores its fifth word there.
    void QuerySTAConfig(int* member);
    // The fields shown on the tab's controls.
    void UpdateControls();

    CString m_strProfileName;
    CString m_strStoredName;
    CString m_strProfileId;
    CString m_strSsid;
    int m_nStaConfig = 0;
    // The owning editor's profile record.
    const VdProfile* m_pProfile = nullptr;
};

// A new profile's identifier: "0" (nothing stored yet) becomes "1".
CString NewProfileId(const CString& id);
