/*
 * Keeps the page's members, its controls, the stored configuration and the driver in step. Each
 * showing loads the members, from the stored configuration or else from the driver, and writes
 * them to the controls through RefreshControls. The handlers go the other way: they call
 * UpdateData(TRUE) first, change members, then refresh, because a refresh overwrites whatever the
 * controls hold. OnApply validates, stores, sends the same values to the driver and reconnects
 * only if needed. It judges that need from g_previousSelections, which the whole program shares,
 * and from m_bSettingsChanged.
 */
#include "lumio/pages/PageAdvanceDlg.h"

#include <stdio.h>
#include <string.h>

#include <memory>

#include "lumio/util/CcxInfo.h"
#include "lumio/util/CcxWord.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/util/TransmitSetting.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/util/WlanRejoin.h"

namespace {

// The list selections at the last APPLY (or at the first initialisation),
// for the whole program.
AdvanceSelections g_previousSelections = {-1, -1, -1};

// Indexed by ModeText, so the order has to match that enumeration.
const int kModeSlots[] = {IDS_PHY_24G, IDS_PHY_5G, IDS_PHY_24_5G};
// The order fixes the meaning of a rate index, which is what gets stored. With Auto at 0 and the
// four CCK rates before these, 6 Mbps is index 5 and 54 Mbps is 12; without the CCK rates they are
// 1 and 8.
const int kOfdmRates[] = {IDS_6MBPS, IDS_9MBPS, IDS_12MBPS, IDS_18MBPS, IDS_24MBPS, IDS_36MBPS, IDS_48MBPS, IDS_54MBPS};
const int kCckRates[] = {IDS_1MBPS, IDS_2MBPS, IDS_55MBPS, IDS_11MBPS};
// Indexed by m_nBgProtection and by the offset of a menu command from ID_ADV_BG_AUTO.
const int kBgSlots[] = {IDS_AUTO, IDS_ON, IDS_OFF};

// UpdateHtControls shows or hides these controls together. A control added to the HT group has to
// be listed here, or it stays visible when the rest is hidden.
const int kHtGroupIds[] = {IDC_ADV_HT_TITLE, IDC_ADV_HTMODE_LABEL, IDC_ADV_HTMODE_MM, IDC_ADV_HTMODE_GF,
                           IDC_ADV_BW_LABEL, IDC_ADV_BW_20,        IDC_ADV_BW_AUTO,   IDC_ADV_GI_LABEL,
                           IDC_ADV_GI_LONG,  IDC_ADV_GI_AUTO,      IDC_ADV_STBC_LABEL, IDC_ADV_STBC_NONE,
                           IDC_ADV_STBC_AUTO, IDC_ADV_EXT_LABEL,   IDC_ADV_EXT_NONE,  IDC_ADV_EXT_ABOVE,
                           IDC_ADV_EXT_BELOW, IDC_ADV_MCS_LABEL,   IDC_ADV_MCS,       IDC_ADV_HT_RATE};

// Gives CB_ERR (-1) when nothing is selected, which callers test for before using the result as an
// index.
int ComboSelection(HWND page, int id)
{
    return static_cast<int>(::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

// The data is attached at the index the list box reports, not at an assumed last row; a negative
// result means the string was not added, and there is no row to attach data to.
void AddComboText(HWND page, int id, const char* text, LPARAM data = 0)
{
    const LRESULT at = ::SendDlgItemMessageA(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (at >= 0)
        ::SendDlgItemMessageA(page, id, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageAdvanceDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ADV_APPLY, OnApply)
    ON_MESSAGE(WM_VD_ADV_BG_MENU, OnBgProtectionMenu)
    ON_COMMAND_RANGE(ID_ADV_BG_AUTO, ID_ADV_BG_OFF, OnBgProtectionChosen)
    ON_CBN_SELCHANGE(IDC_ADV_MODE, OnModeChange)
    ON_CBN_SELCHANGE(IDC_ADV_REGION24, OnRegion24Change)
    ON_CBN_SELCHANGE(IDC_ADV_MCS, OnMcsChange)
    ON_EN_CHANGE(IDC_ADV_THRESHOLD, OnThresholdChange)
    ON_BN_CLICKED(IDC_ADV_FAST_ROAMING, OnFastRoaming)
    ON_BN_CLICKED(IDC_ADV_11N, On11n)
    ON_BN_CLICKED(IDC_ADV_HTMODE_MM, OnHtModeRadio)
    ON_BN_CLICKED(IDC_ADV_HTMODE_GF, OnHtModeRadio)
    ON_BN_CLICKED(IDC_ADV_BW_20, OnWidthRadio)
    ON_BN_CLICKED(IDC_ADV_BW_AUTO, OnWidthRadio)
    ON_BN_CLICKED(IDC_ADV_GI_LONG, OnGuardIntervalRadio)
    ON_BN_CLICKED(IDC_ADV_GI_AUTO, OnGuardIntervalRadio)
    ON_BN_CLICKED(IDC_ADV_STBC_NONE, OnPlainRadio)
    ON_BN_CLICKED(IDC_ADV_STBC_AUTO, OnPlainRadio)
    ON_BN_CLICKED(IDC_ADV_EXT_NONE, OnPlainRadio)
    ON_BN_CLICKED(IDC_ADV_EXT_ABOVE, OnPlainRadio)
    ON_BN_CLICKED(IDC_ADV_EXT_BELOW, OnPlainRadio)
END_MESSAGE_MAP()

bool CPageAdvanceDlg::AuthLogChecked() const
{
    // The window handle is tested first because the question may come before the page's window
    // exists; the answer is then false.
    return m_hWnd && ::IsDlgButtonChecked(m_hWnd, IDC_ADVANCE_AUTH_LOG) == BST_CHECKED;
}

// Moves the values that map directly to a control. The regions and the MCS text are not among
// them: ComboSelection and ReadMcsFromList fetch those, so UpdateData(TRUE) alone does not bring
// them up to date. A list or radio group with no selection yields -1.
void CPageAdvanceDlg::DoDataExchange(CDataExchange* dx)
{
    CLumioPage::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_ADV_RATE, m_nTxRate);
    // B/G protection lives on a menu button, which has no selection to read back. The member is
    // the only record of the choice, so it is written out but not read in.
    if (!dx->m_bSaveAndValidate)
        ShowBgProtection();
    DDX_Check(dx, IDC_ADV_TX_BURST, m_bTxBurst);
    DDX_Check(dx, IDC_ADV_TCP_WINDOW, m_bTcpWindow);
    DDX_Check(dx, IDC_ADV_FAST_ROAMING, m_bFastRoaming);
    DDX_Text(dx, IDC_ADV_THRESHOLD, m_strThreshold);
    DDX_Check(dx, IDC_ADVANCE_AUTH_LOG, m_bShowAuthStatus);
    DDX_Check(dx, IDC_ADV_11N, m_bEnable11n);
    DDX_Radio(dx, IDC_ADV_HTMODE_MM, m_nHtMode);
    DDX_Radio(dx, IDC_ADV_BW_20, m_nBandwidth);
    DDX_Radio(dx, IDC_ADV_GI_LONG, m_nGuardInterval);
    DDX_Radio(dx, IDC_ADV_STBC_NONE, m_nStbc);
    DDX_Radio(dx, IDC_ADV_EXT_NONE, m_nExtChannel);
}

void CPageAdvanceDlg::ShowBgProtection()
{
    // Corrects the member itself, not just the caption, since it indexes kBgSlots here and is
    // later stored as it stands.
    if (m_nBgProtection < 0 || m_nBgProtection > 2)
        m_nBgProtection = 0;
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, IDC_ADV_BG, g_LangTable[kBgSlots[m_nBgProtection]]);
}

LRESULT CPageAdvanceDlg::OnBgProtectionMenu(WPARAM menu, LPARAM)
{
    // Puts the captions into the current language. Passing the same id as both the item to find
    // and its new id keeps the commands inside the range the message map routes to
    // OnBgProtectionChosen.
    if (HMENU m = reinterpret_cast<HMENU>(menu))
        for (int i = 0; i < 3; ++i)
            ::ModifyMenuA(m, ID_ADV_BG_AUTO + i, MF_BYCOMMAND | MF_STRING, ID_ADV_BG_AUTO + i, g_LangTable[kBgSlots[i]]);
    return 0;
}

void CPageAdvanceDlg::OnBgProtectionChosen(UINT id)
{
    // The message map limits id to the menu's range, so the offset is 0, 1 or 2. The choice takes
    // effect only at APPLY.
    m_nBgProtection = static_cast<int>(id) - ID_ADV_BG_AUTO;
    ShowBgProtection();
}

void CPageAdvanceDlg::Show(int id, bool show)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOW : SW_HIDE);
}

void CPageAdvanceDlg::Enable(int id, bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

// Reads the item data instead of the row number, because the two 5 GHz entries are present only
// when the adapter supports 802.11a.
ModeText CPageAdvanceDlg::SelectedModeText() const
{
    const int sel = ComboSelection(m_hWnd, IDC_ADV_MODE);
    if (sel < 0)
        return MODE_TEXT_NONE;
    return static_cast<ModeText>(::SendDlgItemMessageA(m_hWnd, IDC_ADV_MODE, CB_GETITEMDATA, sel, 0));
}

// Falls back to the first row, the 2.4 GHz entry that is always added, when the wanted one is
// absent. CB_SETCURSEL sends no CBN_SELCHANGE, so callers that need the dependent controls updated
// must call OnModeChange themselves.
void CPageAdvanceDlg::SelectModeText(ModeText text)
{
    const int count = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_ADV_MODE, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (::SendDlgItemMessageA(m_hWnd, IDC_ADV_MODE, CB_GETITEMDATA, i, 0) == text) {
            ::SendDlgItemMessageA(m_hWnd, IDC_ADV_MODE, CB_SETCURSEL, i, 0);
            return;
        }
    ::SendDlgItemMessageA(m_hWnd, IDC_ADV_MODE, CB_SETCURSEL, 0, 0);
}

// Uses the member, not the check box, so the box has to be read with UpdateData(TRUE) before a
// fresh answer is needed.
bool CPageAdvanceDlg::Uses11nModes() const
{
    return TextUses11nModes(g_WlanApi.NIVR_Is80211NSupport(), g_WlanApi.m_bSelect11nDialog, m_bEnable11n);
}

// The mode number depends on both the selected band text and the 802.11n choice, so it is worked
// out anew on each call instead of being kept.
int CPageAdvanceDlg::CurrentMode() const
{
    return TextToPhyMode(SelectedModeText(), Uses11nModes());
}

// Fills the lists before loading any values, because a value can be selected only once its row
// exists.
BOOL CPageAdvanceDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    CWlanApiDll& api = g_WlanApi;
    // The 5 GHz flag comes before the 2.4 GHz one in this call. FillRegionCombos needs both flags
    // to decide which region lists to enable.
    api.NIVR_QueryCountryRegion(&m_nRegionWord, &m_bRegion5Valid, &m_bRegion24Valid);
    SetControlText(IDC_ADV_MODE_LABEL, IDS_WIRELESS_MODE);
    SetControlText(IDC_ADV_RATE_LABEL, IDS_TXRATE);
    SetControlText(IDC_ADV_BG_LABEL, IDS_BGPROTECTION);
    SetControlText(IDC_ADV_TX_BURST, IDS_ENABLE_TX_BURST);
    SetControlText(IDC_ADV_TCP_WINDOW, IDS_ENABLE_TCP_WINDOW);
    SetControlText(IDC_ADV_FAST_ROAMING, IDS_FAST_ROAMING);
    SetControlText(IDC_ADV_DBM, IDS_FAST_ROAMING_DBM);
    SetControlText(IDC_ADVANCE_AUTH_LOG, IDS_SHOW_AUTH_STATUS);
    SetControlText(IDC_ADV_11N, IDS_ENABLE_11N_MODE);
    SetControlText(IDC_ADV_REGION_LABEL, IDS_COUNTRY_REGION);
    SetControlText(IDC_ADV_REGION24_LABEL, IDS_STATIC_COUNTRY_REGION_11BG);
    SetControlText(IDC_ADV_REGION5_LABEL, IDS_STATIC_COUNTRY_REGION_11A);
    SetControlText(IDC_ADV_APPLY, IDS_APPLY);
    m_btnBgProtection.SubclassDlgItem(IDC_ADV_BG, this);
    m_btnBgProtection.SetMenu(IDM_ADV_BG, m_hWnd, WM_VD_ADV_BG_MENU);
    m_editThreshold.SubclassDlgItem(IDC_ADV_THRESHOLD, this);
    m_editThreshold.SetCharClass(SES_SIGNED);
    // Four characters hold a sign and three digits, such as -100.
    m_editThreshold.SetLimitText(4);
    const int os = api.NIVR_GetWinOS();
    if (os >= VD_OS_VISTA)
        Show(IDC_ADVANCE_AUTH_LOG, false);

    m_htTable.Init();
    AddComboText(m_hWnd, IDC_ADV_MODE, g_LangTable[kModeSlots[MODE_TEXT_24G]], MODE_TEXT_24G);
    if (api.NIVR_Is80211ASupport() != 0) {
        AddComboText(m_hWnd, IDC_ADV_MODE, g_LangTable[kModeSlots[MODE_TEXT_5G]], MODE_TEXT_5G);
        AddComboText(m_hWnd, IDC_ADV_MODE, g_LangTable[kModeSlots[MODE_TEXT_24_5G]], MODE_TEXT_24_5G);
    }
    if (api.NIVR_Is80211NSupport() != 0) {
        Show(IDC_ADV_11N, api.m_bSelect11nDialog != 0);
        // Stays 1 even when the check box is hidden. LoadAdvanceConfig ends by writing it to the
        // box, so the UpdateData(TRUE) in OnModeChange reads the 1 back instead of an unchecked
        // box.
        m_bEnable11n = 1;
    } else {
        Show(IDC_ADV_11N, false);
        m_bEnable11n = 0;
    }
    FillRegionCombos();
    // Only a placeholder row; OnModeChange rebuilds the list through FillRateList once the mode is
    // known.
    AddComboText(m_hWnd, IDC_ADV_RATE, g_LangTable[IDS_AUTO]);
    if (os < VD_OS_WIN2000)
        Enable(IDC_ADV_TCP_WINDOW, false);
    // Rows follow kMcsTable, which lets ReadMcsFromList and OnModeChange treat a row number as an
    // index into that table.
    for (int mcs : kMcsTable)
        AddComboText(m_hWnd, IDC_ADV_MCS, McsToText(mcs, g_LangTable[IDS_AUTO]).c_str(), mcs);
    m_strMcs = g_LangTable[IDS_AUTO];

    // The order matters: ApplyRights may replace the loaded values with the driver's, and
    // OnModeChange then fits the dependent controls to whichever mode ended up selected.
    LoadAdvanceConfig();
    ApplyRights();
    OnModeChange();
    // Taken after all selections are made, so the first APPLY compares against what the page
    // opened with and not against the initial -1 values.
    g_previousSelections = {ComboSelection(m_hWnd, IDC_ADV_REGION24), ComboSelection(m_hWnd, IDC_ADV_REGION5),
                            ComboSelection(m_hWnd, IDC_ADV_MODE)};
    m_modeInForce = SelectedModeText();
    return TRUE;
}

// Builds both region lists for the adapter's family and keeps the number of rows offered.
// SelectRegions and RegionToSend use those counts to tell a real region row from an added one.
void CPageAdvanceDlg::FillRegionCombos()
{
    CWlanApiDll& api = g_WlanApi;
    int family = -1;
    if (api.NIVR_GetCurrentDeviceModel(&family) != 1)
        family = -1;
    m_nFamily = family;
    int max24 = 0;
    int max5 = 0;
    api.NIVR_GetMaxCountryRegion(&max24, &max5);
    const std::vector<std::string> list24 = Region24Texts(family);
    const std::vector<std::string> list5 = Region5Texts(family);
    m_nOffered24 = RegionsOffered(family, list24.size(), max24);
    m_nOffered5 = RegionsOffered(family, list5.size(), max5);
    for (size_t i = 0; i < m_nOffered24; ++i)
        AddComboText(m_hWnd, IDC_ADV_REGION24, list24[i].c_str());
    for (size_t i = 0; i < m_nOffered5; ++i)
        AddComboText(m_hWnd, IDC_ADV_REGION5, list5[i].c_str());
    // A band the driver does not flag as valid stays visible but disabled. The 5 GHz row is hidden
    // altogether when the adapter lacks 802.11a.
    const bool show = api.m_bShowCountryRegion != 0;
    Enable(IDC_ADV_REGION24_LABEL, show && m_bRegion24Valid != 0);
    Enable(IDC_ADV_REGION24, show && m_bRegion24Valid != 0);
    Enable(IDC_ADV_REGION5_LABEL, show && m_bRegion5Valid != 0);
    Enable(IDC_ADV_REGION5, show && m_bRegion5Valid != 0);
    if (api.NIVR_Is80211ASupport() == 0) {
        Show(IDC_ADV_REGION5_LABEL, false);
        Show(IDC_ADV_REGION5, false);
    }
}

// Region n is entry n; an index the list does not offer gets an entry of
// its own, holding the number.
void CPageAdvanceDlg::SelectRegions()
{
    struct Band {
        int id;
        size_t offered;
        int index;
    };
    const Band bands[] = {{IDC_ADV_REGION24, m_nOffered24, m_nRegion24}, {IDC_ADV_REGION5, m_nOffered5, m_nRegion5}};
    for (const Band& band : bands) {
        // Removes the extra entry left by an earlier load; without this, each showing of the page
        // could add another. Deleting at the same position works because later rows move up.
        while (static_cast<size_t>(::SendDlgItemMessageA(m_hWnd, band.id, CB_GETCOUNT, 0, 0)) > band.offered)
            ::SendDlgItemMessageA(m_hWnd, band.id, CB_DELETESTRING, band.offered, 0);
        // With 8 regions offered and an index of 33 that needs its own entry, the text "33"
        // becomes row 8 and is selected. RegionToSend turns row 8 back into 33.
        if (RegionNeedsOwnEntry(band.index, band.offered)) {
            char text[16];
            snprintf(text, sizeof text, "%d", band.index);
            AddComboText(m_hWnd, band.id, text);
            ::SendDlgItemMessageA(m_hWnd, band.id, CB_SETCURSEL, band.offered, 0);
        } else {
            ::SendDlgItemMessageA(m_hWnd, band.id, CB_SETCURSEL, static_cast<WPARAM>(band.index), 0);
        }
    }
}

// Nothing selected: the driver's current region stays.
int CPageAdvanceDlg::RegionToSend(int comboId, size_t offered, int stored, int driverIndex) const
{
    // Reads the list at the moment of sending. With 8 regions offered, row 3 gives region 3, while
    // row 8 is the added entry and gives the stored index.
    const int sel = ComboSelection(m_hWnd, comboId);
    if (sel < 0)
        return driverIndex;
    return static_cast<size_t>(sel) < offered ? sel : stored;
}

// Turns the stored configuration into member values, bringing those out of range back to a usable
// one, and writes them to the controls. The mode and region lists must already be filled and
// m_bEnable11n set.
void CPageAdvanceDlg::LoadAdvanceConfig()
{
    CWlanApiDll& api = g_WlanApi;
    VdAdvanceConfig config;
    memset(&config, 0, sizeof config);
    // When the configuration cannot be read, the driver's present state is shown instead.
    if (api.NIVR_ReadConfigData(&config) == 0) {
        LoadDriverState();
        return;
    }
    const int nSupport = api.NIVR_Is80211NSupport();
    SelectModeText(PhyModeToText(config.WirelessMode, ModeUses11nModes(nSupport, m_bEnable11n),
                                 api.NIVR_Is80211ASupport() != 0));
    m_bTcpWindow = config.TcpWindow ? 1 : 0;
    m_bTxBurst = config.TxBurst ? 1 : 0;
    m_bShowAuthStatus = config.ShowAuthStatus ? 1 : 0;
    m_nBgProtection = config.BGProtection >= 0 && config.BGProtection <= 2 ? config.BGProtection : 0;
    if (nSupport != 0) {
        // The low four bits hold the mode and bit 11 the width: 0x0805 gives mode 5 and width 1.
        // Width 1 is kept only where Bw40Allowed accepts it for that mode; otherwise the 20 MHz
        // radio is chosen.
        const uint32_t word = static_cast<uint32_t>(config.TransmitSetting);
        const VdHtPhyMode ht = UnpackTransmitSetting(word);
        const int mode = static_cast<int>(word & 0xF);
        m_nBandwidth = (word >> 11) & 1;
        if (!Bw40Allowed(mode, api.NIVR_CheckIfAllowBW40InBGBand(), api.NIVR_CheckIfAllowBW40InABand()))
            m_nBandwidth = 0;
        m_nGuardInterval = ht.ShortGi;
        m_nStbc = ht.Stbc;
        m_strMcs = McsToText(ht.Mcs, g_LangTable[IDS_AUTO]).c_str();
        // A value above 2 has no radio button, so it becomes the first choice.
        m_nExtChannel = ht.ExtChannel <= 2 ? ht.ExtChannel : 0;
        m_nHtMode = ht.HtMode;
    }
    const RegionIndexes driver = RegionIndexesOf(m_nRegionWord);
    // A band flagged valid uses the stored index, the other one the driver's. Only the low seven
    // bits count, so 0x85 selects region 5.
    m_nRegion24 = (m_bRegion24Valid ? config.CountryRegion : driver.band24) & 0x7F;
    m_nRegion5 = (m_bRegion5Valid ? config.CountryRegionABand : driver.band5) & 0x7F;
    SelectRegions();
    m_nTxRate = config.TransRate < 0 ? 0 : config.TransRate;
    // The roaming switch and its threshold share one CCX word, and CcxWordToStore puts them back
    // into it when the settings are saved.
    const uint32_t ccx = static_cast<uint32_t>(config.Ccx2Control);
    m_bFastRoaming = CcxFastRoaming(ccx) ? 1 : 0;
    m_strThreshold.Format("%d", CcxRoamThreshold(ccx));
    RefreshControls();
}

// Replaces only what is asked of the driver here: mode, TX burst, B/G protection and regions. The
// other members, such as the TCP window and the threshold, keep the values they had.
void CPageAdvanceDlg::LoadDriverState()
{
    CWlanApiDll& api = g_WlanApi;
    int mode = 0;
    api.NIVR_QueryWirelessMode(&mode);
    SelectModeText(PhyModeToText(mode, ModeUses11nModes(api.NIVR_Is80211NSupport(), m_bEnable11n),
                                 api.NIVR_Is80211ASupport() != 0));
    VdStaConfig sta;
    memset(&sta, 0, sizeof sta);
    api.NIVR_QuerySTAConfig(&sta);
    m_bTxBurst = sta.TxBurst ? 1 : 0;
    m_nBgProtection = sta.BGProtection <= 2 ? static_cast<int>(sta.BGProtection) : 0;
    api.NIVR_QueryCountryRegion(&m_nRegionWord, &m_bRegion5Valid, &m_bRegion24Valid);
    const RegionIndexes driver = RegionIndexesOf(m_nRegionWord);
    m_nRegion24 = driver.band24;
    m_nRegion5 = driver.band5;
    SelectRegions();
    RefreshControls();
}

// Without the advanced right the page shows the driver's state and
// changes nothing.
void CPageAdvanceDlg::ApplyRights()
{
    // Runs after the configuration is loaded, because for a user without the right the driver's
    // values have to replace the stored ones.
    CWlanApiDll& api = g_WlanApi;
    m_bMayChange = api.NIVR_DetectUserAdmin() != 0 || api.NIVR_IsAllowStandardUserSetAdvance() != 0;
    if (m_bMayChange)
        return;
    LoadDriverState();
    // Walks the direct children of the page and disables them, except the authentication-log box,
    // which every user may still switch.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgCtrlID(child) != IDC_ADVANCE_AUTH_LOG)
            ::EnableWindow(child, FALSE);
}

// Loads everything again on each showing, so edits that were not applied are dropped. Hiding the
// page does not stop the timers; OnDestroy does.
void CPageAdvanceDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (!show)
        return;
    LoadAdvanceConfig();
    OnModeChange();
    ApplyRights();
    RefreshControls();
    // Setting a timer whose id is already running restarts it, so repeated showings do not add
    // timers.
    SetTimer(TIMER_HT_ROWS, 1000, nullptr);
}

