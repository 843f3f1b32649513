/*
 * Lists the access points of the latest scan and turns the selected one into a connection or a new
 * profile. A scan is handed to Nivex with a callback that only raises a flag; a timer tick sees
 * the flag, merges the result into g_WlanApi's list, and RefreshList makes a sorted copy and the
 * rows from it. List row i, m_Rows[i] and entry i of m_pSortedList must be the same access point,
 * because selecting, drawing and marking all go by that index. Connecting works on a copy of the
 * entry and a profile built from it, and asks the main dialog for the connection at once or, for
 * some EAP profiles, after a configuration dialog has ended.
 */
#include "lumio/pages/PageSiteSurveyDlg.h"

#include <string.h>

#include <memory>
#include <new>

#include "lumio/survey/ConnectProfile.h"
#include "lumio/survey/ConnectedRow.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainDialogLink.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/dialogs/PanelLook.h"
#include "lumio/resources/PageIds.h"
#include "lumio/links/PanelCodes.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "platform/secure/SecureText.h"
#include "lumio/pages/SecurityChoices.h"
#include "lumio/survey/SurveyButtons.h"
#include "lumio/survey/ScanEntryAt.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/survey/SurveySort.h"
#include "lumio/util/ListColumns.h"
#include "lumio/util/TextWidth.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

// One finished scan raises both flags. RefreshList lowers only the first, so taking the result
// here does not use up the second one.
volatile LONG g_bSurveyScanReady = 0;
volatile LONG g_bWpsScanReady = 0;

// Touches no window and no page member: the list changes later, on the page's own timer tick.
// During a WAPI attempt the flags stay down, so that result is not picked up; UpdateButtons starts
// a new scan when the attempt ends.
void SiteSurveyScanDone()
{
    if (g_WlanApi.NIVR_IsWAPIConnecting && g_WlanApi.NIVR_IsWAPIConnecting() != 0)
        return;
    ::InterlockedExchange(&g_bSurveyScanReady, 1);
    ::InterlockedExchange(&g_bWpsScanReady, 1);
}


// The three sort buttons share one handler, which reads the checked button itself. IDC_PAGE_EDIT
// is the "show dBm" check box on this page, and Return in the list does the same as a double
// click.
BEGIN_MESSAGE_MAP(CPageSiteSurveyDlg, CLumioPage)
    ON_BN_CLICKED(IDC_SURVEY_RESCAN, OnRescan)
    ON_BN_CLICKED(IDC_SURVEY_CONNECT, OnConnect)
    ON_BN_CLICKED(IDC_SURVEY_ADD_PROFILE, OnAddToProfile)
    ON_BN_CLICKED(IDC_PAGE_EDIT, OnShowDbm)
    ON_BN_CLICKED(IDC_SURVEY_SORT_SSID, OnSortChanged)
    ON_BN_CLICKED(IDC_SURVEY_SORT_CHANNEL, OnSortChanged)
    ON_BN_CLICKED(IDC_SURVEY_SORT_SIGNAL, OnSortChanged)
    ON_NOTIFY(NM_CLICK, IDC_PAGE_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_PAGE_LIST, OnListDblClick)
    ON_NOTIFY(NM_RETURN, IDC_PAGE_LIST, OnListDblClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_PAGE_LIST, OnListCustomDraw)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetCellInfo)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnScanFailed)
    ON_MESSAGE(NIVRM_EAP_UI_THREAD_END, OnEapDialogEnded)
END_MESSAGE_MAP()

CPageSiteSurveyDlg::CPageSiteSurveyDlg(CWnd* parent) : CLumioPage(IDD, parent, IDS_SITESUR_AP_LIST)
{
    // A failed allocation leaves a null pointer instead of an exception, so code that reads the
    // list checks it first. The zeroed buffer counts as a list with no entries.
    m_pSortedList = static_cast<NDIS_802_11_BSSID_LIST_EX*>(::operator new(kScanListBytes, std::nothrow));
    if (m_pSortedList)
        memset(m_pSortedList, 0, kScanListBytes);
    // The page owns this profile; m_Pending only borrows the pointer, so it must stay valid as
    // long as the page does.
    m_pConnectProfile = new (std::nothrow) VdProfile();
    m_Pending.pData = m_pConnectProfile;
    ::InterlockedExchange(&g_bSurveyScanReady, 0);
}

CPageSiteSurveyDlg::~CPageSiteSurveyDlg()
{
    // Keys and the password are overwritten before their memory is given back.
    WipeConnectKeys(m_Choices);
    SecureWipe(m_Draft.Password);
    FreeDraftPacList(m_Draft);
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    ::operator delete(m_pSortedList);
    ::operator delete(m_pSelectedEntry);
    // The profile can hold keys as well. SecureZeroMemory is used because a plain memset just
    // before the delete may be optimised away.
    if (m_pConnectProfile)
        SecureZeroMemory(m_pConnectProfile, sizeof *m_pConnectProfile);
    delete m_pConnectProfile;
}

void CPageSiteSurveyDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_listScan);
    DDX_Control(dx, IDC_SURVEY_RESCAN, m_btnRescan);
    DDX_Control(dx, IDC_SURVEY_CONNECT, m_btnConnect);
    DDX_Control(dx, IDC_SURVEY_ADD_PROFILE, m_btnAddProfile);
    DDX_Control(dx, IDC_PAGE_TITLE, m_sepTitle);
    DDX_Control(dx, IDC_PAGE_EDIT, m_chkShowDbm);
}

