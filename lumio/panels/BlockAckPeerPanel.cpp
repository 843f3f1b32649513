/*
 * Keeps the TID combo box and the peer list that the derived panels read on OK. Each show asks the
 * derived class's ReadPeers for fresh peers and stores them in m_peers, with list rows in the same
 * order. SelectedPeer depends on that match to turn a row into its text.
 */
#include "lumio/panels/BlockAckPeerPanel.h"

#include <string.h>

#include "lumio/resources/FeaturePageIds.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

BEGIN_MESSAGE_MAP(CBlockAckPeerPanel, CLumioPanel)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CBlockAckPeerPanel::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    SetControlText(IDC_BAP_TID_LABEL, IDS_ADD_BLOCKACK_TID);
    SetControlText(IDC_BAP_BSSID_LABEL, IDS_ADD_BLOCKACK_AVAIL_BSSID);
    SetControlText(IDC_PANEL_OK, IDS_ADD_BLOCKACK_CONFIRM);
    SetControlText(IDC_PANEL_CANCEL, IDS_ADD_BLOCKACK_CANCEL);
    HWND tid = ::GetDlgItem(m_hWnd, IDC_BAP_TID);
    ::SendMessageA(tid, CB_RESETCONTENT, 0, 0);
    // Digits are added in order, so an item's index equals its TID and SelectedTid can return the
    // index itself.
    for (char digit = '0'; digit <= '7'; ++digit) {
        const char text[2] = {digit, '\0'};
        ::SendMessageA(tid, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    ::SendMessageA(tid, CB_SETCURSEL, 0, 0);
    m_listPeers.SubclassDlgItem(IDC_BAP_BSSID_LIST, this);
    m_listPeers.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    RECT r;
    m_listPeers.GetClientRect(&r);
    // The column takes 90 percent of the client width: 200 pixels give 180.
    m_listPeers.InsertColumn(0, "BSSID", LVCFMT_LEFT, (r.right - r.left) * 90 / 100);
    m_listPeers.DeleteAllItems();
    return TRUE;
}

void CBlockAckPeerPanel::OnShowWindow(BOOL show, UINT)
{
    // Passes the message on to the window's default handling, for hiding as well as showing,
    // before the early return.
    Default();
    if (!show || !m_listPeers.m_hWnd)
        return;
    m_peers = ReadPeers();
    m_listPeers.DeleteAllItems();
    for (size_t i = 0; i < m_peers.size(); ++i)
        m_listPeers.InsertItem(static_cast<int>(i), m_peers[i].c_str());
}

void CBlockAckPeerPanel::SelectPeer(int row)
{
    m_listPeers.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CBlockAckPeerPanel::SelectedTid() const
{
    const LRESULT sel = ::SendMessageA(::GetDlgItem(m_hWnd, IDC_BAP_TID), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, which becomes TID 0.
    return sel >= 0 && sel <= 7 ? static_cast<int>(sel) : 0;
}

std::string CBlockAckPeerPanel::SelectedPeer() const
{
    // Starting at -1 searches from the first row, so the topmost selected row is returned, or -1
    // for none.
    const int row = static_cast<int>(::SendMessageA(m_listPeers.m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                    LVNI_SELECTED));
    if (row < 0 || static_cast<size_t>(row) >= m_peers.size())
        return std::string();
    return m_peers[static_cast<size_t>(row)];
}

void CBlockAckPeerPanel::ReadBaTable(BaTableRecord* table)
{
    memset(table, 0, sizeof *table);
    // Cleared again because a failed query may have written part of the table.
    if (g_WlanApi.NIVR_QueryBATable(table) != 1)
        memset(table, 0, sizeof *table);
}
