// The advanced, about, statistics, WMM and 802.11n pages end to end: Lumio's main dialog
// in-process over the Nivex.dll built here and the simulated adapter, set
// up as the maker's 802.11n adapters come (the demonstration world's
// presets), as Windows XP (the driver path) and as Windows 7 (the simulated
// Native Wi-Fi service). What the user does reaches the driver, and what the
// driver then holds comes back into the pages.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "lumio/panels/AddBlockAckDlg.h"
#include "tests/support/AdapterKey.h"
#include "nivex/codecs/BaCapability.h"
#include "lumio/panels/DeleteBlockAckDlg.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/hidden/HideDlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/pages/Page80211nSettingDlg.h"
#include "lumio/pages/PageAboutDlg.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageStatisticsDlg.h"
#include "lumio/pages/PageWMMDlg.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "tests/support/SimWlan.h"
#include "tests/support/SimWorld.h"
#include "tests/support/StationProfile.h"
#include "lumio/resources/StatusIds.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

using namespace testsupport;

namespace {

const unsigned char kPeer[6] = {0x00, 0xA0, 0xC6, 0x12, 0x34, 0x56};

// The networks the adapter joins: a WPA2 one of 802.11n, a WPA one and a WEP one.
enum class Net { Aes, Tkip, Wep };
struct TestNetwork {
    const char* ssid;
    unsigned char bssid[6];
    uint32_t auth, cipher;         // the profile's
    uint32_t encryptionStatus;     // NDIS_802_11_ENCRYPTION_STATUS of the link
    DWORD serviceAuth, serviceCipher, keyKind;
    const char* key;
};
const TestNetwork kNetworks[] = {
    {"Vandek-11n", {0x02, 0x56, 0x44, 0x00, 0x00, 0x06}, VD_AUTH_WPA2_PSK, VD_CIPHER_AES, 6, wlan::kAuthRsnaPsk,
     wlan::kCipherCcmp, kSimKeyPassPhrase, "eleven n network"},
    {"Vandek-TKIP", {0x02, 0x56, 0x44, 0x00, 0x00, 0x08}, VD_AUTH_WPA_PSK, VD_CIPHER_TKIP, 4, wlan::kAuthWpaPsk,
     wlan::kCipherTkip, kSimKeyPassPhrase, "temporal key phrase"},
    {"Vandek-WEP", {0x02, 0x56, 0x44, 0x00, 0x00, 0x09}, VD_AUTH_OPEN, VD_CIPHER_WEP, 0, wlan::kAuthOpen,
     wlan::kCipherWep, kSimKeyWep, "abcde"},
};
const TestNetwork& NetworkOf(Net n)
{
    return kNetworks[static_cast<int>(n)];
}

// The driver's identifiers as sent before Vista and from Vista on.
unsigned ByOs(unsigned xp, unsigned vista)
{
    return RunningVistaOrLater() ? vista : xp;
}
constexpr unsigned kEncryptionStatus = 0x0D01011B;
constexpr unsigned kDisassociate = 0x0D810115;
constexpr unsigned kScanSet = 0x0D81011A;
const unsigned kPhyModeSet = ByOs(0x0DF1010C, 0xFF8C0002);
const unsigned kRegionSet = ByOs(0x0DF10107, 0xFF8C0003);
const unsigned kBaCapSet = ByOs(0x0DF10137, 0xFF8C0026);
const unsigned kResetCountersSet = ByOs(0x0DF10103, 0xFF8C000C);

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
        if (RunningVistaOrLater()) {
            wlan.reset(new SimWlan);
            ASSERT_TRUE(wlan->Loaded()) << "the simulated wlanapi.dll is not in the system folder";
            usb = wlan->AddStandardInterface(world, 0);
            for (const TestNetwork& n : kNetworks)
                ASSERT_TRUE(wlan->AddNetwork(usb, SimWlan::Network(n.ssid, n.bssid, n.serviceAuth, n.serviceCipher,
                                                                   n.keyKind, n.key)));
        } else {
            for (const TestNetwork& n : kNetworks)
                ASSERT_TRUE(world.Control().AddNetwork(index, n.ssid, n.bssid));
        }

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
        ASSERT_TRUE(CreateMainDialog(owner, dlg));
        world.Control().ClearLog();
    }

    void TearDown() override
    {
        DestroyMainDialog(dlg, owner);
        if (g_WlanApi.NIVR_DeInitial)
            g_WlanApi.NIVR_DeInitial();
        g_WlanApi.Release();
        wlan.reset();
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

    // Joins the network as the profile page would. Before Vista the link
    // answers the network's encryption as the driver holds it.
    void Connect(Net net)
    {
        const TestNetwork& n = NetworkOf(net);
        VdProfile profile = StationProfile(n.ssid, n.auth, n.cipher);
        if (n.keyKind == kSimKeyPassPhrase) {
            SetPreSharedKey(&profile, n.key);
        } else {
            strcpy(profile.WEPKey[0].Key, n.key);
            profile.WEPKey[0].KeyType = 1;
            profile.WEPKeyUse = 1;
        }
        if (RunningVistaOrLater()) {
            ASSERT_EQ(1, g_WlanApi.NIVR_SetWLANProfile(&profile));
            wlan->Drain();
        } else {
            NDIS_802_11_SSID ssid = {};
            ssid.SsidLength = static_cast<ULONG>(strlen(n.ssid));
            memcpy(ssid.Ssid, n.ssid, ssid.SsidLength);
            g_WlanApi.NIVR_SetSSID(ssid);
            ASSERT_TRUE(world.Control().SetWord(index, kEncryptionStatus, n.encryptionStatus));
        }
        VdWlanStatus status = {};
        const VdStatusQuery connection = {0, 1, 0, 0, 0};
        ASSERT_EQ(1, g_WlanApi.NIVR_QueryWLANStatus(&status, connection));
        ASSERT_EQ(3u, status.State) << n.ssid;
        ASSERT_EQ(0, memcmp(n.bssid, status.Bssid, 6)) << n.ssid;
        ASSERT_EQ(n.encryptionStatus, status.EncryptionStatus) << n.ssid;
        profileName = reinterpret_cast<const wchar_t*>(status.ProfileName);
    }

    // The re-associations since the records were cleared: before Vista
    // disassociations of the driver, from Vista on joins of the service,
    // each with the profile of the link.
    size_t Rejoins()
    {
        if (!RunningVistaOrLater())
            return Sets(kDisassociate).size();
        size_t count = 0;
        for (const SimWlanCallRecord& c : wlan->CallsOf("WlanConnect")) {
            EXPECT_EQ(profileName, c.Value(L"profile"));
            ++count;
        }
        return count;
    }
    void ClearRecords()
    {
        world.Control().ClearLog();
        if (wlan)
            wlan->ClearCalls();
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

    // Waits until the condition holds, handling this thread's messages
    // meanwhile (the pages' timers run here); false after ms.
    template <typename Condition>
    static bool PumpUntil(Condition condition, DWORD ms = 30000)
    {
        for (DWORD start = GetTickCount();; Sleep(50)) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            if (condition())
                return true;
            if (GetTickCount() - start > ms)
                return false;
        }
    }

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
    std::unique_ptr<SimWlan> wlan;
    GUID usb = {};
    std::wstring profileName;
    int index = 0;
    CWnd owner;
    CLumio2008Dlg* dlg = nullptr;
};

}  // namespace

