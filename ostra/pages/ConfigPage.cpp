/*
 * Edits an access point's settings in members that mirror the controls, and writes them out when
 * Apply is pressed. LoadConfig decodes the stored record into those members, Exchange moves them
 * to and from the controls, and WriteConfigToRegistryAndSetOid builds the record again. Band,
 * region, channel and 40 MHz choices depend on each other, so a change runs down a chain:
 * OnSelchangeWirelessMode fills the rates and calls FillChannelList, which calls
 * OnSelchangeChannel for the extension channel, which settles the 40 MHz box. ModeCode reads the
 * mode combo and ChannelNumber reads m_strChannel, so both must be current before use.
 */
#include "ostra/pages/ConfigPage.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ostra/config/ApConfigRules.h"
#include "ostra/controls/Captions.h"
#include "ostra/controls/ComboItems.h"
#include "ostra/dialogs/AuthSecuDlg.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/status/RateTexts.h"
#include "ostra/tray/OstraHideDlg.h"

// Holds 1 while 11n is chosen. OnInitDialog derives it from the loaded mode and On11nMode from the
// check box; ModeCode depends on it when the library offers the 11n choice.
int g_b11nMode = 0;

namespace {

const int kHtControls[] = {IDC_CFG_HT_GROUP,    IDC_CFG_GI_LABEL,   IDC_CFG_GI_800,   IDC_CFG_GI_400,
                           IDC_CFG_STBC_LABEL,  IDC_CFG_STBC_NONE,  IDC_CFG_STBC_USE, IDC_CFG_HTMODE_LABEL,
                           IDC_CFG_HTMODE_MM,   IDC_CFG_HTMODE_GF,  IDC_CFG_MCS_LABEL, IDC_CFG_MCS,
                           IDC_CFG_EXTCH_LABEL, IDC_CFG_EXTCH,      IDC_CFG_RATE_TEXT};

// Placeholder row for a channel without an extension partner. Saving compares against this exact
// text to store 0, so both places must share it.
const char kNoExtension[] = "none";

// Pairs a rate code with its caption. A code counts half megabits per second, so 11 is 5.5 Mbps
// and 108 is 54 Mbps; 0 stands for automatic.
struct RateText {
    uint32_t code;
    UiText text;
};
const RateText kRateTexts[] = {{0, IDS_AUTO},    {2, IDS_1MBPS},   {4, IDS_2MBPS},   {11, IDS_55MBPS},
                               {22, IDS_11MBPS}, {12, IDS_6MBPS},  {18, IDS_9MBPS},  {24, IDS_12MBPS},
                               {36, IDS_18MBPS}, {48, IDS_24MBPS}, {72, IDS_36MBPS}, {96, IDS_48MBPS},
                               {108, IDS_54MBPS}};

// Bounds the counts reported by the library before they serve as array lengths: -1 becomes 0 and
// 40 becomes 32, so a vector built from a channel array covers at most 32 entries.
int ClampCount(int count)
{
    return count < 0 ? 0 : count > 32 ? 32 : count;
}

CString Number(uint32_t value)
{
    return CString(std::to_string(value));
}

uint32_t NumberOf(const CString& text)
{
    uint32_t value = 0;
    ParseBoundedDecimal(std::string(text.GetString(), static_cast<size_t>(text.GetLength())), 0, 0xFFFFFFFFu, &value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CConfigPage, CPropertyPage)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_CFG_APPLY, OnApplyButton)
    ON_BN_CLICKED(IDC_CFG_DEFAULT, OnDefault)
    ON_BN_CLICKED(IDC_CFG_CANCEL, OnCancelChanges)
    ON_BN_CLICKED(IDC_CFG_SECURITY, OnSecurity)
    ON_BN_CLICKED(IDC_CFG_USE_MAC, OnUseMacAddress)
    ON_CBN_SELCHANGE(IDC_CFG_MODE, OnSelchangeWirelessMode)
    ON_CBN_SELCHANGE(IDC_CFG_CHANNEL, OnSelchangeChannel)
    ON_CBN_SELCHANGE(IDC_CFG_REGION_BG, OnSelchangeCountryRegion)
    ON_CBN_SELCHANGE(IDC_CFG_REGION_A, OnSelchangeCountryRegion)
    ON_CBN_SELCHANGE(IDC_CFG_MCS, OnSelchangeMcs)
    ON_BN_CLICKED(IDC_CFG_GI_800, OnSelchangeMcs)
    ON_BN_CLICKED(IDC_CFG_GI_400, OnSelchangeMcs)
    ON_BN_CLICKED(IDC_CFG_ALLOW_BW40, OnAllowBw40)
    ON_BN_CLICKED(IDC_CFG_11N_MODE, On11nMode)
    ON_BN_CLICKED(IDC_CFG_AUTO_CHANNEL, OnAutoChannel)
    ON_BN_CLICKED(IDC_CFG_NO_FORWARDING, OnCheckSave)
    ON_BN_CLICKED(IDC_CFG_HIDE_SSID, OnCheckSave)
END_MESSAGE_MAP()

CConfigPage::CConfigPage() : CPropertyPage(IDD)
{
    memset(&m_Security, 0, sizeof m_Security);
}

CConfigPage::~CConfigPage()
{
    // The block holds the pre-shared key and the RADIUS key. SecureZeroMemory is used since a
    // plain memset just before destruction may be optimised away.
    SecureZeroMemory(&m_Security, sizeof m_Security);
}

bool CConfigPage::N11Support() const
{
    return g_ApLib.Is80211NSupport() != 0;
}

// Where the library does not offer the 11n check box, adapter support alone is enough; where it
// does, the box must be ticked as well. WriteConfigToRegistryAndSetOid repeats this condition, so
// change both together.
bool CConfigPage::HtApplies() const
{
    return N11Support() && (g_ApLib.m_bSelect11nDialog != 1 || g_b11nMode == 1);
}

// Row 1 of the mode combo is 5 GHz; anything else, including no selection (-1), counts as 2.4 GHz.
// The window test lets this run before DDX_Control has attached the combo.
uint32_t CConfigPage::ModeCode() const
{
    const int row = m_comboMode.m_hWnd ? m_comboMode.GetCurSel() : 0;
    return WirelessModeFromBand(row == 1 ? ApBand::Band5 : ApBand::Band24, HtApplies());
}

int CConfigPage::ChannelNumber() const
{
    return static_cast<int>(NumberOf(m_strChannel));
}

std::vector<int> CConfigPage::Channels24() const
{
    return std::vector<int>(m_24GhzChannels, m_24GhzChannels + ClampCount(m_n24GhzIndex));
}

void CConfigPage::ShowItem(int id, bool show)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOW : SW_HIDE);
}

