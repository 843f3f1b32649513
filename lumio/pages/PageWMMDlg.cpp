/*
 * Lets the user switch WMM, its power save with four access categories, and direct links to other
 * stations, and hands each change to the driver at once. The switches live in m_values, which the
 * dialog data exchange ties to the check boxes: a click handler reads the boxes, adjusts texts and
 * enabled controls, and sends the whole setting built from m_values. Changes that need a new
 * association then pass through ReconnectAfterWmmChange. Showing the page reloads everything from
 * the driver and starts the timer that refills m_DlsRows, from which the link list draws its cells
 * and takes its selection.
 */
#include "lumio/pages/PageWMMDlg.h"

#include <string.h>

#include <memory>
#include <vector>

#include "lumio/util/CcxInfo.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/util/ListColumns.h"
#include "lumio/util/TextWidth.h"
#include "lumio/util/WlanRejoin.h"

namespace {

const int kCategoryIds[] = {IDC_WMM_AC_BE, IDC_WMM_AC_BK, IDC_WMM_AC_VI, IDC_WMM_AC_VO};
// The controls that are usable only while direct links are on. The six address boxes must have
// consecutive ids, as the loops over IDC_WMM_MAC0 + i count on it too.
const int kLinkIds[] = {IDC_WMM_DLS_LIST, IDC_WMM_MAC_LABEL, IDC_WMM_MAC0,     IDC_WMM_MAC0 + 1, IDC_WMM_MAC0 + 2,
                        IDC_WMM_MAC0 + 3, IDC_WMM_MAC0 + 4, IDC_WMM_MAC0 + 5, IDC_WMM_TIMEOUT_LABEL,
                        IDC_WMM_TIMEOUT,  IDC_WMM_SECONDS,  IDC_WMM_SETUP,    IDC_WMM_TEARDOWN};

// The widest address the direct-link list shows.
const char kWidestMac[] = "FF-FF-FF-FF-FF-FF";


const char* StateText(int on)
{
    return g_LangTable[on ? IDS_ENABLED : IDS_DISABLED];
}

} // namespace

BEGIN_MESSAGE_MAP(CPageWMMDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_WMM_ENABLE, OnWmm)
    ON_BN_CLICKED(IDC_WMM_DLS, OnDls)
    ON_BN_CLICKED(IDC_WMM_APSD, OnPowerSave)
    ON_BN_CLICKED(IDC_WMM_AC_BE, OnAccessCategory)
    ON_BN_CLICKED(IDC_WMM_AC_BK, OnAccessCategory)
    ON_BN_CLICKED(IDC_WMM_AC_VI, OnAccessCategory)
    ON_BN_CLICKED(IDC_WMM_AC_VO, OnAccessCategory)
    ON_BN_CLICKED(IDC_WMM_SETUP, OnSetUp)
    ON_BN_CLICKED(IDC_WMM_TEARDOWN, OnTearDown)
    ON_NOTIFY(NM_CLICK, IDC_WMM_DLS_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_WMM_DLS_LIST, OnListDoubleClick)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
END_MESSAGE_MAP()

void CPageWMMDlg::DoDataExchange(CDataExchange* dx)
{
    // UpdateData moves all these values at once, in one direction. A handler therefore reads with
    // TRUE before it changes a member and writes with FALSE afterwards; a read in between would
    // overwrite the change with the old control text.
    CLumioPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_WMM_ENABLE, m_values.wmm);
    DDX_Check(dx, IDC_WMM_APSD, m_values.apsd);
    DDX_Check(dx, IDC_WMM_AC_BE, m_values.acBe);
    DDX_Check(dx, IDC_WMM_AC_BK, m_values.acBk);
    DDX_Check(dx, IDC_WMM_AC_VI, m_values.acVi);
    DDX_Check(dx, IDC_WMM_AC_VO, m_values.acVo);
    DDX_Check(dx, IDC_WMM_DLS, m_values.dls);
    DDX_Text(dx, IDC_WMM_STATUS, m_strWmmStatus);
    DDX_Text(dx, IDC_WMM_PS_STATUS, m_strPowerSaveStatus);
    DDX_Text(dx, IDC_WMM_DLS_STATUS, m_strDlsStatus);
    for (int i = 0; i < 6; ++i)
        DDX_Text(dx, IDC_WMM_MAC0 + i, m_strMacOctet[i]);
    DDX_Text(dx, IDC_WMM_TIMEOUT, m_strTimeout);
}

