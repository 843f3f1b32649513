// CMacTablePage (template 107): the stations associated with the access
// point, refreshed every two seconds while the page is shown: address,
// association identifier, power saving and, on 802.11n adapters, the rate
// the access point sends at.
#pragma once

#include "nivex/engine/status/HTTable.h"
#include "ostra/controls/NoHScrollListCtrl.h"
#include "ostra/include/TolvanTypes.h"

#include "ostra/pages/ActiveTimerPage.h"
#include "platform/mfc/afxwin.h"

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
