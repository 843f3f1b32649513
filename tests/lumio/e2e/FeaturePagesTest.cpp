// The advanced, about, WMM and 802.11n pages end to end: Lumio's main dialog
// in-process over the Nivex.dll built here and the simulated adapter, set
// up as the maker's 802.11n adapters come (the demonstration world's
// presets). What the user does reaches the driver, and what the driver then
// holds comes back into the pages.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "AddBlockAckDlg.h"
#include "AdapterKey.h"
#include "BaCapability.h"
#include "DeleteBlockAckDlg.h"
#include "FeaturePageIds.h"
#include "LanguageTable.h"
#include "Lumio2008Dlg.h"
#include "Page80211nSettingDlg.h"
#include "PageAboutDlg.h"
#include "PageAdvanceDlg.h"
#include "PageIds.h"
#include "PageWMMDlg.h"
#include "SimWorld.h"
#include "TestSupport.h"
#include "WlanApiDll.h"
#include "WorldLoad.h"
#include "resource.h"

using namespace testsupport;

namespace {

const unsigned char kAccessPoint[6] = {0x02, 0x56, 0x44, 0x00, 0x00, 0x06};
const char kSsid[] = "Vandek-11n";
const unsigned char kPeer[6] = {0x00, 0xA0, 0xC6, 0x12, 0x34, 0x56};

constexpr unsigned kEncryptionStatus = 0x0D01011B;
constexpr unsigned kDisassociate = 0x0D810115;  // as sent before Vista
constexpr unsigned kSsidSet = 0x0D810102;
constexpr unsigned kScanSet = 0x0D81011A;
constexpr unsigned kPhyModeSet = 0x0DF1010C;
constexpr unsigned kRegionSet = 0x0DF10107;
constexpr unsigned kBaCapSet = 0x0DF10137;
constexpr unsigned kTkip = 4, kWep = 0;  // NDIS_802_11_ENCRYPTION_STATUS

// What the pages store in the adapter's key, removed again for the tests
// that share the simulated adapters.
const char* const kStoredValues[] = {
    "ShowAuthStatus", "WirelessMode", "TXBurst", "BGProtection", "CountryRegion", "CountryRegionABand", "AdhocOfdm",
    "TransRate", "CCX2Control", "TransmitSetting", "BACapability", "WMMCapable", "APSDCapable", "DLSCapable",
    "APSDAC_BE", "APSDAC_BK", "APSDAC_VI", "APSDAC_VO", "WMMMacAddr",
};

class FeaturePagesE2e : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        index = world.Index(0);
        // Only the USB adapter is the maker's here, so no adapter choice comes up.
        ASSERT_TRUE(SimWorld::WriteHwidIni("[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n"));
        // Lumio.ini as the maker ships it for an 802.11n adapter: the regions
        // may be changed, the 802.11n group is shown.
        WriteTextFile(SettingsPath(), "[CountryRegion]\r\nShowCountryRegion=1\r\n[Advance]\r\nHT Setting=1\r\n");
        ASSERT_TRUE(demoworld::PresetAdapterSettings(world.Control(), index));
        ASSERT_TRUE(world.Control().AddNetwork(index, kSsid, kAccessPoint));