BOOL CPageWMMDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_WMM_STATUS_GROUP, IDS_WMM_SETUP_STATUS);
    SetControlText(IDC_WMM_PS_STATUS_LABEL, IDS_POWER_SAVE_STATUS);
    SetControlText(IDC_WMM_DLS_STATUS_LABEL, IDS_DL);
    SetControlText(IDC_WMM_ENABLE, IDS_WMM_Enable);
    SetControlText(IDC_WMM_APSD, IDS_POWER_SAVE);
    SetControlText(IDC_WMM_AC_BK, IDS_WMM_AC_BK);
    SetControlText(IDC_WMM_AC_BE, IDS_WMM_AC_BE);
    SetControlText(IDC_WMM_AC_VI, IDS_WMM_AC_VI);
    SetControlText(IDC_WMM_AC_VO, IDS_WMM_AC_VO);
    SetControlText(IDC_WMM_DLS, IDS_DLS_ENABLE);
    SetControlText(IDC_WMM_MAC_LABEL, IDS_MAC_ADDRESS);
    SetControlText(IDC_WMM_TIMEOUT_LABEL, IDS_TIMEOUT_VALUE);
    SetControlText(IDC_WMM_SECONDS, IDS_SECOND);
    SetControlText(IDC_WMM_SETUP, IDS_APPLY);
    SetControlText(IDC_WMM_TEARDOWN, IDS_TEAR_DOWN);
    for (int i = 0; i < 6; ++i) {
        m_editMac[i].SubclassDlgItem(IDC_WMM_MAC0 + i, this);
        m_editMac[i].SetCharClass(SES_HEXADECIMAL);
        m_editMac[i].SetLimitText(2);
        // Narrow margins: the two digits fill the box at the page's font.
        m_editMac[i].SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    }
    m_editTimeout.SubclassDlgItem(IDC_WMM_TIMEOUT, this);
    m_editTimeout.SetCharClass(SES_NUMBERS);
    // Five digits admit numbers up to 99999, more than the 16-bit timeout of a link entry can
    // hold, so OnSetUp still has ParseDlsTimeout judge the text.
    m_editTimeout.SetLimitText(5);
    m_listLinks.SubclassDlgItem(IDC_WMM_DLS_LIST, this);
    m_listLinks.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    RECT r;
    m_listLinks.GetClientRect(&r);
    // The address column keeps its share unless the widest address would be
    // cut; the timeout column gives it the room.
    const std::vector<ListColumn> shares = {
        {300, TextWidthAtWindowFont(m_listLinks.m_hWnd, kWidestMac) + kTextCellPadding}, {700, 0}};
    const std::vector<int> widths = ListColumnWidths(r.right - r.left, shares, 1);
    m_listLinks.InsertColumn(0, "MAC Address", LVCFMT_CENTER, widths[0]);
    m_listLinks.InsertColumn(1, "Timeout", LVCFMT_CENTER, widths[1]);
    UpdateData(FALSE);
    return TRUE;
}

void CPageWMMDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (!show) {
        KillTimer(TIMER_REFRESH);
        return;
    }
    VdWmmSetting setting;
    // Zeroed so that whatever the query doesn't fill in reads as 0.
    memset(&setting, 0, sizeof setting);
    g_WlanApi.NIVR_QueryAndReadWMMCapability(&setting);
    m_values = WmmValuesOf(setting);
    ApplySwitchesToControls();
    // This must follow ApplySwitchesToControls, which sets the same text from the power save
    // switch alone; PowerSaveText works from the whole set of values and has the last word.
    m_strPowerSaveStatus = PowerSaveText(m_values, g_LangTable[IDS_ENABLED], g_LangTable[IDS_DISABLED]).c_str();
    char stored[256] = {};
    g_WlanApi.NIVR_ReadWMMMacAddr(stored);
    // Gives StoredPeerBoxes an end of string even when all 256 bytes were filled.
    stored[sizeof stored - 1] = '\0';
    std::string boxes[6];
    StoredPeerBoxes(stored, boxes);
    for (int i = 0; i < 6; ++i)
        m_strMacOctet[i] = boxes[i].c_str();
    UpdateData(FALSE);
    SetTimer(TIMER_REFRESH, REFRESH_MS, nullptr);
}

void CPageWMMDlg::EnableIds(const int* ids, size_t count, bool enable)
{
    for (size_t i = 0; i < count; ++i)
        ::EnableWindow(::GetDlgItem(m_hWnd, ids[i]), enable);
}

void CPageWMMDlg::EnablePowerSaveRow(bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WMM_APSD), enable);
}

void CPageWMMDlg::EnableCategories(bool enable)
{
    EnableIds(kCategoryIds, sizeof kCategoryIds / sizeof kCategoryIds[0], enable);
}

void CPageWMMDlg::EnableDlsCheck(bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WMM_DLS), enable);
}

void CPageWMMDlg::EnableLinkControls(bool enable)
{
    EnableIds(kLinkIds, sizeof kLinkIds / sizeof kLinkIds[0], enable);
}

void CPageWMMDlg::ApplySwitchesToControls()
{
    // WMM is the master switch: without it the other switches are disabled and their states read
    // as disabled, whatever m_values holds. The categories also need power save, and the link
    // controls direct links. With wmm 1, apsd 0 and dls 1, the power save box and the link
    // controls can be used while the categories stay grey. Only members and enabled states change
    // here; the caller brings the texts to the screen with UpdateData(FALSE).
    const bool wmm = m_values.wmm == 1;
    m_strWmmStatus = StateText(wmm);
    m_strPowerSaveStatus = StateText(wmm && m_values.apsd == 1);
    m_strDlsStatus = StateText(wmm && m_values.dls == 1);
    EnablePowerSaveRow(wmm);
    EnableDlsCheck(wmm);
    EnableCategories(wmm && m_values.apsd == 1);
    EnableLinkControls(wmm && m_values.dls == 1);
}

void CPageWMMDlg::OnWmm()
{
    UpdateData(TRUE);
    if (m_values.wmm == 1) {
        m_strWmmStatus = StateText(1);
        UpdateData(FALSE);
        // Only the two dependent switches come back. The categories and link controls wait for
        // their own switch, since turning WMM off clears both.
        EnablePowerSaveRow(true);
        EnableDlsCheck(true);
    } else {
        m_strWmmStatus = m_strPowerSaveStatus = m_strDlsStatus = StateText(0);
        EnablePowerSaveRow(false);
        EnableCategories(false);
        EnableDlsCheck(false);
        EnableLinkControls(false);
        // The dependent switches are cleared in m_values too, so UpdateData unchecks their boxes
        // and the setting sent below carries them as off.
        m_values.dls = 0;
        m_values.apsd = 0;
        m_strTimeout = "60";
        UpdateData(FALSE);
    }
    // The driver gets the setting before the network is rejoined, so the new association is made
    // with it in place.
    g_WlanApi.NIVR_UpdateWMMEnable(WmmSettingOf(m_values));
    ReconnectAfterWmmChange();
    PostToMain(WM_VD_PAGE_NOTIFY, NOTIFY_RESTART_SCAN_TIMER, 0);
}

