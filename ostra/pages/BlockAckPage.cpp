/*
 * Ties the controls of the Block Ack page to m_values and to the calls on g_ApLib. Opening the
 * page decodes a packed word into m_values, activating it decodes a freshly queried record, and
 * Apply packs the values back into both forms. UpdateControlStates works from m_values, so the
 * click handlers run UpdateData(TRUE) before it. A one-second timer refills both peer tables, and
 * m_rows keeps the rows last shown, which are handed to the delete dialog.
 */
#include "ostra/pages/BlockAckPage.h"

#include <stdio.h>
#include <string.h>

#include "ostra/controls/Captions.h"
#include "ostra/dialogs/OstraAddBlockAckDlg.h"
#include "ostra/dialogs/OstraDeleteBlockAckDlg.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"

namespace {

const int kAgreementButtons[] = {IDC_BA_ORIG_ADD,  IDC_BA_ORIG_DELETE, IDC_BA_ORIG_DELETE_ENTRY,
                                 IDC_BA_RECI_ADD,  IDC_BA_RECI_DELETE, IDC_BA_RECI_DELETE_ENTRY};

// The widths add up to 98 percent: 30 for the address, 12 for TID 0 and seven times 8 for TIDs 1
// to 7. On a 500 pixel list that is 150 + 60 + 280 = 490. TID n sits in column n + 1, the order
// FillTable relies on.
void InitTable(CListCtrl& list)
{
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    RECT r;
    list.GetClientRect(&r);
    // The columns share the width with room to spare: the last one is never cut.
    const int width = r.right - r.left;
    list.InsertColumn(0, g_UIStrings[IDS_BLOCKACK_MAC], LVCFMT_LEFT, width * 30 / 100);
    list.InsertColumn(1, "TID=0", LVCFMT_CENTER, width * 12 / 100);
    for (int tid = 1; tid < 8; ++tid)
        list.InsertColumn(1 + tid, std::to_string(tid).c_str(), LVCFMT_CENTER, width * 8 / 100);
}

// Rebuilds the list from nothing, so a selection does not survive a refresh. Each row must carry
// nine texts: the address, then one for each TID from 0 to 7.
void FillTable(CListCtrl& list, const std::vector<BaPeerRow>& rows)
{
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        int row = list.InsertItem(static_cast<int>(i), rows[i].texts[0].c_str());
        for (int column = 1; column < 9; ++column)
            list.SetItemText(row, column, rows[i].texts[column].c_str());
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CBlockAck, CPropertyPage)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_BA_APPLY, OnApplyButton)
    ON_BN_CLICKED(IDC_BA_MPDU, OnCheckChanged)
    ON_BN_CLICKED(IDC_BA_AMSDU, OnCheckChanged)
    ON_BN_CLICKED(IDC_BA_MANUAL, OnModeChanged)
    ON_BN_CLICKED(IDC_BA_AUTO, OnModeChanged)
    ON_BN_CLICKED(IDC_BA_ORIG_ADD, OnOriginatorAdd)
    ON_BN_CLICKED(IDC_BA_ORIG_DELETE, OnOriginatorDelete)
    ON_BN_CLICKED(IDC_BA_ORIG_DELETE_ENTRY, OnOriginatorDeleteEntry)
    ON_BN_CLICKED(IDC_BA_RECI_ADD, OnRecipientAdd)
    ON_BN_CLICKED(IDC_BA_RECI_DELETE, OnRecipientDelete)
    ON_BN_CLICKED(IDC_BA_RECI_DELETE_ENTRY, OnRecipientDeleteEntry)
END_MESSAGE_MAP()

void CBlockAck::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_BA_ORIG_LIST, m_listOriginator);
    DDX_Control(dx, IDC_BA_RECI_LIST, m_listRecipient);
    DDX_Check(dx, IDC_BA_MPDU, m_values.mpduAggregation);
    // DDX_Radio stores the zero-based position inside the radio group, so manual, the first
    // button, gives 0; UpdateControlStates tests for that 0.
    DDX_Radio(dx, IDC_BA_MANUAL, m_values.baMode);
    CString density(m_values.mpduDensity.c_str());
    DDX_CBString(dx, IDC_BA_DENSITY, density);
    m_values.mpduDensity = density.GetString();
    DDX_Check(dx, IDC_BA_AMSDU, m_values.amsdu);
    DDX_Radio(dx, IDC_BA_AMSDU_3839, m_values.amsduSize);
    DDX_Radio(dx, IDC_BA_SMPS_ENABLE, m_values.smps);
}

