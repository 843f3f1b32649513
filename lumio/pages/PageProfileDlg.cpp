/*
 * Lists the stored profiles and carries out the commands on them. RefreshProfileList fills m_Rows
 * from the store, and the list draws its cells from m_Rows through OnGetCellInfo, so row numbers
 * in the list and in m_Rows are the same. Commands on an existing profile take their row from
 * ActionRow; those that change the store rebuild the rows afterwards. ApplyActiveProfileSettings
 * assembles m_ActionProfile and asks the main dialog to connect. A timer compares the active
 * profile with the link and marks its row. Records read from the store are wiped after use because
 * they can hold keys.
 */
#include "lumio/pages/PageProfileDlg.h"

#include <stdlib.h>
#include <string.h>

#include <memory>
#include <new>

#include <commdlg.h>

#include "lumio/links/HiddenWindowLink.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/dialogs/PanelLook.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/sso/SsoRules.h"
#include "lumio/util/TransmitSetting.h"
#include "lumio/util/ListColumns.h"
#include "lumio/util/TextWidth.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

namespace {

// At most this many stored profiles are listed.
const int kMaxProfiles = 256;
// Names and paths travel to Nivex in buffers of this size.
const int kNameBuffer = 128;
// Pairs of shown text and pattern, each ended by a zero, with one more zero closing the list.
const char kProfileFilter[] = "PROF (*.prof)\0*.prof\0\0";

// Reads a fixed-size field that may be filled to its last byte without a terminator, so the search
// stops at the field's size.
CString TextOf(const char* field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return CString(field, static_cast<int>(n));
}

// An SSID is counted, not terminated. The length is cut to 32, the size of its array, so a damaged
// record with a length of 200 cannot lead to a read past it.
CString SsidOf(const NDIS_802_11_SSID& ssid)
{
    const ULONG n = ssid.SsidLength > 32 ? 32 : ssid.SsidLength;
    return CString(reinterpret_cast<const char*>(ssid.Ssid), static_cast<int>(n));
}

// What a column needs to show its header whole at the list's font.
int HeaderRoom(HWND list, const char* header)
{
    if (!*header)
        return 0;
    const int width = TextWidthAtWindowFont(list, header);
    // A failed measurement gives 0, leaving the column's share to decide, rather than the bare
    // padding.
    return width ? width + kTextCellPadding : 0;
}

// The order ties three things together: label i goes to IDC_PROF_LABEL + i, value i to
// IDC_PROF_VALUE + i, and PushDetails lists its values in the same sequence. Moving one entry
// alone would put a value beside the wrong label.
const int kDetailLabels[CPageProfileDlg::kDetailCount] = {
    IDS_PROF_PROFILE,        IDS_PROF_SSID,           IDS_PROF_NETTYPE,          IDS_PROF_AUTH,
    IDS_PROF_ENCRYP,         IDS_PROF_USE8021X,       IDS_PROF_CHANNEL,          IDS_PROF_POWER_SAVE_MODE,
    IDS_PROF_TX_POWER,       IDS_PROF_RTS_THRESHOLD,  IDS_PROF_FRAG_THRESHOLD,
};

// Shares of the list's width; an image column keeps room for its image, a
// text column for its header and its widest cell.
const struct {
    // An entry's place is its column number in the list, which FitColumns and OnGetCellInfo
    // address by the COL_ constants, so the order must agree with them. The shares add up to 960
    // (40 + 80 + 200 + 560 + 40 + 40).
    const char* header;
    int share;
    int align;
    bool image;
} kColumns[] = {{"", 40, LVCFMT_CENTER, true},     {"ID", 80, LVCFMT_LEFT, false},
                {"NAME", 200, LVCFMT_LEFT, false}, {"SSID", 560, LVCFMT_LEFT, false},
                {"", 40, LVCFMT_CENTER, true},     {"", 40, LVCFMT_CENTER, true}};

const struct {
    // An entry's place also selects its element of m_btnRow, which DoDataExchange attaches to the
    // control with this id.
    int id;
    int slot;
} kButtons[CPageProfileDlg::kButtonCount] = {
    {IDC_PROF_ADD, IDS_PROF_ADD},           {IDC_PROF_EDIT, IDS_PROF_EDIT},     {IDC_PROF_DELETE, IDS_PROF_DEL},
    {IDC_PROF_ACTIVATE, IDS_PROF_ACTIVATE}, {IDC_PROF_IMPORT, IDS_PROF_IMPORT}, {IDC_PROF_EXPORT, IDS_PROF_EXPORT},
};

} // namespace

