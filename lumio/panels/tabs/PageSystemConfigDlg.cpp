/*
 * Backs a tab page that edits one wireless profile's radio settings, with the members as the
 * master copy between the controls and the owning editor. A fill operation sets the members,
 * UpdateControls shows them, the handlers follow the menus, check boxes and threshold edits as
 * they change, and PullControls reads the remaining controls back. The network type steers much of
 * the rest: it decides the channel list, whether power save and preamble can be chosen, and what
 * the editor is told. The fills also work before the window exists, since OnInitDialog ends by
 * showing whatever the members hold.
 */
#include "lumio/panels/tabs/PageSystemConfigDlg.h"

#include <stdlib.h>

#include "lumio/resources/PageIds.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

const int kChannelBuffer = 64;

CString SsidText(const NDIS_802_11_SSID& ssid)
{
    // The length comes from the adapter's data while the SSID array holds 32 bytes, so a larger
    // length is cut to 32. The bytes carry no terminator, which is why the string is built from
    // pointer and length.
    const ULONG n = ssid.SsidLength > 32 ? 32 : ssid.SsidLength;
    return CString(reinterpret_cast<const char*>(ssid.Ssid), static_cast<int>(n));
}

// Also used for the edit controls: EM_LIMITTEXT goes through here as well as the CB_ messages.
LRESULT Combo(CWnd* tab, int id, UINT message, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendDlgItemMessageA(tab->m_hWnd, id, message, w, l);
}

// Empty text gives -1, which matches no channel and lies below both threshold ranges. Other text
// goes through atoi, so "11" gives 11 and text without leading digits gives 0.
int NumberOf(const CString& text)
{
    return text.IsEmpty() ? -1 : atoi(text);
}

// The position in this table is the stored power value and also the menu item's offset from
// ID_SYS_TXPOWER, so the order must stay in step with the menu and with the range of seven items
// in the message map.
const int kTxPowerTexts[] = {IDS_AUTO, IDS_100PERCENT, IDS_75PERCENT, IDS_50PERCENT,
                             IDS_25PERCENT, IDS_10PERCENT, IDS_LOWEST};
const int kTxPowerCount = static_cast<int>(sizeof kTxPowerTexts / sizeof kTxPowerTexts[0]);

// A menu's item captioned from the language table.
void CaptionItem(HMENU menu, UINT id, int slot)
{
    ::ModifyMenuA(menu, id, MF_BYCOMMAND | MF_STRING, id, g_LangTable[slot]);
}

} // namespace

// With the range 256 to 2346, typing 3000 gives value 2346 and slider 2346, while typing 15 gives
// value 15 and slider 256. The low value has to stand because a number such as 1500 passes through
// 1, 15 and 150 while it is typed.
ThresholdStep StepThreshold(int typed, int low, int high)
{
    ThresholdStep step;
    step.value = typed > high ? high : typed;
    step.slider = step.value < low ? low : step.value;
    return step;
}

CString NewProfileId(const CString& id)
{
    // An empty identifier is treated like "0"; any other text passes through unchanged.
    return id == CString("0") || id.IsEmpty() ? CString("1") : id;
}

std::vector<int> OfferedChannels(const uint8_t* channels, int count, int capacity)
{
    std::vector<int> offered;
    // The count is reported by the library, so it is held between 0 and the buffer's size before
    // it is used as a loop bound: 100 with a capacity of 64 reads 64 entries, and a negative count
    // reads none.
    const int n = count < 0 ? 0 : (count > capacity ? capacity : count);
    for (int i = 0; i < n; ++i) {
        const int channel = channels[i];
        // The 5 GHz channels that Japan once used are not offered.
        if (channel == 34 || channel == 38 || channel == 42 || channel == 46)
            continue;
        offered.push_back(channel);
    }
    return offered;
}