void CConfigPage::EnableItem(int id, bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable ? TRUE : FALSE);
}

// Leaves out the choices that are looked up by text or item data, namely channel, MCS, extension
// channel, rate and regions. Exchange adds these, so handlers call Exchange rather than UpdateData
// alone.
void CConfigPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_CFG_MODE, m_comboMode);
    DDX_Control(dx, IDC_CFG_CHANNEL, m_comboChannel);
    DDX_Control(dx, IDC_CFG_REGION_BG, m_CountryRegionCtrl_11BG);
    DDX_Control(dx, IDC_CFG_REGION_A, m_CountryRegionCtrl_11A);
    DDX_Control(dx, IDC_CFG_TXPOWER, m_comboTxPower);
    DDX_Control(dx, IDC_CFG_TXRATE, m_comboTxRate);
    DDX_Control(dx, IDC_CFG_BGPROT, m_comboBGProtection);
    DDX_Control(dx, IDC_CFG_PREAMBLE, m_comboPreamble);
    DDX_Control(dx, IDC_CFG_MCS, m_comboMcs);
    DDX_Control(dx, IDC_CFG_EXTCH, m_comboExtChannel);
    DDX_Text(dx, IDC_CFG_SSID, m_strSsid);
    DDV_MaxChars(dx, m_strSsid, 32);
    DDX_Text(dx, IDC_CFG_BEACON, m_strBeacon);
    DDX_Text(dx, IDC_CFG_IDLE, m_strIdle);
    DDX_CBIndex(dx, IDC_CFG_TXPOWER, m_nTxPower);
    DDX_CBIndex(dx, IDC_CFG_BGPROT, m_nBGProtection);
    DDX_CBIndex(dx, IDC_CFG_PREAMBLE, m_nPreamble);
    DDX_Check(dx, IDC_CFG_NO_FORWARDING, m_bNoForwarding);
    DDX_Check(dx, IDC_CFG_HIDE_SSID, m_bHideSsid);
    DDX_Check(dx, IDC_CFG_TX_BURST, m_bTxBurst);
    DDX_Check(dx, IDC_CFG_TURBO, m_bTurbo);
    DDX_Check(dx, IDC_CFG_SHORT_SLOT, m_bShortSlot);
    DDX_Check(dx, IDC_CFG_AUTO_CHANNEL, m_bAutoChannel);
    DDX_Check(dx, IDC_CFG_ALLOW_BW40, m_bAllowBW40);
    DDX_Check(dx, IDC_CFG_11N_MODE, m_n11nMode);
    DDX_Radio(dx, IDC_CFG_GI_800, m_nGuardInterval);
    DDX_Radio(dx, IDC_CFG_STBC_NONE, m_nStbc);
    DDX_Radio(dx, IDC_CFG_HTMODE_MM, m_nHtMode);
}

// Saving copies selections into members; loading selects the rows that match them. For the three
// combos matched by text, a missing selection or an unlisted text changes nothing, so the earlier
// state survives. The result is that of UpdateData, which is FALSE when validation fails.
BOOL CConfigPage::Exchange(BOOL save)
{
    BOOL ok = UpdateData(save);
    if (save) {
        int row = m_comboChannel.GetCurSel();
        if (row >= 0)
            m_comboChannel.GetLBText(row, m_strChannel);
        row = m_comboMcs.GetCurSel();
        if (row >= 0)
            m_comboMcs.GetLBText(row, m_strMcs);
        row = m_comboExtChannel.GetCurSel();
        if (row >= 0)
            m_comboExtChannel.GetLBText(row, m_strExtChannel);
        m_nTXRate = ComboSelectedItemData(m_comboTxRate);
        m_nCountryRegion_11BG = ComboSelectedItemData(m_CountryRegionCtrl_11BG);
        m_nCountryRegion_11A = ComboSelectedItemData(m_CountryRegionCtrl_11A);
    } else {
        int row = m_comboChannel.FindStringExact(-1, m_strChannel);
        if (row >= 0)
            m_comboChannel.SetCurSel(row);
        ComboSelectItemData(m_comboTxRate, m_nTXRate);
        ComboSelectItemData(m_CountryRegionCtrl_11BG, m_nCountryRegion_11BG);
        ComboSelectItemData(m_CountryRegionCtrl_11A, m_nCountryRegion_11A);
        row = m_comboMcs.FindStringExact(-1, m_strMcs);
        if (row >= 0)
            m_comboMcs.SetCurSel(row);
        row = m_comboExtChannel.FindStringExact(-1, m_strExtChannel);
        if (row >= 0)
            m_comboExtChannel.SetCurSel(row);
    }
    return ok;
}

