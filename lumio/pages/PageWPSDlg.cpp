// The WPS page's window: its controls, the access-point and credential
// lists, the buttons' states and the actions on the received credentials.
// The sessions and the timers that follow them are in PageWPSSession.cpp.
#include "lumio/pages/PageWPSDlg.h"

#include <string.h>

#include <memory>
#include <new>

#include "lumio/links/HiddenWindowLink.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/pages/ProfileImages.h"
#include "lumio/survey/ScanEntryAt.h"
#include "platform/secure/SecureText.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/WpsIds.h"
#include "lumio/wps/WpsPanelRules.h"

// Both lists send LVN_ITEMCHANGED to the same OnListChanged, which asks nothing about the sender
// because UpdateButtons reads both selections again. The cell requests of the two lists also share
// one handler, and there the window handle in WPARAM tells them apart.
BEGIN_MESSAGE_MAP(CPageWPSDlg, CLumioPage)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_WPS_PBC, OnStartPbc)
    ON_BN_CLICKED(IDC_WPS_PIN, OnStartPin)
    ON_BN_CLICKED(IDC_WPS_RESCAN, OnRescan)
    ON_BN_CLICKED(IDC_WPS_INFO, OnInformation)
    ON_BN_CLICKED(IDC_WPS_DETAIL, OnProfileDetail)
    ON_BN_CLICKED(IDC_WPS_CONNECT, OnConnect)
    ON_BN_CLICKED(IDC_WPS_ROTATE, OnRotate)
    ON_BN_CLICKED(IDC_WPS_DISCONNECT, OnDisconnect)
    ON_BN_CLICKED(IDC_WPS_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_WPS_IMPORT, OnImportProfile)
    ON_BN_CLICKED(IDC_WPS_RENEW, OnRenew)
    ON_BN_CLICKED(IDC_WPS_AUTO_SELECT, OnAutoSelect)
    ON_CBN_SELCHANGE(IDC_WPS_ROLE, OnConfigModeChanged)
    ON_CBN_SELCHANGE(IDC_WPS_PHY, OnWirelessModeChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PAGE_LIST, OnListChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PAGE_LIST2, OnListChanged)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
    ON_MESSAGE(WM_USER + 1, OnScanNotice)
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnScanFailed)
END_MESSAGE_MAP()

namespace {

// The columns: width in thousandths of the list's room beside a vertical
// scroll bar, so that more rows than fit bring no horizontal one.
struct Column {
    const char* name;
    int width;
    int format;
};
// Each column holds its whole text in the page's font: an ID cell
// ("ID : 0x0004"), a BSSID, the "Channel" title and the secured mark; the
// SSID takes what is left, a short name whole.
const Column kApColumns[] = {{"", 20, LVCFMT_CENTER},    {"ID", 215, LVCFMT_LEFT},
                             {"SSID", 235, LVCFMT_LEFT}, {"BSSID", 320, LVCFMT_LEFT},
                             {"Channel", 160, LVCFMT_LEFT}, {"", 45, LVCFMT_CENTER}};
// The widths add up to 960 of 1000, so a little of the room stays free at the right.
const Column kCredentialColumns[] = {
    {"", 40, LVCFMT_CENTER}, {"SSID", 520, LVCFMT_LEFT}, {"BSSID", 250, LVCFMT_LEFT}, {"", 150, LVCFMT_LEFT}};

// N is deduced from the array, so a column added to one of the tables needs no count kept
// elsewhere.
template <size_t N>
void AddColumns(CListCtrl& list, const Column (&columns)[N])
{
    CRect r;
    list.GetClientRect(&r);
    // The scroll bar's width is taken off even while no bar is shown, so the columns still fit
    // once one appears.
    const int room = r.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    // Integer division rounds each width down, so the sum cannot exceed the room as long as a
    // table's widths stay within 1000. With 600 pixels of room the access-point columns become 12,
    // 129, 141, 192, 96 and 27, together 597. The first column is inserted left-aligned whatever
    // its table entry says, because the list view control requires that of its leftmost column.
    for (size_t i = 0; i < N; ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].name, i == 0 ? LVCFMT_LEFT : columns[i].format,
                          room * columns[i].width / 1000);
}

// Changing the state makes the control send LVN_ITEMCHANGED, so a selection set from code reaches
// OnListChanged and updates the buttons just as a click does.
void SelectRow(CListCtrl& list, int row)
{
    const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
    list.SetItemState(row, state, state);
}

} // namespace

CPageWPSDlg::CPageWPSDlg(CWnd* parent) : CLumioPage(IDD, parent)
{
    // A failed allocation leaves the pointer null instead of throwing. The page still opens:
    // FillApList then returns false and ApEntry returns null, so new code that reads the buffer
    // has to check the pointer as well.
    m_pScanList = static_cast<NDIS_802_11_BSSID_LIST_EX*>(::operator new(kScanListBytes, std::nothrow));
    if (m_pScanList)
        memset(m_pScanList, 0, kScanListBytes);
    ::InterlockedExchange(&g_bWpsScanReady, 0);
}

