// CPageWPSDlg: the WPS page (template 119). It lists the access points of
// the last scan that announce WPS (row i shows entry i of its scan buffer),
// runs push-button and PIN sessions through the driver and follows their
// status, keeps the credentials a session delivers (or, as registrar, the
// one it hands out), and asks the main dialog to connect with them. While
// the main dialog exists the page owns the WPS sessions: the hidden window
// hands it a press of the adapter's button and leaves the status alone.
#pragma once

#include <vector>

#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/dialogs/Separator.h"
#include "platform/kits/ComboBoxSuper.h"
#include "platform/kits/ProgressCtrlX.h"
#include "platform/kits/QuickList.h"
#include "platform/kits/SmartEdit.h"
#include "lumio/wps/WpsCredentials.h"
#include "lumio/wps/WpsPageRules.h"
#include "lumio/wps/WpsPanelRules.h"
#include "lumio/wps/WpsPin.h"

class CPageWPSDlg : public CLumioPage, public IHiddenWindowWatcher {
public:
    enum { IDD = IDD_PAGE_WPS };
    // The page's timers.
    enum {
        TIMER_STATUS = 2,     // 200 ms: the session's status
        TIMER_LINK_WAIT = 3,  // 2 s: the link on a received credential
        TIMER_SCAN = 5,       // 1 s: a scan result to read
        TIMER_WALK = 6,       // 120 s: the whole automatic PIN walk
        TIMER_WALK_STEP = 7,  // 5 s: one access point of the walk
    };
    enum SessionKind { SESSION_NONE = 0, SESSION_PIN = 1, SESSION_PBC = 2 };

    explicit CPageWPSDlg(CWnd* parent = nullptr);
    ~CPageWPSDlg() override;

    // The rectangle of the main dialog's lower frame.
    void SetPanelRect(RECT rect) { m_rcPanel = rect; }
    BOOL AlwaysTrue() { return TRUE; }
    // What the page shows of its received credentials and the selected one.
    WpsCredentialShown ShownCredential() const;
    // The credential panel's edit of the credential at row.
    void TakeEditedCredential(int row, const VdWpsCredential& credential);
    // Refills the access-point list from the merged scan list; false (and
    // nothing changed) while that list is empty.
    bool FillApList();
    // Enables the buttons from the selections, the role and the rights.
    void UpdateButtons();
    // Stores the role, PIN, channel and credentials.
    void WriteProfiles();
    // Rebuilds the credential rows and selects row 0.
    void RefreshCredentialList();
    // The two WPS start buttons (push button and PIN), with the radio.
    void EnableStartButtons(bool enable);
    // The adapter's button was pressed: its session runs, the page follows it.
    void StartHardwarePbc();
    // Sets every credential row's mark to none, then row's to mark
    // (0 connected, 1 connecting).
    void MarkCredentialRow(int row, int mark);
    // The selected credential row, -1 when none (or beyond the list).
    int SelectedCredentialRow() const;

    // What the hidden window tells: while the page exists it owns the WPS
    // sessions, takes a press of the adapter's button and follows the
    // status itself.
    void WpsCredentialInUse(int row) override { m_nCurrentCredential = row; }
    void WpsCredentialsReceived() override { WriteProfiles(); }
    bool WpsButtonPressed() override;
    void WpsSessionEnded() override;
    void ScanFailed(WPARAM wParam, LPARAM lParam) override;
    void MediaConnected() override { WpsSessionEnded(); }

    // The scan result and the session state, for the tests and the shell.
    int SessionKind() const { return m_nSessionKind; }
    int WalkIndex() const { return m_nWalkIndex; }
    int ConfigMode() const { return m_nConfigMode; }
    uint32_t Pin() const { return m_nPin; }

    // Virtual lists: the rows live in m_ApRows and m_CredentialList, the
    // lists ask the page for their cells.
    CQuickList m_listAp;
    CQuickList m_listCredential;
    // The enrollee/registrar and wireless-mode selectors.
    CComboBoxSuper m_comboRole;
    CComboBoxSuper m_comboPhy;
    // The headings over the access-point and credential lists.
    CSeparator m_sepAp;
    CSeparator m_sepCredential;
    NDIS_802_11_BSSID_LIST_EX* m_pScanList = nullptr; // 64 KB: a count and the listed entries, row i entry i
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
    // Where the page takes its random bytes (the system's source).
    WpsRandomSource m_pRandom = FillRandomBytes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnStartPbc();
    void OnStartPin();
    void OnRescan();
    void OnInformation();
    void OnProfileDetail();
    void OnConnect();
    void OnRotate();
    void OnDisconnect();
    void OnDelete();
    void OnImportProfile();
    void OnRenew();
    void OnAutoSelect();
    void OnConfigModeChanged();
    void OnWirelessModeChanged();
    void OnListChanged(NMHDR*, LRESULT* result);
    LRESULT OnGetListItem(WPARAM list, LPARAM cell);
    LRESULT OnScanNotice(WPARAM, LPARAM);
    LRESULT OnScanFailed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void LoadApList();
    void ReadScanResult();
    bool MayEditProfiles() const;
    int SelectedApRow() const;
    int ApRowCount() const;
    const NDIS_WLAN_BSSID_EX* ApEntry(int row) const;
    void SetStatus(const CString& text);
    void SetProgress(int position);
    void ShowProgressColours();
    void EnableControl(int id, bool enable);
    LRESULT ItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
    }
    void ShowRole();
    // Session steps.
    void StopSessionTimers();
    void EndSession(bool resetProgress);
    void BeginStatusPolling();
    void PrepareSession();
    bool RunSession(const VdWpsConfig& config, const char* prefix);
    void DropLink();
    void ClearCredentials();
    void StopHiddenRetry();
    // The typed PIN; false when it is refused (with a box only when the
    // user asked).
    bool ValidatePin(bool mayAsk);
    // Starts a PIN session: byUser from the PIN button, otherwise the walk
    // or the status poll restarting one.
    void StartPin(bool byUser);
    bool ChooseWalkAp();
    void RestartPin(bool sameAp);
    bool PollStatus();
    void OnSessionSuccess(const CString& prefix);
    void MoveOn(bool* restarted);
    bool LinkWaitTick();
    bool IsLinkedToCredential();
    void NotifyMain(LPARAM what);

    CSmartEdit m_editPin;
    CProgressCtrlX m_progress;
    HIMAGELIST m_hImages = nullptr;
    // The page's WPS state: role (0 enrollee, 1 registrar), session kind,
    // the PIN in use and the one generated, the access point's channel, the
    // walk's row (-1 none) and how often a wrong nonce restarted it, the
    // wireless-mode filter (0 channels 1-14, 1 above 14, 2 all).
    int m_nConfigMode = 0;
    int m_nSessionKind = SESSION_NONE;
    uint32_t m_nPin = 0;
    uint32_t m_nGeneratedPin = 0;
    uint8_t m_nApChannel = 1;
    int m_nWalkIndex = -1;
    int m_nNonceRetries = 0;
    bool m_bSameAp = false;  // the PIN session restarts the same access point
    int m_nPhyFilter = 2;
    bool m_bWalkActive = false;
    int m_nLinkWaitTicks = 1;
    // The check boxes.
    int m_bProbeIe = 1;
    int m_bAssociateIe = 1;
    int m_bAutoSelect = 0;
    // The rows of the access-point list, one per entry of the scan buffer.
    std::vector<WpsApRow> m_ApRows;
    // The credential row that carries a mark, and the mark (0 connected,
    // 1 connecting).
    int m_nMarkedRow = -1;
    int m_nMark = -1;
};
