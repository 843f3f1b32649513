// The extended access point's station table: the hosted network's stations,
// at most 50 whatever the status claims, and its BSSID while it runs.
#include "tests/lumio/pages/FeaturePageFixture.h"

#include <string.h>

#include "lumio/panels/ExtAPMACTableDlg.h"
#include "lumio/resources/PageIds.h"
#include "tests/support/KitControls.h"

TEST_F(FeaturePage, ExtApStationTableListsTheHostedNetworksPeers)
{
    CExtAPMACTableDlg& panel = *dlg->PanelOf<CExtAPMACTableDlg>();
    VdHostedNetworkStatus& s = g_script.extApStatus;
    s.Active = 1;
    const uint8_t bssid[6] = {0x02, 0x0C, 0x43, 0x30, 0x70, 0x01};
    memcpy(s.Bssid, bssid, 6);
    s.NumberOfPeers = 3;
    for (int i = 0; i < 3; ++i) {
        s.Peers[i].MacAddress[0] = 0x00;
        s.Peers[i].MacAddress[1] = 0x1B;
        s.Peers[i].MacAddress[5] = static_cast<uint8_t>(0x10 + i);
        s.Peers[i].Authenticated = i == 2 ? 0 : 1;
    }
    panel.UpdateStations();
    // A virtual list that asks the panel for its cells, under a separator.
    EXPECT_TRUE(testsupport::IsKit<CQuickList>(&panel, IDC_PAGE_LIST));
    EXPECT_TRUE(panel.m_listStations.GetStyle() & LVS_OWNERDATA);
    EXPECT_TRUE(testsupport::IsKit<CSeparator>(&panel, IDC_PAGE_TITLE));
    EXPECT_EQ("02-0C-43-30-70-01", Text(&panel, IDC_PAGE_EDIT));
    ASSERT_EQ(3, panel.m_listStations.GetItemCount());
    EXPECT_STREQ("00-1B-00-00-00-10", panel.m_listStations.GetItemText(0, 0));
    EXPECT_STREQ("Authenticated", panel.m_listStations.GetItemText(0, 1));
    EXPECT_STREQ("Invalid", panel.m_listStations.GetItemText(2, 1));

    // A status claiming more stations than its room lists 50; a network that
    // is not running shows no BSSID and the stations reported anyway.
    s.NumberOfPeers = 4000;
    s.Active = 0;
    panel.UpdateStations();
    EXPECT_EQ(50, panel.m_listStations.GetItemCount());
    EXPECT_EQ("", Text(&panel, IDC_PAGE_EDIT));
}
