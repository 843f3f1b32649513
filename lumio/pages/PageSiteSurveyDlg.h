// CPageSiteSurveyDlg: the site-survey page (template 113). It keeps its own
// copy of the merged scan list (list row i shows entry i), lets the user
// rescan, open the access-point detail, make a profile from an entry and
// connect to one; the connection's security comes from the security
// editor through the main dialog, and the request goes to the hidden
// window's queue (WM_VD_CONNECT_REQUEST 2).
#pragma once

#include <vector>

#include "lumio/queue/ActionQueue.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/profiles/ProfileDraft.h"
#include "lumio/survey/ConnectProfile.h"
#include "lumio/survey/SurveyRows.h"
#include "lumio/dialogs/Separator.h"
#include "platform/kits/ButtonST.h"
#include "platform/kits/QuickList.h"
#include "platform/kits/ShadeButtonST.h"

// Set by the scan-done callback (possibly on Nivex's notification thread),
// read by the pages' timers.
extern volatile LONG g_bSurveyScanReady;
extern volatile LONG g_bWpsScanReady;
// The scan-done callback handed to NIVR_SiteSurveyScan.
void SiteSurveyScanDone();

// The survey list, a virtual list that asks the page for its cells: Enter
// on a row reaches it (and its parent as NM_RETURN, the detail as a double
// click shows it) instead of the dialog, and the page draws its cells (the
// signal bar, the selected row's shade).
class CSurveyListCtrl : public CQuickList {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GETDLGCODE && wParam == VK_RETURN)
            return DLGC_WANTALLKEYS;
        return CQuickList::WindowProc(message, wParam, lParam);
    }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW)
            return FALSE;
        return CQuickList::OnChildNotify(message, wParam, lParam, result);
    }
};

class CPageSiteSurveyDlg : public CLumioPage, public IHiddenWindowWatcher {
public:
    enum { IDD = IDD_PAGE_SITESURVEY };
    enum { TIMER_SCAN = 1, TIMER_QUERY = 4 };

    explicit CPageSiteSurveyDlg(CWnd* parent = nullptr);
    ~CPageSiteSurveyDlg() override;

    // What the hidden window tells: the scan to read, a joined network (the
    // list is read again while Rescan may be pressed), a failed scan, a
    // queued rescan and the end of EapHost's configuration dialog.
    void ScanToRead() override { QueryScanResult(); }
    void RescanQueued() override { ClickRescan(); }
    void MediaConnected() override;
    void ScanFailed(WPARAM wParam, LPARAM lParam) override;
    void EapConfigEnded() override;

    // Rescan as its button would run it, when the button can be pressed
    // (the radio is on and no scan runs); the focus and the active window
    // stay where they are, as a queue or a timer asks it.
    void ClickRescan();
    // Reads the scan result, merges it into the kept list and refreshes.
    void QueryScanResult();
    // Rebuilds the rows from the merged scan list.
    void RefreshList();
    void StartScanTimer();
    // Builds the connection's profile from the selected entry and the
    // connection choices, and hands it to the hidden window.
    void ConnectToEntry();
    // The draft and the connection choices back to their reset values.
    void ResetDraft();
    // The security editor's OK: its choices (and its draft, when the update
    // says so) become the connection's.
    void TakeConnectChoices(const ConnectChoicesUpdate& update, const ProfileDraft& editorDraft);
    const ConnectChoices& Choices() const { return m_Choices; }
    const ProfileDraft& Draft() const { return m_Draft; }
    // A hidden network's typed name: the connection asks the security
    // editor first for a secured entry (false), else it is made now (true).
    bool ConnectToTypedSsid(const CString& typed);
    // The request the hidden window takes on WM_VD_CONNECT_REQUEST (2).
    const _ACTION_DATA* PendingRequest() const { return &m_Pending; }
    // The main dialog re-applies the active profile: the survey's last
    // connect request is forgotten.
    void ForgetConnectRequest() { m_bConnectRequested = m_bConnectPending = 0; }
    void RequestSecurityEditor();
    // Makes the entry of a list row the selected one, with its security
    // class (CCKM from Vista on when forConnect) and cipher text; false when
    // the list has no such row.
    bool SelectEntry(int row, bool forConnect = false);
    // Enables the controls by the rule of SurveyButtons.h.
    void UpdateButtons();
    // Marks the row of the connected network; rescans while it is missing.
    void MarkConnectedRow();

    CSurveyListCtrl m_listScan;
    HIMAGELIST m_hImages = nullptr;
    std::vector<SurveyRow> m_Rows; // one per list row, in display order
    int m_nSortMode = 0;           // SurveySortMode
    int m_nPrevWapiConnecting = 0;
    int m_nMissCount = 0;          // ticks the connected network was missing
    // Set while the EapHost configuration that ConnectToEntry started runs;
    // only then does its end connect.
    int m_bEapConfigPending = 0;
    CShadeButtonST m_btnRescan;
    CShadeButtonST m_btnConnect;
    CShadeButtonST m_btnAddProfile;
    CSeparator m_sepTitle;
    CButtonST m_chkShowDbm;
    int m_bScanning = 0;
    int m_bSecured = 0;
    int m_bHiddenSsid = 0;
    int m_bShowDbm = 0;
    int m_nAuthClass = 0;     // VdAuthClass of the selected entry
    int m_nEntryMode = 1;     // its InfrastructureMode
    CString m_strCipherText;
    NDIS_WLAN_BSSID_EX* m_pSelectedEntry = nullptr; // a copy of exactly its Length bytes
    NDIS_802_11_BSSID_LIST_EX* m_pSortedList = nullptr; // 64 KB
    VdProfile* m_pConnectProfile = nullptr;
    NDIS_802_11_SSID m_ConnectSsid = {};
    UINT_PTR m_nTimerId = 0;
    int m_bFirstScanDue = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnRescan();
    void OnConnect();
    void OnAddToProfile();
    void OnShowDbm();
    void OnSortChanged();
    void OnListClick(NMHDR*, LRESULT* result);
    LRESULT OnGetCellInfo(WPARAM, LPARAM cell);
    void OnListDblClick(NMHDR*, LRESULT* result);
    // Draws the signal column's bars.
    void OnListCustomDraw(NMHDR* header, LRESULT* result);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnScanFailed(WPARAM, LPARAM);
    LRESULT OnEapDialogEnded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Asks Nivex for a scan; a refused one is tried again on the scan timer.
    void StartSurveyScan();
    void ShowRows();
    bool RowSelected(int* row);

    _ACTION_DATA m_Pending = {ACTION_PROFILE, nullptr};
    // The connection choices and 802.1X draft, which the security editor's
    // OK gives.
    ConnectChoices m_Choices;
    ProfileDraft m_Draft;
    // Set by ConnectToEntry; forgotten when the main dialog re-applies the
    // active profile.
    int m_bConnectRequested = 0;
    int m_bConnectPending = 0;
};