BEGIN_MESSAGE_MAP(CPageProfileDlg, CLumioPage)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_NOTIFY(NM_CLICK, IDC_PAGE_LIST, OnListClick)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetCellInfo)
    ON_BN_CLICKED(IDC_PROF_ADD, OnAdd)
    ON_BN_CLICKED(IDC_PROF_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_PROF_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PROF_ACTIVATE, OnActivate)
    ON_BN_CLICKED(IDC_PROF_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_PROF_EXPORT, OnExport)
END_MESSAGE_MAP()

CPageProfileDlg::~CPageProfileDlg()
{
    // The record of the last connect request stays in this member after the request is sent, so it
    // is cleared at the latest here.
    SecureZeroMemory(&m_ActionProfile, sizeof m_ActionProfile);
    if (m_hImages)
        ::ImageList_Destroy(m_hImages);
}

// Only attaches controls to their members. The detail texts are not exchanged here but written by
// PushDetails.
void CPageProfileDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_listProfile);
    DDX_Control(dx, IDC_PAGE_TITLE, m_sepTitle);
    for (int i = 0; i < kButtonCount; ++i)
        DDX_Control(dx, kButtons[i].id, m_btnRow[i]);
}

BOOL CPageProfileDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    WatchHiddenWindow(this);
    SetControlText(IDC_PAGE_TITLE, IDS_PROFILE_LIST);
    for (int i = 0; i < kButtonCount; ++i) {
        ShadePanelButton(m_btnRow[i]);
        SetControlText(kButtons[i].id, kButtons[i].slot);
    }
    for (int i = 0; i < kDetailCount; ++i)
        SetControlText(IDC_PROF_LABEL + i, kDetailLabels[i]);
    m_listProfile.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_HEADERDRAGDROP);
    m_hImages = MakeProfileImages();
    if (m_hImages)
        m_listProfile.SetImageList(m_hImages, LVSIL_SMALL);
    // Inserted with no width; RefreshProfileList below calls FitColumns, which sets the real
    // widths once the rows are known.
    for (int i = 0; i < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++i)
        m_listProfile.InsertColumn(i, kColumns[i].header, kColumns[i].align, 0);
    RefreshProfileList(1);
    // A restricted user's active profile is kept apart from m_strActiveProfile; UpdateRowMarks
    // looks for this name when it picks the row to mark.
    if (User().Restricted())
        m_strUserProfile = ReadActiveName();
    ShowProfileDetails();
    m_nTimer = SetTimer(TIMER_MARKS, kMarkPeriodMs);
    return TRUE;
}

void CPageProfileDlg::OnDestroy()
{
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    Default();
}

// Asked anew at each use, so a change of rights applies from the next command on. The command
// handlers check it themselves and do not rely on the buttons being disabled.
ProfileUser CPageProfileDlg::User() const
{
    ProfileUser user;
    user.admin = g_WlanApi.NIVR_DetectUserAdmin() != 0;
    user.profileRights = g_WlanApi.NIVR_IsAllowStandardUserSetProfile() == 1;
    return user;
}

int CPageProfileDlg::SayText(const CString& text)
{
    return ShowMessageBox(this, text);
}

int CPageProfileDlg::Say(int slot)
{
    return SayText(g_LangTable[slot]);
}

// Gives an empty string when the name cannot be read, which callers treat as having no active
// profile.
CString CPageProfileDlg::ReadActiveName()
{
    char name[kNameBuffer] = {};
    if (g_WlanApi.NIVR_ReadActiveProfileName(name) != 1)
        return CString();
    name[sizeof name - 1] = 0;
    return CString(name);
}

// Leaves the record all zeros on every failure, so callers that ignore the result work with empty
// fields rather than with leftovers.
bool CPageProfileDlg::ReadProfile(const CString& name, VdProfile* profile)
{
    memset(profile, 0, sizeof *profile);
    // A name that does not fit, 128 characters or more, is refused instead of cut, because the
    // shortened name could belong to another profile.
    if (name.GetLength() >= kNameBuffer)
        return false;
    char buffer[kNameBuffer] = {};
    lstrcpynA(buffer, name, sizeof buffer);
    if (g_WlanApi.NIVR_ReadProfileData(profile, buffer) == 1)
        return true;
    // A failed read may have filled part of the record.
    memset(profile, 0, sizeof *profile);
    return false;
}

// Clears the status before asking, since callers go on to use it without looking at the result.
bool CPageProfileDlg::QueryLink(VdWlanStatus* status)
{
    memset(status, 0, sizeof *status);
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    return g_WlanApi.NIVR_QueryWLANStatus(status, query) == 1;
}