        ASSERT_TRUE(g_WlanApi.LoadApi((ExeDir() + "Nivex.dll").c_str()));
        ASSERT_EQ(1, g_WlanApi.NIVR_Initial(NIVR_CALLER_TAG, nullptr));
        ASSERT_TRUE(SelectAdapter());
        // The adapter's stored settings as a new installation has them: B/G/N
        // in region 0 of both bands, fast roaming off.
        VdAdvanceConfig config = {};
        config.WirelessMode = 9;
        config.Ccx2Control = 0x4600;
        ASSERT_EQ(1, g_WlanApi.NIVR_WriteAdvanceCfgData(config));
        g_LangTable.Load();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        dlg = new CLumio2008Dlg(&owner);
        ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
        world.Control().ClearLog();
    }

    void TearDown() override
    {
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        if (owner.m_hWnd)
            owner.DestroyWindow();
        if (g_WlanApi.NIVR_DeInitial)
            g_WlanApi.NIVR_DeInitial();
        g_WlanApi.Release();
        DeleteFileIfAny(SettingsPath());
        for (const char* name : kStoredValues)
            DeleteRegValue(AdapterKeyPath(world.Adapters()[0].instance), name);
    }

    static std::string SettingsPath()
    {
        char exe[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        const std::string path = exe;
        return path.substr(0, path.rfind('.')) + ".ini";
    }

    // The USB adapter, as Lumio selects it at start; without a supplicant
    // in the system folder it is selected all the same (-12).
    bool SelectAdapter()
    {
        NivexLibrary lib;
        const int result = SelectStandardAdapter(lib, world.Adapters()[0].instance.c_str());
        return result == 1 || result == -12;
    }

    void Connect()
    {
        NDIS_802_11_SSID ssid = {};
        ssid.SsidLength = sizeof kSsid - 1;
        memcpy(ssid.Ssid, kSsid, ssid.SsidLength);
        g_WlanApi.NIVR_SetSSID(ssid);
        unsigned char bssid[6] = {};
        ULONG returned = 0;
        ASSERT_EQ(1, g_WlanApi.NIVR_OIDQueryInfo(0x0D010101, bssid, sizeof bssid, &returned));
        ASSERT_EQ(0, memcmp(kAccessPoint, bssid, 6));
    }

    void ShowPage(int code) { ::SendMessageA(dlg->PageButton(code)->m_hWnd, BM_CLICK, 0, 0); }
    static HWND Item(CWnd* window, int id) { return ::GetDlgItem(window->m_hWnd, id); }
    static void Click(CWnd* window, int id) { ::SendMessageA(Item(window, id), BM_CLICK, 0, 0); }
    static void Check(CWnd* window, int id, bool on)
    {
        ::SendMessageA(Item(window, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        ::SendMessageA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(window, id)));
    }
    static void Choose(CWnd* window, int id, int row)
    {
        ::SendMessageA(Item(window, id), CB_SETCURSEL, row, 0);
        ::SendMessageA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(window, id)));
    }
    static std::string Text(CWnd* window, int id)
    {
        char text[256] = {};
        ::GetDlgItemTextA(window->m_hWnd, id, text, sizeof text);
        return text;
    }
    static bool Visible(CWnd* window, int id) { return (::GetWindowLongA(Item(window, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    static bool Visible(CWnd* w) { return w && w->m_hWnd && (w->GetStyle() & WS_VISIBLE) != 0; }

    // The sets of one identifier the adapter received since the log was cleared.
    std::vector<NivexSimLogEntry> Sets(unsigned oid) { return world.LogOf(index, oid); }

    uint32_t RegionWord()
    {
        uint32_t word = 0;
        int valid5 = 0, valid24 = 0;
        g_WlanApi.NIVR_QueryCountryRegion(&word, &valid5, &valid24);
        return word;
    }

    SimWorld world;
    int index = 0;
    CWnd owner;
    CLumio2008Dlg* dlg = nullptr;
};

}  // namespace

TEST_F(FeaturePagesE2e, AdvancedModeRegionWidthAndThresholdReachTheDriver)
{
    CPageAdvanceDlg* page = dlg->PageOf<CPageAdvanceDlg>();
    ASSERT_NE(nullptr, page);
    ShowPage(PAGE_ADVANCE);
    // The driver's 802.11n adapter: the group shows, the regions may change.
    EXPECT_TRUE(Visible(page, IDC_ADV_HT_TITLE));
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_ADV_REGION24)));

    // 40 MHz: channels 3 to 9 span enough, 10 to 11 do not.
    Choose(page, IDC_ADV_REGION24, 6);
    EXPECT_EQ(1, page->m_nBandwidth) << Text(page, IDC_ADV_REGION24);
    Choose(page, IDC_ADV_REGION24, 2);
    EXPECT_EQ(0, page->m_nBandwidth) << Text(page, IDC_ADV_REGION24);
    // An EEPROM that allows no 40 MHz in 2.4 GHz: not even there.
    ASSERT_TRUE(world.Control().SetRegister(index, NIVEXSIM_EEPROM, 54, 0x0100));
    Choose(page, IDC_ADV_REGION24, 6);
    EXPECT_EQ(0, page->m_nBandwidth);

    // The 5 GHz band, region 2 and -75 dBm.
    Choose(page, IDC_ADV_MODE, 1);
    Check(page, IDC_ADV_FAST_ROAMING, true);
    ::SetDlgItemTextA(page->m_hWnd, IDC_ADV_THRESHOLD, "-75");
    Click(page, IDC_ADV_APPLY);

    const std::vector<NivexSimLogEntry> modes = Sets(kPhyModeSet);
    ASSERT_FALSE(modes.empty());
    uint32_t mode = 0;
    memcpy(&mode, modes.back().Data, 4);
    EXPECT_EQ(8u, mode);  // A/N
    // The region reached the driver, which keeps its highest regions.
    ASSERT_FALSE(Sets(kRegionSet).empty());
    EXPECT_EQ(0x10070006u, RegionWord());
    // The band changed: the scan list was flushed and a reconnect is pending.
    EXPECT_FALSE(Sets(kScanSet).empty());

    EXPECT_EQ(1, page->m_bReconnectPending);
    uint32_t ccx = 0;
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadCCX2Cont(&ccx));
    EXPECT_EQ(75u, (ccx >> 8) & 0xFF);
    EXPECT_NE(0u, ccx & 0x20);

}