TEST_F(FeaturePagesE2e, RegionsDecide40MHzAndAThresholdLandsInTheCcxWord)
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

    // Region 6 and -75 dBm applied: the driver has the region and keeps
    // its highest regions; the CCX word has the threshold.
    Check(page, IDC_ADV_FAST_ROAMING, true);
    ::SetDlgItemTextA(page->m_hWnd, IDC_ADV_THRESHOLD, "-75");
    Click(page, IDC_ADV_APPLY);
    ASSERT_FALSE(Sets(kRegionSet).empty());
    EXPECT_EQ(0x10070006u, RegionWord());
    uint32_t ccx = 0;
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadCCX2Cont(&ccx));
    EXPECT_EQ(75u, (ccx >> 8) & 0xFF);
    EXPECT_NE(0u, ccx & 0x20);
    EXPECT_EQ(1, page->m_bReconnectPending);
}

TEST_F(FeaturePagesE2e, OnWindows7ARegionChangeDropsAndRejoinsTheSameProfile)
{
    if (!RunningVistaOrLater())
        GTEST_SKIP() << "the Native Wi-Fi path";
    CPageAdvanceDlg* page = dlg->PageOf<CPageAdvanceDlg>();
    ASSERT_NE(nullptr, page);
    ASSERT_NO_FATAL_FAILURE(Connect(Net::Aes));
    ShowPage(PAGE_ADVANCE);
    ClearRecords();
    Choose(page, IDC_ADV_REGION24, 3);
    Click(page, IDC_ADV_APPLY);
    wlan->Drain();
    EXPECT_EQ(1u, wlan->CallsOf("WlanDisconnect").size());
    EXPECT_EQ(1u, Rejoins());
    EXPECT_EQ(0x10070003u, RegionWord());
    VdWlanStatus status = {};
    const VdStatusQuery connection = {0, 1, 0, 0, 0};
    ASSERT_EQ(1, g_WlanApi.NIVR_QueryWLANStatus(&status, connection));
    EXPECT_EQ(3u, status.State);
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

TEST_F(FeaturePagesE2e, StatisticsResetClearsTheDriversCountersWhichThenRiseFromZero)
{
    // A link that has carried traffic and still does: 200 frames a second
    // sent, 500 received.
    ASSERT_TRUE(demoworld::PresetStatistics(world.Control(), index));
    ASSERT_TRUE(world.Control().SetTraffic(index, 0, 0, 200, 500));
    ASSERT_NO_FATAL_FAILURE(Connect(Net::Aes));
    CPageStatisticsDlg* page = dlg->PageOf<CPageStatisticsDlg>();
    ASSERT_NE(nullptr, page);
    CStatisticsTab& tx = page->m_tabTx;
    CStatisticsTab& rx = page->m_tabRx;
    auto value = [](CStatisticsTab& tab, int row) { return std::string(tab.ValueText(row)); };
    auto count = [&](CStatisticsTab& tab, int row) { return _atoi64(value(tab, row).c_str()); };
    ShowPage(PAGE_STATISTICS);

    // The page's tick shows the driver's counters, the frames rising.
    ASSERT_TRUE(PumpUntil([&] { return count(tx, StatisticsTexts::TxOk) > 52731; })) << value(tx, 0);
    EXPECT_EQ("2210", value(tx, StatisticsTexts::TxRetry));
    EXPECT_EQ("12", value(tx, StatisticsTexts::TxFailed));
    EXPECT_GE(count(rx, StatisticsTexts::RxOk), 48213) << value(rx, 0);
    EXPECT_EQ("44", value(rx, StatisticsTexts::RxCrc));
    EXPECT_EQ("8", value(rx, StatisticsTexts::RxDuplicate));
    const long long sentBefore = count(tx, StatisticsTexts::TxOk);

    // Reset: zeros at once, and the driver asked to clear its counters.
    world.Control().ClearLog();
    Click(page, IDC_STAT_RESET);
    for (int row = 0; row < StatisticsTexts::kTxRows; ++row)
        EXPECT_EQ("0", value(tx, row)) << "transmit row " << row;
    for (int row = 0; row < StatisticsTexts::kRxRows; ++row)
        EXPECT_EQ("0", value(rx, row)) << "receive row " << row;
    EXPECT_EQ(1u, Sets(kResetCountersSet).size());

    // The next ticks show what the driver counted since: the frames from
    // zero, nothing else.
    ASSERT_TRUE(PumpUntil([&] {
        return count(tx, StatisticsTexts::TxOk) > 0 && count(rx, StatisticsTexts::RxOk) > 0;
    })) << value(tx, 0) << " " << value(rx, 0);
    const long long sentSince = count(tx, StatisticsTexts::TxOk);
    EXPECT_LT(sentSince, sentBefore);
    for (int row : {StatisticsTexts::TxRetry, StatisticsTexts::TxFailed})
        EXPECT_EQ("0", value(tx, row)) << "transmit row " << row;
    for (int row : {StatisticsTexts::RxCrc, StatisticsTexts::RxDrop, StatisticsTexts::RxDuplicate})
        EXPECT_EQ("0", value(rx, row)) << "receive row " << row;
    EXPECT_TRUE(PumpUntil([&] { return count(tx, StatisticsTexts::TxOk) > sentSince; })) << value(tx, 0);
    ShowPage(PAGE_SITESURVEY);
}

TEST_F(FeaturePagesE2e, WmmSwitchReassociatesTkipNotWepAndADirectLinkComesAndGoes)
{
    CPageWMMDlg* page = dlg->PageOf<CPageWMMDlg>();
    ASSERT_NE(nullptr, page);
    struct Row {
        Net net;
        size_t rejoins;  // WMM off, then on
    };
    for (const Row& r : {Row{Net::Tkip, 2}, Row{Net::Wep, 0}}) {
        SCOPED_TRACE(NetworkOf(r.net).ssid);
        ASSERT_NO_FATAL_FAILURE(Connect(r.net));
        ShowPage(PAGE_WMM);
        ClearRecords();
        // Each switch finds the link up again: a switch made while the
        // service is still joining leaves the join under way to take it.
        Check(page, IDC_WMM_ENABLE, false);
        if (wlan)
            wlan->Drain();
        Check(page, IDC_WMM_ENABLE, true);
        if (wlan)
            wlan->Drain();
        EXPECT_EQ(r.rejoins, Rejoins());
        ShowPage(PAGE_SITESURVEY);
    }
    ASSERT_NO_FATAL_FAILURE(Connect(Net::Aes));

    // Direct links on, a peer set up: the driver lists it, so does the page.
    ShowPage(PAGE_WMM);
    Check(page, IDC_WMM_DLS, true);
    if (wlan)
        wlan->Drain();  // the link re-associated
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
    ASSERT_NO_FATAL_FAILURE(Connect(Net::Aes));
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

namespace {

template <typename Condition>
bool WaitFor(Condition condition, DWORD ms = 30000)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100))
        if (condition())
            return true;
    return condition();
}

}  // namespace