BOOL CBlockAck::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    UpdateData(FALSE);
    m_listOriginator.DeleteAllItems();
    m_listRecipient.DeleteAllItems();
    HWND density = ::GetDlgItem(m_hWnd, IDC_BA_DENSITY);
    for (int i = 0; i < 8; ++i)
        ::SendMessageA(density, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    SetCaptions(m_hWnd, {{IDC_BA_MANUAL, IDS_BLOCKACK_MANUAL},       {IDC_BA_AUTO, IDS_BLOCKACK_AUTO},
                    {IDC_BA_DENSITY_LABEL, IDS_BLOCKACK_DENSITY}, {IDC_BA_APPLY, IDS_APPLY},
                    {IDC_BA_ORIG_LABEL, IDS_BLOCKACK_ORIGINATOR}, {IDC_BA_RECI_LABEL, IDS_BLOCKACK_RECIPIENT},
                    {IDC_BA_ORIG_ADD, IDS_BLOCKACK_ADD},         {IDC_BA_RECI_ADD, IDS_BLOCKACK_ADD},
                    {IDC_BA_ORIG_DELETE, IDS_BLOCKACK_DELETE},   {IDC_BA_RECI_DELETE, IDS_BLOCKACK_DELETE},
                    {IDC_BA_ORIG_DELETE_ENTRY, IDS_BLOCKACK_DELETE_ALL},
                    {IDC_BA_RECI_DELETE_ENTRY, IDS_BLOCKACK_DELETE_ALL}});
    InitTable(m_listOriginator);
    InitTable(m_listRecipient);
    uint32_t word = 0;
    g_ApLib.ReadBACap(&word);
    // The word is unpacked into page values and packed again as a record, so the library gets the
    // same settings that the page is about to show.
    UnpackBaCapRecord(UnpackBaCapWord(word), &m_values);
    g_ApLib.SetBACap(PackBaCapRecord(m_values));
    UpdateControlStates();
    UpdateData(FALSE);
    SetTimer(1, 1000);
    for (int id : {IDC_BA_AMSDU_GROUP, IDC_BA_AMSDU, IDC_BA_AMSDU_3839, IDC_BA_SMPS_GROUP, IDC_BA_SMPS_ENABLE,
                   IDC_BA_SMPS_STATIC, IDC_BA_SMPS_DYNAMIC})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    return TRUE;
}

BOOL CBlockAck::OnSetActive()
{
    BaCapRecord current;
    memset(&current, 0, sizeof current);
    g_ApLib.QueryBACap(&current);
    UnpackBaCapRecord(current, &m_values);
    UpdateControlStates();
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

// Mode and density need aggregation, the agreement buttons also need manual mode, and the two
// A-MSDU sizes depend on the A-MSDU check box alone.
void CBlockAck::UpdateControlStates()
{
    const BOOL aggregation = m_values.mpduAggregation == 1;
    for (int id : {IDC_BA_MANUAL, IDC_BA_AUTO, IDC_BA_DENSITY})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), aggregation);
    for (int id : kAgreementButtons)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), aggregation && m_values.baMode == 0);
    for (int id : {IDC_BA_AMSDU_3839, IDC_BA_AMSDU_7935})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_values.amsdu == 1);
}

void CBlockAck::OnCheckChanged()
{
    UpdateData(TRUE);
    UpdateControlStates();
}

void CBlockAck::OnModeChanged()
{
    UpdateData(TRUE);
    UpdateControlStates();
}

void CBlockAck::OnApplyButton()
{
    UpdateData(TRUE);
    // One packed record feeds both calls, so the record set and the word written describe the same
    // settings.
    const BaCapRecord record = PackBaCapRecord(m_values);
    g_ApLib.SetBACap(record);
    g_ApLib.WriteBACap(PackBaCapWord(record));
    UpdateControlStates();
}

void CBlockAck::RefreshTables()
{
    BaTableRecord table;
    memset(&table, 0, sizeof table);
    // A failed query returns before m_rows is touched, so the tables keep their last contents
    // instead of going blank.
    if (!g_ApLib.QueryBATable(&table))
        return;
    m_rows[0] = BaTableRows(table.Originator, table.OriginatorCount);
    m_rows[1] = BaTableRows(table.Recipient, table.RecipientCount);
    FillTable(m_listOriginator, m_rows[0]);
    FillTable(m_listRecipient, m_rows[1]);
}

void CBlockAck::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    // The timer keeps running when another page is in front, so each tick asks the property sheet
    // for its current page and stops here unless it is this one.
    HWND sheet = ::GetParent(m_hWnd);
    if (!sheet || reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) != m_hWnd)
        return;
    RefreshTables();
}

void CBlockAck::AddAgreement(uint8_t side)
{
    CAddBlockAckDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    g_ApLib.SetIMMEBA(BaRequest(side, dialog.m_Mac, dialog.m_nTid, static_cast<int>(dialog.m_nWindowSize), false));
}

// withTid tells the deletion of one TID's agreement from that of a peer's whole entry; its
// negation is the last argument of BaRequest. The side, 0 for originator and 1 for recipient, also
// picks the rows given to the dialog.
void CBlockAck::DeleteAgreement(uint8_t side, bool withTid)
{
    CDeleteBlockAckDlg dialog(m_rows[side], withTid, this);
    if (dialog.DoModal() != IDOK)
        return;
    g_ApLib.SetIMMEBA(BaRequest(side, dialog.m_Mac, dialog.m_nTid, 0, !withTid));
}
