// CAddBlockAckDlg (template 118): a TID, a window size (32 at first) and one
// of the associated stations for a new immediate Block Ack agreement. OK
// refuses a window size the request's byte cannot carry.
#pragma once

#include "ostra/dialogs/BlockAckPeerDlg.h"

class CAddBlockAckDlg : public CBlockAckPeerDlg {
public:
    enum { IDD = 118 };
    explicit CAddBlockAckDlg(CWnd* parent = nullptr) : CBlockAckPeerDlg(IDD, parent) {}

    UINT m_nWindowSize = 32;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    std::vector<std::string> PeerTexts() override;
};