// The order matters: the region combos are filled before LoadConfig, whose Exchange selects rows
// in them; the loaded mode then sets g_b11nMode; QueryChannels needs the loaded region codes; and
// OnSelchangeWirelessMode follows them because it fills the rate and channel lists from all of
// these.
BOOL CConfigPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    UpdateData(FALSE);
    m_htTable.Init();
    m_bAllowBW40 = 1;
    m_bAllowBW40Capability = 1;

    SetCaptions(m_hWnd, {{IDC_CFG_DEFAULT, IDS_DEFAULT},
                    {IDC_CFG_APPLY, IDS_APPLY},
                    {IDC_CFG_CANCEL, IDS_CANCEL},
                    {IDC_CFG_SECURITY, IDS_TAB_AUTHSEC},
                    {IDC_CFG_USE_MAC, IDS_USE_MAC_ADDRESS},
                    {IDC_CFG_TX_BURST, IDS_TX_BURST},
                    {IDC_CFG_TURBO, IDS_TURBO_RATE},
                    {IDC_CFG_SHORT_SLOT, IDS_SHORT_SLOT},
                    {IDC_CFG_HIDE_SSID, IDS_HIDE_SSID},
                    {IDC_CFG_NO_FORWARDING, IDS_NO_FORWARDING},
                    {IDC_CFG_AUTO_CHANNEL, IDS_AUTOCHANNEL},
                    {IDC_CFG_ALLOW_BW40, IDS_ALLOW_BW40_CAPABILITY},
                    {IDC_CFG_REGION_GROUP, IDS_COUNTRY_REGION},
                    {IDC_CFG_IDLE_LABEL, IDS_CONFIGPAGE_IDLETIME},
                    {IDC_CFG_BGPROT_LABEL, IDS_BGPROTECTION},
                    {IDC_CFG_TXPOWER_LABEL, IDS_SYS_TXPOWER},
                    {IDC_CFG_MODE_LABEL, IDS_WIRELESSMODE},
                    {IDC_CFG_TXRATE_LABEL, IDS_TXRATE},
                    {IDC_CFG_CHANNEL_LABEL, IDS_CHANNEL},
                    {IDC_CFG_SSID_LABEL, IDS_SSID},
                    {IDC_CFG_PREAMBLE_LABEL, IDS_SYS_PREAMBLE},
                    {IDC_CFG_FRAG_LABEL, IDS_SYS_CHECK_FRAG},
                    {IDC_CFG_RTS_LABEL, IDS_SYS_CHECK_RTS},
                    {IDC_CFG_BEACON_LABEL, IDS_BEACON}});
    SetDlgItemText(IDC_CFG_11N_MODE, "11N mode");
    ::SendDlgItemMessageA(m_hWnd, IDC_CFG_SSID, EM_LIMITTEXT, 32, 0);

    LoadCountryRegion();

    for (int id : {IDC_CFG_PREAMBLE, IDC_CFG_PREAMBLE_LABEL, IDC_CFG_SHORT_SLOT, IDC_CFG_AUTO_CHANNEL})
        ShowItem(id, false);

    g_ApLib.QueryCountryRegion(&m_nRegionWord, &m_bHWsupportsA, &m_bHWsupportBG);
    const bool showRegions = g_ApLib.m_bShowCountryRegion == 1;
    if (!m_bHWsupportBG || !showRegions) {
        EnableItem(IDC_CFG_REGION_GROUP, false);
        EnableItem(IDC_CFG_REGION_BG, false);
    }
    if (!m_bHWsupportsA || !showRegions) {
        EnableItem(IDC_CFG_REGION_GROUP, false);
        EnableItem(IDC_CFG_REGION_A, false);
    }
    const bool aSupport = g_ApLib.Is80211ASupport() != 0;
    if (!aSupport) {
        ShowItem(IDC_CFG_REGION_A_LABEL, false);
        ShowItem(IDC_CFG_REGION_A, false);
    }

    // ModeCode depends on these positions: 2.4 GHz is row 0, and 5 GHz, added only for adapters
    // that support it, is row 1.
    m_comboMode.ResetContent();
    m_comboMode.AddString(g_UIStrings[IDS_PHY_24G]);
    if (aSupport)
        m_comboMode.AddString(g_UIStrings[IDS_PHY_5G]);
    // The rows of this list and the next two are in value order, because DDX_CBIndex stores the
    // row number as the setting: 50 percent power is saved as 2.
    m_comboTxPower.ResetContent();
    for (UiText t : {IDS_100PERCENT, IDS_75PERCENT, IDS_50PERCENT, IDS_25PERCENT, IDS_LOWEST})
        m_comboTxPower.AddString(g_UIStrings[t]);
    m_comboBGProtection.ResetContent();
    for (UiText t : {IDS_AUTO, IDS_ON, IDS_OFF})
        m_comboBGProtection.AddString(g_UIStrings[t]);
    m_comboPreamble.ResetContent();
    for (UiText t : {IDS_SYS_LONG, IDS_SYS_SHORT})
        m_comboPreamble.AddString(g_UIStrings[t]);
    m_comboBGProtection.SetCurSel(m_nBGProtection);
    m_comboPreamble.SetCurSel(m_nPreamble);
    m_comboTxPower.SetCurSel(m_nTxPower);

    uint8_t mac[6] = {};
    g_ApLib.GetMacAddrs(mac);
    char text[40];
    snprintf(text, sizeof text, "RiveVO-%02X", mac[5]);
    m_strSsid = text;

    LoadConfig();

    ShowItem(IDC_CFG_11N_MODE, N11Support() && g_ApLib.m_bSelect11nDialog == 1);
    g_b11nMode = m_nModeCode == AP_MODE_AN || m_nModeCode == AP_MODE_BGN ? 1 : 0;
    m_n11nMode = g_b11nMode;
    CheckDlgButton(IDC_CFG_11N_MODE, m_n11nMode ? BST_CHECKED : BST_UNCHECKED);
    HideHtControls();

    SelectModeText();
    m_comboMcs.ResetContent();
    m_comboMcs.AddString(g_UIStrings[IDS_AUTO]);
    for (int mcs = 0; mcs <= 15; ++mcs)
        m_comboMcs.AddString(std::to_string(mcs).c_str());
    m_comboMcs.AddString("32");
    // A stored value that is not listed falls back to row 0, automatic, and m_strMcs is changed
    // too so that the member and the combo agree.
    int row = m_comboMcs.FindStringExact(-1, m_strMcs);
    if (row < 0) {
        row = 0;
        m_comboMcs.GetLBText(0, m_strMcs);
    }
    m_comboMcs.SetCurSel(row);

    QueryChannels();
    OnAutoChannel();
    Exchange(FALSE);
    OnSelchangeWirelessMode();

    snprintf(text, sizeof text, "AP%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    m_strUseMacSsid = text;
    if (g_ApLib.GetWinOS() < 10)
        SetTimer(1, 1000);
    return TRUE;
}

void CConfigPage::FillRegionCombo(CComboBox& combo, const std::vector<RegionRow>& rows)
{
    combo.ResetContent();
    for (const RegionRow& row : rows)
        ComboAddItem(combo, row.label.c_str(), row.code);
}