void CPageProfileDlg::RefreshProfileList(int bSelectFirst)
{
    // Emptied before the list, so a cell request that arrives in between finds no row, and
    // OnGetCellInfo answers it with nothing.
    m_Rows.clear();
    if (!m_listProfile.m_hWnd)
        return;
    m_listProfile.DeleteAllItems();
    m_strActiveProfile = ReadActiveName();
    int count = 0;
    if (g_WlanApi.NIVR_ReadProfileList(nullptr, &count) == 1 && count > 0) {
        // A store of 300 profiles shows its first 256.
        count = count > kMaxProfiles ? kMaxProfiles : count;
        // If memory runs out the pointer is null and the list simply stays empty. The trailing
        // parentheses zero the records.
        std::unique_ptr<VdProfile[]> profiles(new (std::nothrow) VdProfile[count]());
        int read = count;
        if (profiles && g_WlanApi.NIVR_ReadProfileList(profiles.get(), &read) == 1) {
            // A list that grew between the calls is cut to the buffer.
            read = read < 0 ? 0 : (read > count ? count : read);
            for (int i = 0; i < read; ++i) {
                const VdProfile& p = profiles[i];
                ProfileRow row;
                row.name = TextOf(p.ProfileName, sizeof p.ProfileName);
                row.ssid = SsidOf(p.SSID);
                // Only open authentication without a cipher counts as unsecured; open
                // authentication with a cipher still gets the secured image.
                row.secured = p.AuthMode != VD_AUTH_OPEN || p.CipherMode != VD_CIPHER_NONE;
                // The value is used directly as an image index in OnGetCellInfo, so anything above
                // 2 falls back to infrastructure.
                row.networkType = p.NetworkType <= 2 ? static_cast<int>(p.NetworkType) : static_cast<int>(VD_NETWORK_INFRASTRUCTURE);
                m_Rows.push_back(row);
            }
        }
        // The stored records hold keys and passwords.
        if (profiles)
            SecureZeroMemory(profiles.get(), sizeof(VdProfile) * static_cast<size_t>(count));
    }
    // The list holds no texts of its own: it is told the number of rows and asks for each cell
    // through OnGetCellInfo.
    m_listProfile.SetItemCount(static_cast<int>(m_Rows.size()), 0);
    FitColumns();
    m_listProfile.Invalidate(FALSE);
    std::vector<CString> names;
    for (const ProfileRow& row : m_Rows)
        names.push_back(row.name);
    // An active name that no listed profile has is dropped, and UpdateRowMarks then does nothing.
    if (!m_Rows.empty() && ActiveRowOf(names, m_strActiveProfile) < 0)
        m_strActiveProfile.Empty();
    // Sets the buttons from the number of rows alone; ShowProfileDetails refines them for the
    // selected profile.
    ApplyButtons(ButtonsForList(User(), static_cast<int>(m_Rows.size())));
    if (bSelectFirst == 1 && !m_Rows.empty()) {
        SelectRow(0);
        ShowProfileDetails();
    }
}

void CPageProfileDlg::FitColumns()
{
    if (!m_listProfile.m_hWnd)
        return;
    const HWND list = m_listProfile.m_hWnd;
    std::vector<ListColumn> shares;
    // The name and the SSID may be cut (the list ends them in "...") rather
    // than push a column out of the list's view.
    for (int i = 0; i < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++i) {
        const auto& c = kColumns[i];
        // An image column needs a fixed minimum, a text column at least its header. The last value
        // says whether the column may be cut.
        shares.push_back({c.share, c.image ? kImageColumnMinimum : HeaderRoom(list, c.header),
                          i == COL_NAME || i == COL_SSID});
    }
    // The names and SSIDs show whole; the SSID column gives what they need.
    for (const ProfileRow& row : m_Rows) {
        const struct {
            int column;
            const CString& text;
        } cells[] = {{COL_NAME, row.name}, {COL_SSID, row.ssid}};
        for (const auto& cell : cells) {
            const int room = TextWidthAtWindowFont(list, cell.text) + kTextCellPadding;
            int& minimum = shares[static_cast<size_t>(cell.column)].minimum;
            // Keeps the largest need seen so far: a header needing 50 and cells needing 70 and 60
            // give a minimum of 70.
            minimum = room > minimum ? room : minimum;
        }
    }
    CRect r;
    // Measured after the item count is set, because a vertical scroll bar takes its width from the
    // client area.
    m_listProfile.GetClientRect(&r);
    const std::vector<int> widths = ListColumnWidths(r.Width(), shares, COL_SSID);
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        m_listProfile.SetColumnWidth(i, widths[static_cast<size_t>(i)]);
}

