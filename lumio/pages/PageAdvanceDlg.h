// CPageAdvanceDlg: the advanced settings page (template 123): wireless
// mode, transmit rate, B/G protection, TX burst, TCP window, fast roaming
// with its threshold, the authentication-status switch, 802.11n with its HT
// settings, and the country regions of both bands. APPLY stores the
// settings, applies them to the driver and, when the band, a region, the
// width or the 802.11n choice changed, flushes the scan list and
// reconnects. A user without the advanced right sees the driver's state
// with APPLY and the controls disabled. The shell reads whether applied
// settings need a reconnect, fills its connect request (WM_VD_CONNECT_REQUEST
// 7) and reads its authentication-log box.
#pragma once

#include "lumio/queue/ActionQueue.h"
#include "platform/kits/ButtonST.h"
#include "lumio/advanced/AdvanceRules.h"
#include "lumio/advanced/CountryRegions.h"
#include "nivex/engine/status/HTTable.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/SmartEdit.h"

class CPageAdvanceDlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_ADVANCE };
    enum { TIMER_HT_ROWS = 1, TIMER_RESCAN = 2 };
    explicit CPageAdvanceDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_ADVANCE) {}
    ~CPageAdvanceDlg() override { SecureZeroMemory(&m_ConnectProfile, sizeof m_ConnectProfile); }

    // Whether the authentication-log box (control 1260) is checked.
    bool AuthLogChecked() const;

    // 1 after settings that need a reconnect were applied.
    int m_bReconnectPending = 0;
    // The request the hidden window takes on WM_VD_CONNECT_REQUEST (7):
    // 1 profile (m_ConnectProfile), 2 SSID, 3 BSSID.
    _ACTION_DATA m_Action = {ACTION_PROFILE, nullptr};
    VdProfile m_ConnectProfile = {};
    NDIS_802_11_SSID m_ConnectSsid = {};
    uint8_t m_ConnectBssid[6] = {};

    // The page's values, exchanged with the controls.
    int m_nTxRate = 0;
    int m_nBgProtection = 0;  // 0 auto, 1 on, 2 off
    int m_bTxBurst = 0;
    int m_bTcpWindow = 0;
    int m_bFastRoaming = 0;
    CString m_strThreshold = "-70";
    int m_bShowAuthStatus = 0;
    int m_bEnable11n = 0;
    int m_nHtMode = 0;
    int m_nBandwidth = 0;
    int m_nGuardInterval = 0;
    int m_nStbc = 0;
    int m_nExtChannel = 0;
    CString m_strMcs;
    int m_bSettingsChanged = 0;
    // The driver's region word, its band flags and the two region indexes.
    uint32_t m_nRegionWord = 0;
    int m_bRegion24Valid = 0;
    int m_bRegion5Valid = 0;
    int m_nRegion24 = 0;
    int m_nRegion5 = 0;
    // Whether the user may change the settings (administrator or allowed).
    bool m_bMayChange = true;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnApply();
    void OnModeChange();
    void OnRegion24Change();
    void OnMcsChange();
    void OnThresholdChange();
    void OnFastRoaming();
    void On11n();
    void OnHtModeRadio();
    void OnWidthRadio();
    void OnGuardIntervalRadio();
    void OnPlainRadio();

    ModeText SelectedModeText() const;
    void SelectModeText(ModeText text);
    int CurrentMode() const;
    bool Uses11nModes() const;
    void FillRegionCombos();
    void SelectRegions();
    int RegionToSend(int comboId, size_t offered, int stored, int driverIndex) const;
    void LoadAdvanceConfig();
    void LoadDriverState();
    void ApplyRights();
    void FillRateList(int mode);
    void UpdateHtControls();
    void UpdateHtRateLine();
    void ReadMcsFromList();
    // Values to the controls; the threshold follows the fast-roaming box.
    void RefreshControls();
    uint32_t CcxWordToStore(int threshold) const;
    void SaveAdvanceConfig(int threshold);
    void ApplyCcxAndProfile(int threshold);
    void ReconnectAfterApply();
    // The B/G protection menu button shows m_nBgProtection's text.
    void ShowBgProtection();
    LRESULT OnBgProtectionMenu(WPARAM menu, LPARAM);
    void OnBgProtectionChosen(UINT id);
    void Show(int id, bool show);
    void Enable(int id, bool enable);
    DECLARE_MESSAGE_MAP()

    CSmartEdit m_editThreshold;
    CButtonST m_btnBgProtection;
    CHTTable m_htTable;
    ModeText m_modeInForce = MODE_TEXT_24_5G;
    int m_nFamily = -1;
    size_t m_nOffered24 = 0;
    size_t m_nOffered5 = 0;
};