void CPageAdvanceDlg::OnDestroy()
{
    KillTimer(TIMER_HT_ROWS);
    KillTimer(TIMER_RESCAN);
    Default();
}

void CPageAdvanceDlg::OnTimer(UINT_PTR id)
{
    // The HT rows depend on switches in g_WlanApi and on driver answers, so they are worked out
    // again about once a second. Stopping the timer first and arming it last starts the next
    // second only after the update is done.
    if (id == TIMER_HT_ROWS) {
        KillTimer(TIMER_HT_ROWS);
        UpdateHtControls();
        SetTimer(TIMER_HT_ROWS, 1000, nullptr);
    } else if (id == TIMER_RESCAN) {
        // A one-shot timer: it is stopped here and set again only by the next reconnect.
        KillTimer(TIMER_RESCAN);
        SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_SETTINGS_APPLIED, NOTIFY_RESCAN);
    }
}

// Goes together with UpdateData(TRUE), which does not cover the MCS list. With no row selected,
// m_strMcs keeps its old text.
void CPageAdvanceDlg::ReadMcsFromList()
{
    const int sel = ComboSelection(m_hWnd, IDC_ADV_MCS);
    if (sel >= 0 && sel < MCS_TABLE_SIZE)
        m_strMcs = McsToText(kMcsTable[sel], g_LangTable[IDS_AUTO]).c_str();
}