CPageWPSDlg::~CPageWPSDlg()
{
    ::operator delete(m_pScanList);
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    // The credential list, the configuration with its PIN and the two key texts are overwritten
    // before their memory is released, so that no key stays readable in freed memory. A new member
    // that holds a key or PIN belongs here too.
    SecureZeroMemory(&m_CredentialList, sizeof m_CredentialList);
    SecureZeroMemory(&m_Config, sizeof m_Config);
    SecureWipe(m_strKeyHex);
    SecureWipe(m_strKeyText);
}

void CPageWPSDlg::DoDataExchange(CDataExchange* dx)
{
    // The control members get their window handles here. Until then their m_hWnd is null, which is
    // what the guards in SetProgress, FillApList, RefreshCredentialList and the selection helpers
    // test, so these may be called before the window exists.
    DDX_Control(dx, IDC_PAGE_LIST, m_listAp);
    DDX_Control(dx, IDC_PAGE_LIST2, m_listCredential);
    DDX_Control(dx, IDC_WPS_ROLE, m_comboRole);
    DDX_Control(dx, IDC_WPS_PHY, m_comboPhy);
    DDX_Control(dx, IDC_WPS_PIN_EDIT, m_editPin);
    DDX_Control(dx, IDC_WPS_PROGRESS, m_progress);
    DDX_Control(dx, IDC_WPS_AP_LABEL, m_sepAp);
    DDX_Control(dx, IDC_WPS_PROFILE_LABEL, m_sepCredential);
}

