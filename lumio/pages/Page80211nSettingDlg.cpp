/*
 * Carries the 802.11n settings between the controls, m_values and the driver, and shows the
 * driver's Block Ack agreements in two lists. Showing the page loads the stored settings, sends
 * them to the driver and starts a timer; hiding it stops the timer. Each tick replaces the row
 * vectors and sets the lists' item counts, and the lists then ask OnGetListItem for the text of
 * each cell. Edits reach m_values through UpdateData(TRUE), and OnApply sends and stores them.
 */
#include "lumio/pages/Page80211nSettingDlg.h"

#include <string.h>

#include <memory>

#include "lumio/resources/FeaturePageIds.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

// The MPDU densities the combo offers, in order.
const char* const kDensities[] = {"0", "1", "2", "3", "4", "5", "6", "7"};

// UpdateControlStates switches these together: they need both aggregation and a baMode of 0.
const int kAgreementButtons[] = {IDC_BA_ORIG_ADD, IDC_BA_ORIG_DELETE, IDC_BA_ORIG_DELETE_ALL,
                                 IDC_BA_RECI_ADD, IDC_BA_RECI_DELETE, IDC_BA_RECI_DELETE_ALL};

void InitList(CQuickList& list)
{
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    RECT r;
    list.GetClientRect(&r);
    const int width = r.right - r.left;
    // The nine columns go in with the list's drawing held; it paints once.
    list.SetRedraw(FALSE);
    // A list 300 pixels wide gets 140 for the address and 20 for each of the eight TIDs, which
    // fills it exactly. At other widths the integer division can leave a few pixels over.
    list.InsertColumn(0, "MAC Address", LVCFMT_CENTER, width * 14 / 30);
    for (int tid = 0; tid < 8; ++tid) {
        const char text[2] = {static_cast<char>('0' + tid), '\0'};
        list.InsertColumn(1 + tid, text, LVCFMT_CENTER, width / 15);
    }
    list.SetRedraw(TRUE);
    list.Invalidate();
}

// Only the row count is handed over, as the text is fetched cell by cell. The repaint is asked for
// separately because the texts can change while the count stays the same.
void ShowRows(CQuickList& list, const std::vector<BaPeerRow>& rows)
{
    list.SetItemCount(static_cast<int>(rows.size()), 0);
    list.Invalidate(FALSE);
}

} // namespace

BEGIN_MESSAGE_MAP(CPage80211nSettingDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_BA_APPLY, OnApply)
    ON_BN_CLICKED(IDC_BA_MPDU, OnCheckChanged)
    ON_BN_CLICKED(IDC_BA_AMSDU, OnCheckChanged)
    ON_BN_CLICKED(IDC_BA_MANUAL, OnModeChanged)
    ON_BN_CLICKED(IDC_BA_AUTO, OnModeChanged)
    ON_BN_CLICKED(IDC_BA_ORIG_ADD, OnOriginatorAdd)
    ON_BN_CLICKED(IDC_BA_ORIG_DELETE, OnOriginatorDelete)
    ON_BN_CLICKED(IDC_BA_ORIG_DELETE_ALL, OnOriginatorDeleteAll)
    ON_BN_CLICKED(IDC_BA_RECI_ADD, OnRecipientAdd)
    ON_BN_CLICKED(IDC_BA_RECI_DELETE, OnRecipientDelete)
    ON_BN_CLICKED(IDC_BA_RECI_DELETE_ALL, OnRecipientDeleteAll)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
END_MESSAGE_MAP()

void CPage80211nSettingDlg::DoDataExchange(CDataExchange* dx)
{
    CLumioPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_BA_ORIG_LIST, m_listOriginator);
    DDX_Control(dx, IDC_BA_RECI_LIST, m_listRecipient);
    DDX_Check(dx, IDC_BA_MPDU, m_values.mpduAggregation);
    // DDX_Radio stores the position within the group, so 0 stands for the manual button, the first
    // one; the enabling of the agreement buttons relies on that.
    DDX_Radio(dx, IDC_BA_MANUAL, m_values.baMode);
    // The combo exchange works on a CString, so the density passes through a local one: filled
    // before the call for showing, and copied back after it for reading.
    CString density(m_values.mpduDensity.c_str());
    DDX_CBString(dx, IDC_BA_DENSITY, density);
    m_values.mpduDensity = density.GetString();
    DDX_Check(dx, IDC_BA_AMSDU, m_values.amsdu);
    DDX_Radio(dx, IDC_BA_AMSDU_3839, m_values.amsduSize);
    DDX_Radio(dx, IDC_BA_SMPS_ENABLE, m_values.smps);
}

BOOL CPage80211nSettingDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    HWND density = ::GetDlgItem(m_hWnd, IDC_BA_DENSITY);
    for (const char* text : kDensities)
        ::SendMessageA(density, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SetControlText(IDC_BA_MANUAL, IDS_BLOCKACK_MANUAL);
    SetControlText(IDC_BA_AUTO, IDS_BLOCKACK_AUTO);
    SetControlText(IDC_BA_DENSITY_LABEL, IDS_BLOCKACK_DENSITY);
    SetControlText(IDC_BA_APPLY, IDS_APPLY);
    SetControlText(IDC_BA_ORIG_LABEL, IDS_BLOCKACK_ORIGINATOR);
    SetControlText(IDC_BA_RECI_LABEL, IDS_BLOCKACK_RECIPIENT);
    SetControlText(IDC_BA_ORIG_MAC_LABEL, IDS_MAC_ADDR);
    SetControlText(IDC_BA_RECI_MAC_LABEL, IDS_MAC_ADDR);
    // The densities must be in the combo by now, because the exchange selects the entry by its
    // text.
    UpdateData(FALSE);
    InitList(m_listOriginator);
    InitList(m_listRecipient);
    UpdateControlStates();
    return TRUE;
}

