// CBlockAckPeerPanel: what the add and delete Block Ack panels share: the
// TID list "0" to "7", the one-column BSSID list of peers, their texts and
// the side (originator or recipient) the main dialog sets before showing.
#pragma once

#include <string>
#include <vector>

#include "lumio/panels/LumioPanel.h"
#include "nivex/include/NivexTypes.h"

class CBlockAckPeerPanel : public CLumioPanel {
public:
    CBlockAckPeerPanel(UINT templateId, CWnd* parent, int titleSlot, UINT closeMessage)
        : CLumioPanel(templateId, parent, titleSlot, closeMessage)
    {
    }

    // 1 when the request came from the originator side.
    int m_bOriginator = 0;

    // The peers listed; refilled each time the panel is shown.
    const std::vector<std::string>& Peers() const { return m_peers; }
    // Selects a listed peer, as a click on its row does.
    void SelectPeer(int row);

protected:
    BOOL OnInitDialog() override;
    void OnShowWindow(BOOL show, UINT status);
    // The peers this panel offers, read from the driver when shown.
    virtual std::vector<std::string> ReadPeers() = 0;
    // The selected TID (0 to 7) and the selected peer's text ("" for none).
    int SelectedTid() const;
    std::string SelectedPeer() const;
    // The driver's agreement table (zeroed when the read fails).
    static void ReadBaTable(BaTableRecord* table);
    DECLARE_MESSAGE_MAP()

    CListCtrl m_listPeers;
    std::vector<std::string> m_peers;
};