void CPageProfileDlg::SelectRow(int row)
{
    // Index -1 addresses all items, so the old selection is gone before the new row is selected.
    m_listProfile.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_listProfile.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listProfile.EnsureVisible(row, FALSE);
}

void CPageProfileDlg::ApplyButtons(const ProfileButtons& b)
{
    const struct {
        int id;
        bool on;
    } buttons[] = {{IDC_PROF_ADD, b.add},          {IDC_PROF_EDIT, b.edit},     {IDC_PROF_DELETE, b.remove},
                   {IDC_PROF_ACTIVATE, b.activate}, {IDC_PROF_IMPORT, b.import}, {IDC_PROF_EXPORT, b.exportFile}};
    for (const auto& button : buttons)
        if (HWND h = ::GetDlgItem(m_hWnd, button.id))
            ::EnableWindow(h, button.on ? TRUE : FALSE);
}

void CPageProfileDlg::PushDetails()
{
    const CString* values[kDetailCount] = {&m_Details.name,      &m_Details.ssid,    &m_Details.networkType,
                                           &m_Details.auth,      &m_Details.encryption, &m_Details.use8021X,
                                           &m_Details.channel,   &m_Details.powerSave, &m_Details.txPower,
                                           &m_Details.rts,       &m_Details.frag};
    for (int i = 0; i < kDetailCount; ++i)
        SetDlgItemText(IDC_PROF_VALUE + i, *values[i]);
}

// Reads the selected profile again from the store, fills the detail texts and sets the buttons to
// what is possible with it. Handlers call it after rebuilding the list so that both match the new
// selection.
void CPageProfileDlg::ShowProfileDetails()
{
    if (!m_listProfile.m_hWnd)
        return;
    int row = m_listProfile.GetNextItem(-1, LVNI_SELECTED);
    // A sole profile counts as selected even without a highlight, as in ActionRow, so the details
    // shown belong to the row a command would use.
    if (row < 0 && m_Rows.size() == 1)
        row = 0;
    const ProfileUser user = User();
    ActivateInput input;
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) {
        m_Details = ProfileDetailTexts();
        PushDetails();
        ApplyButtons(ButtonsForSelection(user, false, input));
        return;
    }
    VdProfile p;
    // The result needs no check: a failed read leaves zeros, which are then shown like any other
    // values.
    ReadProfile(m_Rows[static_cast<size_t>(row)].name, &p);
    // A frequency whose channel does not map back to it has no channel.
    int channel = g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(p.Channel));
    if (channel <= 0 || static_cast<uint32_t>(g_WlanApi.NIVR_ChannelToFrequency(channel)) != p.Channel)
        channel = 0;
    m_Details = DetailTextsOf(p, channel, [](int slot) { return CString(g_LangTable[slot]); });
    input.osCode = g_WlanApi.NIVR_GetWinOS();
    input.accessPointMode = g_WlanApi.NIVR_QueryOPMode() != 0;
    input.wpaCapable = g_WlanApi.NIVR_IsWpaCapable() != 0;
    input.networkType = static_cast<int>(p.NetworkType);
    input.use8021X = static_cast<int>(p.Use8021X);
    input.authMode = p.AuthMode;
    // Everything the buttons depend on has been copied into input by now, so the record can go
    // before the controls are updated.
    SecureZeroMemory(&p, sizeof p);
    PushDetails();
    ApplyButtons(ButtonsForSelection(user, true, input));
}

LRESULT CPageProfileDlg::OnGetCellInfo(WPARAM, LPARAM data)
{
    auto* cell = reinterpret_cast<CQuickList::CListItemData*>(data);
    // The list can still ask for a row that m_Rows no longer has, for instance while it is being
    // rebuilt.
    if (!cell || cell->m_item < 0 || static_cast<size_t>(cell->m_item) >= m_Rows.size())
        return 0;
    const ProfileRow& row = m_Rows[static_cast<size_t>(cell->m_item)];
    switch (cell->m_subItem) {
    case COL_MARK:
        cell->m_image =
            row.mark == kRowMarkConnected ? IMG_CONNECTED : (row.mark == kRowMarkActive ? IMG_ACTIVE : IMG_NONE);
        break;
    case COL_NAME:
        cell->m_text = row.name;
        break;
    case COL_SSID:
        cell->m_text = row.ssid;
        break;
    case COL_SECURED:
        cell->m_image = row.secured ? IMG_SECURED : IMG_NONE;
        break;
    case COL_TYPE:
        cell->m_image = row.networkType;
        break;
    default:  // the ID column stays empty
        break;
    }
    return 0;
}

void CPageProfileDlg::OnListClick(NMHDR*, LRESULT* result)
{
    ShowProfileDetails();
    *result = 0;
}

void CPageProfileDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_MARKS)
        UpdateRowMarks();
}

// Runs on each timer tick. It finds the active profile's row, gathers the state of the link and of
// the stored profile into one input, and leaves the choice of mark to ActiveRowMark.
void CPageProfileDlg::UpdateRowMarks()
{
    if (m_strActiveProfile.IsEmpty())
        return;
    std::vector<CString> names;
    for (const ProfileRow& row : m_Rows)
        names.push_back(row.name);
    const int active = ActiveRowOf(names, User().Restricted() ? m_strUserProfile : m_strActiveProfile);
    if (active < 0)
        return;
    const ProfileRow& row = m_Rows[static_cast<size_t>(active)];
    VdWlanStatus link;
    QueryLink(&link);
    int wpsFlag = 0;
    g_WlanApi.NIVR_ReadWPSFlag(&wpsFlag);
    static const uint8_t kNoBssid[6] = {};
    RowMarkInput in;
    in.connectState = link.State;
    // An address of six zero bytes means that the link names no access point.
    in.bssidZero = memcmp(link.Bssid, kNoBssid, sizeof kNoBssid) == 0;
    in.linkSsid = SsidOf(link.Ssid);
    in.wpsFlag = wpsFlag;
    in.profileInEffect = m_bProfileInEffect != 0;
    in.rowSsid = row.ssid;
    VdProfile p;
    ReadProfile(row.name, &p);
    in.networkType = static_cast<int>(p.NetworkType);
    // Both frequencies go through the same conversion, so the profile and the link are compared as
    // channel numbers.
    in.profileChannel = g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(p.Channel));
    in.linkChannel = g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(link.Configuration.DSConfig));
    SecureZeroMemory(&p, sizeof p);
    SetRowMark(active, ActiveRowMark(in));
}

// Gives the mark to one row and takes it from all others, so no two rows carry one. Only rows
// whose mark changes are redrawn, which keeps the list still on ticks where nothing has happened.
void CPageProfileDlg::SetRowMark(int row, int mark)
{
    if (!RowMarksShown(g_WlanApi.NIVR_GetWinOS(), g_WlanApi.m_bActiveProfileIcon == 1 ? CString("1") : CString("0")))
        return;
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int wanted = static_cast<int>(i) == row ? mark : kRowMarkNone;
        if (m_Rows[i].mark == wanted)
            continue;
        m_Rows[i].mark = wanted;
        m_listProfile.RedrawItems(static_cast<int>(i), static_cast<int>(i));
    }
}

// Returns the row a command applies to, or -1 after telling the user that nothing is selected;
// callers then just return without a message of their own.
int CPageProfileDlg::ActionRow()
{
    int row = m_listProfile.m_hWnd ? m_listProfile.GetNextItem(-1, LVNI_SELECTED) : -1;
    if (row < 0 && m_Rows.size() == 1)
        row = 0;
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) {
        Say(IDS_NOSELECTEDITEM);
        return -1;
    }
    return row;
}

void CPageProfileDlg::OnAdd()
{
    if (User().Restricted())
        return;
    SendToMain(WM_VD_PROFILE_EDITOR, EDITOR_NEW, 0);
}

void CPageProfileDlg::OnEdit()
{
    if (User().Restricted())
        return;
    const int row = ActionRow();
    if (row < 0)
        return;
    CWlanApiDll& api = g_WlanApi;
    // Before Vista an answer of 2 from NIVR_IsZeroConfig rules editing out; from Vista on a 0 from
    // NIVR_CheckMSConfigService does.
    const bool managed =
        api.NIVR_GetWinOS() < VD_OS_VISTA ? api.NIVR_IsZeroConfig() != 2 : api.NIVR_CheckMSConfigService() != 0;
    if (!managed)
        return;
    SendToMain(WM_VD_PROFILE_EDITOR, EDITOR_EDIT_ROW, row);
}

