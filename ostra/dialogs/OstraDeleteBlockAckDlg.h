// CDeleteBlockAckDlg (template 119): one of the listed peers of a side, and
// the TID unless the whole entry is deleted.
#pragma once

#include <vector>

#include "nivex/codecs/BaCapability.h"
#include "ostra/dialogs/BlockAckPeerDlg.h"

class CDeleteBlockAckDlg : public CBlockAckPeerDlg {
public:
    enum { IDD = 119 };
    CDeleteBlockAckDlg(const std::vector<BaPeerRow>& rows, bool withTid, CWnd* parent = nullptr)
        : CBlockAckPeerDlg(IDD, parent), m_rows(rows), m_bWithTid(withTid)
    {
    }

protected:
    BOOL OnInitDialog() override;
    std::vector<std::string> PeerTexts() override;

private:
    std::vector<BaPeerRow> m_rows;
    bool m_bWithTid;
};