// Asks for the channels of the custom region first; a count above 0 shows that one exists and
// earns it a row. The channel arrays are borrowed for this, so they hold the custom region's
// channels until QueryChannels reloads them for the selected regions.
void CConfigPage::LoadCountryRegion()
{
    m_Rows11BG = RegionRows24();
    memset(m_24GhzChannels, 0, sizeof m_24GhzChannels);
    memset(m_52GhzChannels, 0, sizeof m_52GhzChannels);
    m_n24GhzIndex = m_n52GhzIndex = 0;
    g_ApLib.GetCountryChannel(m_52GhzChannels, m_24GhzChannels, &m_n24GhzIndex, &m_n52GhzIndex, AP_CUSTOM_REGION,
                              AP_CUSTOM_REGION);
    m_n24GhzIndex = ClampCount(m_n24GhzIndex);
    m_n52GhzIndex = ClampCount(m_n52GhzIndex);
    m_bCustomRegion11BG = m_n24GhzIndex > 0;
    if (m_bCustomRegion11BG)
        m_Rows11BG.push_back({CustomRegionLabel(m_24GhzChannels, m_n24GhzIndex), AP_CUSTOM_REGION});

    // Models 0 to 8 count as known. A known model gets its own 5 GHz rows, plus the custom row
    // from model 4 on if that region has channels; for an unknown one the template rows are used
    // below.
    int model = -1;
    const bool modelKnown = g_ApLib.GetCurrentDeviceModel(&model) != 0 && model >= 0 && model <= 8;
    const bool h = g_ApLib.CheckIEEE80211H() != 0;
    m_Rows11A = modelKnown ? RegionRows5(model, h) : std::vector<RegionRow>();
    m_bCustomRegion11A = modelKnown && model >= 4 && m_n52GhzIndex > 0;
    if (m_bCustomRegion11A)
        m_Rows11A.push_back({CustomRegionLabel(m_52GhzChannels, m_n52GhzIndex), AP_CUSTOM_REGION});

    uint32_t word = 0;
    int a = 0, bg = 0;
    g_ApLib.QueryCountryRegion(&word, &a, &bg);
    // Bits 16 to 23 of the word hold the 2.4 GHz region code and bits 24 to 31 the 5 GHz one:
    // 0x05030000 gives 3 and 5.
    FillRegionCombo(m_CountryRegionCtrl_11BG, ListedRegionRows(m_Rows11BG, static_cast<int>((word >> 16) & 0xFF)));
    if (!modelKnown)
        FillRegionCombo(m_CountryRegionCtrl_11A, TemplateRegionRows5());
    else if (model <= 1)
        FillRegionCombo(m_CountryRegionCtrl_11A, m_Rows11A);
    else
        FillRegionCombo(m_CountryRegionCtrl_11A, ListedRegionRows(m_Rows11A, static_cast<int>((word >> 24) & 0xFF)));
}

// Refills both channel arrays for the region codes held in the members, so those must be current.
// Zeroing first keeps channels of the previous region from lingering.
void CConfigPage::QueryChannels()
{
    memset(m_24GhzChannels, 0, sizeof m_24GhzChannels);
    memset(m_52GhzChannels, 0, sizeof m_52GhzChannels);
    m_n24GhzIndex = m_n52GhzIndex = 0;
    g_ApLib.GetCountryChannel(m_52GhzChannels, m_24GhzChannels, &m_n24GhzIndex, &m_n52GhzIndex,
                              static_cast<int>(m_nCountryRegion_11BG), static_cast<int>(m_nCountryRegion_11A));
    m_n24GhzIndex = ClampCount(m_n24GhzIndex);
    m_n52GhzIndex = ClampCount(m_n52GhzIndex);
}

void CConfigPage::SelectModeText()
{
    const ApBand band = BandFromWirelessMode(m_nModeCode, N11Support() || g_b11nMode == 1);
    const int row = band == ApBand::Band5 && m_comboMode.GetCount() > 1 ? 1 : 0;
    m_comboMode.SetCurSel(row);
    m_comboMode.GetLBText(row, m_strMode);
}

void CConfigPage::TakeRecordFields(const ApConfigData& c)
{
    m_strSsid = ApSsidText(c).c_str();
    m_nTXRate = c.nTXRate;
    // The value is a combo row, so one past the last row falls back to 0: a stored power of 7
    // becomes 0, which is 100 percent.
    m_nTxPower = c.nTxPower <= 4 ? static_cast<int>(c.nTxPower) : 0;
    m_nBGProtection = c.nBGProtection <= 2 ? static_cast<int>(c.nBGProtection) : 0;
    // Keeps the loaded choice, because FillTxRateList may reset m_nBGProtection;
    // EnableDlgItemForWirelesMode80211nForXP restores it from here.
    m_nBGProtectionSaved = m_nBGProtection;
    m_nPreamble = c.nPreamble ? 1 : 0;
    m_strBeacon = Number(c.nBeaconPeriod);
    m_nRtsThreshold = c.nRtsThreshold;
    m_nFragThreshold = c.nFragThreshold;
    m_bTxBurst = c.bTxBurst ? 1 : 0;
    m_bTurbo = c.bTurboRate ? 1 : 0;
    m_bNoForwarding = c.bNoForwarding ? 1 : 0;
    m_bHideSsid = c.bHideSsid ? 1 : 0;
    m_bShortSlot = c.bShortSlot ? 1 : 0;
    m_bAutoChannel = c.bAutoChannel ? 1 : 0;
    m_Security = c.Security;
    if (m_Security.nPskLen > sizeof m_Security.Psk)
        m_Security.nPskLen = sizeof m_Security.Psk;
    m_strIdle = Number(c.nIdleTime);
}

