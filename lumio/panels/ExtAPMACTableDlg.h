// CExtAPMACTableDlg: the extended access point's station table (template
// 263), shown while the extended access-point page is: every 2 s the
// hosted network's stations (at most 50) and its BSSID while it runs.
#pragma once

#include <vector>

#include "lumio/extap/ExtApRules.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "lumio/dialogs/Separator.h"
#include "platform/kits/QuickList.h"

class CExtAPMACTableDlg : public CLumioPage {
public:
    enum { IDD = IDD_PANEL_EXTAP_MACTABLE };
    enum { TIMER_STATIONS = 1, kStationPeriod = 2000 };
    explicit CExtAPMACTableDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_MAC_TABLE) {}

    // Reads the hosted network's status into the table.
    void UpdateStations();

    std::vector<ExtApStation> m_Stations;
    CString m_strBssid;
    // A virtual list: the rows live in m_Stations.
    CQuickList m_listStations;
    CSeparator m_sepTitle;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    LRESULT OnGetListItem(WPARAM, LPARAM cell);
    DECLARE_MESSAGE_MAP()
};
