/*
 * Offers the peers of the rows given to the constructor, by the address in each row's first item,
 * and leaves out all-zero addresses.
 */
#include "ostra/dialogs/OstraDeleteBlockAckDlg.h"

#include <string.h>

#include "ostra/access/AccessList.h"
#include "ostra/language/UiStrings.h"
#include "ostra/resources/OstraResource.h"

BOOL CDeleteBlockAckDlg::OnInitDialog()
{
    CBlockAckPeerDlg::OnInitDialog();
    SetWindowText(g_UIStrings[IDS_TAB_DELETE_BLOCK_ACK]);
    // The combo is hidden but keeps its first item, so OK still sets m_nTid, to 0.
    if (!m_bWithTid) {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_BAD_TID), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_BAD_TID_LABEL), SW_HIDE);
    }
    return TRUE;
}

std::vector<std::string> CDeleteBlockAckDlg::PeerTexts()
{
    static const uint8_t none[6] = {};
    std::vector<std::string> peers;
    for (const BaPeerRow& row : m_rows)
        if (memcmp(row.items[0].peer, none, 6) != 0)
            peers.push_back(FormatMac(row.items[0].peer));
    return peers;
}