void CConfigPage::LoadConfig()
{
    ApConfigData c;
    memset(&c, 0, sizeof c);
    g_ApLib.ReadConfigData(&c);
    m_nModeCode = c.WirelessMode;
    m_strMode = g_UIStrings[BandFromWirelessMode(m_nModeCode, N11Support() || g_b11nMode == 1) == ApBand::Band5
                                ? IDS_PHY_5G
                                : IDS_PHY_24G];
    m_strChannel = Number(static_cast<uint32_t>(g_ApLib.FrequencyToChannel(c.lFreq)));
    m_bAllowBW40 = c.bAllowBW40 ? 1 : 0;
    // ChannelNumber reads m_strChannel, so the channel text has to be set before the HT word is
    // parsed.
    const HtLoaded ht = ParseHtPhyMode(c.HT_PhyMode, c.bAllowBW40, c.WirelessMode, ChannelNumber());
    m_bAllowBW40Capability = ht.bw40Capability ? 1 : 0;
    m_nGuardInterval = ht.shortGi ? 1 : 0;
    m_nStbc = ht.stbc ? 1 : 0;
    m_nHtMode = ht.greenField ? 1 : 0;
    m_strMcs = ht.mcs == AP_MCS_AUTO ? CString(g_UIStrings[IDS_AUTO]) : Number(static_cast<uint32_t>(ht.mcs));
    m_strExtChannel = ht.extText.c_str();
    m_nCountryRegion_11BG = c.CountryRegion_11BG;
    m_nCountryRegion_11A = c.CountryRegion_11A;
    TakeRecordFields(c);
    SecureZeroMemory(&c, sizeof c);
    Exchange(FALSE);
}

BOOL CConfigPage::OnSetActive()
{
    SetTimer(1, 1000);
    return CPropertyPage::OnSetActive();
}

BOOL CConfigPage::OnKillActive()
{
    KillTimer(1);
    return TRUE;
}

// Applies visibility again from the current mode, which picks up changes of g_b11nMode and of the
// library flags. The timer is stopped during the work and started at the end, so the next tick
// comes a full second after this one finishes.
void CConfigPage::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    KillTimer(1);
    const uint32_t mode = ModeCode();
    if (mode == AP_MODE_ABGN || mode == AP_MODE_N || mode == AP_MODE_AN || mode == AP_MODE_BGN) {
        EnableDlgItemForWirelesMode80211nForXP(g_ApLib.m_bHtSetting == 1 ? 1 : 0);
        ShowItem(IDC_CFG_ALLOW_BW40, true);
    } else if (g_ApLib.m_bSelect11nDialog == 1 && g_b11nMode == 0) {
        EnableDlgItemForWirelesMode80211nForXP(0);
        ShowItem(IDC_CFG_ALLOW_BW40, false);
    }
    SetTimer(1, 1000);
}

void CConfigPage::HideHtControls()
{
    const bool show = N11Support() && g_b11nMode == 1;
    for (int id : kHtControls)
        ShowItem(id, show);
    ShowItem(IDC_CFG_ALLOW_BW40, show);
}

// n is 1 to ask for the HT block and 0 for the legacy layout. m_bTxRate and m_bBgProtection force
// their own controls to be visible; without them, the rate combo is hidden on adapters with 11n
// support, and the protection combo while 11n is chosen on such an adapter. The HT block also
// needs m_bHtSetting, so n = 1 alone does not show it.
void CConfigPage::EnableDlgItemForWirelesMode80211nForXP(int n)
{
    const uint32_t mode = ModeCode();
    if (g_ApLib.m_bTxRate == 1) {
        ShowItem(IDC_CFG_TXRATE_LABEL, true);
        ShowItem(IDC_CFG_TXRATE, true);
        EnableItem(IDC_CFG_TXRATE, n == 0);
    } else {
        ShowItem(IDC_CFG_TXRATE_LABEL, !N11Support());
        ShowItem(IDC_CFG_TXRATE, !N11Support());
    }
    if (g_ApLib.m_bBgProtection == 1) {
        ShowItem(IDC_CFG_BGPROT_LABEL, true);
        ShowItem(IDC_CFG_BGPROT, true);
    } else if (N11Support() && g_b11nMode == 1) {
        ShowItem(IDC_CFG_BGPROT_LABEL, false);
        ShowItem(IDC_CFG_BGPROT, false);
    } else {
        ShowItem(IDC_CFG_BGPROT_LABEL, true);
        ShowItem(IDC_CFG_BGPROT, true);
        // A pure 5 GHz mode keeps the combo visible but greyed out, as this protection concerns
        // 2.4 GHz. Other modes bring back the saved choice.
        if (mode == AP_MODE_A || mode == AP_MODE_AN) {
            m_comboBGProtection.SetCurSel(m_nBGProtection);
            EnableItem(IDC_CFG_BGPROT, false);
        } else {
            m_nBGProtection = m_nBGProtectionSaved;
            m_comboBGProtection.SetCurSel(m_nBGProtection);
            EnableItem(IDC_CFG_BGPROT, true);
        }
    }
    const bool ht = g_ApLib.m_bHtSetting == 1 && n == 1;
    for (int id : kHtControls)
        ShowItem(id, ht);
}

void CConfigPage::EnableExtChannel(bool enable)
{
    EnableItem(IDC_CFG_EXTCH_LABEL, enable);
    EnableItem(IDC_CFG_EXTCH, enable);
}

// Fills the list in the order TxRateRows gives, skipping codes without a caption in kRateTexts.
// When resetsProtection comes back true the protection choice is cleared, but its saved copy is
// left alone. The rate is selected again by code because emptying the list lost the selection.
void CConfigPage::FillTxRateList(uint32_t mode)
{
    bool resetsProtection = false;
    m_comboTxRate.ResetContent();
    for (uint32_t code : TxRateRows(mode, &resetsProtection))
        for (const RateText& r : kRateTexts)
            if (r.code == code)
                ComboAddItem(m_comboTxRate, g_UIStrings[r.text], code);
    if (resetsProtection)
        m_nBGProtection = 0;
    ComboSelectItemData(m_comboTxRate, m_nTXRate);
}

