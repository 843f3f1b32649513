// CAddBlockAckDlg: the add-Block-Ack panel (template 175) of the 802.11n
// page. It offers the connected access point and the peers of the side's
// agreements; OK asks the driver for an immediate Block Ack agreement with
// the chosen peer for one TID and window size.
#pragma once

#include "lumio/panels/BlockAckPeerPanel.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/resources/PageIds.h"

class CAddBlockAckDlg : public CBlockAckPeerPanel {
public:
    enum { IDD = IDD_PANEL_ADDBA };
    explicit CAddBlockAckDlg(CWnd* parent = nullptr)
        : CBlockAckPeerPanel(IDD, parent, IDS_TAB_ADD_BLOCK_ACK, WM_VD_SHOW_ADDBA)
    {
    }

    int m_nTid = 0;
    int m_nWindowSize = 64;
    uint8_t m_PeerMac[6] = {};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnPanelOK() override;
    std::vector<std::string> ReadPeers() override;
};