BOOL CPageWPSDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    WatchHiddenWindow(this);
    SetWindowText("WPS");
    static const struct {
        int id;
        int slot;
    } kTexts[] = {{IDC_WPS_AP_LABEL, IDS_SEPARATOR_WPS_AP_LIST},
                  {IDC_WPS_RESCAN, IDS_SITESUR_RESCAN},
                  {IDC_WPS_INFO, IDS_WPS_INFO},
                  {IDC_WPS_PIN_LABEL, IDS_PIN_CODE},
                  {IDC_WPS_RENEW, IDS_WPS_RENEW},
                  {IDC_WPS_ROLE_LABEL, IDS_CONFIG_MODE},
                  {IDC_WPS_PROFILE_LABEL, IDS_SEPARATOR_WPS_PROFILE_LIST},
                  {IDC_WPS_DETAIL, IDS_WPS_DETAIL},
                  {IDC_WPS_CONNECT, IDS_SITESUR_CONNECT},
                  {IDC_WPS_ROTATE, IDS_WPS_ROTATE},
                  {IDC_WPS_DISCONNECT, IDS_WPS_DISCONNECT},
                  {IDC_WPS_IMPORT, IDS_IMPORT_PROFILE},
                  {IDC_WPS_DELETE, IDS_PROF_DEL},
                  {IDC_WPS_ASSOCIATE_IE, IDS_WPS_ASSOCIATE_IE},
                  {IDC_WPS_PROBE_IE, IDS_WPS_PROBE_IE},
                  {IDC_WPS_AUTO_SELECT, IDS_WPS_AUTO_SELECT},
                  {IDC_WPS_PHY_LABEL, IDS_WIRELESS_MODE}};
    for (const auto& t : kTexts)
        SetControlText(t.id, t.slot);

    const DWORD styles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES;
    m_hImages = MakeProfileImages();
    for (CComboBoxSuper* combo : {&m_comboRole, &m_comboPhy})
        combo->SetColumnCount(1);
    for (CListCtrl* list : {&m_listAp, &m_listCredential}) {
        list->SetExtendedStyle(styles);
        list->SetImageList(m_hImages, LVSIL_SMALL);
    }
    AddColumns(m_listAp, kApColumns);
    AddColumns(m_listCredential, kCredentialColumns);

    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    // The bar reads "Progress 40%": the language's word, taken as text.
    CString format;
    // The finished text serves as a printf-style format, so a percent sign inside the language's
    // word is doubled. Left single, it would be read as the start of a conversion and disturb the
    // %d meant for the position.
    for (const char* c = g_LangTable[IDS_PROGRESS]; *c; ++c)
        format += *c == '%' ? CString("%%") : CString(*c);
    m_progress.SetTextFormat(format + " %d%%");
    ShowProgressColours();

    CWlanApiDll& api = g_WlanApi;
    const bool phyChoice = api.m_bSupportPhyModeInWps == 1;
    for (int id : {IDC_WPS_PHY_LABEL, IDC_WPS_PHY})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), phyChoice ? SW_SHOW : SW_HIDE);
    // From Vista on the driver chooses the access point of a PIN session.
    if (api.NIVR_GetWinOS() >= VD_OS_VISTA)
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WPS_AUTO_SELECT), SW_HIDE);
    // The order of these strings matters: the item's index is used directly as m_nPhyFilter, 0 for
    // channels 1 to 14, 1 for those above 14 and 2 for both.
    for (int slot : {IDS_WPS_BGFIRST, IDS_WPS_AFIRST, IDS_WPS_AUTO_PHY_MODE})
        ItemMessage(IDC_WPS_PHY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_LangTable[slot]));
    ItemMessage(IDC_WPS_PHY, CB_SETCURSEL, static_cast<WPARAM>(m_nPhyFilter));
    // Here too the index is the value: item 0 is the enrollee and item 1 the registrar, and
    // OnConfigModeChanged compares the index with the role constants without a table between them.
    for (int slot : {IDS_ENROLLEE, IDS_REGISTRAR})
        ItemMessage(IDC_WPS_ROLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_LangTable[slot]));

    // The stored settings: the role, the registrar's PIN, the access
    // point's channel and the credentials.
    VdWpsConfig stored = {};
    VdWpsProfileList list = {};
    api.NIVR_ReadWPSProfile(&stored, &list);
    m_CredentialList = WpsBoundedList(list);
    // The local copy holds the stored keys, so it is overwritten as soon as the member has taken
    // them.
    SecureZeroMemory(&list, sizeof list);
    // A stored role other than registrar, such as a damaged value, becomes enrollee, so
    // m_nConfigMode is a valid index for the role box.
    m_nConfigMode = stored.ConfigMode == WPS_ROLE_REGISTRAR ? WPS_ROLE_REGISTRAR : WPS_ROLE_ENROLLEE;
    // A stored channel of 0 counts as not set and leaves the default of 1.
    if (stored.Channel)
        m_nApChannel = stored.Channel;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so selecting the stored role does not run
    // OnConfigModeChanged, which would disconnect and clear the credentials just read.
    ItemMessage(IDC_WPS_ROLE, CB_SETCURSEL, static_cast<WPARAM>(m_nConfigMode));

    CheckDlgButton(IDC_WPS_PROBE_IE, m_bProbeIe ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_WPS_ASSOCIATE_IE, m_bAssociateIe ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_WPS_AUTO_SELECT, m_bAutoSelect ? BST_CHECKED : BST_UNCHECKED);
    UpdateButtons();
    GenerateWpsPin(m_pRandom, &m_nGeneratedPin);
    m_editPin.SetCharClass(SES_NUMBERS);
    m_editPin.SetLimitText(VD_WPS_PIN_LENGTH);
    // A registrar gets back the PIN it had stored, while an enrollee starts with the one generated
    // a few lines above. The role and both PIN sources must therefore be settled before this line,
    // and ShowRole must come after it.
    m_nPin = m_nConfigMode == WPS_ROLE_REGISTRAR ? StoredWpsPin(stored.PinCode) : m_nGeneratedPin;
    ShowRole();

    RefreshCredentialList();
    m_nLinkWaitTicks = 1;
    LoadApList();
    int flag = 0;
    api.NIVR_ReadWPSFlag(&flag);
    // The flag is written as 1 by OnConnect and OnRotate. Finding it set together with at least
    // one credential means a link on a received credential was in use or being tried, so the page
    // goes back to watching for it.
    if (flag && WpsCredentialCount(m_CredentialList) > 0)
        SetTimer(TIMER_LINK_WAIT, 2000);
    SetTimer(TIMER_SCAN, 1000);
    return TRUE;
}

bool CPageWPSDlg::WpsButtonPressed()
{
    // False tells the caller that the page has no window and has started nothing, so the press has
    // not been taken.
    if (!m_hWnd)
        return false;
    StartHardwarePbc();
    return true;
}

void CPageWPSDlg::WpsSessionEnded()
{
    // MediaConnected comes through here as well, so a link that comes up refreshes the rows and
    // buttons too. When the merged scan list is empty, FillApList changes nothing and the old rows
    // stay.
    if (m_hWnd) {
        FillApList();
        UpdateButtons();
    }
}

void CPageWPSDlg::ScanFailed(WPARAM wParam, LPARAM lParam)
{
    // The failure is posted, not handled on the spot, so OnScanFailed runs on the thread that owns
    // the window and the caller does not wait for it.
    if (m_hWnd)
        ::PostMessageA(m_hWnd, NIVRM_SCAN_FAILED, wParam, lParam);
}

void CPageWPSDlg::OnDestroy()
{
    for (UINT_PTR id : {TIMER_STATUS, TIMER_LINK_WAIT, TIMER_SCAN, TIMER_WALK, TIMER_WALK_STEP})
        KillTimer(id);
    CLumioPage::OnDestroy();
}