void CPageProfileDlg::OnDelete()
{
    CWlanApiDll& api = g_WlanApi;
    if (User().Restricted() || api.NIVR_CheckMSConfigService() == 0)
        return;
    const int row = ActionRow();
    if (row < 0)
        return;
    // Copies, because m_Rows may be rebuilt before the name and SSID are last used.
    const CString name = m_Rows[static_cast<size_t>(row)].name;
    const CString ssid = m_Rows[static_cast<size_t>(row)].ssid;
    const CString active = ReadActiveName();
    // Only deleting the active profile while it is in effect asks first; any answer but 1 leaves
    // everything as it was. Other profiles are deleted without a question.
    if (name.CompareNoCase(active) == 0 && m_bProfileInEffect == 1) {
        if (Say(IDS_DELCURRENTPROF) != 1)
            return;
        m_bProfileInEffect = 0;
        api.NIVR_ResetToDefaultConnecctionSetting();
        m_strActiveProfile.Empty();
        int wpsFlag = 0;
        api.NIVR_ReadWPSFlag(&wpsFlag);
        if (wpsFlag == 0 && api.NIVR_GetWinOS() < VD_OS_VISTA) {
            IHiddenWindowLink::SetAutoReconnect(true, AutoReconnectReason::ActiveProfileDeleted);
            ApplyActiveProfileSettings(0);
        }
    }
    VdWlanStatus link;
    QueryLink(&link);
    // The Windows profile of the network in use stays when another
    // profile of the same SSID is the active one.
    m_bKeepWindowsProfile = ssid == SsidOf(link.Ssid) && name != active ? 1 : 0;
    char buffer[kNameBuffer] = {};
    lstrcpynA(buffer, name, sizeof buffer);
    api.NIVR_DeleteProfile(buffer, m_bKeepWindowsProfile);
    RefreshProfileList(1);
    if (!m_Rows.empty()) {
        // Selects the row that moved up into the gap, or the last one: after deleting row 4 of
        // rows 0 to 4, four rows remain and row 3 is selected.
        SelectRow(row < static_cast<int>(m_Rows.size()) ? row : static_cast<int>(m_Rows.size()) - 1);
    }
    ShowProfileDetails();
    SendToMain(WM_VD_PROFILE_EDITOR, kPanelClose, 0);
}

void CPageProfileDlg::OnActivate()
{
    CWlanApiDll& api = g_WlanApi;
    // A command message can arrive without a click, so the state ApplyButtons gave the button is
    // enforced here as well.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_PROF_ACTIVATE)))
        return;
    if (api.NIVR_CheckMSConfigService() == 0 || api.NIVR_ReadRadioStatus() == 0)
        return;
    const int row = ActionRow();
    if (row < 0)
        return;
    // A copy, since RefreshProfileList below rebuilds the rows.
    const CString name = m_Rows[static_cast<size_t>(row)].name;
    char buffer[kNameBuffer] = {};
    lstrcpynA(buffer, name, sizeof buffer);
    const bool beforeVista = api.NIVR_GetWinOS() < VD_OS_VISTA;
    IHiddenWindowLink::SetAutoReconnect(true, AutoReconnectReason::ProfileActivated);
    if (beforeVista)
        api.NIVR_WriteSSOReleaseSUP();
    m_strActiveProfile = name;
    if (User().Restricted())
        m_strUserProfile = name;
    // Has to be cleared before ApplyActiveProfileSettings, which would otherwise see the flag,
    // join with the WPS credentials and return without using the chosen profile.
    api.NIVR_WriteWPSFlag(0);
    m_bProfileInEffect = 1;
    if (beforeVista) {
        VdProfile p;
        ReadProfile(name, &p);
        VdSsoRecord sso = {};
        api.NIVR_ReadSSOStatus(&sso);
        // With single sign-on enabled, a profile whose method is neither of these two brings up
        // the notice below; activation goes on either way.
        const bool sessionMethod = p.AuthenProtocol == VD_EAP_FAST || p.AuthenProtocol == VD_EAP_LEAP;
        // Wiped before the message box can hold up the handler.
        SecureZeroMemory(&p, sizeof p);
        if (!sessionMethod && sso.SSOEnable != 0)
            SayText(kSsoProfileGoneText);
        api.NIVR_WriteSSOProfile(buffer);
    }
    // Comes before ApplyActiveProfileSettings, which is given no name and reads the active one
    // back from the store.
    api.NIVR_CopyProfileToCurrentSetting(buffer);
    ApplyActiveProfileSettings(0);
    RefreshProfileList(1);
    ShowProfileDetails();
}

// The file dialog for a profile file to import (open) or export to; false
// when the user cancels. The dialog's loop runs inside this page.
bool CPageProfileDlg::AskProfileFile(bool open, char (&path)[MAX_PATH])
{
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = MainDialog();
    ofn.lpstrFilter = kProfileFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "prof";
    // Only opening demands an existing file, as an export may name a new one. There is no
    // overwrite prompt among the flags because OnExport asks that question itself.
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : 0);
    // Lives until the function returns and so covers the whole run of the file dialog.
    CModalScope scope(m_hWnd);
    const BOOL chosen = open ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    path[MAX_PATH - 1] = 0;
    return chosen != FALSE;
}