// The rows hold their own copies of the text, so they stay valid after the scan list is replaced.
// A null list gives no rows.
std::vector<SsidListRow> SsidListRows(const uint8_t* list, size_t bytes)
{
    std::vector<SsidListRow> rows;
    if (!list)
        return rows;
    for (const ScanEntryRef& ref : WalkScanList(list, bytes)) {
        // The walk yields byte offsets from the start of the list rather than an array index,
        // because the entries vary in length.
        const NDIS_WLAN_BSSID_EX* e = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(list + ref.offset);
        SsidListRow row;
        row.ssid = SsidText(e->Ssid);
        const uint8_t* mac = e->MacAddress;
        // Two digits per byte keep leading zeros: 00 1A 2B 03 04 05 becomes "001A2B030405".
        row.bssid.Format("%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
        rows.push_back(row);
    }
    return rows;
}

// The loop runs on after a match, so with several access points sharing one SSID at rows 1 and 4
// the result is 4.
int SsidRowToSelect(const std::vector<SsidListRow>& rows, const CString& ssid)
{
    int selected = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ssid == ssid)
            selected = static_cast<int>(i);
    return selected;
}

// The range entries need consecutive command identifiers, in the order the handlers count on; a
// new transmit power step means widening its range here as well as the text table.
BEGIN_MESSAGE_MAP(CPageSystemConfigDlg, CLumioPage)
    ON_MESSAGE(WM_VD_SYS_MENU, OnMenuButton)
    ON_COMMAND_RANGE(ID_SYS_ADHOC, ID_SYS_INFRA, OnNetworkTypeChosen)
    ON_COMMAND_RANGE(ID_SYS_TXPOWER, ID_SYS_TXPOWER + 6, OnTxPowerChosen)
    ON_COMMAND_RANGE(ID_SYS_PREAMBLE_AUTO, ID_SYS_PREAMBLE_LONG, OnPreambleChosen)
    ON_BN_CLICKED(IDC_SYS_USE_RTS, OnUseRts)
    ON_BN_CLICKED(IDC_SYS_USE_FRAG, OnUseFrag)
    ON_EN_CHANGE(IDC_SYS_RTS, OnRtsChanged)
    ON_EN_CHANGE(IDC_SYS_FRAG, OnFragChanged)
END_MESSAGE_MAP()