// Clearing the list also clears its selection, so the caller has to refresh the controls
// afterwards to select m_nTxRate again.
void CPageAdvanceDlg::FillRateList(int mode)
{
    ::SendDlgItemMessageA(m_hWnd, IDC_ADV_RATE, CB_RESETCONTENT, 0, 0);
    AddComboText(m_hWnd, IDC_ADV_RATE, g_LangTable[IDS_AUTO]);
    if (mode != VD_PHY_A)
        for (int slot : kCckRates)
            AddComboText(m_hWnd, IDC_ADV_RATE, g_LangTable[slot]);
    for (int slot : kOfdmRates)
        AddComboText(m_hWnd, IDC_ADV_RATE, g_LangTable[slot]);
    // This mode's list ends at index 8, so an index such as 12, valid with the CCK rates present,
    // falls back to Auto. B/G protection goes back to auto as well.
    if (mode == VD_PHY_A) {
        m_nBgProtection = 0;
        if (m_nTxRate > 8)
            m_nTxRate = 0;
    }
}

// Overwrites all exchanged controls with the members; edits not yet read by UpdateData(TRUE) are
// lost.
void CPageAdvanceDlg::RefreshControls()
{
    UpdateData(FALSE);
    Enable(IDC_ADV_THRESHOLD, m_bFastRoaming != 0 && m_bMayChange);
}

