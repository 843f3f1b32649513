// CMacTablePage (template 107): the stations associated with the access
// point, refreshed every two seconds while the page is shown: address,
// association identifier, power saving and, on 802.11n adapters, the rate
// the access point sends at.
#pragma once

#include "HTTable.h"
#include "NoHScrollListCtrl.h"
#include "TolvanTypes.h"

#include "ActiveTimerPage.h"
#include "afxwin.h"

class CMacTablePage : public CActiveTimerPage {
public:
    enum { IDD = 107 };
    CMacTablePage() : CActiveTimerPage(IDD, 1, 2000) {}

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);

    CNoHScrollListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void InitListCtrl();
    template <typename Table>
    void FillList(const Table& table, bool withRate);
    DECLARE_MESSAGE_MAP()

private:
    CHTTable m_htTable;
};
