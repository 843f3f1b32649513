// CDeleteBlockAckDlg: the delete-Block-Ack panel (template 177); the main
// dialog sets its side and scope before showing it. It lists the peers of
// that side's agreements; OK ends the chosen peer's agreement for the TID,
// or all of its agreements for the scope "all", with the add request of
// window size 0.
#pragma once

#include "lumio/panels/BlockAckPeerPanel.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/resources/PageIds.h"

class CDeleteBlockAckDlg : public CBlockAckPeerPanel {
public:
    enum { IDD = IDD_PANEL_DELBA };
    explicit CDeleteBlockAckDlg(CWnd* parent = nullptr)
        : CBlockAckPeerPanel(IDD, parent, IDS_TAB_DELETE_BLOCK_ACK, WM_VD_SHOW_DELBA)
    {
    }

    // The request's kind (1 to 4): originator or recipient, every session
    // or a single one. Other kinds change nothing.
    void SetKind(long kind);

    int m_bAll = 0;
    int m_bSingle = 0;

protected:
    void OnPanelOK() override;
    std::vector<std::string> ReadPeers() override;
};