TEST_F(FeaturePagesE2e, AboutShowsTheAdaptersVersionsAndAddress)
{
    CPageAboutDlg* about = dlg->PageOf<CPageAboutDlg>();
    ASSERT_NE(nullptr, about);
    ShowPage(PAGE_ABOUT);
    EXPECT_EQ("2.1.4.0", Text(about, IDC_ABOUT_VD_VERSION));
    EXPECT_EQ("2.1.4.0", Text(about, IDC_ABOUT_DLL_VERSION));
    EXPECT_EQ(10u, Text(about, IDC_ABOUT_DLL_DATE).size()) << Text(about, IDC_ABOUT_DLL_DATE);
    EXPECT_EQ("2.3", Text(about, IDC_ABOUT_EEPROM));
    EXPECT_EQ("3.2", Text(about, IDC_ABOUT_FW));
    EXPECT_TRUE(Visible(about, IDC_ABOUT_FW));
    EXPECT_EQ("00-1D-6A-00-00-01", Text(about, IDC_ABOUT_MAC));
}

TEST_F(FeaturePagesE2e, WmmSwitchReassociatesTkipNotWepAndADirectLinkComesAndGoes)
{
    CPageWMMDlg* page = dlg->PageOf<CPageWMMDlg>();
    ASSERT_NE(nullptr, page);
    Connect();
    struct Row {
        unsigned encryption;
        bool reassociates;
    };
    for (const Row& r : {Row{kTkip, true}, Row{kWep, false}}) {
        SCOPED_TRACE(r.encryption);
        ASSERT_TRUE(world.Control().SetWord(index, kEncryptionStatus, r.encryption));
        ShowPage(PAGE_WMM);
        world.Control().ClearLog();
        Check(page, IDC_WMM_ENABLE, false);
        Check(page, IDC_WMM_ENABLE, true);
        EXPECT_EQ(r.reassociates ? 2u : 0u, Sets(kDisassociate).size());
        EXPECT_EQ(r.reassociates ? 2u : 0u, Sets(kSsidSet).size());
        ShowPage(PAGE_SITESURVEY);
    }

    // Direct links on, a peer set up: the driver lists it, so does the page.
    ShowPage(PAGE_WMM);
    Check(page, IDC_WMM_DLS, true);
    const char* octets[6] = {"00", "A0", "C6", "12", "34", "56"};
    for (int i = 0; i < 6; ++i)
        ::SetDlgItemTextA(page->m_hWnd, IDC_WMM_MAC0 + i, octets[i]);
    ::SetDlgItemTextA(page->m_hWnd, IDC_WMM_TIMEOUT, "90");
    Click(page, IDC_WMM_SETUP);
    VdDlsEntry table[4] = {};
    ASSERT_EQ(1, g_WlanApi.NIVR_QueryDLSParameter(table));
    EXPECT_EQ(0, memcmp(kPeer, table[0].PeerMac, 6));
    EXPECT_EQ(90, table[0].Timeout);
    EXPECT_EQ(2, table[0].Status);
    page->RefreshLinks();
    ASSERT_EQ(1u, page->m_DlsRows.size());
    EXPECT_EQ("00-A0-C6-12-34-56", page->m_DlsRows[0].mac);

    // The row chosen and torn down: the driver's table is empty again.
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(Item(page, IDC_WMM_DLS_LIST)));
    ASSERT_EQ(1, list->GetItemCount());
    list->SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    NMHDR click = {list->m_hWnd, static_cast<UINT_PTR>(IDC_WMM_DLS_LIST), static_cast<UINT>(NM_CLICK)};
    ::SendMessageA(page->m_hWnd, WM_NOTIFY, IDC_WMM_DLS_LIST, reinterpret_cast<LPARAM>(&click));
    Click(page, IDC_WMM_TEARDOWN);
    ASSERT_EQ(1, g_WlanApi.NIVR_QueryDLSParameter(table));
    EXPECT_EQ(0, table[0].Valid);
    page->RefreshLinks();
    EXPECT_TRUE(page->m_DlsRows.empty());
    ShowPage(PAGE_SITESURVEY);
}