BOOL CPageSystemConfigDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_SYS_LABEL + 0, IDS_PROF_PROFILE);
    SetControlText(IDC_SYS_LABEL + 1, IDS_PROF_SSID);
    SetControlText(IDC_SYS_LABEL + 2, IDS_PROF_NETTYPE);
    SetControlText(IDC_SYS_LABEL + 3, IDS_PROF_CHANNEL);
    SetControlText(IDC_SYS_LABEL + 4, IDS_PROF_POWER_SAVE_MODE);
    SetControlText(IDC_SYS_TXPOWER_LABEL, IDS_PROF_TX_POWER);
    SetControlText(IDC_SYS_PREAMBLE_LABEL, IDS_SYS_PREAMBLE);
    const int checks[] = {IDC_SYS_CAM, IDC_SYS_PSM, IDC_SYS_USE_RTS, IDC_SYS_USE_FRAG, IDC_SYS_DIAGNOSTIC};
    static_assert(sizeof checks / sizeof checks[0] == sizeof m_btnChecks / sizeof m_btnChecks[0],
                  "one kit button per radio and check box");
    // The array and m_btnChecks are paired by position alone, and the static_assert above catches
    // a difference in their lengths.
    for (size_t i = 0; i < sizeof checks / sizeof checks[0]; ++i)
        m_btnChecks[i].SubclassDlgItem(static_cast<UINT>(checks[i]), this);
    SetControlText(IDC_SYS_USE_RTS, IDS_SYS_CHECK_RTS);
    SetControlText(IDC_SYS_USE_FRAG, IDS_SYS_CHECK_FRAG);
    SetControlText(IDC_SYS_CAM, IDS_SYS_CAM);
    SetControlText(IDC_SYS_PSM, IDS_SYS_PSM);
    SetControlText(IDC_SYS_DIAGNOSTIC, IDS_PROF_DIAGNOSTIC_CAP);
    Combo(this, IDC_SYS_NAME, EM_LIMITTEXT, 32);
    // The networks in range: SSID and BSSID, the list twice the box's width.
    m_comboSsid.SubclassDlgItem(IDC_SYS_SSID, this);
    CRect box;
    m_comboSsid.GetWindowRect(&box);
    m_comboSsid.SetColumnCount(2);
    // The two columns share the doubled list width as 6/5 and 4/5: a box 100 pixels wide gets
    // columns of 120 and 80 in a list of 200.
    m_comboSsid.SetColumnWidth(0, box.Width() * 6 / 5);
    m_comboSsid.SetColumnWidth(1, box.Width() * 4 / 5);
    m_comboSsid.SetDroppedWidth(static_cast<UINT>(box.Width() * 2));
    Combo(this, IDC_SYS_SSID, CB_LIMITTEXT, 32);
    // Four digits are enough for both maxima, 2347 and 2346; a larger entry such as 9999 is
    // brought down by the change handlers.
    Combo(this, IDC_SYS_RTS, EM_LIMITTEXT, 4);
    Combo(this, IDC_SYS_FRAG, EM_LIMITTEXT, 4);
    m_btnNetworkType.SubclassDlgItem(IDC_SYS_NETTYPE, this);
    // The button sends WM_VD_SYS_MENU to this window before its menu opens, and OnMenuButton then
    // captions the items.
    m_btnNetworkType.SetMenu(IDM_SYS_NETTYPE, m_hWnd, WM_VD_SYS_MENU);
    m_btnTxPower.SubclassDlgItem(IDC_SYS_TXPOWER, this);
    m_btnTxPower.SetMenu(IDM_SYS_TXPOWER, m_hWnd, WM_VD_SYS_MENU);
    m_btnPreamble.SubclassDlgItem(IDC_SYS_PREAMBLE, this);
    m_btnPreamble.SetMenu(IDM_SYS_PREAMBLE, m_hWnd, WM_VD_SYS_MENU);
    // Each threshold's edit and slider keep one number.
    const struct {
        // References, so that the loop below attaches and links the member controls themselves and
        // not copies.
        CSmartEdit& edit;
        CLinkSlider& slider;
        int editId, sliderId, low, high;
    } thresholds[] = {{m_editRts, m_sliderRts, IDC_SYS_RTS, IDC_SYS_RTS_SLIDER, 0, kRtsMax},
                      {m_editFrag, m_sliderFrag, IDC_SYS_FRAG, IDC_SYS_FRAG_SLIDER, kFragMin, kFragMax}};
    for (const auto& t : thresholds) {
        t.edit.SubclassDlgItem(t.editId, this);
        t.edit.SetCharClass(SES_NUMBERS);
        t.edit.SetRange(t.low, t.high);
        t.slider.SubclassDlgItem(t.sliderId, this);
        t.slider.SetRange(t.low, t.high, TRUE);
        t.slider.SetPageSize(100);
        // Linked in both directions, so that dragging the slider changes the edit and typing moves
        // the slider.
        t.edit.SetSlideLink(&t.slider);
        t.slider.SetSlideLink(&t.edit);
    }
    // Must come after the subclassing above, as it drives the sliders and the SSID list through
    // their member objects. It also shows values that a fill stored before the window was made.
    UpdateControls();
    return TRUE;
}

// Changes members and not controls, so a caller must follow it with UpdateControls. The ad hoc
// type set here is replaced by infrastructure in FillForNewProfile.
void CPageSystemConfigDlg::ResetValues()
{
    m_strProfileName.Empty();
    m_strSsid.Empty();
    m_strChannel.Empty();
    m_strProfileId.Empty();
    m_nNetworkType = NETWORK_CHOICE_ADHOC;
    m_nPreamble = 0;
    int powerSave = 0;
    // Power save starts from the adapter's present mode; a failed read or any mode other than 1
    // counts as constantly awake.
    m_nPowerSave = g_WlanApi.NIVR_ReadPSMode(&powerSave) == 1 && powerSave == 1 ? 1 : 0;
    m_bACPowerCam = 0;
    m_nTxPower = 0;
    m_bUseRts = 0;
    m_nRtsValue = kRtsMax;
    m_bUseFrag = 0;
    m_nFragValue = kFragMax;
    // Stands as the fallback when QuerySTAConfig cannot read the adapter.
    m_nStaConfig = 1;
    m_bDiagnostic = 0;
}

void CPageSystemConfigDlg::FillForNewProfile(const CString& name, const CString& id)
{
    // The reset goes first because it empties the name and the identifier that are stored next.
    ResetValues();
    m_bFromScanEntry = 0;
    m_strProfileName = name;
    m_strStoredName = name;
    m_strProfileId = NewProfileId(id);
    m_nNetworkType = NETWORK_CHOICE_INFRASTRUCTURE;
    QuerySTAConfig(&m_nStaConfig);
    UpdateControls();
    TellEditor();
}

