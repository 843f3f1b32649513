// CAddBlockAckDlg: the add-Block-Ack panel (template 175) of the 802.11n
// page; the main dialog sets which side asks before showing it.
#pragma once

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "LumioPanel.h"

class CAddBlockAckDlg : public CLumioPanel {
public:
    enum { IDD = 175 };
    explicit CAddBlockAckDlg(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_TAB_ADD_BLOCK_ACK, WM_VD_SHOW_ADDBA)
    {
    }

    // 1 when the request came from the originator side.
    int m_bOriginator = 0;
};
