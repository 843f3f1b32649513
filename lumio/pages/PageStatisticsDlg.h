// CPageStatisticsDlg: the statistics page (template 115): the adapter's
// transmit and receive counters on two tabs, read every two seconds while
// the page is shown, and a Reset button that clears the driver's counters.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageStatisticsRXDlg.h"
#include "lumio/pages/PageStatisticsTXDlg.h"
#include "platform/kits/ShadeButtonST.h"
#include "lumio/dialogs/TabDialog.h"

class CPageStatisticsDlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_STATISTICS };
    enum { TIMER_COUNTERS = 1 };
    explicit CPageStatisticsDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, -1) {}

    // Reads the counters and shows them on both tabs.
    void RefreshCounters();
    // Shows zeros, clears the driver's counters and tells the main dialog,
    // whose link status panel then takes its throughput baseline again.
    void OnResetCounter();

    CPageStatisticsTXDlg m_tabTx;
    CPageStatisticsRXDlg m_tabRx;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CTabDialog m_host;
    CShadeButtonST m_btnTx;
    CShadeButtonST m_btnRx;
    CShadeButtonST m_btnReset;
    CFont m_fontTabs;
};
