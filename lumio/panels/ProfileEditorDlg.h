// CProfileEditorDlg: the profile editor panel (template 179). The main
// dialog prepares its tabs for a new profile (blank, from a scan entry or
// from a WPS credential) or for editing a stored one; OK stores the
// profile and returns to the profile page.
#pragma once

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "LumioPanel.h"
#include "NivexTypes.h"
#include "Page8021XDlg.h"
#include "PageAuthEncryDlg.h"
#include "PageSystemConfigDlg.h"
#include "PageWAPIDlg.h"
#include "ProfileDraft.h"

class CProfileEditorDlg : public CLumioPanel {
public:
    enum { IDD = 179 };
    explicit CProfileEditorDlg(CWnd* parent = nullptr);
    ~CProfileEditorDlg() override;

    // Loads the profile named on the system-configuration tab into the tabs.
    void LoadProfile();
    // Builds the profile from the tabs and stores it; false (nothing
    // stored) when its name or SSID is missing or Nivex refuses it.
    bool SaveProfile();
    // Frees the draft's PAC list (the certificate buffer).
    void FreeCertificateBuffer() { FreeDraftPacList(m_Draft); }

    CPageSystemConfigDlg m_tabSystem;
    CPageAuthEncryDlg m_tabAuth;
    CPage8021XDlg m_tab8021X;
    CPageWAPIDlg m_tabWapi;
    int m_bNewProfile = 1;
    ProfileDraft m_Draft;
    VdProfile m_Profile = {};
    int m_nSaved = 0; // profiles stored since creation

protected:
    BOOL OnInitDialog() override;
    void OnPanelOK() override;
};
