// CPageSystemConfigDlg: the profile editor's system-configuration tab
// (template 180): the profile's name, SSID (with the networks in range to
// choose from), network type, channel, power-save mode, the RTS and
// fragmentation thresholds and the diagnostic capability. The editor fills it through one of the three
// fill operations and reads its members when OK is pressed.
#pragma once

#include <vector>

#include "platform/kits/ButtonST.h"
#include "platform/kits/ComboBoxSuper.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "platform/kits/SmartEdit.h"

class CProfileEditorDlg;

// One network of the SSID list: its SSID (empty for a hidden one) and its
// BSSID as twelve upper-case hexadecimal digits.
struct SsidListRow {
    CString ssid;
    CString bssid;
};

constexpr int kRtsMax = 2347;
constexpr int kFragMin = 256;
constexpr int kFragMax = 2346;

class CPageSystemConfigDlg : public CLumioPage {
public:
    enum { IDD = IDD_TAB_SYSCONFIG };
    explicit CPageSystemConfigDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_SYSCONFIG) {}

    // A new profile made from a scan entry (its SSID, network type and
    // channel preset).
    void FillForScanEntry(const NDIS_WLAN_BSSID_EX* entry, const CString& name, const CString& id);
    // A new blank profile.
    void FillForNewProfile(const CString& name, const CString& id);
    // Editing the loaded profile (the editor set the members before).
    void FillForEdit();
    // Reads the station configuration and stores its fifth word (the ad
    // hoc mode) there.
    void QuerySTAConfig(int* member);
    // The members shown on the tab's controls, and read back from them.
    void UpdateControls();
    void PullControls();
    // Network type 0 ad hoc, 1 infrastructure, with what follows from it.
    void SetNetworkType(int type);
    // The reset values.
    void ResetValues();
    // Transmit power 0 automatic .. 6 lowest, and preamble 0 automatic, 1
    // long, with their buttons' captions (the menu items' work).
    void SetTxPower(int power);
    void SetPreamble(int preamble);

    CString m_strProfileName;
    CString m_strStoredName;
    CString m_strProfileId;
    CString m_strSsid;
    CString m_strChannel;
    int m_nNetworkType = NETWORK_CHOICE_INFRASTRUCTURE;
    int m_nPowerSave = 0;      // 0 constantly awake, 1 power save
    int m_nTxPower = 0;        // 0 automatic, 1..6 from 100 % down
    int m_nPreamble = 0;       // 0 automatic, 1 long
    int m_bUseRts = 0;
    int m_nRtsValue = kRtsMax;
    int m_bUseFrag = 0;
    int m_nFragValue = kFragMax;
    int m_bDiagnostic = 0;
    int m_bACPowerCam = 0;
    int m_bFromScanEntry = 0;
    // The adapter's ad hoc mode (word 4 of VdStaConfig), for the channel list.
    int m_nStaConfig = 1;
    // The owning editor's profile record.
    const VdProfile* m_pProfile = nullptr;
    // Told when the network type changes (the authentication tab follows it).
    CProfileEditorDlg* m_pEditor = nullptr;

    // The menu buttons and the threshold edits with their sliders.
    CComboBoxSuper m_comboSsid;
    CButtonST m_btnNetworkType;
    CButtonST m_btnTxPower;
    CButtonST m_btnPreamble;
    // The CAM and PSM radios and the three check boxes: the kit's, drawn by it.
    CButtonST m_btnChecks[5];
    CSmartEdit m_editRts;
    CSmartEdit m_editFrag;
    CLinkSlider m_sliderRts;
    CLinkSlider m_sliderFrag;

protected:
    BOOL OnInitDialog() override;
    // A menu button's menu is about to open: its items' captions, and ad
    // hoc greyed while the adapter cannot start a network of its own.
    LRESULT OnMenuButton(WPARAM menu, LPARAM control);
    void OnNetworkTypeChosen(UINT id);
    void OnTxPowerChosen(UINT id);
    void OnPreambleChosen(UINT id);
    void OnUseRts();
    void OnUseFrag();
    void OnRtsChanged();
    void OnFragChanged();
    DECLARE_MESSAGE_MAP()

private:
    void FillSsidList();
    void FillChannelList();
    void EnableThresholds();
    // Tells the owning editor the network type shown.
    void TellEditor();
    bool m_bFilling = false;

    std::vector<SsidListRow> m_ScanSsids;
};

// A new profile's identifier: "0" (nothing stored yet) becomes "1".
CString NewProfileId(const CString& id);
// A threshold as typed, and where its slider goes: above the range the
// value becomes the highest; below it the value stays (OK refuses it) and
// the slider rests at the lowest.
struct ThresholdStep {
    int value;
    int slider;
};
ThresholdStep StepThreshold(int typed, int low, int high);
// The channel numbers to offer from Nivex's list: at most `count` of the
// buffer, without 34, 38, 42 and 46.
std::vector<int> OfferedChannels(const uint8_t* channels, int count, int capacity);
// The SSID list's rows: every entry of a scan list of `bytes` bytes, in its
// order, hidden networks too.
std::vector<SsidListRow> SsidListRows(const uint8_t* list, size_t bytes);
// The row to select for an SSID: the last one that carries it, or -1.
int SsidRowToSelect(const std::vector<SsidListRow>& rows, const CString& ssid);
