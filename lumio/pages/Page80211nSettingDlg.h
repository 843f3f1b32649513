// CPage80211nSettingDlg: the 802.11n settings page (template 118): the
// adapter's Block Ack capability, sent to the driver each time the page is
// shown and on APPLY (then also stored in "BACapability"), and the driver's
// agreements as originator and recipient, refreshed every second while the
// page is shown. "+" and "-" ask the main dialog for the add and delete
// panels.
#pragma once

#include <vector>

#include "nivex/codecs/BaCapability.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/QuickList.h"

class CPage80211nSettingDlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_80211N };
    enum { TIMER_REFRESH = 1, REFRESH_MS = 1000 };
    explicit CPage80211nSettingDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_80211N) {}

    // Reads the driver's agreement table into both lists; a failed read
    // leaves them as they are.
    void RefreshBaTable();

    BaPageValues m_values;
    std::vector<BaPeerRow> m_OriginatorRows;
    std::vector<BaPeerRow> m_RecipientRows;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnApply();
    void OnCheckChanged();
    void OnModeChanged();
    void OnOriginatorAdd();
    void OnOriginatorDelete();
    void OnOriginatorDeleteAll();
    void OnRecipientAdd();
    void OnRecipientDelete();
    void OnRecipientDeleteAll();
    LRESULT OnGetListItem(WPARAM list, LPARAM data);
    void UpdateControlStates();
    DECLARE_MESSAGE_MAP()

    CQuickList m_listOriginator;
    CQuickList m_listRecipient;
};
