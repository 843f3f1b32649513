// CPageProfileDlg: the profile list page (template 114). The shell reads its
// list's rows, refreshes it, asks it for a new profile's name and
// identifier, and has it re-apply the active profile through the hidden
// window's connect queue (WM_VD_CONNECT_REQUEST 6).
#pragma once

#include "ActionQueue.h"
#include "LanguageTable.h"
#include "LumioPage.h"
#include "NivexTypes.h"

class CPageProfileDlg : public CLumioPage {
public:
    enum { IDD = 114 };
    // The list's columns: mark, identifier, name, SSID, secured, network type.
    enum { COL_MARK = 0, COL_ID, COL_NAME, COL_SSID, COL_SECURED, COL_TYPE };

    explicit CPageProfileDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_PROFILE) {}
    ~CPageProfileDlg() override;

    // Re-reads the stored profiles into the list; with 1 the first row is
    // selected.
    void RefreshProfileList(int bSelectFirst);
    // Sets the pending request to the active profile and sends it to the
    // main dialog; with 1 the advanced settings are applied with it.
    void ApplyActiveProfileSettings(int bApplyAdvance);
    CString GetNextProfileID();
    CString MakeDefaultProfileName();

    CListCtrl m_listProfile;
    // The request the hidden window takes on WM_VD_CONNECT_REQUEST (6).
    _ACTION_DATA m_Action = {ACTION_PROFILE, nullptr};
    VdProfile m_ActionProfile = {};
    // 1 after the hidden window queued a connect request of the site
    // survey, 0 again when a stored profile is activated.
    int m_bSurveyConnect = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