void CPageSystemConfigDlg::FillForScanEntry(const NDIS_WLAN_BSSID_EX* entry, const CString& name, const CString& id)
{
    // Starts from a complete blank profile and then overrides it, so a null entry simply leaves
    // that blank profile. The scan flag is set afterwards because the call clears it.
    FillForNewProfile(name, id);
    m_bFromScanEntry = 1;
    if (entry) {
        m_strSsid = SsidText(entry->Ssid);
        m_nNetworkType = entry->InfrastructureMode == Ndis802_11Infrastructure ? NETWORK_CHOICE_INFRASTRUCTURE
                                                                                : NETWORK_CHOICE_ADHOC;
        // DSConfig is a frequency in kHz, so 2437000 stands for channel 6. When the library
        // answers -1 the channel stays empty and FillChannelList picks the first one offered.
        const int channel = g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(entry->Configuration.DSConfig));
        if (channel != -1)
            m_strChannel.Format("%u", static_cast<unsigned>(channel));
    }
    UpdateControls();
    TellEditor();
}

// Resets nothing: the values loaded by the editor are shown as they stand, and just the adapter's
// ad hoc mode is read anew, since the channel list depends on it.
void CPageSystemConfigDlg::FillForEdit()
{
    m_bFromScanEntry = 0;
    QuerySTAConfig(&m_nStaConfig);
    UpdateControls();
    TellEditor();
}

// SetNetworkType does not call this itself, so the code that changes the type calls it afterwards,
// when the member already holds the new type.
void CPageSystemConfigDlg::TellEditor()
{
    // The authentication tab's rules and key checks follow the type shown.
    if (m_pEditor)
        m_pEditor->NetworkTypeChanged();
}

void CPageSystemConfigDlg::QuerySTAConfig(int* member)
{
    // On failure the target keeps its earlier value, so the caller's default survives.
    VdStaConfig config = {};
    if (member && g_WlanApi.NIVR_QuerySTAConfig(&config) == 1)
        *member = static_cast<int>(config.AdhocMode);
}

// The rows are rebuilt even without a window; the combo box is filled from them once it exists.
void CPageSystemConfigDlg::FillSsidList()
{
    m_ScanSsids.clear();
    if (const NDIS_802_11_BSSID_LIST_EX* list = g_WlanApi.m_pSurveyList)
        m_ScanSsids = SsidListRows(reinterpret_cast<const uint8_t*>(list), kScanListBytes);
    if (!m_comboSsid.m_hWnd)
        return;
    m_comboSsid.ResetContent();
    for (const SsidListRow& row : m_ScanSsids) {
        const int item = m_comboSsid.AddString(row.ssid);
        if (item >= 0)
            m_comboSsid.SetItemText(item, 1, row.bssid);
    }
    // The row number is used as the item number, which holds as long as the combo box keeps the
    // order of insertion. An empty SSID is not looked up, because it would match a hidden
    // network's row.
    int selected = m_strSsid.IsEmpty() ? -1 : SsidRowToSelect(m_ScanSsids, m_strSsid);
    // A stored SSID out of range now is offered all the same.
    if (selected < 0 && !m_strSsid.IsEmpty())
        selected = m_comboSsid.AddString(m_strSsid);
    m_comboSsid.SetCurSel(selected);
    // Set after the selection, so that the edit part shows the stored SSID even when no item is
    // selected.
    SetDlgItemText(IDC_SYS_SSID, m_strSsid);
}

