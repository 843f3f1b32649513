/*
 * Adds a TID choice's window size to the shared peer panel and turns the user's choices into a
 * Block Ack request. ReadPeers supplies the list on each show. OnPanelOK then checks the size
 * field, the peer and the finished request in that order, and leaves the panel open at the first
 * one refused.
 */
#include "lumio/panels/AddBlockAckDlg.h"

#include <string.h>

#include <memory>

#include "lumio/blockack/BlockAckPanels.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/binding/WlanApiDll.h"

BOOL CAddBlockAckDlg::OnInitDialog()
{
    CBlockAckPeerPanel::OnInitDialog();
    SetControlText(IDC_BAP_SIZE_LABEL, IDS_ADD_BLOCKACK_WINDOW_SIZE);
    ::SendMessageA(::GetDlgItem(m_hWnd, IDC_BAP_SIZE), EM_LIMITTEXT, 5, 0);
    UpdateData(FALSE);
    return TRUE;
}

void CAddBlockAckDlg::DoDataExchange(CDataExchange* dx)
{
    CBlockAckPeerPanel::DoDataExchange(dx);
    DDX_Text(dx, IDC_BAP_SIZE, m_nWindowSize);
}

std::vector<std::string> CAddBlockAckDlg::ReadPeers()
{
    VdWlanStatus status;
    memset(&status, 0, sizeof status);
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    // Bssid is used only if the query succeeded and the state is connected; otherwise a null goes
    // to AddPanelPeers in place of the access point.
    const bool connected = g_WlanApi.NIVR_QueryWLANStatus(&status, query) == 1 && status.State == VdStatus_Connected;
    std::unique_ptr<BaTableRecord> table(new BaTableRecord);
    ReadBaTable(table.get());
    return AddPanelPeers(connected ? status.Bssid : nullptr, *table, m_bOriginator == 1);
}

void CAddBlockAckDlg::OnPanelOK()
{
    // UpdateData fails when the size field does not hold a number. MFC has then already told the
    // user, so no message is added here.
    if (!UpdateData(TRUE))
        return;
    const std::string peer = SelectedPeer();
    if (peer.empty()) {
        ShowMessageBox(this, g_LangTable[IDS_ADD_BLOCKACK_BSSID_ERR_MSG]);
        return;
    }
    m_nTid = SelectedTid();
    VdAddBaRequest request;
    switch (BuildAddRequest(peer.c_str(), m_bOriginator == 1, m_nTid, m_nWindowSize, &request)) {
    case BaRefusal::None:
        break;
    case BaRefusal::WindowSize:
        // The message depends on the side, since each has its own text for a refused size.
        ShowMessageBox(this, g_LangTable[m_bOriginator == 1 ? IDS_ADD_BLOCKACK_ORI_WM_SIZE_ERR_MSG
                                                      : IDS_ADD_BLOCKACK_REC_WM_SIZE_ERR_MSG]);
        return;
    case BaRefusal::NoPeer:
        ShowMessageBox(this, g_LangTable[IDS_ADD_BLOCKACK_BSSID_ERR_MSG]);
        return;
    }
    memcpy(m_PeerMac, request.PeerMac, 6);
    g_WlanApi.NIVR_AddIMMEBA(request);
    SendToMain(WM_VD_SHOW_ADDBA, kPanelClose, 0);
}