TEST(FeaturePagesWithLumioE2e, BeforeVistaANewBandReconnectsThroughTheDelayedConnect)
{
    if (RunningVistaOrLater())
        GTEST_SKIP() << "the driver path";
    SimWorld world;
    ASSERT_TRUE(world.Ready()) << world.Error();
    const int index = world.Index(0);
    const TestNetwork& n = NetworkOf(Net::Aes);
    ASSERT_TRUE(SimWorld::WriteHwidIni("[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n"));
    ASSERT_TRUE(demoworld::PresetAdapterSettings(world.Control(), index));
    ASSERT_TRUE(world.Control().AddNetwork(index, n.ssid, n.bssid));
    {
        // The network as the active profile (open here: no supplicant runs),
        // and the stored settings of a new installation.
        NivexLibrary lib;
        ASSERT_EQ(1, NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
        const int selected = SelectStandardAdapter(lib, world.Adapters()[0].instance.c_str());
        ASSERT_TRUE(selected == 1 || selected == -12) << selected;
        VdProfile profile = StationProfile(n.ssid, VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_INFRASTRUCTURE, "Eleven");
        ASSERT_EQ(1, NIVEX_EXPORT(lib, NIVR_WriteProfile)(profile.ProfileName, &profile));
        ASSERT_EQ(1, NIVEX_EXPORT(lib, NIVR_CopyProfileToCurrentSetting)(profile.ProfileName));
        VdAdvanceConfig config = {};
        config.WirelessMode = 9;
        config.Ccx2Control = 0x4600;
        ASSERT_EQ(1, NIVEX_EXPORT(lib, NIVR_WriteAdvanceCfgData)(config));
        NIVEX_EXPORT(lib, NIVR_DeInitial)();
    }
    // Joined, as the driver answers OID_802_11_BSSID.
    auto joined = [&] { return world.JoinedTo(0, n.bssid); };
    RunningLumio lumio;
    CLumio2008Dlg* dlg = lumio.MainDialog();
    ASSERT_NE(nullptr, dlg);
    ASSERT_TRUE(WaitFor(joined));
    CPageAdvanceDlg* page = dlg->PageOf<CPageAdvanceDlg>();
    ASSERT_NE(nullptr, page);
    ::SendMessageA(dlg->PageButton(PAGE_ADVANCE)->m_hWnd, BM_CLICK, 0, 0);
    world.Control().ClearLog();
    HWND mode = ::GetDlgItem(page->m_hWnd, IDC_ADV_MODE);
    ::SendMessageA(mode, CB_SETCURSEL, 1, 0);  // 5 GHz
    ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ADV_MODE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(mode));
    ::SendMessageA(::GetDlgItem(page->m_hWnd, IDC_ADV_APPLY), BM_CLICK, 0, 0);

    // The advanced setting sent: A/N.
    const std::vector<NivexSimLogEntry> modes = world.LogOf(index, kPhyModeSet);
    ASSERT_FALSE(modes.empty());
    uint32_t sent = 0;
    memcpy(&sent, modes.back().Data, 4);
    EXPECT_EQ(8u, sent);
    // The band changed: flushed. Disassociated, then joined again through
    // the hidden window's queue, which took the delayed-connect flag; eight
    // seconds later it rescans.
    EXPECT_FALSE(world.LogOf(index, kScanSet).empty());
    EXPECT_TRUE(WaitFor([&] { return !world.LogOf(index, kDisassociate).empty(); }));
    EXPECT_TRUE(WaitFor([&] { return !world.LogOf(index, 0x0D810102).empty() && joined(); }));
    EXPECT_TRUE(WaitFor([&] { return g_pHideDlg && !g_pHideDlg->DelayedConnectArmed(); }));
    world.Control().ClearLog();
    EXPECT_TRUE(WaitFor([&] { return !world.LogOf(index, kScanSet).empty(); }, 20000)) << "the delayed rescan";
    for (const char* name : kStoredValues)
        DeleteRegValue(AdapterKeyPath(world.Adapters()[0].instance), name);
}
