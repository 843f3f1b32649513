// CAPDetailInfoDlg: the access-point detail panel (template 156). It shows
// the scan entry m_pEntry points at in four tabs (General, WPS, CCX and
// 802.11n), filled each time the panel is shown; the main dialog sets the
// pointer (into the sending page's scan buffer, or null when that buffer
// has no such entry) before every show. The CCX tab is filled but its
// button stays hidden; the 802.11n tab's shows only for an entry with HT
// information.
#pragma once

#include "lumio/panels/detail/DetailTab.h"
#include "nivex/engine/status/HTTable.h"
#include "lumio/panels/LumioPanel.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/panels/detail/Page80211nDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/dialogs/TabDialog.h"
#include "platform/kits/ShadeButtonST.h"

class CAPDetailInfoDlg : public CLumioPanel {
public:
    enum { IDD = IDD_PANEL_APDETAIL };
    enum { TAB_GENERAL = 0, TAB_WPS, TAB_CCX, TAB_80211N, TAB_COUNT };
    explicit CAPDetailInfoDlg(CWnd* parent = nullptr);

    const NDIS_WLAN_BSSID_EX* m_pEntry = nullptr;

    // A one-line summary of an entry (empty for none).
    static CString DescribeEntry(const NDIS_WLAN_BSSID_EX* entry);
    // Fills every tab from m_pEntry and selects the General tab.
    void Fill();
    void SelectTab(int tab);
    int SelectedTab() const { return m_nTab; }
    bool TabButtonShown(int tab) const;

    // The tabs live in a host over the tab area; their buttons are shaded
    // and the shown tab's is marked.
    CTabDialog m_host;
    CShadeButtonST m_btnTab[TAB_COUNT];
    CPageGeneralDlg m_pageGeneral;
    CPageWPSStatusDlg m_pageWps;
    CPageCCXDlg m_pageCcx;
    CPage80211nDlg m_page80211n;

protected:
    BOOL OnInitDialog() override;
    void OnShowWindow(BOOL show, UINT status);
    void OnGeneralTab() { SelectTab(TAB_GENERAL); }
    void OnWpsTab() { SelectTab(TAB_WPS); }
    void OnCcxTab() { SelectTab(TAB_CCX); }
    void On80211nTab() { SelectTab(TAB_80211N); }
    DECLARE_MESSAGE_MAP()

private:
    CLumioPage* Tab(int tab);
    CHTTable m_RateTable;
    CFont m_tabFont;
    int m_nTab = TAB_GENERAL;
};
