// CBlockAckPeerDlg: what the add and delete Block Ack dialogs share: a TID
// choice "0" to "7", a list of peers with one "BSSID" column, and OK, which
// refuses without a chosen peer and otherwise converts its address.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/mfc/afxwin.h"

class CBlockAckPeerDlg : public CDialog {
public:
    CBlockAckPeerDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

    int m_nTid = 0;
    uint8_t m_Mac[6] = {};
    CListCtrl m_listPeers;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The peers' address texts, in row order.
    virtual std::vector<std::string> PeerTexts() = 0;
};