BOOL CPageSiteSurveyDlg::OnInitDialog()
{
    // Has to come first: it attaches the control members through DoDataExchange, and the button
    // and list calls below need their windows.
    CLumioPage::OnInitDialog();
    WatchHiddenWindow(this);
    for (CShadeButtonST* button : {&m_btnRescan, &m_btnConnect, &m_btnAddProfile})
        ShadePanelButton(*button);
    SetControlText(IDC_PAGE_TITLE, IDS_SITESUR_AP_LIST);
    SetControlText(IDC_SURVEY_RESCAN, IDS_SITESUR_RESCAN);
    SetControlText(IDC_SURVEY_ADD_PROFILE, IDS_SITESUR_ADDPRO);
    SetControlText(IDC_SURVEY_CONNECT, IDS_SITESUR_CONNECT);
    SetControlText(IDC_SURVEY_SORT_LABEL, IDS_SITESUR_SORTBY);
    SetControlText(IDC_SURVEY_SORT_SSID, IDS_SITESUR_SSID);
    SetControlText(IDC_SURVEY_SORT_CHANNEL, IDS_SITESUR_CHANNEL);
    SetControlText(IDC_SURVEY_SORT_SIGNAL, IDS_SITESUR_SIGNAL);
    SetControlText(IDC_PAGE_EDIT, IDS_SHOW_DBM);
    // The ids of the three sort buttons must follow each other in the order of the sort modes;
    // OnSortChanged relies on the same arithmetic.
    for (int mode = SORT_BY_SSID; mode <= SORT_BY_SIGNAL; ++mode)
        CheckDlgButton(IDC_SURVEY_SORT_SSID + mode, mode == m_nSortMode ? BST_CHECKED : BST_UNCHECKED);
    m_listScan.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_HEADERDRAGDROP);
    m_hImages = MakeProfileImages();
    m_listScan.SetImageList(m_hImages, LVSIL_SMALL);
    CRect r;
    m_listScan.GetClientRect(&r);
    // The scroll bar's width is taken off beforehand, so the columns still fit when the rows
    // overflow the list.
    const int w = r.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    // Shares of the list's width in thousandths; an image column keeps room
    // for its image, a text column for its widest text at the list's font,
    // both out of the signal bar's share.
    const int textCell = kTextCellPadding;
    const int channelRoom = TextWidthAtWindowFont(m_listScan.m_hWnd, "165") + textCell;
    const int signalText = TextWidthAtWindowFont(m_listScan.m_hWnd, "-100 dBm");
    const int percentText = TextWidthAtWindowFont(m_listScan.m_hWnd, "100%");
    // Room for the wider of the two forms, because the check box switches between dBm and percent
    // without resizing the column.
    const int signalRoom = (signalText > percentText ? signalText : percentText) + textCell;
    // The position in this table is the column number, so the order must match the SCOL_ values
    // the loop below compares with. The shares add up to 980 of 1000.
    static const struct {
        const char* name;
        int share;
        int align;
        bool image;
    } kColumns[] = {{"Connected Icon", 40, LVCFMT_CENTER, true}, {"SSID", 270, LVCFMT_LEFT, false},
                    {"Network Type", 30, LVCFMT_CENTER, true},  {"Channel", 40, LVCFMT_LEFT, false},
                    {"a Icon", 20, LVCFMT_CENTER, true},        {"b Icon", 30, LVCFMT_CENTER, true},
                    {"g Icon", 30, LVCFMT_CENTER, true},        {"n Icon", 30, LVCFMT_CENTER, true},
                    {"Security Icon", 40, LVCFMT_CENTER, true}, {"", 80, LVCFMT_CENTER, false},
                    {"Signal", 370, LVCFMT_CENTER, false}};
    std::vector<ListColumn> shares;
    for (int i = 0; i < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++i) {
        // The SSID and signal bar columns get no minimum. The bar is the column that gives up
        // width when the others need more than their share.
        const int minimum =
            kColumns[i].image ? kImageColumnMinimum : (i == SCOL_CHANNEL ? channelRoom : (i == SCOL_SIGNAL_TEXT ? signalRoom : 0));
        shares.push_back({kColumns[i].share, minimum});
    }
    const std::vector<int> widths = ListColumnWidths(w, shares, SCOL_SIGNAL);
    // A list view keeps its column 0 left-aligned whatever is asked for, so the first column is
    // inserted that way in spite of its table entry.
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        m_listScan.InsertColumn(i, kColumns[i].name, i == 0 ? LVCFMT_LEFT : kColumns[i].align,
                                widths[static_cast<size_t>(i)]);
    ResetDraft();
    // Shows what Nivex already knows, so the list need not stay empty until the first scan is
    // done.
    QueryScanResult();
    // The first scan, 2 s after the page is made, unless one runs by then.
    m_nTimerId = SetTimer(TIMER_SCAN, 2000);
    UpdateButtons();
    return TRUE;
}

// OnTimer stops this timer when it fires, so each call gives one further scan attempt, 3 s later.
void CPageSiteSurveyDlg::StartScanTimer()
{
    if (m_hWnd)
        m_nTimerId = SetTimer(TIMER_SCAN, 3000);
}

void CPageSiteSurveyDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_SCAN) {
        // Stopped before OnRescan, not after: a refused scan sets this same timer again through
        // StartScanTimer, and a later KillTimer would cancel that retry.
        KillTimer(TIMER_SCAN);
        if (!m_bScanning)
            OnRescan();
        // From here on the query timer ticks every 2 s until the window is destroyed. Setting it
        // again after a retry only restarts its interval.
        SetTimer(TIMER_QUERY, 2000);
    } else if (id == TIMER_QUERY) {
        // Exchanging 0 for 0 reads the flag without changing it. RefreshList, at the end of the
        // query, lowers it.
        if (::InterlockedCompareExchange(&g_bSurveyScanReady, 0, 0))
            QueryScanResult();
    } else {
        return;
    }
    UpdateButtons();
    MarkConnectedRow();
}

void CPageSiteSurveyDlg::OnDestroy()
{
    if (m_nTimerId)
        KillTimer(m_nTimerId);
    KillTimer(TIMER_QUERY);
    m_nTimerId = 0;
    Default();
}

// With zero configuration at 2 no scan is requested; the result already there is read again, and
// RefreshList ends the scanning state at once.
void CPageSiteSurveyDlg::OnRescan()
{
    m_bScanning = 1;
    if (g_WlanApi.NIVR_IsZeroConfig() == 2)
        QueryScanResult();
    else
        StartSurveyScan();
    // The result comes through the scan-done flag on timer 4's ticks; the
    // next scan is the user's, or one the main dialog asks for.
    UpdateButtons();
}

void CPageSiteSurveyDlg::StartSurveyScan()
{
    // Set here as well as in OnRescan, because UpdateButtons calls this method directly after a
    // WAPI attempt.
    m_bScanning = 1;
    if (g_WlanApi.NIVR_SiteSurveyScan(SiteSurveyScanDone) == 1)
        return;
    // A refused scan (no device for a moment, too many pending) reports
    // nothing: the page stays usable and scans again on the scan timer.
    m_bScanning = 0;
    StartScanTimer();
}

void CPageSiteSurveyDlg::QueryScanResult()
{
    if (!m_pSortedList)
        return;
    // The answer goes into a buffer of its own: the sorted copy still maps
    // the list's rows to their access points until RefreshList has read the
    // selected row's address from it.
    std::unique_ptr<NDIS_802_11_BSSID_LIST_EX, void (*)(void*)> scanned(
        static_cast<NDIS_802_11_BSSID_LIST_EX*>(::operator new(kScanListBytes, std::nothrow)),
        [](void* p) { ::operator delete(p); });
    // Without a buffer, or when the query fails, nothing is merged, but RefreshList still runs: it
    // rebuilds the rows from the earlier list, lowers the flag and ends the scanning state.
    if (scanned) {
        // Goes in as the buffer's capacity, so it must match the allocation above.
        ULONG size = kScanListBytes;
        memset(scanned.get(), 0, kScanListBytes);
        if (g_WlanApi.NIVR_SiteSurveyQuery(scanned.get(), &size) == 1)
            g_WlanApi.MergeSurveyList(scanned.get());
    }
    RefreshList();
}

// Rebuilds the sorted copy and the rows from the merged list, without asking for a scan. The order
// matters: the selected address is read from the old copy first, the rows are dropped next, and
// only then is the copy overwritten.
void CPageSiteSurveyDlg::RefreshList()
{
    // The selected row's access point stays selected when it is listed again.
    uint8_t selected[6] = {};
    bool hadSelection = false;
    const int selectedRow = m_listScan.m_hWnd ? m_listScan.GetNextItem(-1, LVNI_SELECTED) : -1;
    if (m_pSortedList && selectedRow >= 0) {
        const uint8_t* old = reinterpret_cast<const uint8_t*>(m_pSortedList);
        const size_t at = ScanEntryOffsetAt(old, kScanListBytes, selectedRow);
        if (at != kNoScanEntry) {
            memcpy(selected, old + at + offsetof(NDIS_WLAN_BSSID_EX, MacAddress), 6);
            hadSelection = true;
        }
    }
    // The rows and the item count go to zero together, so no list row is left pointing at an entry
    // that is about to be replaced.
    m_Rows.clear();
    if (m_listScan.m_hWnd)
        m_listScan.SetItemCount(0);
    ::InterlockedExchange(&g_bSurveyScanReady, 0);
    m_bScanning = 0;
    if (!m_pSortedList)
        return;
    // Copies the full size and not just the used part, so the merged list must be a buffer of at
    // least kScanListBytes.
    if (g_WlanApi.m_pSurveyList)
        memcpy(m_pSortedList, g_WlanApi.m_pSurveyList, kScanListBytes);
    else
        memset(m_pSortedList, 0, kScanListBytes);
    uint8_t* base = reinterpret_cast<uint8_t*>(m_pSortedList);
    // Gives -1 when the library has no such function; the rows then show no channel.
    auto channelOf = [](uint32_t kHz) {
        return g_WlanApi.NIVR_FrequencyToChannel ? g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(kHz)) : -1;
    };
    // The sorted list keeps only entries that make a row: row i is entry i.
    SortScanList(base, kScanListBytes, m_nSortMode, channelOf);
    for (const ScanEntryRef& ref : WalkScanList(base, kScanListBytes)) {
        const NDIS_WLAN_BSSID_EX* e = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(base + ref.offset);
        // If the information elements cannot be parsed, the row is built from zeroed information
        // and not from a half-filled structure.
        VdIeInfo info = {};
        if (g_WlanApi.NIVR_ParseInfoElement && g_WlanApi.NIVR_ParseInfoElement(e, &info) != 1)
            memset(&info, 0, sizeof info);
        int channel = channelOf(e->Configuration.DSConfig);
        // A frequency whose channel does not map back to it shows no channel.
        if (channel > 0 && g_WlanApi.NIVR_ChannelToFrequency &&
            g_WlanApi.NIVR_ChannelToFrequency(channel) != static_cast<int>(e->Configuration.DSConfig))
            channel = -1;
        SurveyRow row = BuildSurveyRow(*e, info, channel);
        // Painting asks Nivex nothing: the list may be repainted after the
        // library was released (a log-off while a box holds the window).
        const int percent = g_WlanApi.NIVR_RssiToPercent(row.Rssi);
        // Kept within 0 to 100, for example 104 becomes 100 and -3 becomes 0. The signal bar
        // relies on this to stay inside its frame.
        row.Percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
        m_Rows.push_back(row);
    }
    ShowRows();
    if (hadSelection && m_listScan.m_hWnd) {
        const std::vector<ScanEntryRef> entries = WalkScanList(base, kScanListBytes);
        // The access point may have moved to another row or be gone; in the latter case nothing is
        // selected. If an address is listed twice, the first entry gets the selection.
        for (size_t i = 0; i < entries.size(); ++i)
            if (memcmp(base + entries[i].offset + offsetof(NDIS_WLAN_BSSID_EX, MacAddress), selected, 6) == 0) {
                // The focus is set along with the selection because OnListDblClick looks for the
                // focused row.
                const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
                m_listScan.SetItemState(static_cast<int>(i), state, state);
                break;
            }
    }
}