void CPageWMMDlg::OnDls()
{
    UpdateData(TRUE);
    m_strDlsStatus = StateText(m_values.dls == 1);
    UpdateData(FALSE);
    EnableLinkControls(m_values.dls == 1);
    g_WlanApi.NIVR_EnableDLSetup(WmmSettingOf(m_values));
    ReconnectAfterWmmChange();
}

void CPageWMMDlg::OnPowerSave()
{
    UpdateData(TRUE);
    if (m_values.apsd == 1) {
        m_strPowerSaveStatus = StateText(1);
        UpdateData(FALSE);
        EnableCategories(true);
        // Turning power save on also sends the categories as they are checked now; that call
        // replaces the status text set above and rejoins the network where needed. Turning it off
        // sends just the switch.
        OnAccessCategory();
    } else {
        m_strPowerSaveStatus = StateText(0);
        UpdateData(FALSE);
        EnableCategories(false);
    }
    g_WlanApi.NIVR_EnableAPSD(WmmSettingOf(m_values));
}

void CPageWMMDlg::OnAccessCategory()
{
    // Serves all four category boxes, and OnPowerSave as well. It rereads every box, so it need
    // not know which one was clicked.
    UpdateData(TRUE);
    m_strPowerSaveStatus = PowerSaveText(m_values, g_LangTable[IDS_ENABLED], g_LangTable[IDS_DISABLED]).c_str();
    UpdateData(FALSE);
    g_WlanApi.NIVR_SetAndWriteAPSDSetting(WmmSettingOf(m_values));
    ReconnectAfterWmmChange();
}

void CPageWMMDlg::ReconnectAfterWmmChange()
{
    CWlanApiDll& api = g_WlanApi;
    VdWlanStatus status;
    memset(&status, 0, sizeof status);
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    api.NIVR_QueryWLANStatus(&status, query);
    // The encryption of the present connection decides whether a rejoin follows; otherwise the
    // connection is left alone.
    if (!ReassociatesAfterWmmChange(static_cast<int>(status.EncryptionStatus)))
        return;
    if (api.NIVR_GetWinOS() >= VD_OS_VISTA) {
        RejoinWithSameProfile(status);
        return;
    }
    // Before Vista the network is left and its SSID set again. The SSID comes from the status read
    // before the disassociation, so it is still at hand here.
    api.NIVR_Disassociate();
    api.NIVR_SetSSID(status.Ssid);
    uint32_t word = 0;
    // A failed read counts as 0, and the CCX information is sent all the same.
    if (api.NIVR_ReadCCX2Cont(&word) != 1)
        word = 0;
    SendCcxInfo(word);
}

void CPageWMMDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_REFRESH)
        return;
    // Stopping the timer during the query makes the next tick come REFRESH_MS after the query
    // ends, however long it took.
    KillTimer(TIMER_REFRESH);
    RefreshLinks();
    SetTimer(TIMER_REFRESH, REFRESH_MS, nullptr);
}

void CPageWMMDlg::RefreshLinks()
{
    VdDlsEntry table[4];
    memset(table, 0, sizeof table);
    // When the query fails, the list keeps the rows of the last good one instead of going empty.
    if (g_WlanApi.NIVR_QueryDLSParameter(table) != 1)
        return;
    m_DlsRows = DlsRowsOf(table);
    // The list stores no text: it gets just the row count and asks OnGetListItem for each cell, so
    // m_DlsRows must be replaced first.
    m_listLinks.SetItemCount(static_cast<int>(m_DlsRows.size()), 0);
    m_listLinks.Invalidate(FALSE);
}

LRESULT CPageWMMDlg::OnGetListItem(WPARAM, LPARAM data)
{
    auto* cell = reinterpret_cast<CQuickList::CListItemData*>(data);
    if (cell->m_item < 0 || static_cast<size_t>(cell->m_item) >= m_DlsRows.size())
        return 0;
    const DlsRow& row = m_DlsRows[static_cast<size_t>(cell->m_item)];
    if (cell->m_subItem == 0)
        cell->m_text = row.mac.c_str();
    else if (cell->m_subItem == 1)
        cell->m_text.Format("%d", row.timeout);
    return 0;
}

