// CLinkStatusDlg: the link status panel (template 122), the lower frame's
// usual content. While shown it reads the link every two seconds and shows
// the network and access point, the adapter's addresses, channel and
// security, link quality and signal bars, the HT values of the last
// transmit rate, the rates and two throughput graphs. It only reads.
#pragma once

#include <stdint.h>

#include "nivex/engine/status/HTTable.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/ProgressCtrlX.h"
#include "lumio/dialogs/Separator.h"
#include "lumio/status/Throughput.h"
#include "lumio/panels/TirelStaticHistogram.h"

class CLinkStatusDlg : public CLumioPage, public IHiddenWindowWatcher {
public:
    enum { IDD = IDD_PANEL_LINKSTATUS };
    enum { TIMER_STATUS = 1 };
    enum Row {
        ROW_STATUS, ROW_AP_ADDRESS, ROW_EXTRA_INFO, ROW_CHANNEL, ROW_AUTH, ROW_ENCRYPTION, ROW_NETWORK_TYPE,
        ROW_IP, ROW_MASK, ROW_GATEWAY, ROW_TX_RATE, ROW_TX_THROUGHPUT, ROW_RX_RATE, ROW_RX_THROUGHPUT, ROW_COUNT
    };
    enum HtRow { HT_BW, HT_GI, HT_STBC, HT_MCS, HT_SNR0, HT_SNR1, HT_COUNT };
    enum Bar { BAR_QUALITY, BAR_SIGNAL1, BAR_SIGNAL2, BAR_SIGNAL3, BAR_COUNT };

    explicit CLinkStatusDlg(CWnd* parent = nullptr);

    // One refresh: reads the link and shows it.
    void UpdateStatus();
    // The window it sits in can be seen again (shown, restored, its lower
    // frame opened): the refresh and the bars' steps, stopped at a tick
    // that found the panel out of sight, run again.
    void ResumeInSight();
    // The refresh timer is armed.
    bool Refreshing() const { return m_bStatusTimer; }

    // What the hidden window tells: the private-message flag.
    void PrivateMessageChanged(bool on) override { m_bPrivateMsg = on ? 1 : 0; }

    // The byte counters of the last connected tick; 0 means no baseline
    // (the statistics reset and every show set them so).
    uint32_t m_lTxCount = 0;
    uint32_t m_lRxCount = 0;
    // Signal in dBm instead of percent (the site-survey page's choice).
    int m_bShowDbm = 0;
    // Bit 0 of the driver's private-message word.
    int m_bPrivateMsg = 0;
    // The HT values read "n/a" because the current rate is not an HT rate.
    int m_bHtNotApplicable = 0;

    CString m_strValue[ROW_COUNT];
    CString m_strHt[HT_COUNT];
    CTirelStaticHistogram m_graphTx;
    CTirelStaticHistogram m_graphRx;
    CProgressCtrlX m_bars[BAR_COUNT];
    ThroughputHistory m_txHistory;
    ThroughputHistory m_rxHistory;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowConnected(const VdWlanStatus& status, bool legacy, int os);
    void ShowNotConnected(bool legacy, bool deviceActive, bool radioOff, int os);
    void ShowThroughput(const VdWlanStatus* status);
    void SetHtAll(const char* text);
    void UpdateAntennaBars();
    void ShowHtGroup();
    void SetBar(int bar, int position, uint32_t colour, const std::string& text);
    void AppendCentralChannel(const VdWlanStatus& status);
    void WriteValues();
    void TipText(NMHDR* header);

    CSeparator m_sepTransmit;
    CSeparator m_sepReceive;
    CSeparator m_sepHt;
    CHTTable m_htTable;
    HWND m_hTip = nullptr;
    bool m_bStatusTimer = false;
};
