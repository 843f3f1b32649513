// CDeleteBlockAckDlg: the delete-Block-Ack panel (template 177); the main
// dialog sets its side and scope before showing it.
#pragma once

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "LumioPanel.h"

class CDeleteBlockAckDlg : public CLumioPanel {
public:
    enum { IDD = 177 };
    explicit CDeleteBlockAckDlg(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_TAB_DELETE_BLOCK_ACK, WM_VD_SHOW_DELBA)
    {
    }

    // The request's kind (1 to 4): originator or recipient, every session
    // or a single one. Other kinds change nothing.
    void SetKind(long kind);

    int m_bOriginator = 0;
    int m_bAll = 0;
    int m_bSingle = 0;
};
