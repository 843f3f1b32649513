// CConfigPage (template 105): the access point's configuration as the
// library keeps it. The user changes SSID, band, channel, regions, transmit
// power and rate, protection, beacon period, idle time, forwarding, SSID
// hiding, the 802.11n settings and (through the security dialog) the keys;
// APPLY hands the whole record to the library in one call.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "nivex/engine/status/HTTable.h"
#include "ostra/config/RegionLists.h"
#include "ostra/controls/ResizeWidthComboBox.h"
#include "ostra/include/TolvanTypes.h"

#include "platform/mfc/afxwin.h"

// The "11N mode" check: 1 while the 802.11n settings apply.
extern int g_b11nMode;

class CConfigPage : public CPropertyPage {
public:
    enum { IDD = 105 };
    CConfigPage();
    ~CConfigPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnTimer(UINT_PTR id);

    // The framework exchange, then the mapped combos (channel, MCS, TX
    // rate, regions).
    BOOL Exchange(BOOL save);

    void OnApplyButton();
    void OnDefault();
    void OnCancelChanges();
    void OnSecurity();
    void OnUseMacAddress();
    void OnSelchangeWirelessMode();
    void OnSelchangeChannel();
    void OnSelchangeCountryRegion();
    void OnSelchangeMcs();
    void OnAllowBw40();
    void On11nMode();
    void OnAutoChannel();
    void OnCheckSave();

    void LoadConfig();
    void LoadCountryRegion();
    void FillChannelList();
    void EnableOrDisableAllowBW40(int wanted);
    void EnableDlgItemForWirelesMode80211nForXP(int n);
    void HideHtControls();
    void UpdateTxRateText();
    void WriteConfigToRegistryAndSetOid();

    // Page values.
    CString m_strSsid;
    CString m_strMode;          // IDS_PHY_24G or IDS_PHY_5G
    uint32_t m_nModeCode = 0;   // the code last loaded
    CString m_strChannel;
    uint32_t m_nTXRate = 0;
    int m_nTxPower = 0;
    int m_nBGProtection = 0;
    int m_nBGProtectionSaved = 0;
    uint32_t m_nCountryRegion_11BG = 0;
    uint32_t m_nCountryRegion_11A = 0;
    int m_nPreamble = 0;
    CString m_strBeacon;
    CString m_strIdle;
    uint32_t m_nRtsThreshold = 0;
    uint32_t m_nFragThreshold = 0;
    int m_bTxBurst = 0;
    int m_bTurbo = 0;
    int m_bNoForwarding = 0;
    int m_bHideSsid = 0;
    int m_bShortSlot = 0;
    int m_bAutoChannel = 0;
    int m_bAllowBW40 = 1;
    int m_n11nMode = 0;
    int m_nGuardInterval = 0;   // 1: 400 ns
    int m_nStbc = 0;
    int m_nHtMode = 0;          // 1: green field
    CString m_strMcs;
    CString m_strExtChannel;
    ApSecurityConfig m_Security;
    int m_bAllowBW40Capability = 1;

    uint8_t m_24GhzChannels[32] = {};
    uint8_t m_52GhzChannels[32] = {};
    int m_n24GhzIndex = 0;
    int m_n52GhzIndex = 0;
    std::vector<RegionRow> m_Rows11BG;
    std::vector<RegionRow> m_Rows11A;
    int m_bCustomRegion11BG = 0;
    int m_bCustomRegion11A = 0;
    int m_bExtChannelAvailable = 0;
    uint32_t m_nRegionWord = 0;
    int m_bHWsupportsA = 0;
    int m_bHWsupportBG = 0;
    CString m_strUseMacSsid;
    CString m_strRateText;

    CComboBox m_comboMode;
    CComboBox m_comboChannel;
    CResizeWidthComboBox m_CountryRegionCtrl_11BG;
    CResizeWidthComboBox m_CountryRegionCtrl_11A;
    CComboBox m_comboTxPower;
    CComboBox m_comboTxRate;
    CComboBox m_comboBGProtection;
    CComboBox m_comboPreamble;
    CComboBox m_comboMcs;
    CComboBox m_comboExtChannel;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    bool N11Support() const;
    bool HtApplies() const;
    uint32_t ModeCode() const;
    // The fields a stored and a factory configuration both give the page.
    void TakeRecordFields(const ApConfigData& c);
    void FillTxRateList(uint32_t mode);
    void FillRegionCombo(CComboBox& combo, const std::vector<RegionRow>& rows);
    void QueryChannels();
    void SelectModeText();
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    void EnableExtChannel(bool enable);
    void RefuseApply(const char* text);
    std::vector<int> Channels24() const;
    int ChannelNumber() const;

    CHTTable m_htTable;
};
