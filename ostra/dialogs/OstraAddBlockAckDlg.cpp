/*
 * Adds a window size to the peer dialog and offers the stations of the library's MAC table as
 * peers. The base OnInitDialog calls PeerTexts, so the table is read once, as the dialog opens. On
 * OK the size is checked first; the base class then checks the peer and closes the dialog.
 */
#include "ostra/dialogs/OstraAddBlockAckDlg.h"

#include <string.h>

#include "nivex/codecs/BaCapability.h"
#include "ostra/access/AccessList.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"

void CAddBlockAckDlg::DoDataExchange(CDataExchange* dx)
{
    CBlockAckPeerDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_BAD_SIZE, m_nWindowSize);
}

BOOL CAddBlockAckDlg::OnInitDialog()
{
    CBlockAckPeerDlg::OnInitDialog();
    SetWindowText(g_UIStrings[IDS_TAB_ADD_BLOCK_ACK]);
    SetDlgItemText(IDC_BAD_SIZE_LABEL, g_UIStrings[IDS_ADD_BLOCKACK_WINDOW_SIZE]);
    UpdateData(FALSE);
    return TRUE;
}

void CAddBlockAckDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!BaWindowSizeFits(m_nWindowSize)) {
        MessageBox(g_UIStrings[IDS_ADD_BLOCKACK_WINDOW_SIZE_ERR_MSG], g_UIStrings[IDS_TESKAROMSG],
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CBlockAckPeerDlg::OnOK();
}

std::vector<std::string> CAddBlockAckDlg::PeerTexts()
{
    ApMacTable table;
    // If the query writes nothing, Count stays 0 and the list is empty.
    memset(&table, 0, sizeof table);
    g_ApLib.QueryMacTable(&table);
    std::vector<std::string> peers;
    // A Count of 40 is cut to 32, the length of Entries.
    const uint32_t count = table.Count > AP_MAC_TABLE_MAX ? AP_MAC_TABLE_MAX : table.Count;
    for (uint32_t i = 0; i < count; ++i)
        peers.push_back(FormatMac(table.Entries[i].Mac));
    return peers;
}