// Fits the region rows, rate list, HT group, MCS row and width to the selected mode. It is called
// directly after a load too, since selecting a mode by message raises no notification.
void CPageAdvanceDlg::OnModeChange()
{
    // The list may not yet hold the row for the loaded rate. With a loaded rate of 5 and only Auto
    // in the list, selecting row 5 fails and UpdateData reads -1; the 5 saved here is put back,
    // and FillRateList then supplies the row.
    const int rate = m_nTxRate;
    UpdateData(TRUE);
    if (m_nTxRate < 0)
        m_nTxRate = rate;
    ReadMcsFromList();
    const int mode = CurrentMode();
    const RegionRowsShown rows = RegionRowsFor(mode);
    Show(IDC_ADV_REGION24_LABEL, rows.band24);
    Show(IDC_ADV_REGION24, rows.band24);
    const bool aSupport = g_WlanApi.NIVR_Is80211ASupport() != 0;
    Show(IDC_ADV_REGION5_LABEL, rows.band5 && aSupport);
    Show(IDC_ADV_REGION5, rows.band5 && aSupport);
    FillRateList(mode);
    UpdateHtRateLine();
    UpdateHtControls();
    RefreshControls();
    // Turns the MCS text back into a row by searching the table; a value not found there selects
    // row 0.
    const int mcs = McsTextToIndex(m_strMcs.GetString(), g_LangTable[IDS_AUTO]);
    int mcsRow = 0;
    for (int i = 0; i < MCS_TABLE_SIZE; ++i)
        if (kMcsTable[i] == mcs)
            mcsRow = i;
    ::SendDlgItemMessageA(m_hWnd, IDC_ADV_MCS, CB_SETCURSEL, mcsRow, 0);
    ReadMcsFromList();
    // The permitted width depends on the region as well, and no notification follows from the code
    // above, so the handler is called directly.
    OnRegion24Change();
}