// Rebuilds the choices for the present network type and then makes m_strChannel agree with the
// selection. With "6" stored and 1 to 11 offered it stays "6"; with "13" stored it becomes "1",
// the first offered.
void CPageSystemConfigDlg::FillChannelList()
{
    int mode = 0;
    g_WlanApi.NIVR_QueryWirelessMode(&mode);
    uint8_t channels[kChannelBuffer] = {};
    int count = 0;
    g_WlanApi.NIVR_GetAvailableChannels(m_nNetworkType, mode, m_nStaConfig, channels, &count, 1);
    Combo(this, IDC_SYS_CHANNEL, CB_RESETCONTENT);
    const std::vector<int> offered = OfferedChannels(channels, count, kChannelBuffer);
    int selected = 0;
    const int wanted = NumberOf(m_strChannel);
    for (size_t i = 0; i < offered.size(); ++i) {
        CString text;
        text.Format("%d", offered[i]);
        Combo(this, IDC_SYS_CHANNEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        if (offered[i] == wanted)
            selected = static_cast<int>(i);
    }
    // An index of -1 clears the selection when the list is empty, and the stored channel is
    // emptied to match.
    Combo(this, IDC_SYS_CHANNEL, CB_SETCURSEL, static_cast<WPARAM>(offered.empty() ? -1 : selected));
    if (offered.empty())
        m_strChannel.Empty();
    else
        m_strChannel.Format("%d", offered[static_cast<size_t>(selected)]);
}

void CPageSystemConfigDlg::EnableThresholds()
{
    // The labels have consecutive identifiers from IDC_SYS_LABEL; the sixth and seventh belong to
    // the thresholds and are greyed with them.
    for (int id : {IDC_SYS_RTS, IDC_SYS_RTS_SLIDER, IDC_SYS_LABEL + 5})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_bUseRts ? TRUE : FALSE);
    for (int id : {IDC_SYS_FRAG, IDC_SYS_FRAG_SLIDER, IDC_SYS_LABEL + 6})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_bUseFrag ? TRUE : FALSE);
}

// Any value other than ad hoc counts as infrastructure. The members are settled before the window
// check, so the call also works on a page that has not been created.
void CPageSystemConfigDlg::SetNetworkType(int type)
{
    m_nNetworkType = type == NETWORK_CHOICE_ADHOC ? NETWORK_CHOICE_ADHOC : NETWORK_CHOICE_INFRASTRUCTURE;
    if (m_nNetworkType != NETWORK_CHOICE_ADHOC)
        m_nPreamble = 0;
    if (!m_hWnd)
        return;
    ::SetDlgItemTextA(m_hWnd, IDC_SYS_NETTYPE, g_LangTable[m_nNetworkType == NETWORK_CHOICE_ADHOC ? IDS_ADHOC : IDS_INFRA]);
    // Needs the new m_nNetworkType, which it passes to the library to ask for the matching
    // channels.
    FillChannelList();
    const bool adhoc = m_nNetworkType == NETWORK_CHOICE_ADHOC;
    // Ad hoc chooses its channel and stays awake; infrastructure follows the
    // access point.
    for (int id : {IDC_SYS_CHANNEL, IDC_SYS_LABEL + 3})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), adhoc ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_SYS_CAM, IDC_SYS_PSM, IDC_SYS_LABEL + 4})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), adhoc ? FALSE : TRUE);
    // Infrastructure takes the access point's preamble.
    for (int id : {IDC_SYS_PREAMBLE, IDC_SYS_PREAMBLE_LABEL})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), adhoc ? TRUE : FALSE);
    // Comes last to refresh the caption, since the preamble may just have been forced back to
    // automatic.
    SetPreamble(m_nPreamble);
}

void CPageSystemConfigDlg::SetTxPower(int power)
{
    // The value indexes the text table, so anything outside 0 to 6 falls back to automatic.
    m_nTxPower = power >= 0 && power < kTxPowerCount ? power : 0;
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, IDC_SYS_TXPOWER, g_LangTable[kTxPowerTexts[m_nTxPower]]);
}

void CPageSystemConfigDlg::SetPreamble(int preamble)
{
    // Long is accepted in ad hoc alone; a request for it under infrastructure is stored as
    // automatic.
    m_nPreamble = preamble == 1 && m_nNetworkType == NETWORK_CHOICE_ADHOC ? 1 : 0;
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, IDC_SYS_PREAMBLE, g_LangTable[m_nPreamble ? IDS_SYS_LONG : IDS_SYS_AUTO]);
}