// Reads the controls first so that edits elsewhere survive the final Exchange(FALSE). The 2.4 GHz
// region controls are shown by default; the 5 GHz ones replace them for pure 5 GHz modes and join
// them for dual-band modes.
void CConfigPage::OnSelchangeWirelessMode()
{
    Exchange(TRUE);
    const int row = m_comboMode.GetCurSel();
    if (row >= 0)
        m_comboMode.GetLBText(row, m_strMode);
    EnableDlgItemForWirelesMode80211nForXP(0);
    EnableOrDisableAllowBW40(m_bAllowBW40);
    const uint32_t mode = ModeCode();
    bool show24 = true, show5 = false;
    switch (mode) {
    case AP_MODE_A: case AP_MODE_AN:
        show24 = false;
        show5 = true;
        break;
    case AP_MODE_ABG: case AP_MODE_ABGN: case AP_MODE_AGN:
        show5 = true;
        break;
    default:
        break;
    }
    if (mode != AP_MODE_N) {
        ShowItem(IDC_CFG_REGION_BG_LABEL, show24);
        ShowItem(IDC_CFG_REGION_BG, show24);
        ShowItem(IDC_CFG_REGION_A_LABEL, show5 && g_ApLib.Is80211ASupport());
        ShowItem(IDC_CFG_REGION_A, show5 && g_ApLib.Is80211ASupport());
    }
    FillTxRateList(mode);
    // The comparison relies on the numbering of the mode codes, with the 11n modes from
    // AP_MODE_ABGN upward.
    if (mode >= AP_MODE_ABGN) {
        UpdateTxRateText();
        EnableDlgItemForWirelesMode80211nForXP(1);
        EnableExtChannel(m_bAllowBW40 != 0);
    }
    FillChannelList();
    Exchange(FALSE);
}

// Builds the list for the current band and keeps the chosen channel if it is still listed, else
// takes the first. It ends in OnSelchangeChannel, because the extension channel and the 40 MHz box
// depend on the result and SetCurSel sends no selection message.
void CConfigPage::FillChannelList()
{
    const uint32_t mode = ModeCode();
    std::vector<int> channels;
    const std::vector<int> c24 = Channels24();
    const std::vector<int> c5(m_52GhzChannels, m_52GhzChannels + ClampCount(m_n52GhzIndex));
    if (mode == AP_MODE_A || mode == AP_MODE_AN) {
        channels = c5;
    } else if (mode == AP_MODE_ABG) {
        channels = c24;
        channels.insert(channels.end(), c5.begin(), c5.end());
    } else if (mode == AP_MODE_BGN) {
        // A 40 MHz pair needs two channels four numbers apart, as 2.4 GHz channels are spaced 5
        // MHz and each half is 20 MHz wide. Channels 1 to 11 span 10 and pass; 1 to 4 span 3 and
        // do not.
        const bool span = c24.size() >= 2 && c24.back() - c24.front() >= 4;
        if (m_bAllowBW40 && span && m_bExtChannelAvailable) {
            EnableExtChannel(true);
        } else {
            EnableExtChannel(false);
            m_bAllowBW40 = 0;
        }
        // Preset to 1, so the list is trimmed only if the call stores 0. With 40 MHz ticked the
        // first and last channels are then dropped: 1 to 11 becomes 2 to 10. The size test keeps
        // the iterators valid.
        int sideBand = 1;
        g_ApLib.GetSideBandParaFromE2PROM_BG(&sideBand);
        channels = c24;
        if (sideBand == 0 && IsDlgButtonChecked(IDC_CFG_ALLOW_BW40) == BST_CHECKED && channels.size() >= 2)
            channels = std::vector<int>(c24.begin() + 1, c24.end() - 1);
    } else {
        channels = c24;
    }
    m_comboChannel.ResetContent();
    for (int c : channels)
        m_comboChannel.AddString(std::to_string(c).c_str());
    int row = m_comboChannel.FindStringExact(-1, m_strChannel);
    if (row < 0)
        row = 0;
    m_comboChannel.SetCurSel(row);
    if (m_comboChannel.GetCount() > 0)
        m_comboChannel.GetLBText(row, m_strChannel);
    OnSelchangeChannel();
}

// Rebuilds the extension channel choices. From 36 up there is at most one partner, with 0 meaning
// none; below that TwoGhzPartners picks from the channels now listed, which may be the trimmed
// set. Channel 14 and a channel number of 0 get none.
void CConfigPage::OnSelchangeChannel()
{
    const int row = m_comboChannel.GetCurSel();
    if (row >= 0)
        m_comboChannel.GetLBText(row, m_strChannel);
    const int c = ChannelNumber();
    m_comboExtChannel.ResetContent();
    if (c >= 36) {
        if (int partner = FiveGhzPartner(c))
            m_comboExtChannel.AddString(std::to_string(partner).c_str());
    } else if (c != 14 && c > 0) {
        std::vector<int> listed;
        CString text;
        for (int i = 0; i < m_comboChannel.GetCount(); ++i) {
            m_comboChannel.GetLBText(i, text);
            listed.push_back(static_cast<int>(NumberOf(text)));
        }
        for (int partner : TwoGhzPartners(listed, c))
            m_comboExtChannel.AddString(std::to_string(partner).c_str());
    }
    m_bExtChannelAvailable = m_comboExtChannel.GetCount() > 0 ? 1 : 0;
    if (!m_bExtChannelAvailable) {
        m_comboExtChannel.AddString(kNoExtension);
        EnableExtChannel(false);
        m_bAllowBW40 = 0;
    }
    m_comboExtChannel.SetCurSel(0);
    m_comboExtChannel.GetLBText(0, m_strExtChannel);
    // The user's wish is passed instead of m_bAllowBW40, which may just have been cleared. After a
    // visit to channel 14, going back to a channel with a partner can therefore tick the box
    // again.
    EnableOrDisableAllowBW40(m_bAllowBW40Capability);
    if (m_bExtChannelAvailable)
        EnableExtChannel(m_bAllowBW40 == 1);
}

// Decides whether 40 MHz is possible and sets the box, its enabled state and the member together.
// An extension channel must exist. Outside BG and BGN, channels 140, 165, 169 and 173 are refused;
// in those two modes the list must span four channels and the channel must not be 14.
// m_bAllowBW40Capability is not touched, so the wish outlives a refusal.
void CConfigPage::EnableOrDisableAllowBW40(int wanted)
{
    const uint32_t mode = ModeCode();
    if (N11Support() && m_n11nMode)
        ShowItem(IDC_CFG_ALLOW_BW40, mode == AP_MODE_N || mode == AP_MODE_AN || mode == AP_MODE_BGN);
    const int c = ChannelNumber();
    bool allowed;
    if (mode != AP_MODE_BG && mode != AP_MODE_BGN) {
        allowed = !(c == 140 || c == 165 || c == 169 || c == 173) && m_bExtChannelAvailable;
    } else {
        const std::vector<int> c24 = Channels24();
        const bool span = c24.size() >= 2 && c24.back() - c24.front() >= 4;
        allowed = span && c != 14 && m_bExtChannelAvailable;
    }
    if (allowed) {
        CheckDlgButton(IDC_CFG_ALLOW_BW40, wanted == 1 ? BST_CHECKED : BST_UNCHECKED);
        EnableItem(IDC_CFG_ALLOW_BW40, true);
        m_bAllowBW40 = wanted == 1 ? 1 : 0;
    } else {
        CheckDlgButton(IDC_CFG_ALLOW_BW40, BST_UNCHECKED);
        EnableItem(IDC_CFG_ALLOW_BW40, false);
        m_bAllowBW40 = 0;
    }
}