void CPageSiteSurveyDlg::ShowRows()
{
    if (!m_listScan.m_hWnd)
        return;
    // The list asks for the cells it shows.
    m_listScan.SetItemCount(static_cast<int>(m_Rows.size()), LVSICF_NOSCROLL);
    // The number of rows may be the same while their text differs, as after the dBm switch, so all
    // visible cells are drawn again.
    m_listScan.Invalidate(FALSE);
}

// Called for each cell the list is about to show. A row number outside m_Rows is left unanswered,
// which covers a request that comes while the rows are being replaced.
LRESULT CPageSiteSurveyDlg::OnGetCellInfo(WPARAM, LPARAM cell)
{
    auto* data = reinterpret_cast<CQuickList::CListItemData*>(cell);
    if (!data || data->m_item < 0 || static_cast<size_t>(data->m_item) >= m_Rows.size())
        return 0;
    const SurveyRow& row = m_Rows[static_cast<size_t>(data->m_item)];
    const int column = data->m_subItem;
    if (SurveyTextColumn(column)) {
        data->m_text = SurveyCellText(row, column, m_bShowDbm != 0, row.Percent).c_str();
        data->m_image = -1;
    } else {
        // SIMG_NONE is the survey's own value; the list control expects I_IMAGENONE for a cell
        // without a picture.
        const int image = SurveyCellImage(row, column);
        data->m_image = image == SIMG_NONE ? I_IMAGENONE : image;
    }
    return 0;
}