// The captions are written at each opening, so they follow the language table as it is then. The
// control's identifier tells which button's menu is meant.
LRESULT CPageSystemConfigDlg::OnMenuButton(WPARAM menu, LPARAM control)
{
    HMENU m = reinterpret_cast<HMENU>(menu);
    if (!m)
        return 0;
    switch (static_cast<int>(control)) {
    case IDC_SYS_NETTYPE:
        CaptionItem(m, ID_SYS_ADHOC, IDS_ADHOC);
        CaptionItem(m, ID_SYS_INFRA, IDS_INFRA);
        // An adapter serving as an access point starts no ad hoc network.
        ::EnableMenuItem(m, ID_SYS_ADHOC,
                         MF_BYCOMMAND | (g_WlanApi.NIVR_QueryOPMode() != 0 ? MF_GRAYED : MF_ENABLED));
        ::EnableMenuItem(m, ID_SYS_INFRA, MF_BYCOMMAND | MF_ENABLED);
        break;
    case IDC_SYS_TXPOWER:
        for (int i = 0; i < kTxPowerCount; ++i)
            CaptionItem(m, static_cast<UINT>(ID_SYS_TXPOWER + i), kTxPowerTexts[i]);
        break;
    case IDC_SYS_PREAMBLE:
        CaptionItem(m, ID_SYS_PREAMBLE_AUTO, IDS_SYS_AUTO);
        CaptionItem(m, ID_SYS_PREAMBLE_LONG, IDS_SYS_LONG);
        break;
    default:
        break;
    }
    return 0;
}

void CPageSystemConfigDlg::OnTxPowerChosen(UINT id)
{
    // The offset from the first item is the power value: ID_SYS_TXPOWER + 3 gives 3, the 50 %
    // step.
    SetTxPower(static_cast<int>(id) - ID_SYS_TXPOWER);
}

void CPageSystemConfigDlg::OnPreambleChosen(UINT id)
{
    SetPreamble(id == ID_SYS_PREAMBLE_LONG ? 1 : 0);
}

void CPageSystemConfigDlg::UpdateControls()
{
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_SYS_NAME, m_strProfileName);
    FillSsidList();
    // Called even though the type is unchanged, because it also fills the channel list and shows
    // or greys the controls that depend on the type.
    SetNetworkType(m_nNetworkType);
    SetTxPower(m_nTxPower);
    CheckDlgButton(IDC_SYS_CAM, m_nPowerSave ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SYS_PSM, m_nPowerSave ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SYS_DIAGNOSTIC, m_bDiagnostic == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SYS_USE_RTS, m_bUseRts ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SYS_USE_FRAG, m_bUseFrag ? BST_CHECKED : BST_UNCHECKED);
    // Setting an edit's text raises its change notification at once. The flag makes the handlers
    // ignore it, so a loaded value is shown without being clamped or stored again.
    m_bFilling = true;
    SetDlgItemInt(IDC_SYS_RTS, static_cast<UINT>(m_nRtsValue), FALSE);
    SetDlgItemInt(IDC_SYS_FRAG, static_cast<UINT>(m_nFragValue), FALSE);
    m_bFilling = false;
    // The sliders get a position inside their range even if the stored value is below it: a
    // fragmentation value of 100 puts the slider at 256 and leaves the member at 100.
    m_sliderRts.SyncTo(StepThreshold(m_nRtsValue, 0, kRtsMax).slider);
    m_sliderFrag.SyncTo(StepThreshold(m_nFragValue, kFragMin, kFragMax).slider);
    EnableThresholds();
}

