// CProfileEditorDlg: the profile editor panel (template 179). The main
// dialog prepares its tabs for a new profile (blank, from a scan entry or
// from a WPS credential) or for editing a stored one; OK checks the
// entries in the order the user meets them, stores the profile and returns
// to the profile page. A refused entry or a failed save keeps the editor
// open with everything as typed.
#pragma once

#include "lumio/profiles/EditorChecks.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/panels/LumioPanel.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/dialogs/TabDialog.h"
#include "lumio/panels/tabs/Page8021XDlg.h"
#include "lumio/panels/tabs/PageAuthEncryDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/panels/tabs/PageSystemConfigDlg.h"
#include "lumio/panels/tabs/PageWAPIDlg.h"
#include "lumio/profiles/ProfileDraft.h"

class CProfileEditorDlg : public CLumioPanel {
public:
    enum { IDD = IDD_PANEL_PROFILE_EDITOR };
    enum { TAB_SYSTEM = 0, TAB_AUTH, TAB_8021X, TAB_WAPI, TAB_COUNT };
    explicit CProfileEditorDlg(CWnd* parent = nullptr);
    ~CProfileEditorDlg() override;

    // Loads the profile named on the system-configuration tab into the tabs.
    void LoadProfile();
    // Builds the profile from the tabs and stores it under the stored
    // name; false when Nivex refuses it (said to the user).
    bool SaveProfile();
    // The draft and the WAPI paths back to their reset values.
    void ResetSettings();
    // Frees the draft's PAC list (the certificate buffer).
    void FreeCertificateBuffer() { FreeDraftPacList(m_Draft); }
    // Shows one tab and presses its button.
    void ShowTab(int tab);
    int VisibleTab() const { return m_nTab; }
    // The system-configuration tab's network type changed.
    void NetworkTypeChanged();

    // The tabs live in a host over the tab area; their buttons are shaded
    // and the shown tab's is marked.
    CTabDialog m_host;
    CShadeButtonST m_btnTab[TAB_COUNT];
    CPageSystemConfigDlg m_tabSystem;
    CPageAuthEncryDlg m_tabAuth;
    CPage8021XDlg m_tab8021X;
    CPageWAPIDlg m_tabWapi;
    int m_bNewProfile = 1;
    ProfileDraft m_Draft;
    VdProfile m_Profile = {};
    CString m_strLoadedName;
    int m_nOrigProfileID = 0;
    // The stored WAPI certificate paths, kept unless new files are chosen.
    CString m_strWapiUserCert;
    CString m_strWapiAsCert;
    int m_nSaved = 0; // profiles stored since creation

protected:
    BOOL OnInitDialog() override;
    void OnPanelOK() override;
    void OnPanelCancel() override;
    void OnTabButton(UINT id);
    // Every showing starts on the system-configuration tab.
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    // Shows a refusal's text and goes where the user mends it; false.
    bool Refuse(const EditorCheck& check);
    void UpdateTabButtons();
    // The draft's PAC list stored with the profile's name, and read back.
    void WritePacList();
    void ReadPacList(const char* name);
    // The record the tabs and the draft make.
    void BuildProfile(VdProfile& p) const;

    int m_nTab = TAB_SYSTEM;
};
