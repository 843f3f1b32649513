// CLinkStatusDlg: the link-status panel (template 122), the lower frame's
// usual content. While shown it reads the link every two seconds and
// shows its state and network.
#pragma once

#include <stdint.h>

#include "LumioPage.h"

class CLinkStatusDlg : public CLumioPage {
public:
    enum { IDD = 122 };
    enum { TIMER_STATUS = 1 };
    explicit CLinkStatusDlg(CWnd* parent = nullptr);

    // Reads the link status and shows it.
    void UpdateStatus();

    // The byte counters of the last connected tick (the statistics reset
    // sets them to 0).
    uint32_t m_lTxCount = 0;
    uint32_t m_lRxCount = 0;
    // Signal in dBm instead of percent (the site-survey page's choice).
    int m_bShowDbm = 0;
    // Bit 0 of the driver's private-message word.
    int m_bPrivateMsg = 0;

protected:
    BOOL OnInitDialog() override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};
