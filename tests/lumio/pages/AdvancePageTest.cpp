// The advanced settings page over the scripted Nivex table: a new wireless
// mode is stored, applied, flushes the scan list and reconnects (before
// Vista through the main dialog, on Windows 7 by re-joining with the same
// profile); a region change reaches the driver; the 2.4 GHz region decides
// whether 40 MHz is allowed; the threshold lands in the CCX word; a user
// without the advanced right changes nothing.
#include <string.h>
#include <wchar.h>

#include "tests/lumio/pages/FeaturePageFixture.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/resources/PageIds.h"

namespace {

class AdvancePage : public FeaturePage {
protected:
    void SetUp() override
    {
        FeaturePage::SetUp();
        page = dlg->PageOf<CPageAdvanceDlg>();
        ASSERT_NE(nullptr, page);
        g_script.userAdmin = 1;
        g_script.featureConfig.WirelessMode = 9;
        g_script.featureConfig.Ccx2Control = 0x4620;  // fast roaming at -70 dBm
        g_script.featureConfig.TransmitSetting = static_cast<int32_t>(0x8219u);  // mode 9, MCS 33
        g_script.featureRegionWord = 0x0101;  // 2.4 GHz region 1, 5 GHz region 1
    }
    void Choose(int id, int row)
    {
        ::SendDlgItemMessageA(page->m_hWnd, id, CB_SETCURSEL, row, 0);
        ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page->m_hWnd, id)));
    }
    void Apply() { Click(page, IDC_ADV_APPLY); }

    CPageAdvanceDlg* page = nullptr;
};

} // namespace

TEST_F(AdvancePage, NewModeBeforeVistaIsStoredAppliedFlushedAndReconnected)
{
    ShowPage(PAGE_ADVANCE);
    EXPECT_EQ("-70", Text(page, IDC_ADV_THRESHOLD));
    // Nothing changed: written and applied, neither flushed nor reconnected.
    Apply();
    ASSERT_EQ(1u, g_script.featureSettings.size());
    EXPECT_TRUE(g_script.featureFlushes.empty());
    EXPECT_EQ(0, page->m_bReconnectPending);

    Choose(IDC_ADV_MODE, 1);  // 5 GHz: A/N
    ::SetDlgItemTextA(page->m_hWnd, IDC_ADV_THRESHOLD, "-75");
    Apply();
    ASSERT_EQ(2u, g_script.featureConfigsWritten.size());
    const VdAdvanceConfig& stored = g_script.featureConfigsWritten.back();
    EXPECT_EQ(8, stored.WirelessMode);
    EXPECT_EQ(75u, (static_cast<uint32_t>(stored.Ccx2Control) >> 8) & 0xFF);
    EXPECT_EQ(8u, static_cast<uint32_t>(stored.TransmitSetting) & 0xF);
    EXPECT_EQ(8, g_script.featureSettings.back().WirelessMode);
    ASSERT_EQ(1u, g_script.featureFlushes.size());
    EXPECT_EQ(9, g_script.featureFlushes[0].first);
    EXPECT_EQ(8, g_script.featureFlushes[0].second);
    EXPECT_EQ(1, page->m_bReconnectPending);
    ASSERT_FALSE(g_script.featureCcxInfo.empty());
    EXPECT_EQ(1, g_script.featureCcxInfo.back().first);
    EXPECT_EQ(0x4B20u, g_script.featureCcxInfo.back().second & 0xFF20u);
}