void CPageProfileDlg::OnImport()
{
    if (User().Restricted())
        return;
    char path[MAX_PATH] = {};
    if (!AskProfileFile(true, path))
        return;
    // The dialog can return up to 259 characters, but the import takes at most 127, so a longer
    // path is refused with a message.
    if (strlen(path) >= static_cast<size_t>(kNameBuffer)) {
        Say(IDS_PROF_PATHTOOLONG);
        return;
    }
    // The names are noted before the import; comparing them with the rebuilt rows is how
    // GiveImportedProfileIds recognises what is new.
    std::vector<CString> before;
    for (const ProfileRow& row : m_Rows)
        before.push_back(row.name);
    switch (g_WlanApi.NIVR_ImportProfile(path)) {
    case -14:
        Say(IDS_IM_EXPORT_PROFILE_MORE_THAN_ONE);
        return;
    case -16:
        Say(IDS_IM_EXPORT_PROFILE_PROFILE_EXIST);
        return;
    case 1:
        break;
    default:
        // No profile in the file, or Nivex refused it (not a profile file,
        // a value that does not fit): nothing was imported, and the user is
        // told so.
        Say(IDS_IM_EXPORT_PROFILE_NO_PROFILE);
        return;
    }
    // Must run before the IDs are given out, because they go to the rows of the rebuilt list.
    RefreshProfileList(1);
    if (g_WlanApi.NIVR_GetWinOS() < VD_OS_VISTA)
        GiveImportedProfileIds(before);
    ShowProfileDetails();
}

void CPageProfileDlg::GiveImportedProfileIds(const std::vector<CString>& before)
{
    // Before Vista every profile needs an ID of its own to be edited.
    for (const ProfileRow& row : m_Rows) {
        bool known = false;
        for (const CString& name : before)
            known = known || name.CompareNoCase(row.name) == 0;
        // With A and B listed before and A, B and C now, only C goes on to get an ID. Names are
        // compared without regard to case.
        if (known || row.name.GetLength() >= kNameBuffer)
            continue;
        char id[kNameBuffer] = {};
        // When no ID is to be had, this profile goes without one and the loop carries on with the
        // next.
        if (g_WlanApi.NIVR_GetNextProfileID(id) != 1)
            continue;
        id[sizeof id - 1] = 0;
        char name[kNameBuffer] = {};
        lstrcpynA(name, row.name, sizeof name);
        g_WlanApi.NIVR_WriteProfileID(id, name);
    }
}

void CPageProfileDlg::OnExport()
{
    if (User().Restricted())
        return;
    const int row = ActionRow();
    if (row < 0)
        return;
    const CString name = m_Rows[static_cast<size_t>(row)].name;
    char path[MAX_PATH] = {};
    if (!AskProfileFile(false, path))
        return;
    // Path and profile name both have to fit the 128-byte buffers, terminator included.
    if (strlen(path) >= static_cast<size_t>(kNameBuffer) || name.GetLength() >= kNameBuffer) {
        Say(IDS_PROF_PATHTOOLONG);
        return;
    }
    // Noted before CreateFile below, which creates a missing file. After that it would be
    // impossible to tell an old file from the empty one made by the test.
    const bool existed = ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
    if (existed && Say(IDS_IM_EXPORT_EXPORT_FILE_EXIST) != 1)
        return;
    // Whether the file can be written, without emptying one that exists.
    HANDLE file = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Say(IDS_IM_EXPORT_PROFILE_OPEN_FILE_FAIL);
        return;
    }
    ::CloseHandle(file);
    char buffer[kNameBuffer] = {};
    lstrcpynA(buffer, name, sizeof buffer);
    // A written file is its own answer: nothing more is shown.
    if (g_WlanApi.NIVR_ExportProfile(buffer, path) == 1)
        return;
    // A failed export removes only the file that the write test created; one that was there before
    // is left in place.
    if (!existed)
        ::DeleteFileA(path);
    Say(IDS_IM_EXPORT_PROFILE_FAIL);
}