void CPageWMMDlg::OnSetUp()
{
    UpdateData(TRUE);
    std::string boxes[6];
    for (int i = 0; i < 6; ++i)
        boxes[i] = m_strMacOctet[i].GetString();
    NDIS_802_11_MAC_ADDRESS own;
    memset(own, 0, sizeof own);
    // The adapter's own address goes into the check along with the typed one.
    g_WlanApi.NIVR_QueryMacAddrs(&own);
    uint8_t peer[6];
    switch (CheckPeerBoxes(boxes, own, peer)) {
    case PeerCheck::Ok:
        break;
    case PeerCheck::Invalid:
        ShowMessageBox(this, g_LangTable[IDS_INVALIDMACADDR]);
        return;
    case PeerCheck::Group:
        ShowMessageBox(this, g_LangTable[IDS_NOTACCEPTB]);
        return;
    }
    // The boxes run together without separators, and the untouched zeros after them end the
    // string: 02, 1A, 3B, 4C, 5D, 6E is stored as 021A3B4C5D6E.
    char stored[128] = {};
    for (int i = 0; i < 6; ++i)
        memcpy(stored + 2 * i, boxes[i].data(), 2);
    // The address is stored before the timeout is checked. After a refused timeout no link is set
    // up, yet the address returns to the boxes the next time the page is shown.
    g_WlanApi.NIVR_WriteWMMMacAddr(stored);
    uint16_t timeout = 0;
    if (!ParseDlsTimeout(m_strTimeout.GetString(), &timeout)) {
        ShowMessageBox(this, g_LangTable[IDS_INVALIDTIMEOUT]);
        return;
    }
    VdDlsEntry entry;
    memset(&entry, 0, sizeof entry);
    entry.Timeout = timeout;
    memcpy(entry.PeerMac, peer, 6);
    entry.Valid = 1;
    g_WlanApi.NIVR_SetDLSParameter(entry);
}

void CPageWMMDlg::OnListClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Takes the focused row, or -1 when there is none. The row's address is copied beside its
    // index because the next refresh may replace or reorder the rows.
    m_nDlsSelection = m_listLinks.GetNextItem(-1, LVNI_FOCUSED);
    if (m_nDlsSelection >= 0 && static_cast<size_t>(m_nDlsSelection) < m_DlsRows.size())
        m_strDlsSelectionMac = m_DlsRows[static_cast<size_t>(m_nDlsSelection)].mac;
    else
        m_nDlsSelection = -1;
}

void CPageWMMDlg::OnListDoubleClick(NMHDR* header, LRESULT* result)
{
    // Runs the click handler first, whose range check makes the index valid for the row access
    // below.
    OnListClick(header, result);
    if (m_nDlsSelection < 0)
        return;
    const DlsRow& row = m_DlsRows[static_cast<size_t>(m_nDlsSelection)];
    for (int i = 0; i < 6; ++i)
        m_strMacOctet[i] = row.mac.substr(static_cast<size_t>(3 * i), 2).c_str();
    m_strTimeout.Format("%d", row.timeout);
    UpdateData(FALSE);
}

void CPageWMMDlg::OnTearDown()
{
    if (m_nDlsSelection < 0) {
        ShowMessageBox(this, g_LangTable[IDS_NOSELECTEDITEM]);
        return;
    }
    // The table is read afresh and searched by the remembered address, not by row index, as links
    // may have changed since the click. If TearDownEntry yields no entry, nothing is sent.
    VdDlsEntry table[4];
    memset(table, 0, sizeof table);
    if (g_WlanApi.NIVR_QueryDLSParameter(table) != 1)
        return;
    VdDlsEntry entry;
    if (TearDownEntry(table, m_strDlsSelectionMac, &entry))
        g_WlanApi.NIVR_SetDLSParameter(entry);
}