// Besides setting the buttons, this watches for the end of a WAPI attempt, so it has to run on
// every timer tick. That part comes before the window check and works without a window.
void CPageSiteSurveyDlg::UpdateButtons()
{
    CWlanApiDll& api = g_WlanApi;
    const int wapi = api.NIVR_IsWAPIConnecting ? api.NIVR_IsWAPIConnecting() : 0;
    // The scan callback drops results during an attempt, so waiting for one would leave the page
    // in its scanning state.
    if (wapi == 1)
        m_bScanning = 0;
    // Acts on the change from 1 to 0 only: readings of 0, 1, 1, 0 start one scan, at the last
    // reading.
    if (m_nPrevWapiConnecting == 1 && wapi == 0) {
        // A WAPI attempt just ended: scan again.
        StartSurveyScan();
    }
    m_nPrevWapiConnecting = wapi;
    if (!m_hWnd)
        return;
    SurveyButtonInputs in;
    in.winOs = api.NIVR_GetWinOS();
    // Who manages the adapter is asked of the one that does on this
    // version: Lumio or Windows before Vista, the configuration service after.
    if (in.winOs < VD_OS_VISTA)
        in.zeroConfig = api.NIVR_IsZeroConfig();
    else
        in.msConfigService = api.NIVR_CheckMSConfigService();
    in.scanning = m_bScanning;
    in.radioOn = api.NIVR_ReadRadioStatus();
    in.rows = m_listScan.m_hWnd ? m_listScan.GetItemCount() : 0;
    in.wpaCapable = api.NIVR_IsWpaCapable();
    in.wapiSupported = api.m_bSupportWAPI && api.NIVR_IsWAPISupported();
    in.opMode = in.winOs >= VD_OS_WIN7 ? api.NIVR_QueryOPMode() : 0;
    // These two values describe the entry SelectEntry took last, so a caller that reacts to a new
    // selection must call SelectEntry first.
    in.authClass = m_nAuthClass;
    in.entryMode = m_nEntryMode;
    in.admin = api.NIVR_DetectUserAdmin();
    // The standard-user permission matters only without administrator rights, so it is not asked
    // for an administrator.
    in.standardUserProfiles = in.admin ? 0 : api.NIVR_IsAllowStandardUserSetProfile() == 1;
    const SurveyButtonState state = DecideSurveyButtons(in);
    const int scanControls[] = {IDC_SURVEY_RESCAN, IDC_SURVEY_SORT_LABEL, IDC_SURVEY_SORT_SSID,
                                IDC_SURVEY_SORT_CHANNEL, IDC_SURVEY_SORT_SIGNAL, IDC_PAGE_EDIT};
    for (int id : scanControls)
        if (HWND control = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(control, state.scanControls);
    if (HWND connect = ::GetDlgItem(m_hWnd, IDC_SURVEY_CONNECT))
        ::EnableWindow(connect, state.connect);
    if (HWND add = ::GetDlgItem(m_hWnd, IDC_SURVEY_ADD_PROFILE))
        ::EnableWindow(add, state.addToProfile);
}

void CPageSiteSurveyDlg::MarkConnectedRow()
{
    CWlanApiDll& api = g_WlanApi;
    if (!m_pSortedList || !m_listScan.m_hWnd)
        return;
    const int radioOn = api.NIVR_ReadRadioStatus();
    if (!radioOn) {
        // With the radio off the list is emptied, but m_pSortedList keeps its entries. The rows
        // come back with the next RefreshList.
        if (!m_Rows.empty()) {
            m_Rows.clear();
            m_listScan.SetItemCount(0);
        }
        return;
    }
    VdWlanStatus status = {};
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    const bool connected = api.NIVR_QueryWLANStatus(&status, query) == 1 && status.State == 3;
    ConnectedMatch match;
    if (connected) {
        ConnectedLink link;
        memcpy(link.bssid, status.Bssid, 6);
        link.infrastructureMode = static_cast<uint32_t>(status.InfrastructureMode);
        link.dsConfig = status.Configuration.DSConfig;
        int wpsFlag = 0;
        // Chooses which name the link is matched by. After a WPS connection or a join by BSSID it
        // is the SSID the adapter reports; otherwise it is the SSID stored in the active profile.
        bool byBssid = api.NIVR_ReadWPSFlag(&wpsFlag) == 1 && wpsFlag == 1;
        if (IHiddenWindowLink* hidden = HiddenLink(); hidden && hidden->CurrentProfileJoinsByBssid())
            byBssid = true;
        if (byBssid) {
            link.ssid = status.Ssid;
        } else {
            char name[128] = {};
            VdProfile* active = new (std::nothrow) VdProfile();
            if (active && api.NIVR_ReadActiveProfileName(name) == 1 && api.NIVR_ReadProfileData(active, name) == 1)
                link.ssid = active->SSID;
            // The profile was read with its keys, so it is wiped before it is freed, whether or
            // not both reads succeeded.
            if (active)
                SecureZeroMemory(active, sizeof *active);
            delete active;
        }
        match = FindConnectedRow(reinterpret_cast<const uint8_t*>(m_pSortedList), kScanListBytes, link);
    }
    // Only rows whose mark changes are redrawn, which avoids flicker on the 2 s tick. When the
    // connection moves from row 2 to row 5, those two are drawn and the others skipped.
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const uint32_t mark = connected && match.row == static_cast<int>(i) ? 1 : 0;
        if (m_Rows[i].Connected == mark)
            continue;
        m_Rows[i].Connected = mark;
        m_listScan.RedrawItems(static_cast<int>(i), static_cast<int>(i));
    }
    // An all-zero address names no access point, so its absence from the list is no reason to
    // scan.
    static const uint8_t kNoBssid[6] = {};
    if (connected && match.missing && memcmp(status.Bssid, kNoBssid, 6) != 0) {
        // The connected network is missing from the list: rescan every
        // seventh tick.
        if (m_nMissCount > 5) {
            m_nMissCount = 0;
            OnRescan();
        } else {
            ++m_nMissCount;
        }
    }
}

// Copies the row's entry and derives the security values the buttons and the connection use. The
// copy is needed because a RefreshList during the dialogs that follow replaces m_pSortedList. With
// forConnect the class and cipher are chosen for connecting, not for display.
bool CPageSiteSurveyDlg::SelectEntry(int row, bool forConnect)
{
    if (!m_pSortedList || row < 0)
        return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_pSortedList);
    const std::vector<ScanEntryRef> entries = WalkScanList(base, kScanListBytes);
    if (static_cast<size_t>(row) >= entries.size())
        return false;
    const ScanEntryRef& ref = entries[static_cast<size_t>(row)];
    // The new copy is allocated before the old one is freed, so running out of memory leaves the
    // previous selection intact. The length includes the information elements after the fixed
    // part.
    void* copy = ::operator new(ref.length, std::nothrow);
    if (!copy)
        return false;
    memcpy(copy, base + ref.offset, ref.length);
    ::operator delete(m_pSelectedEntry);
    m_pSelectedEntry = static_cast<NDIS_WLAN_BSSID_EX*>(copy);
    VdIeInfo info = {};
    if (g_WlanApi.NIVR_ParseInfoElement && g_WlanApi.NIVR_ParseInfoElement(m_pSelectedEntry, &info) != 1)
        memset(&info, 0, sizeof info);
    m_bSecured = EntryIsSecured(*m_pSelectedEntry, info) ? 1 : 0;
    m_nAuthClass = forConnect ? ConnectAuthClass(info, g_WlanApi.NIVR_GetWinOS()) : GetAuthClass(info.AuthBits);
    m_nEntryMode = static_cast<int>(EntryMode(*m_pSelectedEntry));
    // A secured entry gets the connection's cipher text just below; an open one keeps the editor's
    // text set here.
    m_strCipherText = forConnect ? EditorCipherText(info.CipherBits).c_str() : "";
    if (forConnect && m_bSecured)
        m_strCipherText = ConnectCipherText(info.CipherBits).c_str();
    return true;
}