TEST_F(FeaturePagesE2e, BlockAckApplyAddAndDeleteWithTheConnectedAccessPoint)
{
    CPage80211nSettingDlg* page = dlg->PageOf<CPage80211nSettingDlg>();
    ASSERT_NE(nullptr, page);
    Connect();
    ShowPage(PAGE_80211N);
    // Manual set-up, stored and sent to the driver.
    ::SendMessageA(Item(page, IDC_BA_AUTO), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageA(Item(page, IDC_BA_MANUAL), BM_SETCHECK, BST_CHECKED, 0);
    Click(page, IDC_BA_APPLY);
    uint32_t word = 0;
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadBACap(&word));
    BaCapRecord driver = {};
    ASSERT_EQ(1, g_WlanApi.NIVR_QueryBACap(&driver));
    EXPECT_EQ(0, driver.AutoBa);
    EXPECT_EQ(PackBaCapWord(driver), word);
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_BA_ORIG_ADD)));

    // "+" offers the connected access point; OK adds an agreement.
    Click(page, IDC_BA_ORIG_ADD);
    CAddBlockAckDlg* add = dlg->PanelOf<CAddBlockAckDlg>();
    ASSERT_TRUE(Visible(add));
    ASSERT_EQ(1u, add->Peers().size());
    EXPECT_EQ("02-56-44-00-00-06", add->Peers()[0]);
    add->SelectPeer(0);
    Click(add, IDC_PANEL_OK);
    page->RefreshBaTable();
    ASSERT_EQ(1u, page->m_OriginatorRows.size());
    EXPECT_EQ("02-56-44-00-00-06", page->m_OriginatorRows[0].texts[0]);
    EXPECT_EQ("64", page->m_OriginatorRows[0].texts[1]);
    EXPECT_TRUE(page->m_RecipientRows.empty());

    // "-" lists that peer; OK ends the agreement.
    Click(page, IDC_BA_ORIG_DELETE);
    CDeleteBlockAckDlg* remove = dlg->PanelOf<CDeleteBlockAckDlg>();
    ASSERT_TRUE(Visible(remove));
    ASSERT_EQ(1u, remove->Peers().size());
    remove->SelectPeer(0);
    Click(remove, IDC_PANEL_OK);
    page->RefreshBaTable();
    EXPECT_TRUE(page->m_OriginatorRows.empty());
    EXPECT_FALSE(Sets(kBaCapSet).empty());
    ShowPage(PAGE_SITESURVEY);
}
