// CPage8021XDlg: the 802.1X tab (template 189) of both editors: the EAP
// method and its settings, kept in the owning editor's draft.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"
#include "NivexTypes.h"
#include "ProfileDraft.h"

class CPage8021XDlg : public CLumioPage {
public:
    enum { IDD = 189 };
    explicit CPage8021XDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB8021X) {}

    // PEAP with MS-CHAP v2 and session resumption on.
    void ResetToDefaults();
    // The security editor's variant.
    void ResetToDefaults2();
    // For a profile made from a scan entry: the method choice is kept.
    void ResetToDefaults3();
    // Fills the tab from the owning editor's profile record.
    void LoadFromProfile();

    int m_bProfileEditor = 0;
    int m_nMethod = 0;      // VdEapMethod
    int m_nInner = 26;      // EAP type of the inner method
    int m_bSessionResumption = 1;
    // The owning editor's draft and profile record.
    ProfileDraft* m_pDraft = nullptr;
    const VdProfile* m_pProfile = nullptr;
};
