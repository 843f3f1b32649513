/*
 * Lists the peers with agreements on one side and ends the chosen one's through the same driver
 * call that adds them. SetKind must run before the panel is shown, because ReadPeers filters by
 * m_bOriginator.
 */
#include "lumio/panels/DeleteBlockAckDlg.h"

#include <memory>

#include "lumio/blockack/BlockAckPanels.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/binding/WlanApiDll.h"

void CDeleteBlockAckDlg::SetKind(long kind)
{
    if (kind < 1 || kind > 4)
        return;
    // Kinds 1 and 2 are the originator side, 2 and 4 cover all sessions. Kind 3 thus gives
    // m_bOriginator 0, m_bAll 0 and m_bSingle 1.
    m_bOriginator = kind == 1 || kind == 2 ? 1 : 0;
    m_bAll = kind == 2 || kind == 4 ? 1 : 0;
    m_bSingle = kind == 1 || kind == 3 ? 1 : 0;
}

std::vector<std::string> CDeleteBlockAckDlg::ReadPeers()
{
    std::unique_ptr<BaTableRecord> table(new BaTableRecord);
    ReadBaTable(table.get());
    return DeletePanelPeers(*table, m_bOriginator == 1);
}

void CDeleteBlockAckDlg::OnPanelOK()
{
    const std::string peer = SelectedPeer();
    if (peer.empty()) {
        ShowMessageBox(this, g_LangTable[IDS_ADD_BLOCKACK_BSSID_ERR_MSG]);
        return;
    }
    VdAddBaRequest request;
    if (BuildDeleteRequest(peer.c_str(), m_bOriginator == 1, SelectedTid(), m_bAll == 1, &request) == BaRefusal::None)
        g_WlanApi.NIVR_AddIMMEBA(request);
    SendToMain(WM_VD_SHOW_DELBA, kPanelClose, 0);
}
