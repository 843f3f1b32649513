// CEventLogPage (template 108): the access point's events that the tray
// window's poll collects, one row each with its local time and text; new
// events are appended every two seconds while the page is shown and the list
// keeps the newest 100. CLEAR empties the list and the store.
#pragma once

#include <stdint.h>

#include <string>

#include "ostra/controls/NoHScrollListCtrl.h"

#include "ostra/pages/ActiveTimerPage.h"
#include "platform/mfc/afxwin.h"

class CEventLogPage : public CActiveTimerPage {
public:
    enum { IDD = 108 };
    CEventLogPage() : CActiveTimerPage(IDD, 1, 2000) {}

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnClear();

    CNoHScrollListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()
};

// "yyyy / mm / dd - hh : mm : ss" of a UTC file time in local time.
std::string EventTimeText(uint32_t low, uint32_t high);
