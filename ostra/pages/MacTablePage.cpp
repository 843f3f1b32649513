/*
 * Rebuilds the station list from a fresh library query on each tick of timer 1. The device model
 * decides which of two record layouts is asked for, and the template FillList turns either into
 * rows. m_htTable, which the rate text needs, is set up once in OnInitDialog.
 */
#include "ostra/pages/MacTablePage.h"

#include <string.h>

#include "ostra/access/AccessList.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/status/RateTexts.h"

BEGIN_MESSAGE_MAP(CMacTablePage, CActiveTimerPage)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CMacTablePage::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_MAC_TABLE_LIST, m_list);
}

BOOL CMacTablePage::OnInitDialog()
{
    CActiveTimerPage::OnInitDialog();
    UpdateData(FALSE);
    InitListCtrl();
    m_htTable.Init();
    return TRUE;
}

void CMacTablePage::InitListCtrl()
{
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    RECT r;
    m_list.GetClientRect(&r);
    const double sixth = (r.right - r.left) / 6.0;
    m_list.InsertColumn(0, g_UIStrings[IDS_MACADDR], LVCFMT_LEFT, static_cast<int>(sixth * 2.2));
    m_list.InsertColumn(1, g_UIStrings[IDS_AID], LVCFMT_LEFT, static_cast<int>(sixth * 0.8));
    m_list.InsertColumn(2, g_UIStrings[IDS_POWERSAVING], LVCFMT_LEFT, static_cast<int>(sixth * 0.8));
    m_list.InsertColumn(3, g_UIStrings[IDS_MAC_TBL_11N_MCS_BW], LVCFMT_LEFT, static_cast<int>(sixth * 6.5));
}

template <typename Table>
void CMacTablePage::FillList(const Table& table, bool withRate)
{
    m_list.DeleteAllItems();
    // The count comes from the query, so it is capped at AP_MAC_TABLE_MAX before it indexes
    // Entries.
    const uint32_t count = table.Count > AP_MAC_TABLE_MAX ? AP_MAC_TABLE_MAX : table.Count;
    for (uint32_t i = 0; i < count; ++i) {
        const auto& station = table.Entries[i];
        int row = m_list.InsertItem(static_cast<int>(i), FormatMac(station.Mac).c_str());
        m_list.SetItemText(row, 1, std::to_string(station.Aid).c_str());
        m_list.SetItemText(row, 2, g_UIStrings[station.PowerSave ? IDS_YES : IDS_NO]);
        // Decided at compile time: for an entry of another size the branch is dropped, so that
        // type needs no HtTransmit member.
        if constexpr (sizeof station == sizeof(ApMacEntry)) {
            if (withRate)
                m_list.SetItemText(row, 3, StationRateText(station.HtTransmit, m_htTable).c_str());
        }
    }
}

void CMacTablePage::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    int model = 0;
    // Models 2 and 3 go on to the table without rates, 4 to 8 to the one with them; any other
    // model leaves the list as it was.
    if (!g_ApLib.GetCurrentDeviceModel(&model) || model < 2 || model > 8)
        return;
    if (model <= 3) {
        ApMacTableNot11n table;
        memset(&table, 0, sizeof table);
        // Only the low byte of the result counts. When it is 0 the rows of the previous tick stay,
        // since FillList is what clears them.
        if (g_ApLib.QueryMacTableNOT_11N(&table) & 0xFF)
            FillList(table, false);
    } else {
        ApMacTable table;
        memset(&table, 0, sizeof table);
        if (g_ApLib.QueryMacTable(&table) & 0xFF)
            FillList(table, true);
    }
}
