// CPage80211nDlg: the detail panel's 802.11n tab (template 173), a two-
// column list of the entry's HT capability and operation fields, section
// headers in bold. Not the Block Ack page CPage80211nSettingDlg.
#pragma once

#include <vector>

#include "lumio/apdetail/ApDetailTexts.h"
#include "lumio/resources/DetailIds.h"
#include "lumio/pages/LumioPage.h"

class CPage80211nDlg : public CLumioPage {
public:
    enum { IDD = IDD_DETAIL_80211N };
    explicit CPage80211nDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent) {}
    ~CPage80211nDlg() override;

    // Rebuilds the rows from a parsed record.
    void FillHtInfoList(const VdIeInfo& info);

    CListCtrl m_list;
    std::vector<HtInfoRow> m_Rows;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ShowRows();
    HFONT m_hBold = nullptr;
};