void CConfigPage::OnSelchangeMcs()
{
    Exchange(TRUE);
    UpdateTxRateText();
}

void CConfigPage::UpdateTxRateText()
{
    // An empty text counts as automatic, because atoi would turn it into 0, which is a listed MCS.
    const int mcs = m_strMcs == g_UIStrings[IDS_AUTO] || m_strMcs.IsEmpty() ? AP_MCS_AUTO : atoi(m_strMcs);
    m_strRateText = ConfigRateText(m_bAllowBW40 != 0, m_nGuardInterval == 1, mcs, m_htTable).c_str();
    SetDlgItemText(IDC_CFG_RATE_TEXT, m_strRateText);
}

// Stores the tick as the wish before FillChannelList, which can clear m_bAllowBW40 and may trim
// the channels according to the box. The final Exchange shows the outcome, which need not be what
// was clicked.
void CConfigPage::OnAllowBw40()
{
    Exchange(TRUE);
    if (m_bAllowBW40 != m_bAllowBW40Capability)
        m_bAllowBW40Capability = m_bAllowBW40 ? 1 : 0;
    m_bAllowBW40 = m_bAllowBW40 ? 1 : 0;
    FillChannelList();
    Exchange(FALSE);
    UpdateTxRateText();
    EnableExtChannel(m_bAllowBW40 == 1);
}

// Changing g_b11nMode can alter what ModeCode returns from here on. Setting m_bTxRate keeps the
// rate controls visible whichever way the box is set.
void CConfigPage::On11nMode()
{
    Exchange(TRUE);
    g_ApLib.m_bTxRate = 1;
    g_b11nMode = m_n11nMode ? 1 : 0;
    g_ApLib.m_bHtSetting = g_b11nMode;
    HideHtControls();
}

void CConfigPage::OnAutoChannel()
{
    EnableItem(IDC_CFG_CHANNEL, IsDlgButtonChecked(IDC_CFG_AUTO_CHANNEL) != BST_CHECKED);
}

void CConfigPage::OnCheckSave()
{
    Exchange(TRUE);
}

// Exchange(TRUE) brings the region codes into the members, which QueryChannels uses, and the new
// channels must be there before FillChannelList runs.
void CConfigPage::OnSelchangeCountryRegion()
{
    Exchange(TRUE);
    QueryChannels();
    FillChannelList();
    EnableOrDisableAllowBW40(m_bAllowBW40Capability);
}

// The dialog works on a copy, so cancelling leaves m_Security alone; an accepted block is written
// with the next Apply.
void CConfigPage::OnSecurity()
{
    CAuthSecuDlg dialog(this);
    dialog.m_Block = m_Security;
    if (dialog.DoModal() == IDOK)
        m_Security = dialog.m_Block;
}

void CConfigPage::OnUseMacAddress()
{
    // Collects pending edits first, as the Exchange(FALSE) below would otherwise overwrite them
    // with old values.
    Exchange(TRUE);
    m_strSsid = m_strUseMacSsid;
    Exchange(FALSE);
}