void CPage80211nSettingDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (!show) {
        KillTimer(TIMER_REFRESH);
        return;
    }
    CWlanApiDll& api = g_WlanApi;
    // Empties both lists, so that agreements from the last time the page was shown do not stay up
    // until the first tick, a second later.
    m_listOriginator.SetItemCount(0, 0);
    m_listRecipient.SetItemCount(0, 0);
    uint32_t word = 0;
    // When the read does not return 1, m_values keeps what it held, and that is what goes to the
    // driver and the controls.
    if (api.NIVR_ReadBACap(&word) == 1)
        UnpackBaCapRecord(UnpackBaCapWord(word), &m_values);
    api.NIVR_SetBACap(PackBaCapRecord(m_values));
    UpdateControlStates();
    UpdateData(FALSE);
    SetTimer(TIMER_REFRESH, REFRESH_MS, nullptr);
}

void CPage80211nSettingDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_REFRESH)
        RefreshBaTable();
}

void CPage80211nSettingDlg::RefreshBaTable()
{
    std::unique_ptr<BaTableRecord> table(new BaTableRecord);
    memset(table.get(), 0, sizeof *table);
    if (g_WlanApi.NIVR_QueryBATable(table.get()) != 1)
        return;
    m_OriginatorRows = BaTableRows(table->Originator, table->OriginatorCount);
    m_RecipientRows = BaTableRows(table->Recipient, table->RecipientCount);
    // The rows are kept even without a window; only the lists need one.
    if (m_hWnd) {
        ShowRows(m_listOriginator, m_OriginatorRows);
        ShowRows(m_listRecipient, m_RecipientRows);
    }
}

LRESULT CPage80211nSettingDlg::OnGetListItem(WPARAM list, LPARAM data)
{
    auto* cell = reinterpret_cast<CQuickList::CListItemData*>(data);
    // Any list that is not the originator's is answered from the recipient's rows.
    const std::vector<BaPeerRow>& rows =
        reinterpret_cast<HWND>(list) == m_listOriginator.m_hWnd ? m_OriginatorRows : m_RecipientRows;
    // The nine columns are the address and TIDs 0 to 7. A cell outside them or past the last row
    // is left as it came, which keeps the index inside the vector.
    if (cell->m_item >= 0 && static_cast<size_t>(cell->m_item) < rows.size() && cell->m_subItem >= 0 &&
        cell->m_subItem < 9)
        cell->m_text = rows[static_cast<size_t>(cell->m_item)].texts[cell->m_subItem].c_str();
    return 0;
}

void CPage80211nSettingDlg::OnApply()
{
    // The controls must be read before packing, or the previous values would be sent. The one
    // packed record then feeds both calls, so the driver and the stored word get the same
    // settings.
    UpdateData(TRUE);
    const BaCapRecord record = PackBaCapRecord(m_values);
    g_WlanApi.NIVR_SetBACap(record);
    g_WlanApi.NIVR_WriteBACap(PackBaCapWord(record));
    UpdateControlStates();
}

void CPage80211nSettingDlg::OnCheckChanged()
{
    UpdateData(TRUE);
    UpdateControlStates();
}

void CPage80211nSettingDlg::OnModeChanged()
{
    UpdateData(TRUE);
}

void CPage80211nSettingDlg::UpdateControlStates()
{
    const bool aggregation = m_values.mpduAggregation == 1;
    for (int id : {IDC_BA_MANUAL, IDC_BA_AUTO, IDC_BA_DENSITY})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), aggregation);
    for (int id : kAgreementButtons)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), aggregation && m_values.baMode == 0);
    // The A-MSDU size depends on its own check box alone, not on MPDU aggregation.
    for (int id : {IDC_BA_AMSDU_3839, IDC_BA_AMSDU_7935})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_values.amsdu == 1);
}

void CPage80211nSettingDlg::OnOriginatorAdd()
{
    SendToMain(WM_VD_SHOW_ADDBA, kBlockAckOpen, kBlockAckOriginator);
}

// The last argument tells the main dialog which deletion is meant: 1 one originator agreement, 2
// all of them, 3 one recipient agreement, 4 all of those.
void CPage80211nSettingDlg::OnOriginatorDelete()
{
    SendToMain(WM_VD_SHOW_DELBA, kBlockAckOpen, 1);
}

void CPage80211nSettingDlg::OnOriginatorDeleteAll()
{
    SendToMain(WM_VD_SHOW_DELBA, kBlockAckOpen, 2);
}

void CPage80211nSettingDlg::OnRecipientAdd()
{
    // Zero stands for the recipient side here, where OnOriginatorAdd passes kBlockAckOriginator.
    SendToMain(WM_VD_SHOW_ADDBA, kBlockAckOpen, 0);
}

void CPage80211nSettingDlg::OnRecipientDelete()
{
    SendToMain(WM_VD_SHOW_DELBA, kBlockAckOpen, 3);
}

void CPage80211nSettingDlg::OnRecipientDeleteAll()
{
    SendToMain(WM_VD_SHOW_DELBA, kBlockAckOpen, 4);
}