// Tells the user when nothing is selected, so callers simply return on false. In that case row is
// -1.
bool CPageSiteSurveyDlg::RowSelected(int* row)
{
    *row = m_listScan.m_hWnd ? m_listScan.GetNextItem(-1, LVNI_SELECTED) : -1;
    if (*row >= 0)
        return true;
    ShowMessageBox(this, g_LangTable[IDS_NOSELECTEDITEM]);
    return false;
}

void CPageSiteSurveyDlg::OnListClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    const int row = m_listScan.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || m_listScan.GetItemCount() == 0)
        return;
    // Must come before UpdateButtons, which decides by the class and mode of the entry selected
    // here.
    SelectEntry(row);
    UpdateButtons();
}

void CPageSiteSurveyDlg::OnListDblClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_listScan.GetItemCount() == 0)
        return;
    if (m_listScan.GetNextItem(-1, LVNI_FOCUSED) < 0) {
        ShowMessageBox(this, g_LangTable[IDS_NOSELECTEDITEM]);
        return;
    }
    // Posted and not sent, so the list has finished its own click handling before the main dialog
    // acts.
    PostToMain(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
}

// The list asks in steps: the first two answers request a call for each row and then for each
// cell, and the drawing happens in the cell step. Cells of unselected rows, apart from the signal
// bar, are left to the list.
void CPageSiteSurveyDlg::OnListCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    const size_t row = static_cast<size_t>(draw->nmcd.dwItemSpec);
    if (draw->nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || row >= m_Rows.size())
        return;
    RECT cell = {};
    // LVM_GETSUBITEMRECT takes its input in the rectangle itself: the column in top and the wanted
    // part in left.
    cell.top = draw->iSubItem;
    cell.left = LVIR_BOUNDS;
    if (!m_listScan.SendMessage(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell)))
        return;
    // The first column's bounds are the whole row's.
    if (draw->iSubItem == 0)
        cell.right = cell.left + static_cast<LONG>(m_listScan.SendMessage(LVM_GETCOLUMNWIDTH, 0, 0));
    // A selected row is shaded across every cell, the images' places
    // included: darker while the list has the focus.
    const bool selected = m_listScan.GetItemState(static_cast<int>(row), LVIS_SELECTED) != 0;
    const bool focused = ::GetFocus() == m_listScan.m_hWnd;
    const int background = !selected ? COLOR_WINDOW : focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
    CDC dc;
    dc.Attach(draw->nmcd.hdc);
    ::FillRect(dc, &cell, ::GetSysColorBrush(background));
    if (draw->iSubItem != SCOL_SIGNAL) {
        // From here down to the signal bar the row is selected, so the colours need only tell
        // focused from unfocused.
        if (!selected)
            return;
        const int image = SurveyCellImage(m_Rows[row], draw->iSubItem);
        const bool textCell = SurveyTextColumn(draw->iSubItem);
        // A text cell gets new colours and is still drawn by the list. An empty image cell is
        // finished with the shade, so the list's drawing is skipped.
        if (textCell || image == SIMG_NONE) {
            draw->clrTextBk = ::GetSysColor(background);
            draw->clrText = ::GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            *result = image == SIMG_NONE && !textCell ? CDRF_SKIPDEFAULT : CDRF_NEWFONT;
            return;
        }
        // An image cell's picture goes over the shade without a box of the
        // list's own background around it.
        RECT icon = {};
        icon.top = draw->iSubItem;
        icon.left = LVIR_ICON;
        if (m_listScan.SendMessage(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&icon)))
            ::ImageList_Draw(m_hImages, image, dc, icon.left, icon.top, ILD_TRANSPARENT);
        *result = CDRF_SKIPDEFAULT;
        return;
    }
    // The signal bar: a frame, filled by the percent in its colour.
    RECT bar = {cell.left + 4, cell.top + 3, cell.right - 4, cell.bottom - 3};
    // A cell 8 pixels wide or less, or 6 high or less, has no room inside the margins and shows
    // only its background.
    if (bar.right > bar.left && bar.bottom > bar.top) {
        const int percent = m_Rows[row].Percent;
        RECT fill = bar;
        // Whole pixels, rounded down: a bar 50 pixels wide at 33 percent is filled for 16.
        fill.right = bar.left + static_cast<LONG>((bar.right - bar.left) * percent / 100);
        // A solid fill needs no brush made and deleted for every cell.
        dc.FillSolidRect(&fill, SignalColour(percent));
        ::FrameRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNSHADOW));
    }
    *result = CDRF_SKIPDEFAULT;
}