// The PIN edit, Renew and Delete by the role.
void CPageWPSDlg::ShowRole()
{
    // A registrar types in the PIN of the other device, so its edit is writable and Renew is off.
    // An enrollee shows its own PIN, which can be renewed but not typed. Delete is hidden for a
    // registrar, whose list holds the one credential it hands out.
    const bool registrar = m_nConfigMode == WPS_ROLE_REGISTRAR;
    m_editPin.SetReadOnly(!registrar);
    EnableControl(IDC_WPS_RENEW, !registrar);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WPS_DELETE), registrar ? SW_HIDE : SW_SHOW);
    CString pin;
    // Leading zeros are part of a PIN, so 1234 is shown as 00001234. The remainder keeps the text
    // to eight digits: 123456789 would give 23456789.
    pin.Format("%08u", m_nPin % 100000000u);
    SetDlgItemText(IDC_WPS_PIN_EDIT, pin);
}

void CPageWPSDlg::ReadControls()
{
    m_bProbeIe = IsDlgButtonChecked(IDC_WPS_PROBE_IE) == BST_CHECKED;
    m_bAssociateIe = IsDlgButtonChecked(IDC_WPS_ASSOCIATE_IE) == BST_CHECKED;
    // The box is hidden from Vista on, where the driver chooses.
    const HWND autoSelect = ::GetDlgItem(m_hWnd, IDC_WPS_AUTO_SELECT);
    // The control's own WS_VISIBLE bit is tested and not IsWindowVisible, which also depends on
    // the parents and would report the box as hidden whenever the page itself is not shown.
    m_bAutoSelect = IsDlgButtonChecked(IDC_WPS_AUTO_SELECT) == BST_CHECKED &&
                    (::GetWindowLongA(autoSelect, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CPageWPSDlg::EnableControl(int id, bool enable)
{
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CPageWPSDlg::EnableStartButtons(bool enable)
{
    EnableControl(IDC_WPS_PIN, enable);
    // Push button stays off for a registrar even when the caller enables the pair.
    EnableControl(IDC_WPS_PBC, enable && m_nConfigMode != WPS_ROLE_REGISTRAR);
}

void CPageWPSDlg::SetStatus(const CString& text)
{
    SetDlgItemText(IDC_WPS_STATUS, text);
}

void CPageWPSDlg::SetProgress(int position)
{
    if (m_progress.m_hWnd)
        m_progress.SetPos(position);
}

void CPageWPSDlg::ShowProgressColours()
{
    if (!m_progress.m_hWnd)
        return;
    const int position = m_progress.GetPos();
    // The bar is green up to 34, yellow from 35 to 69 and blue from 70 on. The colour follows from
    // the position the bar has now, so this has to run after the position is set.
    const COLORREF colour = position < 35 ? RGB(0, 255, 0) : position < 70 ? RGB(250, 230, 50) : RGB(6, 6, 251);
    m_progress.SetGradientColors(colour, RGB(166, 202, 240));
}

// The lists.

int CPageWPSDlg::SelectedApRow() const
{
    const int row = m_listAp.m_hWnd ? m_listAp.GetNextItem(-1, LVNI_SELECTED) : -1;
    // The control's selection is checked against the row vector, as the two can differ for a
    // moment while the rows are rebuilt. A row that no longer exists counts as no selection.
    return row >= 0 && row < ApRowCount() ? row : -1;
}

int CPageWPSDlg::SelectedCredentialRow() const
{
    const int row = m_listCredential.m_hWnd ? m_listCredential.GetNextItem(-1, LVNI_SELECTED) : -1;
    return row >= 0 && static_cast<uint32_t>(row) < WpsCredentialCount(m_CredentialList) ? row : -1;
}

int CPageWPSDlg::ApRowCount() const
{
    return static_cast<int>(m_ApRows.size());
}

const NDIS_WLAN_BSSID_EX* CPageWPSDlg::ApEntry(int row) const
{
    if (!m_pScanList || row < 0)
        return nullptr;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_pScanList);
    // Scan entries vary in length, so an entry cannot be reached by plain array indexing; its
    // offset is looked up within the bounds of the buffer. The list's row number can be passed
    // straight in because FillApList stores row i as entry i.
    const size_t at = ScanEntryOffsetAt(base, kScanListBytes, row);
    return at == kNoScanEntry ? nullptr : reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(base + at);
}

void CPageWPSDlg::LoadApList()
{
    ReadScanResult();
}

void CPageWPSDlg::ReadScanResult()
{
    std::unique_ptr<NDIS_802_11_BSSID_LIST_EX, void (*)(void*)> scanned(
        static_cast<NDIS_802_11_BSSID_LIST_EX*>(::operator new(kScanListBytes, std::nothrow)),
        [](void* p) { ::operator delete(p); });
    if (scanned) {
        memset(scanned.get(), 0, kScanListBytes);
        ULONG size = kScanListBytes;
        // The result is merged only when the driver reports success. FillApList runs in either
        // case, so after a failed query the list is filled from what earlier scans left in the
        // merged list.
        if (g_WlanApi.NIVR_SiteSurveyQuery(scanned.get(), &size) == 1)
            g_WlanApi.MergeSurveyList(scanned.get());
    }
    FillApList();
}

bool CPageWPSDlg::FillApList()
{
    CWlanApiDll& api = g_WlanApi;
    // These checks come before anything is cleared, so a false result leaves the rows, the buffer
    // and the selection as they were.
    if (!m_pScanList || !api.m_pSurveyList || api.m_pSurveyList->NumberOfItems == 0)
        return false;
    // The merged list is copied first: the walk reads a list that does not
    // change under it, and the page's buffer keeps only the listed entries.
    std::unique_ptr<uint8_t[]> merged(new (std::nothrow) uint8_t[kScanListBytes]);
    if (!merged)
        return false;
    memcpy(merged.get(), api.m_pSurveyList, kScanListBytes);
    memset(m_pScanList, 0, kScanListBytes);
    m_ApRows.clear();
    uint8_t* out = reinterpret_cast<uint8_t*>(m_pScanList);
    size_t used = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
    for (const ScanEntryRef& ref : WalkScanList(merged.get(), kScanListBytes)) {
        const NDIS_WLAN_BSSID_EX& e = *reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(merged.get() + ref.offset);
        VdIeInfo info = {};
        // Entries that cannot be parsed or that do not announce WPS are left out, so row numbers
        // here do not match positions in the merged list.
        if (api.NIVR_ParseInfoElement(&e, &info) != 1 || !info.HasWps)
            continue;
        const int channel = api.NIVR_FrequencyToChannel(static_cast<int>(e.Configuration.DSConfig));
        // A frequency that maps to no channel is passed on as channel 0, and the filter rule
        // decides whether such an entry is kept.
        const uint32_t ch = channel > 0 ? static_cast<uint32_t>(channel) : 0;
        // An entry that would run past the buffer is skipped, not cut short. The walk goes on, so
        // a shorter one after it may still fit.
        if (!WpsPhyFilterKeeps(m_nPhyFilter, ch) || used + ref.length > kScanListBytes)
            continue;
        // The row and its entry are added together and under the same conditions. That keeps row i
        // equal to entry i, which ApEntry relies on. Entries are packed end to end: after one of
        // 200 bytes the next begins 200 bytes further on.
        m_ApRows.push_back(WpsApRowOf(e, ch, info));
        memcpy(out + used, &e, ref.length);
        used += ref.length;
    }
    m_pScanList->NumberOfItems = static_cast<ULONG>(m_ApRows.size());
    if (m_hWnd)
        m_nPhyFilter = static_cast<int>(ItemMessage(IDC_WPS_PHY, CB_GETCURSEL));
    if (m_nPhyFilter < 0 || m_nPhyFilter > 2)
        m_nPhyFilter = 2;
    if (m_listAp.m_hWnd) {
        // Setting the count to 0 first makes the control drop its old selection, which would
        // otherwise stay on a row number that may now stand for another access point. A refill
        // therefore moves the selection to row 0.
        m_listAp.SetItemCount(0);
        m_listAp.SetItemCount(static_cast<int>(m_ApRows.size()), LVSICF_NOSCROLL);
        m_listAp.Invalidate(FALSE);
        if (!m_ApRows.empty())
            SelectRow(m_listAp, 0);
    }
    return true;
}

void CPageWPSDlg::RefreshCredentialList()
{
    if (!m_listCredential.m_hWnd)
        return;
    const int count = static_cast<int>(WpsCredentialCount(m_CredentialList));
    // The rows start without a mark, as the link tick gives it again.
    m_nMarkedRow = m_nMark = -1;
    m_listCredential.SetItemCount(0);
    m_listCredential.SetItemCount(count, LVSICF_NOSCROLL);
    m_listCredential.Invalidate(FALSE);
    if (count > 0)
        SelectRow(m_listCredential, 0);
}

void CPageWPSDlg::MarkCredentialRow(int row, int mark)
{
    // One row and one mark are kept for the whole list, so marking a row takes the mark off the
    // previous one. The redraw covers the full list because the old and the new row both change,
    // and the cells are fetched again through OnGetListItem.
    m_nMarkedRow = row;
    m_nMark = mark;
    if (m_listCredential.m_hWnd)
        m_listCredential.RedrawItems(0, m_listCredential.GetItemCount() - 1);
}

LRESULT CPageWPSDlg::OnGetListItem(WPARAM list, LPARAM cell)
{
    auto* data = reinterpret_cast<CQuickList::CListItemData*>(cell);
    // The lists store no text of their own and ask for each cell when they paint. The row is
    // checked against the data below because a paint can come between a change of the data and the
    // new item count, as when OnConfigModeChanged clears the credentials before it rebuilds the
    // list.
    if (!data || data->m_item < 0)
        return 0;
    const size_t row = static_cast<size_t>(data->m_item);
    WpsCell answer;
    if (reinterpret_cast<HWND>(list) == m_listAp.m_hWnd) {
        if (row >= m_ApRows.size())
            return 0;
        answer = WpsApCell(m_ApRows[row], data->m_subItem);
    } else if (reinterpret_cast<HWND>(list) == m_listCredential.m_hWnd) {
        if (row >= WpsCredentialCount(m_CredentialList))
            return 0;
        const int mark = static_cast<int>(row) == m_nMarkedRow ? m_nMark : -1;
        answer = WpsCredentialCell(m_CredentialList.Credentials[row], mark, data->m_subItem);
    } else {
        return 0;
    }
    data->m_text = answer.text;
    switch (answer.image) {
    case WPS_CELL_TEXT: data->m_image = -1; break;
    case WPS_CELL_SECURED: data->m_image = IMG_SECURED; break;
    case WPS_CELL_CONNECTED: data->m_image = IMG_CONNECTED; break;
    case WPS_CELL_CONNECTING: data->m_image = IMG_ACTIVE; break;
    default: data->m_image = I_IMAGENONE; break;
    }
    return 0;
}

bool CPageWPSDlg::MayEditProfiles() const
{
    CWlanApiDll& api = g_WlanApi;
    // From Vista on the page asks for no further right. Before that the user must be an
    // administrator, or the driver's setting must allow standard users to change profiles.
    return api.NIVR_GetWinOS() >= VD_OS_VISTA || api.NIVR_DetectUserAdmin() != 0 ||
           api.NIVR_IsAllowStandardUserSetProfile() == 1;
}

void CPageWPSDlg::UpdateButtons()
{
    if (!m_hWnd)
        return;
    // The check boxes are read first because the automatic selection is one of the inputs.
    // WpsButtons makes the decision from these values alone, so a new condition belongs in that
    // rule and its input structure, not in the calls below.
    ReadControls();
    WpsButtonInputs in;
    in.apSelected = SelectedApRow() >= 0;
    in.credentialSelected = SelectedCredentialRow() >= 0;
    in.autoSelect = m_bAutoSelect != 0;
    in.mayEditProfiles = MayEditProfiles();
    in.credentials = WpsCredentialCount(m_CredentialList);
    in.role = m_nConfigMode;
    const WpsButtonStates s = WpsButtons(in);
    EnableControl(IDC_WPS_INFO, s.information);
    EnableControl(IDC_WPS_PIN, s.pin);
    EnableControl(IDC_WPS_DETAIL, s.detail);
    EnableControl(IDC_WPS_CONNECT, s.connect);
    EnableControl(IDC_WPS_DELETE, s.remove);
    EnableControl(IDC_WPS_ROTATE, s.rotate);
    EnableControl(IDC_WPS_PBC, s.pbc);
}

void CPageWPSDlg::OnListChanged(NMHDR*, LRESULT* result)
{
    UpdateButtons();
    *result = 0;
}

void CPageWPSDlg::OnAutoSelect()
{
    ReadControls();
    // With automatic selection a PIN session needs no chosen access point, so the button is on
    // even without a selected row.
    EnableControl(IDC_WPS_PIN, m_bAutoSelect || SelectedApRow() >= 0);
}

LRESULT CPageWPSDlg::OnScanNotice(WPARAM, LPARAM)
{
    // Rescan is switched on by hand because UpdateButtons does not cover it; without this line it
    // would stay grey after the first scan.
    EnableControl(IDC_WPS_RESCAN, true);
    EnableControl(IDC_WPS_PBC, m_nConfigMode != WPS_ROLE_REGISTRAR);
    UpdateButtons();
    return 0;
}

// A scan that failed: the list stays as it was and the buttons come back.
LRESULT CPageWPSDlg::OnScanFailed(WPARAM, LPARAM)
{
    ::InterlockedExchange(&g_bWpsScanReady, 0);
    return OnScanNotice(0, 0);
}

void CPageWPSDlg::OnRescan()
{
    // The scan finishes later, and the buttons stay off until OnScanNotice or OnScanFailed brings
    // them back. A new button added here must be restored on both of those ways.
    for (int id : {IDC_WPS_RESCAN, IDC_WPS_INFO, IDC_WPS_PIN, IDC_WPS_PBC, IDC_WPS_DETAIL, IDC_WPS_CONNECT,
                   IDC_WPS_ROTATE})
        EnableControl(id, false);
    g_WlanApi.NIVR_SiteSurveyScan(SiteSurveyScanDone);
}

void CPageWPSDlg::OnInformation()
{
    if (SelectedApRow() < 0) {
        ShowMessageBox(this, g_LangTable[IDS_NOSELECTEDITEM]);
        return;
    }
    if (m_pScanList && m_pScanList->NumberOfItems > 0)
        SendToMain(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_WPS, 0);
}

void CPageWPSDlg::NotifyMain(LPARAM what)
{
    SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_FROM_WPS, what);
}

void CPageWPSDlg::OnImportProfile()
{
    NotifyMain(NOTIFY_WPS_IMPORT);
}

// The credential's texts for the panel.
void CPageWPSDlg::OnProfileDetail()
{
    int row = SelectedCredentialRow();
    if (row < 0)
        return;
    // A registrar has a single credential, kept at index 0, so that one is shown whichever row is
    // selected.
    if (m_nConfigMode == WPS_ROLE_REGISTRAR)
        row = 0;
    const VdWpsCredential& c = m_CredentialList.Credentials[row];
    // What the previous credential left is cleared before the new one is read, since the branches
    // below do not fill each field. An open, unencrypted credential keeps key length and index 0,
    // and the two key forms are filled for WEP alone.
    SecureWipe(m_strKeyHex);
    SecureWipe(m_strKeyText);
    m_strAuth.Empty();
    m_strEncry.Empty();
    m_nKeyLength = m_nKeyIndex = 0;
    m_strSsid = WpsSsidText(c);
    m_strBssid.Format("%02X-%02X-%02X-%02X-%02X-%02X", c.MacAddress[0], c.MacAddress[1], c.MacAddress[2],
                      c.MacAddress[3], c.MacAddress[4], c.MacAddress[5]);
    m_strAuth = WpsAuthText(c.AuthType);
    m_strEncry = WpsEncryptionText(c.EncryType);
    if (!(c.AuthType == VD_WPS_AUTH_OPEN && c.EncryType == VD_WPS_ENCR_NONE)) {
        const CString key = WpsKeyText(c);
        m_nKeyLength = key.GetLength();
        // The index is shown counting from 1, so a stored index of 0 appears as 1, and 0 is left
        // to mean that there is no key.
        m_nKeyIndex = static_cast<int>(WpsKeyIndex(c)) + 1;
        if (m_nKeyLength && c.EncryType == VD_WPS_ENCR_WEP)
            WpsWepKeyForms(key, &m_strKeyHex, &m_strKeyText);
        CString wipe = key;
        SecureWipe(wipe);
    }
    SendToMain(WM_VD_WPS_PROFILE, kWpsProfileOpen, 0);
}

void CPageWPSDlg::OnConnect()
{
    // The running session is ended and its timers stopped before the selection is checked, so this
    // happens even when no row is selected.
    IHiddenWindowLink::SetWpsSessionActive(false);
    m_nLinkWaitTicks = 1;
    StopSessionTimers();
    const int row = SelectedCredentialRow();
    if (row < 0)
        return;
    IHiddenWindowLink::SetWpsCredentialIndex(row);
    // The flag outlasts the page: OnInitDialog reads it and resumes the wait for the link.
    g_WlanApi.NIVR_WriteWPSFlag(1);
    MarkCredentialRow(row, 1);
    if (WpsCredentialCount(m_CredentialList) > 0) {
        NotifyMain(NOTIFY_WPS_CONNECT);
        if (m_hWnd)
            SetTimer(TIMER_LINK_WAIT, 2000);
    }
}

void CPageWPSDlg::OnRotate()
{
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_GetWinOS() >= VD_OS_VISTA)
        api.NIVR_WlanDeleteAllWindowsProfiles();
    IHiddenWindowLink::SetWpsSessionActive(true);
    m_nLinkWaitTicks = 1;
    api.NIVR_WriteWPSFlag(1);
    // Rotation starts from the credential in current use and not from the selected row. It also
    // marks the session as active, where OnConnect marks it inactive and passes on one chosen row.
    MarkCredentialRow(m_nCurrentCredential, 1);
    if (WpsCredentialCount(m_CredentialList) > 0) {
        NotifyMain(NOTIFY_WPS_CONNECT);
        if (m_hWnd)
            SetTimer(TIMER_LINK_WAIT, 2000);
    }
}

void CPageWPSDlg::OnDelete()
{
    const int row = SelectedCredentialRow();
    if (row < 0)
        return;
    CWlanApiDll& api = g_WlanApi;
    const bool vista = api.NIVR_GetWinOS() >= VD_OS_VISTA;
    // The credential counts as in use when no session is active, the stored flag is 1 and the row
    // is the current one. The state is read at the time of each call, before the removal on Vista
    // and later, after it on older systems.
    auto inUse = [&] {
        int flag = 0;
        api.NIVR_ReadWPSFlag(&flag);
        return g_bWpsSessionActive == 0 && flag == 1 && row == m_nCurrentCredential;
    };
    // From Vista on the link is ended before its credential is removed. On older systems the
    // shortened list is stored first and OnDisconnect follows.
    if (vista && inUse()) {
        EndSession(true);
        api.NIVR_WPSDisconnect();
        IHiddenWindowLink::SetWpsSessionActive(false);
    }
    RemoveWpsCredential(m_CredentialList, row);
    if (WpsCredentialCount(m_CredentialList) == 0) {
        SetStatus("");
        SetProgress(0);
    }
    WriteProfiles();
    RefreshCredentialList();
    if (!vista && inUse())
        OnDisconnect();
    UpdateButtons();
}

void CPageWPSDlg::OnRenew()
{
    ReadControls();
    // A failed random source keeps the PIN shown.
    if (GenerateWpsPin(m_pRandom, &m_nGeneratedPin))
        m_nPin = m_nGeneratedPin;
    ShowRole();
    WriteProfiles();
}

void CPageWPSDlg::OnConfigModeChanged()
{
    const int item = static_cast<int>(ItemMessage(IDC_WPS_ROLE, CB_GETCURSEL));
    if (item < 0 || item == m_nConfigMode)
        return;
    VdWpsCredential own = {};
    if (item == WPS_ROLE_REGISTRAR) {
        // The registrar hands out a credential of its own: without random
        // bytes for its key the role stays as it was.
        NDIS_802_11_MAC_ADDRESS mac = {};
        g_WlanApi.NIVR_QueryCurrAddress(&mac);
        uint8_t address[6];
        memcpy(address, mac, sizeof address);
        // The credential is made before anything is torn down. If that fails, the box is set back
        // to the old role, and the session, link and stored credentials are untouched.
        if (!MakeRegistrarCredential(address, m_pRandom, &own)) {
            ItemMessage(IDC_WPS_ROLE, CB_SETCURSEL, static_cast<WPARAM>(m_nConfigMode));
            ShowMessageBox(this, "No random numbers could be had for the registrar's key; the role stays enrollee.");
            return;
        }
    }
    // The disconnect must come before m_nConfigMode changes, so that the session still ends under
    // the role it was started with.
    OnDisconnect();
    // The session and its link end with the old role; the active profile
    // connects again, as it does before Vista through the disconnect itself.
    if (g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA)
        NotifyMain(NOTIFY_APPLY_ACTIVE_PROFILE);
    m_nCurrentCredential = 0;
    m_nConfigMode = item;
    // Credentials do not carry over between roles. A new registrar begins with the one just made,
    // a new enrollee with an empty list and its generated PIN, while a registrar keeps the PIN
    // that was in use.
    SecureZeroMemory(&m_CredentialList, sizeof m_CredentialList);
    if (m_nConfigMode == WPS_ROLE_REGISTRAR) {
        m_CredentialList.Count = 1;
        m_CredentialList.Credentials[0] = own;
        SecureZeroMemory(&own, sizeof own);
    } else {
        m_nPin = m_nGeneratedPin;
    }
    EnableControl(IDC_WPS_PBC, m_nConfigMode != WPS_ROLE_REGISTRAR);
    WriteProfiles();
    RefreshCredentialList();
    ShowRole();
    UpdateButtons();
}

void CPageWPSDlg::OnWirelessModeChanged()
{
    const int item = static_cast<int>(ItemMessage(IDC_WPS_PHY, CB_GETCURSEL));
    // The filter is set before the rescan so that the list is refilled with the new choice. No
    // selection, reported as -1, becomes 2, which keeps both bands.
    m_nPhyFilter = item >= 0 && item <= 2 ? item : 2;
    OnRescan();
    g_WlanApi.NIVR_SetPreferWPSAPPhyType(static_cast<uint32_t>(m_nPhyFilter));
    WriteProfiles();
}

void CPageWPSDlg::WriteProfiles()
{
    // The configuration is built anew from the PIN, channel and role at each write, so values put
    // into m_Config elsewhere are lost here.
    m_Config = StoredWpsConfig(m_nPin, m_nApChannel, m_nConfigMode);
    VdWpsProfileList stored = WpsBoundedList(m_CredentialList);
    g_WlanApi.NIVR_WriteWPSProfile(m_Config, stored);
    SecureZeroMemory(&stored, sizeof stored);
}

WpsCredentialShown CPageWPSDlg::ShownCredential() const
{
    WpsCredentialShown shown;
    // The texts, key length and key forms are those OnProfileDetail last filled in, while the list
    // and the row are taken as they are now. The result carries keys, so whoever receives it holds
    // secrets.
    shown.ssid = m_strSsid;
    shown.bssid = m_strBssid;
    shown.auth = m_strAuth;
    shown.encryption = m_strEncry;
    shown.list = m_CredentialList;
    shown.row = m_listCredential.m_hWnd ? m_listCredential.GetNextItem(-1, LVNI_SELECTED) : -1;
    shown.keyLength = m_nKeyLength;
    shown.keyIndex = m_nKeyIndex;
    shown.keyHex = m_strKeyHex;
    shown.keyText = m_strKeyText;
    return shown;
}

void CPageWPSDlg::TakeEditedCredential(int row, const VdWpsCredential& credential)
{
    // The row is checked against the array's capacity, not against the number of credentials. This
    // changes the memory copy alone: storing it takes WriteProfiles, and showing it takes
    // RefreshCredentialList.
    if (row >= 0 && static_cast<uint32_t>(row) < VD_WPS_MAX_CREDENTIALS)
        m_CredentialList.Credentials[row] = credential;
}