// Gathers the inputs, leaves the decision to AdvanceRowsFor and carries out its answer.
void CPageAdvanceDlg::UpdateHtControls()
{
    CWlanApiDll& api = g_WlanApi;
    AdvanceRowInputs in = {};
    in.mode = CurrentMode();
    in.nSupport = api.NIVR_Is80211NSupport();
    in.enable11n = m_bEnable11n;
    in.htSettingSwitch = api.m_bHTSetting;
    in.select11nDialog = api.m_bSelect11nDialog;
    in.txRateSwitch = api.m_bTxRate;
    in.bgSwitch = api.m_bBgProtection;
    in.winOs = api.NIVR_GetWinOS();
    in.allowBw40Bg = api.NIVR_CheckIfAllowBW40InBGBand();
    in.allowBw40A = api.NIVR_CheckIfAllowBW40InABand();
    in.htMode = m_nHtMode;
    const AdvanceRows rows = AdvanceRowsFor(in);
    for (int id : kHtGroupIds)
        Show(id, rows.htGroup);
    Show(IDC_ADV_RATE_LABEL, rows.rateLabel);
    Show(IDC_ADV_RATE, rows.rateList);
    Show(IDC_ADV_BG_LABEL, rows.bgRow);
    Show(IDC_ADV_BG, rows.bgRow);
    // Visibility is set for every user, but enabling stops here. Otherwise the one-second timer
    // would enable controls that ApplyRights had disabled.
    if (!m_bMayChange)
        return;
    Enable(IDC_ADV_RATE, rows.rateListEnabled);
    Enable(IDC_ADV_BW_AUTO, rows.autoWidthEnabled);
    for (int id : {IDC_ADV_BW_20, IDC_ADV_GI_LONG, IDC_ADV_GI_AUTO, IDC_ADV_STBC_NONE, IDC_ADV_STBC_AUTO})
        Enable(id, rows.htDetailsEnabled);
}

