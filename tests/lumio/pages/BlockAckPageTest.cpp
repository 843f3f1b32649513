// The 802.11n page in the main dialog over the scripted Nivex table: the
// stored capability reaches the driver when shown and is stored on APPLY,
// the driver's agreements fill the originator list, and "+" and "-" open
// the panels whose OK asks the driver to add and end an agreement.
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/panels/AddBlockAckDlg.h"
#include "lumio/panels/DeleteBlockAckDlg.h"
#include "tests/lumio/pages/FeaturePageFixture.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/main/MainPanels.h"
#include "lumio/pages/Page80211nSettingDlg.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

const uint8_t kAccessPoint[6] = {0x00, 0x0C, 0x43, 0x28, 0x60, 0x01};

class BlockAckPage : public FeaturePage {
protected:
    void SetUp() override
    {
        FeaturePage::SetUp();
        page = dlg->PageOf<CPage80211nSettingDlg>();
        ASSERT_NE(nullptr, page);
    }
    void ShowPage() { FeaturePage::ShowPage(PAGE_80211N); }
    bool Enabled(int id) { return FeaturePage::Enabled(page, id); }

    CPage80211nSettingDlg* page = nullptr;
};

} // namespace

TEST_F(BlockAckPage, BothListsAreLabelledFromTheLanguageTableOverTheirOwnColumnNames)
{
    const struct {
        int list, macLabel, tidLabel;
    } lists[] = {{IDC_BA_ORIG_LIST, IDC_BA_ORIG_MAC_LABEL, IDC_BA_ORIG_TID_LABEL},
                 {IDC_BA_RECI_LIST, IDC_BA_RECI_MAC_LABEL, IDC_BA_RECI_TID_LABEL}};
    for (const auto& l : lists) {
        char header[64] = "";
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT;
        column.pszText = header;
        column.cchTextMax = sizeof header;
        ASSERT_TRUE(::SendDlgItemMessageA(page->m_hWnd, l.list, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ("MAC Address", header) << l.list;
        char label[64] = "";
        ::GetDlgItemTextA(page->m_hWnd, l.macLabel, label, sizeof label);
        EXPECT_STREQ(g_LangTable[IDS_MAC_ADDR], label) << l.list;
        ::GetDlgItemTextA(page->m_hWnd, l.tidLabel, label, sizeof label);
        EXPECT_STREQ("TID", label) << l.list;
        // The labels stand over their list.
        RECT labelRect = {}, listRect = {};
        ::GetWindowRect(::GetDlgItem(page->m_hWnd, l.macLabel), &labelRect);
        ::GetWindowRect(::GetDlgItem(page->m_hWnd, l.list), &listRect);
        EXPECT_LE(labelRect.bottom, listRect.top + 1) << l.list;
        EXPECT_GE(labelRect.left, listRect.left) << l.list;
    }
}

TEST_F(BlockAckPage, ShowingSendsTheStoredCapabilityAndApplyStoresIt)
{
    // Nothing stored: the defaults go to the driver.
    ShowPage();
    ASSERT_EQ(1u, g_script.featureBaCapSet.size());
    const uint8_t defaults[8] = {32, 32, 1, 0, 1, 0, 3, 1};
    EXPECT_EQ(0, memcmp(defaults, &g_script.featureBaCapSet[0], 8));
    // Automatic set-up: the agreement buttons are off.
    EXPECT_FALSE(Enabled(IDC_BA_ORIG_ADD));

    // A stored manual, static-SMPS word with density 5.
    g_script.featureBaCapRead = 1;
    g_script.featureBaCapWord = 0x002A2020u | 1u << 17;  // aggregation on, density 5, manual
    ::ShowWindow(page->m_hWnd, SW_HIDE);
    ShowPage();
    ASSERT_EQ(2u, g_script.featureBaCapSet.size());
    EXPECT_EQ(5, g_script.featureBaCapSet[1].MpduDensity);
    EXPECT_EQ(0, g_script.featureBaCapSet[1].AutoBa);
    EXPECT_TRUE(Enabled(IDC_BA_ORIG_ADD));
    EXPECT_EQ("5", Text(page, IDC_BA_DENSITY));

    // APPLY stores the word and sets the record.
    ::SendMessageA(::GetDlgItem(page->m_hWnd, IDC_BA_AMSDU), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(page, IDC_BA_APPLY);
    ASSERT_EQ(1u, g_script.featureBaCapWritten.size());
    const BaCapRecord applied = g_script.featureBaCapSet.back();
    EXPECT_EQ(0, applied.AmsduEnable);
    EXPECT_EQ(PackBaCapWord(applied), g_script.featureBaCapWritten[0]);
    EXPECT_FALSE(Enabled(IDC_BA_AMSDU_3839));
    ::ShowWindow(page->m_hWnd, SW_HIDE);
}

TEST_F(BlockAckPage, AddAndDeleteAnAgreementWithTheConnectedAccessPoint)
{
    g_script.featureBaCapRead = 1;
    g_script.featureBaCapWord = 1u << 17 | 0x2020u;  // manual set-up
    g_script.status.State = VdStatus_Connected;
    memcpy(g_script.status.Bssid, kAccessPoint, 6);
    ShowPage();

    // "+" offers the connected access point; OK adds for TID 0, window 64.
    Click(page, IDC_BA_ORIG_ADD);
    CAddBlockAckDlg* add = dlg->PanelOf<CAddBlockAckDlg>();
    ASSERT_TRUE(Visible(add));
    EXPECT_EQ(1, add->m_bOriginator);
    ASSERT_EQ(1u, add->Peers().size());
    EXPECT_EQ("00-0C-43-28-60-01", add->Peers()[0]);
    add->SelectPeer(0);
    Click(add, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.featureBaRequests.size());
    const VdAddBaRequest& request = g_script.featureBaRequests[0];
    EXPECT_EQ(0, request.Direction);
    EXPECT_EQ(0, memcmp(kAccessPoint, request.PeerMac, 6));
    EXPECT_EQ(64, request.WindowSize);
    EXPECT_FALSE(Visible(add));  // back to the link status

    // The driver now holds it: the originator list shows it.
    BaTableEntry entry = {};
    memcpy(entry.PeerMac, kAccessPoint, 6);
    entry.TidBitmap = 1;
    entry.WindowSize[0] = 64;
    g_script.featureBaOriginators.push_back(entry);
    page->RefreshBaTable();
    ASSERT_EQ(1u, page->m_OriginatorRows.size());
    EXPECT_EQ("64", page->m_OriginatorRows[0].texts[1]);
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(page->m_hWnd, IDC_BA_ORIG_LIST)));
    EXPECT_EQ(1, list->GetItemCount());

    // "-" lists that side's peers; OK sends the request with window size 0.
    Click(page, IDC_BA_ORIG_DELETE);
    CDeleteBlockAckDlg* remove = dlg->PanelOf<CDeleteBlockAckDlg>();
    ASSERT_TRUE(Visible(remove));
    ASSERT_EQ(1u, remove->Peers().size());
    remove->SelectPeer(0);
    Click(remove, IDC_PANEL_OK);
    ASSERT_EQ(2u, g_script.featureBaRequests.size());
    EXPECT_EQ(0, g_script.featureBaRequests[1].WindowSize);
    EXPECT_EQ(0, g_script.featureBaRequests[1].AllTids);
    EXPECT_EQ(0, memcmp(kAccessPoint, g_script.featureBaRequests[1].PeerMac, 6));
    ::ShowWindow(page->m_hWnd, SW_HIDE);
}