// Each row carries both the dBm value and the percent, so switching needs a repaint but no new
// query.
void CPageSiteSurveyDlg::OnShowDbm()
{
    m_bShowDbm = IsDlgButtonChecked(IDC_PAGE_EDIT) == BST_CHECKED ? 1 : 0;
    ShowRows();
    SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_SURVEY_OPTION, NOTIFY_SHOW_DBM);
}

void CPageSiteSurveyDlg::OnSortChanged()
{
    for (int mode = SORT_BY_SSID; mode <= SORT_BY_SIGNAL; ++mode)
        if (IsDlgButtonChecked(IDC_SURVEY_SORT_SSID + mode) == BST_CHECKED)
            m_nSortMode = mode;
    // Sorts the list already merged; no scan is started. The new rows have not been compared with
    // the link yet, so MarkConnectedRow below sets the mark now and not at the next tick.
    RefreshList();
    UpdateButtons();
    MarkConnectedRow();
}

void CPageSiteSurveyDlg::OnAddToProfile()
{
    int row;
    if (!RowSelected(&row) || m_listScan.GetItemCount() == 0)
        return;
    if (SelectEntry(row, true)) {
        // Parsed again because SelectEntry left a secured entry with the connection's cipher text,
        // while the profile editor takes its own form. It must be in place before the editor is
        // asked for.
        VdIeInfo info = {};
        if (g_WlanApi.NIVR_ParseInfoElement(m_pSelectedEntry, &info) != 1)
            memset(&info, 0, sizeof info);
        m_strCipherText = EditorCipherText(info.CipherBits).c_str();
        SendToMain(WM_VD_PROFILE_EDITOR, EDITOR_FROM_SCAN, 1);
    }
}

void CPageSiteSurveyDlg::OnConnect()
{
    // A new connection ends a question about the last one.
    if (IMainDialogLink* main = MainLink())
        if (main->PanelShown(PANEL_PEAP_PROMPT))
            SendToMain(WM_VD_PEAP_PROMPT, kPanelClose, kCloseCancel);
    // Clears what an earlier selection or connection left, so an early return below does not leave
    // its values behind. SelectEntry fills in the class and mode again.
    m_nAuthClass = 0;
    m_nEntryMode = 1;
    m_bHiddenSsid = 0;
    if (g_WlanApi.NIVR_GetWinOS() < VD_OS_VISTA && g_WlanApi.NIVR_IsZeroConfig() == 2)
        return;
    int row;
    if (!RowSelected(&row) || m_listScan.GetItemCount() == 0)
        return;
    if (!SelectEntry(row, true))
        return;
    // The button's state may still belong to another row, for example after moving with the arrow
    // keys. It is worked out again for this entry, and a disabled button then ends the attempt.
    UpdateButtons();
    if (HWND connect = ::GetDlgItem(m_hWnd, IDC_SURVEY_CONNECT))
        if (!::IsWindowEnabled(connect))
            return;
    // An infrastructure entry without a name cannot be connected to yet. The name is asked for,
    // and ConnectToTypedSsid carries on from there with the entry selected here.
    if (m_nEntryMode == Ndis802_11Infrastructure && m_pSelectedEntry->Ssid.SsidLength == 0) {
        m_bHiddenSsid = 1;
        SendToMain(WM_VD_HIDDEN_SSID, kHiddenSsidOpen, 0);
        return;
    }
    // A secured network first needs keys or credentials, so the connection waits for the security
    // editor.
    if (m_bSecured) {
        RequestSecurityEditor();
    } else {
        // An open network authenticates nothing: the log gives way to the
        // link status.
        SendToMain(WM_VD_AUTH_STATUS, kPanelClose, kCloseCancel);
        ConnectToEntry();
    }
}

void CPageSiteSurveyDlg::RequestSecurityEditor()
{
    SendToMain(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, 0);
}

// Expects a selected entry, the choices and draft for it and, for a hidden network, the typed name
// in m_ConnectSsid. When the profile cannot be built it returns before any request is recorded or
// sent.
void CPageSiteSurveyDlg::ConnectToEntry()
{
    if (!m_pSelectedEntry || !m_pConnectProfile)
        return;
    CWlanApiDll& api = g_WlanApi;
    ConnectTarget target;
    target.entry = m_pSelectedEntry;
    target.authClass = m_nAuthClass;
    target.wpaCapable = api.NIVR_IsWpaCapable();
    target.hiddenSsid = m_bHiddenSsid;
    target.typedSsid = m_ConnectSsid;
    int psMode = 0;
    // If the power-save mode cannot be read, the target keeps its default.
    if (api.NIVR_ReadPSMode(&psMode) == 1)
        target.psMode = static_cast<uint32_t>(psMode);
    if (!BuildConnectProfile(*m_pConnectProfile, target, m_Choices, m_Draft))
        return;
    VdProfile& p = *m_pConnectProfile;
    // For a hidden network m_ConnectSsid already holds the typed name, and the entry's empty one
    // must not replace it. The length is cut to 32, the most an SSID can have.
    if (!m_bHiddenSsid) {
        m_ConnectSsid = m_pSelectedEntry->Ssid;
        if (m_ConnectSsid.SsidLength > 32)
            m_ConnectSsid.SsidLength = 32;
    }
    // MarkConnectedRow reads this flag; at 0 it goes back to matching by the profile's SSID,
    // unless the profile joins by BSSID.
    api.NIVR_WriteWPSFlag(0);
    m_Pending.nType = ACTION_PROFILE;
    m_Pending.pData = m_pConnectProfile;
    m_bConnectRequested = 1;
    m_bConnectPending = 1;
    const int winOs = api.NIVR_GetWinOS();
    const bool eapHost = NeedsEapHostConfig(p, winOs);
    if (eapHost) {
        if (IHiddenWindowLink* hidden = HiddenLink()) {
            EapConfigRecord& record = hidden->EapConfig();
            // Set before the dialog is started, because OnEapDialogEnded ignores an end message
            // that comes while nothing is pending.
            m_bEapConfigPending = 1;
            // Nivex sets the length when the dialog returns a configuration:
            // a cancelled or failed dialog leaves none.
            record.length = 0;
            memset(record.blob, 0, sizeof record.blob);
            ::PostMessageA(hidden->Handle(), NIVRM_EAP_UI_DONE, 0, 0);
            if (api.NIVR_StartEapHostPeerInvokeConfigUI("", &record.length, record.blob) != 1)
                m_bEapConfigPending = 0;
        }
    }
    SendToMain(WM_VD_PROFILE_EDITOR, kPanelClose, 0);
    api.NIVR_ResetToDefaultConnecctionSetting();
    if (eapHost)
        return; // the connection follows the configuration's end
    SendToMain(WM_VD_CONNECT_REQUEST, CONNECT_FROM_SURVEY, 0);
}