void CConfigPage::RefuseApply(const char* text)
{
    MessageBox(text, g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
}

// Checks beacon period (20 to 1000) and idle time (60 to 3600) on the raw control text, because
// NumberOf, used later, has no such limits. Exchange(TRUE) fails for an SSID over 32 characters,
// and an empty one is refused here. Each refusal returns before anything is written.
void CConfigPage::OnApplyButton()
{
    CString text;
    GetDlgItemText(IDC_CFG_BEACON, text);
    uint32_t value = 0;
    if (!ParseBoundedDecimal(text.GetString(), 20, 1000, &value)) {
        RefuseApply(g_UIStrings[IDS_BEACON_PERIOD_ERR]);
        return;
    }
    GetDlgItemText(IDC_CFG_IDLE, text);
    if (!ParseBoundedDecimal(text.GetString(), 60, 3600, &value)) {
        RefuseApply(g_UIStrings[IDS_IDLE_TIME_ERR]);
        return;
    }
    if (!Exchange(TRUE))
        return;
    const int row = m_comboMcs.GetCurSel();
    if (row >= 0)
        m_comboMcs.GetLBText(row, m_strMcs);
    if (m_strSsid.IsEmpty()) {
        RefuseApply(g_UIStrings[IDS_ADHOCINPUTSSID]);
        return;
    }
    WriteConfigToRegistryAndSetOid();
    if (CHideDlg* tray = TrayWindow())
        tray->SetVistaWindowsProfile(m_strSsid);
}

// Builds the record from members that OnApplyButton has just checked and refreshed, so call it
// after those checks. Both structures start zeroed, which leaves the HT fields 0 when 11n does not
// apply.
void CConfigPage::WriteConfigToRegistryAndSetOid()
{
    ApConfigData c;
    ApConfigExtra x;
    memset(&c, 0, sizeof c);
    memset(&x, 0, sizeof x);
    const uint32_t mode = ModeCode();
    if (mode == AP_MODE_B || mode == AP_MODE_G || (mode == AP_MODE_A && g_ApLib.Is80211ASupport()))
        m_nBGProtection = 0;
    c.nTXRate = m_nTXRate;
    c.WirelessMode = mode;
    c.nTxPower = static_cast<uint32_t>(m_nTxPower);
    c.nPreamble = static_cast<uint32_t>(m_nPreamble);
    c.nRtsThreshold = m_nRtsThreshold;
    c.nFragThreshold = m_nFragThreshold;
    int row = m_comboChannel.GetCurSel();
    CString channel = m_strChannel;
    if (row >= 0)
        m_comboChannel.GetLBText(row, channel);
    // Taken before FillChannelList below, which may rebuild the combo; the frequency and the HT
    // word thus use the same channel.
    const int channelNumber = static_cast<int>(NumberOf(channel));
    c.lFreq = g_ApLib.ChannelToFrequency(channelNumber);
    c.nBeaconPeriod = NumberOf(m_strBeacon);
    c.nBGProtection = static_cast<uint32_t>(m_nBGProtection);
    m_nBGProtectionSaved = m_nBGProtection;
    c.CountryRegion_11BG = m_nCountryRegion_11BG;
    c.CountryRegion_11A = m_nCountryRegion_11A;
    c.bTxBurst = static_cast<uint32_t>(m_bTxBurst);
    c.bTurboRate = static_cast<uint32_t>(m_bTurbo);
    c.bNoForwarding = static_cast<uint32_t>(m_bNoForwarding);
    c.bHideSsid = static_cast<uint32_t>(m_bHideSsid);
    c.bShortSlot = static_cast<uint32_t>(m_bShortSlot);
    c.bAutoChannel = static_cast<uint32_t>(m_bAutoChannel);
    c.nIdleTime = NumberOf(m_strIdle);

    g_ApLib.QueryCountryRegion(&m_nRegionWord, &m_bHWsupportsA, &m_bHWsupportBG);
    if (m_bHWsupportsA || m_bHWsupportBG)
        FillChannelList();

    if (N11Support() && (g_ApLib.m_bSelect11nDialog != 1 || g_b11nMode == 1)) {
        HtSettings ht;
        ht.mode = mode;
        ht.mcs = m_strMcs == g_UIStrings[IDS_AUTO] ? AP_MCS_AUTO : atoi(m_strMcs);
        ht.allowBw40 = m_bAllowBW40 == 1;
        ht.shortGi = m_nGuardInterval == 1;
        ht.stbc = m_nStbc == 1;
        ht.greenField = m_nHtMode == 1;
        ht.channel = channelNumber;
        CString ext;
        row = m_comboExtChannel.GetCurSel();
        if (row >= 0)
            m_comboExtChannel.GetLBText(row, ext);
        ht.extChannel = ext == kNoExtension ? 0 : static_cast<int>(NumberOf(ext));
        c.HT_PhyMode = BuildHtPhyMode(ht);
        c.bAllowBW40 = static_cast<uint32_t>(m_bAllowBW40 == 1 ? 1 : 0);
    }

    x.bTxBurst = c.bTxBurst;
    x.bTurboRate = c.bTurboRate;
    x.bNoForwarding = c.bNoForwarding;
    x.bHideSsid = c.bHideSsid;
    x.nBGProtection = c.nBGProtection;
    x.bShortSlot = c.bShortSlot;
    x.nIdleTime = static_cast<uint16_t>(c.nIdleTime & 0xFFFF);
    x.RadiusServerIp = m_Security.RadiusServerIp;
    x.nRadiusPort = m_Security.nRadiusPort;
    memcpy(x.RadiusKey, m_Security.RadiusKey, sizeof x.RadiusKey);
    x.nRekeyMethod = m_Security.nRekeyMethod;
    x.nRekeyInterval = m_Security.nRekeyInterval;

    c.Security = m_Security;
    // The bound keeps the subtraction below from wrapping around. With the tail cleared, bytes of
    // an earlier, longer key are not written along with a shorter one.
    if (c.Security.nPskLen > sizeof c.Security.Psk)
        c.Security.nPskLen = sizeof c.Security.Psk;
    memset(c.Security.Psk + c.Security.nPskLen, 0, sizeof c.Security.Psk - c.Security.nPskLen);
    ApSetSsid(&c, std::string(m_strSsid.GetString(), static_cast<size_t>(m_strSsid.GetLength())));
    g_ApLib.WriteandSetConfigData(c, x);
    SecureZeroMemory(&c, sizeof c);
    SecureZeroMemory(&x, sizeof x);
}

// Puts defaults into the page; nothing is stored until Apply. Regions are reset first, so that the
// channel list filled from them supplies the first channel chosen below. TakeRecordFields does not
// touch the region codes, so the reset holds.
void CConfigPage::OnDefault()
{
    g_ApLib.QueryCountryRegion(&m_nRegionWord, &m_bHWsupportsA, &m_bHWsupportBG);
    const bool showRegions = g_ApLib.m_bShowCountryRegion == 1;
    if (m_bHWsupportBG && showRegions)
        m_CountryRegionCtrl_11BG.SetCurSel(0);
    if (m_bHWsupportsA && showRegions)
        m_CountryRegionCtrl_11A.SetCurSel(0);
    OnSelchangeCountryRegion();
    m_comboMode.SetCurSel(0);
    m_comboMode.GetLBText(0, m_strMode);

    ApConfigData d;
    memset(&d, 0, sizeof d);
    // The defaults are fetched inside the trace call, so this line is more than logging.
    DebugTrace("[Ostra][Config] GetAPDefault: %d", g_ApLib.GetAPDefault(&d));
    TakeRecordFields(d);
    SecureZeroMemory(&d, sizeof d);

    m_bAllowBW40 = 1;
    if (m_comboChannel.GetCount() > 0) {
        m_comboChannel.SetCurSel(0);
        m_comboChannel.GetLBText(0, m_strChannel);
    }
    m_nStbc = 1;
    m_nGuardInterval = 1;
    m_nHtMode = 0;
    m_strMcs = g_UIStrings[IDS_AUTO];
    m_strExtChannel = kNoExtension;
    Exchange(FALSE);
    EnableItem(IDC_CFG_CHANNEL, true);
    m_comboMode.SetCurSel(0);
    OnSelchangeWirelessMode();
}

// Discards edits by loading the stored record again. The channel arrays follow the reloaded region
// codes, and the mode combo must be set before the last call because ModeCode reads it.
void CConfigPage::OnCancelChanges()
{
    LoadConfig();
    QueryChannels();
    OnAutoChannel();
    Exchange(FALSE);
    SelectModeText();
    OnSelchangeWirelessMode();
}