// Works from the members, so handlers have to read the controls first or the line shows the
// previous rate.
void CPageAdvanceDlg::UpdateHtRateLine()
{
    const int mcs = McsTextToIndex(m_strMcs.GetString(), g_LangTable[IDS_AUTO]);
    ::SetDlgItemTextA(m_hWnd, IDC_ADV_HT_RATE, HtRateLine(m_htTable, m_nBandwidth, m_nGuardInterval, mcs).c_str());
}

// Derives the width from the channels named in the selected region's text, and from the mode the
// driver is using, not the one selected on the page.
void CPageAdvanceDlg::OnRegion24Change()
{
    CWlanApiDll& api = g_WlanApi;
    UpdateData(TRUE);
    ReadMcsFromList();
    char text[128] = {};
    const int sel = ComboSelection(m_hWnd, IDC_ADV_REGION24);
    // A text of 127 characters is the longest that fits with its terminating zero.
    if (sel >= 0 && ::SendDlgItemMessageA(m_hWnd, IDC_ADV_REGION24, CB_GETLBTEXTLEN, sel, 0) < 128)
        ::SendDlgItemMessageA(m_hWnd, IDC_ADV_REGION24, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text));
    const ChannelRange range = ParseChannelRange(text);
    int driverMode = 0;
    api.NIVR_QueryWirelessMode(&driverMode);
    // Stays -1, meaning no stored width, unless the 802.11n dialog switch is on and the
    // configuration can be read. The width is bit 11, as in LoadAdvanceConfig.
    int storedWidth = -1;
    if (api.m_bSelect11nDialog != 0) {
        VdAdvanceConfig config;
        memset(&config, 0, sizeof config);
        if (api.NIVR_ReadConfigData(&config) == 1)
            storedWidth = (static_cast<uint32_t>(config.TransmitSetting) >> 11) & 1;
    }
    m_nBandwidth = WidthForRegion(range, driverMode, api.NIVR_CheckIfAllowBW40InBGBand(),
                                  api.NIVR_CheckIfAllowBW40InABand(), api.m_bSelect11nDialog, storedWidth,
                                  m_nBandwidth);
    RefreshControls();
}

void CPageAdvanceDlg::OnMcsChange()
{
    UpdateData(TRUE);
    ReadMcsFromList();
    UpdateHtRateLine();
}

void CPageAdvanceDlg::OnThresholdChange()
{
    // Notifications can arrive before the edit control is subclassed, and only an emptied field
    // needs attention.
    if (!m_editThreshold.m_hWnd || ::GetWindowTextLengthA(m_editThreshold.m_hWnd) != 0)
        return;
    // The other controls are read first, because the refresh that shows the 0 writes all of them.
    UpdateData(TRUE);
    m_strThreshold = "0";
    RefreshControls();
}

