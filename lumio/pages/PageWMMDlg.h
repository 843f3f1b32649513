// CPageWMMDlg: the WMM page (template 117). It switches WMM, WMM power save
// with its four access categories and direct-link setup, each applied at
// once (re-associating a TKIP or AES link where the driver takes it only on
// association), lists the driver's established direct links every second
// while shown, and sets up or tears down one link.
#pragma once

#include <string>
#include <vector>

#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/QuickList.h"
#include "platform/kits/SmartEdit.h"
#include "lumio/wmm/WmmRules.h"

class CPageWMMDlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_WMM };
    enum { TIMER_REFRESH = 1, REFRESH_MS = 1000 };
    explicit CPageWMMDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_WMM) {}

    // Reads the driver's direct-link table into the list; a failed read
    // leaves it as it is.
    void RefreshLinks();

    WmmValues m_values;
    CString m_strWmmStatus, m_strPowerSaveStatus, m_strDlsStatus;
    CString m_strMacOctet[6];
    CString m_strTimeout = "60";
    std::vector<DlsRow> m_DlsRows;
    // The list row last clicked (-1: none) and its address text.
    int m_nDlsSelection = -1;
    std::string m_strDlsSelectionMac;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnWmm();
    void OnDls();
    void OnPowerSave();
    void OnAccessCategory();
    void OnSetUp();
    void OnTearDown();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    LRESULT OnGetListItem(WPARAM list, LPARAM data);
    void ApplySwitchesToControls();
    void EnableIds(const int* ids, size_t count, bool enable);
    void EnablePowerSaveRow(bool enable);
    void EnableCategories(bool enable);
    void EnableDlsCheck(bool enable);
    void EnableLinkControls(bool enable);
    void ReconnectAfterWmmChange();
    DECLARE_MESSAGE_MAP()

    CQuickList m_listLinks;
    CSmartEdit m_editMac[6];
    CSmartEdit m_editTimeout;
};