void CPageSiteSurveyDlg::ResetDraft()
{
    ResetProfileDraft(m_Draft);
    ResetConnectChoices(m_Choices);
}

// Only supplies this page's choices and draft. The leading :: selects the free function of the
// same name; without it the name would mean this member.
void CPageSiteSurveyDlg::TakeConnectChoices(const ConnectChoicesUpdate& update, const ProfileDraft& editorDraft)
{
    ::TakeConnectChoices(m_Choices, m_Draft, update, editorDraft);
}

// Continues an attempt OnConnect stopped for want of a name, so m_bSecured still describes that
// entry. Returns false when the security editor comes first and true when ConnectToEntry was
// called.
bool CPageSiteSurveyDlg::ConnectToTypedSsid(const CString& typed)
{
    // A name of 40 bytes is cut to its first 32, the size of the SSID field. Clearing the
    // structure first leaves zeros behind a shorter name.
    const int length = typed.GetLength() > 32 ? 32 : typed.GetLength();
    memset(&m_ConnectSsid, 0, sizeof m_ConnectSsid);
    m_ConnectSsid.SsidLength = static_cast<ULONG>(length);
    memcpy(m_ConnectSsid.Ssid, typed.GetString(), static_cast<size_t>(length));
    if (m_bSecured == 1) {
        RequestSecurityEditor();
        return false;
    }
    ConnectToEntry();
    return true;
}

LRESULT CPageSiteSurveyDlg::OnScanFailed(WPARAM, LPARAM)
{
    // Ends the scanning state and shows the list merged so far; the failed scan adds nothing.
    RefreshList();
    return 0;
}

void CPageSiteSurveyDlg::ClickRescan()
{
    // Not the button's click: a pressed button takes the focus, which
    // would activate this window over the one the user works in.
    if (m_btnRescan.m_hWnd && m_btnRescan.IsWindowEnabled())
        OnRescan();
}

// A new result is fetched only while scanning is allowed, going by the rescan button. Otherwise
// the rows are just rebuilt from the list already merged.
void CPageSiteSurveyDlg::MediaConnected()
{
    if (m_btnRescan.m_hWnd && m_btnRescan.IsWindowEnabled())
        QueryScanResult();
    if (m_hWnd)
        RefreshList();
}

// Posts and returns, so the list is rebuilt on the window's own thread whichever thread reports
// the failure. EapConfigEnded works the same way.
void CPageSiteSurveyDlg::ScanFailed(WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd)
        ::PostMessageA(m_hWnd, NIVRM_SCAN_FAILED, wParam, lParam);
}

void CPageSiteSurveyDlg::EapConfigEnded()
{
    if (m_hWnd)
        ::PostMessageA(m_hWnd, NIVRM_EAP_UI_THREAD_END, 0, 0);
}

// Finishes what ConnectToEntry left open: takes over the configuration and sends the connection
// request held back there. Clearing the pending flag first means a second end message does not
// connect twice.
LRESULT CPageSiteSurveyDlg::OnEapDialogEnded(WPARAM, LPARAM)
{
    if (!m_bEapConfigPending)
        return 0;
    m_bEapConfigPending = 0;
    if (IHiddenWindowLink* hidden = HiddenLink()) {
        EapConfigRecord& record = hidden->EapConfig();
        // A cancelled dialog leaves no configuration: the connection goes
        // with nothing new.
        if (m_pConnectProfile && record.length > 0 && record.length <= sizeof m_pConnectProfile->EapConfigBlob) {
            VdProfile& p = *m_pConnectProfile;
            memcpy(p.EapConfigBlob, record.blob, record.length);
            p.EapConfigBlobLen = record.length;
        }
        // The shared record is wiped whether or not its content was used, so nothing of it carries
        // over to a later connection.
        SecureZeroMemory(&record, sizeof record);
    }
    SendToMain(WM_VD_CONNECT_REQUEST, CONNECT_FROM_SURVEY, 0);
    return 0;
}