void CPageAdvanceDlg::OnFastRoaming()
{
    UpdateData(TRUE);
    // APPLY checks the threshold text even with roaming off, so clearing the box puts the default
    // back instead of leaving a half-typed value in a disabled field.
    if (!m_bFastRoaming)
        m_strThreshold.Format("%d", ROAM_THRESHOLD_DEFAULT);
    RefreshControls();
}

// The 802.11n choice is not part of AdvanceSelections, so m_bSettingsChanged carries it to the
// next APPLY. The two switches set in g_WlanApi feed UpdateHtControls on its next run; the rate
// row is shown or hidden at once without waiting for that.
void CPageAdvanceDlg::On11n()
{
    CWlanApiDll& api = g_WlanApi;
    UpdateData(TRUE);
    m_bSettingsChanged = 1;
    api.m_bHTSetting = 0;
    api.m_bTxRate = m_bEnable11n ? 0 : 1;
    Show(IDC_ADV_RATE_LABEL, !m_bEnable11n);
    Show(IDC_ADV_RATE, !m_bEnable11n);
}

void CPageAdvanceDlg::OnHtModeRadio()
{
    UpdateData(TRUE);
    const bool legacy = m_nHtMode == 2 || m_nHtMode == 3;
    for (int id : {IDC_ADV_BW_20, IDC_ADV_BW_AUTO, IDC_ADV_GI_LONG, IDC_ADV_GI_AUTO, IDC_ADV_STBC_NONE,
                   IDC_ADV_STBC_AUTO})
        Enable(id, !legacy);
}

void CPageAdvanceDlg::OnWidthRadio()
{
    UpdateData(TRUE);
    // The width is not among the compared selections either, so without this flag an APPLY that
    // changes only the width would not reconnect.
    m_bSettingsChanged = 1;
    UpdateHtRateLine();
}

// Affects the displayed rate, but does not set m_bSettingsChanged, so on its own it causes no
// reconnect.
void CPageAdvanceDlg::OnGuardIntervalRadio()
{
    UpdateData(TRUE);
    UpdateHtRateLine();
}

// Copies the choice into the members at once, so that a later RefreshControls does not put the old
// one back.
void CPageAdvanceDlg::OnPlainRadio()
{
    UpdateData(TRUE);
}

// Starts from the word as stored at this moment, or from 0 if it cannot be read, and hands it to
// CcxWordWithRoaming with the page's roaming values.
uint32_t CPageAdvanceDlg::CcxWordToStore(int threshold) const
{
    uint32_t word = 0;
    if (g_WlanApi.NIVR_ReadCCX2Cont(&word) != 1)
        word = 0;
    return CcxWordWithRoaming(word, m_bFastRoaming != 0, threshold);
}

// Writes the stored half of an APPLY. The structure is zeroed first, so TransmitSetting stays 0 on
// an adapter without 802.11n.
void CPageAdvanceDlg::SaveAdvanceConfig(int threshold)
{
    CWlanApiDll& api = g_WlanApi;
    VdAdvanceConfig config;
    memset(&config, 0, sizeof config);
    const int mode = CurrentMode();
    // Taken straight from the list; with no selection, index 0 (Auto) is stored.
    int rate = ComboSelection(m_hWnd, IDC_ADV_RATE);
    if (rate < 0)
        rate = 0;
    if (mode == VD_PHY_A && api.NIVR_Is80211ASupport() != 0) {
        m_nBgProtection = 0;
        if (rate > 8)
            rate = 0;
    }
    config.BGProtection = m_nBgProtection;
    config.Ccx2Control = static_cast<int32_t>(CcxWordToStore(threshold));
    uint32_t word = 0;
    int valid5 = 0;
    int valid24 = 0;
    api.NIVR_QueryCountryRegion(&word, &valid5, &valid24);
    const RegionIndexes driver = RegionIndexesOf(word);
    // A band the driver does not flag as valid is stored as 0. LoadAdvanceConfig does not use the
    // stored index for such a band but takes the driver's.
    config.CountryRegion = valid24 ? RegionToSend(IDC_ADV_REGION24, m_nOffered24, m_nRegion24, driver.band24) : 0;
    config.CountryRegionABand = valid5 ? RegionToSend(IDC_ADV_REGION5, m_nOffered5, m_nRegion5, driver.band5) : 0;
    config.ShowAuthStatus = m_bShowAuthStatus;
    if (api.NIVR_Is80211NSupport() != 0) {
        VdHtPhyMode ht = {};
        ht.PhyMode = static_cast<uint32_t>(mode);
        const int mcs = McsTextToIndex(m_strMcs.GetString(), g_LangTable[IDS_AUTO]);
        // A negative result becomes MCS_AUTO before the cast; cast directly, -1 would end up as
        // 255.
        ht.Mcs = static_cast<uint8_t>(mcs < 0 ? MCS_AUTO : mcs);
        ht.Bandwidth = static_cast<uint8_t>(m_nBandwidth);
        ht.ShortGi = static_cast<uint8_t>(m_nGuardInterval);
        ht.Stbc = static_cast<uint8_t>(m_nStbc);
        ht.HtMode = static_cast<uint8_t>(m_nHtMode);
        ht.ExtChannel = static_cast<uint8_t>(m_nExtChannel);
        config.TransmitSetting = static_cast<int32_t>(PackTransmitSetting(ht));
    }
    config.TransRate = rate;
    config.TxBurst = m_bTxBurst;
    config.WirelessMode = mode;
    config.TcpWindow = m_bTcpWindow;
    api.NIVR_WriteAdvanceCfgData(config);
}