// Network type, transmit power and preamble are not read here, because their menu handlers store
// them the moment an item is chosen. Without a window the members keep what they hold.
void CPageSystemConfigDlg::PullControls()
{
    if (!m_hWnd)
        return;
    GetDlgItemText(IDC_SYS_NAME, m_strProfileName);
    GetDlgItemText(IDC_SYS_SSID, m_strSsid);
    const int channel = static_cast<int>(Combo(this, IDC_SYS_CHANNEL, CB_GETCURSEL));
    m_strChannel.Empty();
    if (channel >= 0) {
        char text[16] = {};
        // CB_GETLBTEXT copies without knowing the buffer's size, so the length is asked for first;
        // it must be below 16 to leave room for the terminator.
        if (Combo(this, IDC_SYS_CHANNEL, CB_GETLBTEXTLEN, static_cast<WPARAM>(channel)) < static_cast<LRESULT>(sizeof text)) {
            Combo(this, IDC_SYS_CHANNEL, CB_GETLBTEXT, static_cast<WPARAM>(channel), reinterpret_cast<LPARAM>(text));
            m_strChannel = text;
        }
    }
    m_nPowerSave = IsDlgButtonChecked(IDC_SYS_PSM) == BST_CHECKED ? 1 : 0;
    m_bDiagnostic = IsDlgButtonChecked(IDC_SYS_DIAGNOSTIC) == BST_CHECKED ? 1 : 0;
    m_bUseRts = IsDlgButtonChecked(IDC_SYS_USE_RTS) == BST_CHECKED ? 1 : 0;
    m_bUseFrag = IsDlgButtonChecked(IDC_SYS_USE_FRAG) == BST_CHECKED ? 1 : 0;
    // A value that is no number is out of range (-1); a long one is too.
    CString text;
    GetDlgItemText(IDC_SYS_RTS, text);
    m_nRtsValue = text.GetLength() > 5 ? -1 : NumberOf(text);
    GetDlgItemText(IDC_SYS_FRAG, text);
    m_nFragValue = text.GetLength() > 5 ? -1 : NumberOf(text);
}

void CPageSystemConfigDlg::OnNetworkTypeChosen(UINT id)
{
    SetNetworkType(id == ID_SYS_ADHOC ? NETWORK_CHOICE_ADHOC : NETWORK_CHOICE_INFRASTRUCTURE);
    // Told after the type is stored, so that the editor finds the new one.
    TellEditor();
}

// Clearing the box puts the threshold back to its maximum in the member, the edit and the slider
// together, so ticking it again starts from 2347.
void CPageSystemConfigDlg::OnUseRts()
{
    m_bUseRts = IsDlgButtonChecked(IDC_SYS_USE_RTS) == BST_CHECKED ? 1 : 0;
    if (!m_bUseRts) {
        m_nRtsValue = kRtsMax;
        // Raises OnRtsChanged, which finds 2347 within the range and stores the same number
        // without writing the edit again.
        SetDlgItemInt(IDC_SYS_RTS, kRtsMax, FALSE);
        m_sliderRts.SyncTo(kRtsMax);
    }
    EnableThresholds();
}

// Works like OnUseRts, with 2346 as the value restored.
void CPageSystemConfigDlg::OnUseFrag()
{
    m_bUseFrag = IsDlgButtonChecked(IDC_SYS_USE_FRAG) == BST_CHECKED ? 1 : 0;
    if (!m_bUseFrag) {
        m_nFragValue = kFragMax;
        SetDlgItemInt(IDC_SYS_FRAG, kFragMax, FALSE);
        m_sliderFrag.SyncTo(kFragMax);
    }
    EnableThresholds();
}

void CPageSystemConfigDlg::OnRtsChanged()
{
    CString text;
    GetDlgItemText(IDC_SYS_RTS, text);
    // An emptied edit is left alone so that a new number can be typed; the member keeps its last
    // value until PullControls reads the empty field as -1.
    if (m_bFilling || text.IsEmpty())
        return;
    const ThresholdStep step = StepThreshold(atoi(text), 0, kRtsMax);
    m_nRtsValue = step.value;
    m_sliderRts.SyncTo(step.slider);
    // The edit is rewritten just when the number was cut down, such as 5000 to 2347, since
    // replacing the text also moves the caret. The flag keeps that write from entering this
    // handler again.
    if (step.value != atoi(text)) {
        m_bFilling = true;
        SetDlgItemInt(IDC_SYS_RTS, static_cast<UINT>(step.value), FALSE);
        m_bFilling = false;
    }
}

void CPageSystemConfigDlg::OnFragChanged()
{
    CString text;
    GetDlgItemText(IDC_SYS_FRAG, text);
    if (m_bFilling || text.IsEmpty())
        return;
    // Typing 1500 stores 1, 15, 150 and then 1500, while the slider waits at 256 until the number
    // passes it.
    const ThresholdStep step = StepThreshold(atoi(text), kFragMin, kFragMax);
    m_nFragValue = step.value;
    m_sliderFrag.SyncTo(step.slider);
    if (step.value != atoi(text)) {
        m_bFilling = true;
        SetDlgItemInt(IDC_SYS_FRAG, static_cast<UINT>(step.value), FALSE);
        m_bFilling = false;
    }
}