// Builds the connect request for the active profile. The record is filled in two layers: first the
// adapter-wide values, then the stored profile, with the first layer put back on top. When the WPS
// flag is set the hidden window joins with those credentials instead; without a loaded profile no
// request is sent.
void CPageProfileDlg::ApplyActiveProfileSettings(int bApplyAdvance)
{
    CWlanApiDll& api = g_WlanApi;
    m_Action.nType = ACTION_PROFILE;
    // The action refers to the member record instead of holding a copy, so later changes to
    // m_ActionProfile show through it.
    m_Action.pData = &m_ActionProfile;
    SecureZeroMemory(&m_ActionProfile, sizeof m_ActionProfile);
    m_bProfileInEffect = 0;
    m_bSurveyConnect = 0;
    // Taken back first and set again only after the profile has been read, so an early return does
    // not leave the flag standing from the previous profile.
    IHiddenWindowLink::SetActiveProfileLoaded(false);
    int wpsFlag = 0;
    api.NIVR_ReadWPSFlag(&wpsFlag);
    {
        VdWpsConfig config = {};
        std::unique_ptr<VdWpsProfileList> list(new (std::nothrow) VdWpsProfileList());
        if (list) {
            api.NIVR_ReadWPSProfile(&config, list.get());
            SecureZeroMemory(list.get(), sizeof *list);
        }
        SecureZeroMemory(&config, sizeof config);
    }
    uint32_t control = 0;
    if (api.NIVR_ReadCCX2Cont(&control) == 1)
        m_ActionProfile.CCX2Control = control;
    if (bApplyAdvance == 1) {
        m_ActionProfile.SkipPhySetup = 1;
        VdAdvanceConfig config = {};
        api.NIVR_ReadAdvanceCfgData(&config);
        api.NIVR_SetAdvanceSetting(AdvanceSettingFromConfig(config));
        VdStaConfig sta = {};
        if (api.NIVR_QuerySTAConfig(&sta) == 1)
            m_ActionProfile.StaConfig = sta;
        // Packs both regions into one word, the A band above the low byte: A band 7 and region 1
        // give 7 * 256 + 1 = 1793.
        m_ActionProfile.CountryRegionWord =
            static_cast<uint32_t>(config.CountryRegionABand) * 256u + static_cast<uint32_t>(config.CountryRegion);
    }
    if (wpsFlag != 0) {
        // The WPS credentials are in use, not a stored profile: they are
        // joined again, and the current profile stays as it is.
        SecureZeroMemory(&m_ActionProfile, sizeof m_ActionProfile);
        if (IHiddenWindowLink* hidden = HiddenLink())
            hidden->ConnectWithWpsCredentials();
        return;
    }
    m_bProfileInEffect = 1;
    const CString name = ReadActiveName();
    // ReadProfile clears and overwrites the whole record, so the four adapter-wide values are set
    // aside here and restored after it.
    const uint32_t skip = m_ActionProfile.SkipPhySetup;
    const uint32_t ccx = m_ActionProfile.CCX2Control;
    const VdStaConfig sta = m_ActionProfile.StaConfig;
    const uint32_t region = m_ActionProfile.CountryRegionWord;
    if (!name.IsEmpty() && ReadProfile(name, &m_ActionProfile)) {
        IHiddenWindowLink::SetActiveProfileLoaded(true);
        m_ActionProfile.SkipPhySetup = skip;
        m_ActionProfile.CCX2Control = ccx;
        m_ActionProfile.StaConfig = sta;
        m_ActionProfile.CountryRegionWord = region;
    }
    // Without an active profile there is nothing to join: an empty record
    // would replace the current profile and join any network.
    if (!g_bActiveProfileLoaded) {
        SecureZeroMemory(&m_ActionProfile, sizeof m_ActionProfile);
        return;
    }
    // The message carries no record; the request is described by m_Action and m_ActionProfile,
    // which is why the record is not wiped on this path.
    SendToMain(WM_VD_CONNECT_REQUEST, CONNECT_FROM_PROFILES, 0);
}

CString CPageProfileDlg::GetNextProfileID()
{
    // With no rows the first ID is "0", and Nivex is not asked.
    if (m_Rows.empty())
        return CString("0");
    char id[kNameBuffer] = {};
    g_WlanApi.NIVR_GetNextProfileID(id);
    id[sizeof id - 1] = 0;
    return CString(id);
}

// With the prefix "PROF" and rows "PROF1", "prof7" and "Home", the largest number is 7 and the
// result is "PROF8". With no matching row it is "PROF1".
CString CPageProfileDlg::MakeDefaultProfileName()
{
    // One above the largest "PROF<n>" that a row has (the row names upper-cased).
    const CString prefix = g_LangTable[IDS_PROF];
    int largest = 0;
    for (const ProfileRow& row : m_Rows) {
        CString upper = row.name;
        upper.MakeUpper();
        if (prefix.IsEmpty() || upper.Left(prefix.GetLength()) != prefix)
            continue;
        // atoi reads only leading digits: "PROF12X" counts as 12, and "PROFILE" as 0, which does
        // not raise the largest number.
        const int n = atoi(upper.Mid(prefix.GetLength()));
        largest = n > largest ? n : largest;
    }
    CString name;
    name.Format("%s%d", static_cast<const char*>(prefix), largest + 1);
    name.Trim();
    return name;
}
