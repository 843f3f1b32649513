// CPageProfileDlg: the profile list page (template 114): the stored
// profiles with the active one marked, the selected one's details, and
// Add, Edit, Delete, Activate, Import and Export. A user who is neither an
// administrator nor allowed profiles by Nivex.ini can only view and
// activate. The shell reads its list's rows, refreshes it, asks it for a
// new profile's name and identifier, and has it re-apply the active
// profile through the hidden window's connect queue (WM_VD_CONNECT_REQUEST 6).
#pragma once

#include <vector>

#include "lumio/queue/ActionQueue.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/profiles/ProfileRows.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/dialogs/Separator.h"
#include "platform/kits/QuickList.h"
#include "platform/kits/ShadeButtonST.h"

class CPageProfileDlg : public CLumioPage, public IHiddenWindowWatcher {
public:
    enum { IDD = IDD_PAGE_PROFILE };
    // The list's columns: mark, identifier, name, SSID, secured, network type.
    enum { COL_MARK = 0, COL_ID, COL_NAME, COL_SSID, COL_SECURED, COL_TYPE };
    enum { TIMER_MARKS = 2, kMarkPeriodMs = 3000 };
    enum { kDetailCount = 11 };

    struct ProfileRow {
        int mark = kRowMarkNone;
        CString name;
        CString ssid;
        bool secured = false;
        int networkType = VD_NETWORK_INFRASTRUCTURE;
    };

    explicit CPageProfileDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_PROFILE) {}
    ~CPageProfileDlg() override;

    // What the hidden window tells: the stored profiles changed, the active
    // profile is to be applied again.
    void ProfilesChanged() override { RefreshProfileList(1); }
    void ActiveProfileToApply() override { ApplyActiveProfileSettings(0); }

    // Re-reads the stored profiles into the list; with 1 the first row is
    // selected.
    void RefreshProfileList(int bSelectFirst);
    // Sets the pending request to the active profile and sends it to the
    // main dialog; with 1 the advanced settings are applied with it.
    void ApplyActiveProfileSettings(int bApplyAdvance);
    CString GetNextProfileID();
    CString MakeDefaultProfileName();
    // The selected profile's details and the buttons it allows.
    void ShowProfileDetails();
    // The active row's mark from the link as it is now (the timer's work).
    void UpdateRowMarks();
    // The hidden window queued a site-survey connect: the link it makes is
    // no stored profile's until a profile is activated again.
    void NoteSurveyConnect()
    {
        m_bSurveyConnect = 1;
        m_bProfileInEffect = 0;
    }

    // A virtual list: the rows live in m_Rows, the list asks for its cells.
    CQuickList m_listProfile;
    CSeparator m_sepTitle;
    // Add, Edit, Delete, Activate, Import, Export.
    enum { kButtonCount = 6 };
    CShadeButtonST m_btnRow[kButtonCount];
    std::vector<ProfileRow> m_Rows;
    CString m_strActiveProfile;
    // A restricted user's own last activation, marked in place of the
    // stored active profile.
    CString m_strUserProfile;
    int m_bProfileInEffect = 1;
    int m_bKeepWindowsProfile = 0;
    ProfileDetailTexts m_Details;
    // The request the hidden window takes on WM_VD_CONNECT_REQUEST (6).
    _ACTION_DATA m_Action = {ACTION_PROFILE, nullptr};
    VdProfile m_ActionProfile = {};
    // 1 after the hidden window queued a connect request of the site
    // survey, 0 again when a stored profile is activated.
    int m_bSurveyConnect = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnListClick(NMHDR*, LRESULT* result);
    LRESULT OnGetCellInfo(WPARAM, LPARAM cell);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnActivate();
    bool AskProfileFile(bool open, char (&path)[MAX_PATH]);
    void OnImport();
    void OnExport();
    DECLARE_MESSAGE_MAP()

private:
    ProfileUser User() const;
    // The row the row buttons act on: the selected one, or the only one;
    // -1 (after saying so) when there is none.
    int ActionRow();
    void SelectRow(int row);
    // Each column's share of the list's width, with room for its header
    // and its widest cell.
    void FitColumns();
    void SetRowMark(int row, int mark);
    void ShowRow(int row);
    void ApplyButtons(const ProfileButtons& buttons);
    void PushDetails();
    // Runs the message box over this page (which stays alive meanwhile);
    // 1 when it was closed with OK.
    int Say(int slot);
    int SayText(const CString& text);
    // Reads the link state; false when Nivex cannot say.
    bool QueryLink(VdWlanStatus* status);
    // Reads a stored profile by name into a zeroed record.
    bool ReadProfile(const CString& name, VdProfile* profile);
    CString ReadActiveName();
    void GiveImportedProfileIds(const std::vector<CString>& before);

    HIMAGELIST m_hImages = nullptr;
    UINT_PTR m_nTimer = 0;
};
