/*
 * Fills a two-column list from the shared event store g_EventLog on each tick of timer 1. The
 * store holds a read index: a tick appends what lies between that index and the store's size, then
 * moves the index to the end. Events that arrive while no timer runs therefore wait in the store
 * until the next tick.
 */
#include "ostra/pages/EventLogPage.h"

#include <stdio.h>

#include <string>

#include "ostra/language/UiStrings.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/tray/TrayGlobals.h"

BEGIN_MESSAGE_MAP(CEventLogPage, CActiveTimerPage)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_EVENT_CLEAR, OnClear)
END_MESSAGE_MAP()

std::string EventTimeText(uint32_t low, uint32_t high)
{
    FILETIME utc = {low, high}, local;
    SYSTEMTIME t = {};
    // A time that cannot be converted gives an empty text; OnTimer still adds the row, with its
    // first column blank.
    if (!::FileTimeToLocalFileTime(&utc, &local) || !::FileTimeToSystemTime(&local, &t))
        return std::string();
    char text[64];
    snprintf(text, sizeof text, "%04d / %02d / %02d - %02d : %02d : %02d", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond);
    return text;
}

void CEventLogPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_EVENT_LIST, m_list);
}

BOOL CEventLogPage::OnInitDialog()
{
    CActiveTimerPage::OnInitDialog();
    UpdateData(FALSE);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    RECT r;
    m_list.GetClientRect(&r);
    const double tenth = (r.right - r.left) / 10.0;
    m_list.InsertColumn(0, g_UIStrings[IDS_EVENTTIME], LVCFMT_LEFT, static_cast<int>(tenth * 4.0));
    m_list.InsertColumn(1, g_UIStrings[IDS_EVENTMSG], LVCFMT_LEFT, static_cast<int>(tenth * 5.9));
    SetDlgItemText(IDC_EVENT_CLEAR, g_UIStrings[IDS_CLEAR]);
    return TRUE;
}

void CEventLogPage::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    const std::string texts[6] = {g_UIStrings.Text(IDS_EVENTMSG0), g_UIStrings.Text(IDS_EVENTMSG1),
                                  g_UIStrings.Text(IDS_EVENTMSG2), g_UIStrings.Text(IDS_EVENTMSG3),
                                  g_UIStrings.Text(IDS_EVENTMSG4), g_UIStrings.Text(IDS_EVENTMSG5)};
    for (size_t i = g_EventLog.ReadIndex(); i < g_EventLog.Size(); ++i) {
        const ApEventLogRecord& event = g_EventLog.At(i);
        int row = m_list.InsertItem(m_list.GetItemCount(), EventTimeText(event.TimeLow, event.TimeHigh).c_str());
        m_list.SetItemText(row, 1, EventText(event, texts).c_str());
    }
    // Without this the next tick would append the same events again.
    g_EventLog.SetReadIndex(g_EventLog.Size());
    // New rows go to the end, so row 0 is the oldest; with a capacity of 100, a list of 103 rows
    // loses its first three.
    while (m_list.GetItemCount() > static_cast<int>(EventStore::kCapacity))
        m_list.DeleteItem(0);
}

void CEventLogPage::OnClear()
{
    m_list.DeleteAllItems();
    g_EventLog.Clear();
}