// Sends the driver half of an APPLY, built from the same members and lists that SaveAdvanceConfig
// stored.
void CPageAdvanceDlg::ApplyCcxAndProfile(int threshold)
{
    CWlanApiDll& api = g_WlanApi;
    const int mode = CurrentMode();
    uint32_t word = 0;
    int valid5 = 0;
    int valid24 = 0;
    api.NIVR_QueryCountryRegion(&word, &valid5, &valid24);
    api.NIVR_VerifyCountryRegion();
    const RegionIndexes driver = RegionIndexesOf(word);
    VdAdvanceSetting setting;
    memset(&setting, 0, sizeof setting);
    setting.HtPhyMode.PhyMode = static_cast<uint32_t>(mode);
    setting.HtPhyMode.HtMode = static_cast<uint8_t>(m_nHtMode);
    const int mcs = McsTextToIndex(m_strMcs.GetString(), g_LangTable[IDS_AUTO]);
    setting.HtPhyMode.Mcs = static_cast<uint8_t>(mcs < 0 ? MCS_AUTO : mcs);
    setting.HtPhyMode.Bandwidth = static_cast<uint8_t>(m_nBandwidth);
    setting.HtPhyMode.Stbc = static_cast<uint8_t>(m_nStbc);
    setting.HtPhyMode.ShortGi = static_cast<uint8_t>(m_nGuardInterval);
    setting.BGProtection = m_nBgProtection;
    setting.TxBurst = m_bTxBurst;
    setting.CountryRegion = RegionToSend(IDC_ADV_REGION24, m_nOffered24, m_nRegion24, driver.band24);
    setting.CountryRegionABand = RegionToSend(IDC_ADV_REGION5, m_nOffered5, m_nRegion5, driver.band5);
    setting.WirelessMode = mode;
    const int rate = ComboSelection(m_hWnd, IDC_ADV_RATE);
    setting.TxRateIndex = rate < 0 ? 0 : rate;
    api.NIVR_SetAdvanceSetting(setting);

    // The CCX word from the stored one, never from what the page cached.
    const uint32_t ccx = CcxWordToStore(threshold);
    SendCcxInfo(ccx);
}

// Before Vista the main window is notified and the hidden window arms a delayed connect. From
// Vista on, a connected adapter rejoins with the profile in use, and an unconnected one reconnects
// through the hidden window only while the WPS flag is 0. A rescan follows a second later in each
// of the Vista cases.
void CPageAdvanceDlg::ReconnectAfterApply()
{
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_GetWinOS() < VD_OS_VISTA) {
        SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_SETTINGS_APPLIED, NOTIFY_RECONNECT);
        if (IHiddenWindowLink* hidden = HiddenLink())
            hidden->ArmDelayedConnect();
        return;
    }
    VdWlanStatus status;
    memset(&status, 0, sizeof status);
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    api.NIVR_QueryWLANStatus(&status, query);
    int wps = 0;
    if (status.State == VdStatus_Connected) {
        RejoinWithSameProfile(status);
    } else if (api.NIVR_ReadWPSFlag(&wps), wps == 0) {
        if (IHiddenWindowLink* hidden = HiddenLink())
            hidden->ReconnectWithCurrentProfile();
    }
    SetTimer(TIMER_RESCAN, 1000, nullptr);
}

// Both checks come before anything is stored or sent, so a refused APPLY leaves configuration and
// driver as they were.
void CPageAdvanceDlg::OnApply()
{
    CWlanApiDll& api = g_WlanApi;
    if (!m_bMayChange)
        return;
    // Greenfield with both the guard interval and STBC on auto is refused. The buttons are asked
    // directly because the members are read only afterwards.
    if (api.NIVR_Is80211NSupport() != 0 && IsDlgButtonChecked(IDC_ADV_HTMODE_GF) == BST_CHECKED &&
        IsDlgButtonChecked(IDC_ADV_GI_AUTO) == BST_CHECKED && IsDlgButtonChecked(IDC_ADV_STBC_AUTO) == BST_CHECKED) {
        ShowMessageBox(this, g_LangTable[IDS_MSG_NOT_AVAIL_COMBO_GI_STBC_GF]);
        return;
    }
    UpdateData(TRUE);
    m_bReconnectPending = 0;
    ReadMcsFromList();
    int threshold = 0;
    if (!ParseThresholdText(m_strThreshold.GetString(), &threshold) || !ThresholdInRange(threshold)) {
        ShowMessageBox(this, g_LangTable[IDS_INVALID_DBM]);
        return;
    }
    const AdvanceSelections now = {ComboSelection(m_hWnd, IDC_ADV_REGION24), ComboSelection(m_hWnd, IDC_ADV_REGION5),
                                   ComboSelection(m_hWnd, IDC_ADV_MODE)};
    // Both modes are worked out with the present 802.11n choice, so they differ only through the
    // band text. The old text has to be used before m_modeInForce is overwritten below.
    const bool with11n = Uses11nModes();
    const int previousMode = TextToPhyMode(m_modeInForce, with11n);
    const int newMode = TextToPhyMode(SelectedModeText(), with11n);
    m_modeInForce = SelectedModeText();
    SaveAdvanceConfig(threshold);
    ApplyCcxAndProfile(threshold);
    if (!ApplyNeedsReconnect(g_previousSelections, now, m_bSettingsChanged == 1))
        return;
    // Set before ReconnectAfterApply notifies the main window, since the shell reads this flag.
    m_bReconnectPending = 1;
    m_bSettingsChanged = 0;
    // The old scan list is flushed before reconnecting, so entries gathered under the previous
    // settings are not carried into the new connection.
    api.NIVR_FlushBSSIDList(previousMode, newMode);
    ReconnectAfterApply();
    // Becomes the baseline for the next APPLY, so applying the same selections again does not
    // reconnect.
    g_previousSelections = now;
}