TEST_F(AdvancePage, RegionChangeOnWindows7RejoinsWithTheSameProfile)
{
    g_script.winOs = 10;
    g_script.status.State = VdStatus_Connected;
    wcscpy(g_script.status.ProfileName, L"Vandek-Home");
    g_script.featureConfig.CountryRegionABand = 3;  // stored, the band being changeable
    ShowPage(PAGE_ADVANCE);
    Choose(IDC_ADV_REGION24, 2);
    Apply();
    ASSERT_FALSE(g_script.featureSettings.empty());
    EXPECT_EQ(2, g_script.featureSettings.back().CountryRegion);
    EXPECT_EQ(3, g_script.featureSettings.back().CountryRegionABand);
    EXPECT_EQ(1, g_script.featureWlanDisconnects);
    ASSERT_EQ(1u, g_script.featureConnects.size());
    EXPECT_EQ(L"Vandek-Home", g_script.featureConnects[0]);
}

TEST_F(AdvancePage, TheRegionsChannelSpanDecides40MHz)
{
    ShowPage(PAGE_ADVANCE);
    Choose(IDC_ADV_REGION24, 6);  // "6: CH3-9"
    EXPECT_EQ(1, page->m_nBandwidth);
    Choose(IDC_ADV_REGION24, 2);  // "2: CH10-11"
    EXPECT_EQ(0, page->m_nBandwidth);
    Choose(IDC_ADV_REGION24, 4);  // "4: CH14"
    EXPECT_EQ(0, page->m_nBandwidth);
}

TEST_F(AdvancePage, AStoredRegionBeyondTheListGetsItsOwnEntry)
{
    g_script.featureConfig.CountryRegion = 10;
    ShowPage(PAGE_ADVANCE);
    EXPECT_EQ("10", Text(page, IDC_ADV_REGION24));
    Apply();
    EXPECT_EQ(10, g_script.featureSettings.back().CountryRegion);
}

TEST_F(AdvancePage, WithoutTheAdvancedRightTheDriversStateShowsAndNothingChanges)
{
    g_script.userAdmin = 0;
    g_script.wirelessMode = 8;
    ShowPage(PAGE_ADVANCE);
    EXPECT_FALSE(Enabled(page, IDC_ADV_APPLY));
    EXPECT_FALSE(Enabled(page, IDC_ADV_MODE));
    EXPECT_EQ(std::string(g_LangTable[IDS_PHY_5G]), Text(page, IDC_ADV_MODE));
    Apply();
    EXPECT_TRUE(g_script.featureConfigsWritten.empty());
    EXPECT_TRUE(g_script.featureSettings.empty());
}

TEST_F(AdvancePage, BgProtectionIsChosenFromItsMenuButton)
{
    g_script.featureConfig.BGProtection = 2;
    ShowPage(PAGE_ADVANCE);
    EXPECT_EQ(g_LangTable[IDS_OFF], Text(page, IDC_ADV_BG));

    // The menu's items take the language's texts before it opens.
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_ADV_BG));
    ASSERT_NE(nullptr, menu);
    HMENU popup = ::GetSubMenu(menu, 0);
    page->SendMessage(WM_VD_ADV_BG_MENU, reinterpret_cast<WPARAM>(popup), IDC_ADV_BG);
    const struct {
        UINT id;
        int slot;
    } items[] = {{ID_ADV_BG_AUTO, IDS_AUTO}, {ID_ADV_BG_ON, IDS_ON}, {ID_ADV_BG_OFF, IDS_OFF}};
    for (const auto& item : items) {
        char text[64] = "";
        ::GetMenuStringA(popup, item.id, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(g_LangTable[item.slot], text);
    }
    ::DestroyMenu(menu);

    // A choice shows on the button, and APPLY stores and sends it.
    page->SendMessage(WM_COMMAND, ID_ADV_BG_ON, 0);
    EXPECT_EQ(g_LangTable[IDS_ON], Text(page, IDC_ADV_BG));
    Apply();
    ASSERT_FALSE(g_script.featureConfigsWritten.empty());
    EXPECT_EQ(1, g_script.featureConfigsWritten.back().BGProtection);
    ASSERT_FALSE(g_script.featureSettings.empty());
    EXPECT_EQ(1, static_cast<int>(g_script.featureSettings.back().BGProtection));
}
