// The link status panel in-process: what it shows of a connected link, how
// the throughput baseline and graphs follow the byte counters, the texts
// of a link that is down, and the status value's tip.
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/language/LanguageTable.h"
#include "lumio/panels/LinkStatusDlg.h"
#include "lumio/resources/PageIds.h"
#include "tests/support/ScriptedNivex.h"
#include "tests/lumio/panels/StatusHost.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

int __stdcall ServiceRuns()
{
    return 1;
}
int __stdcall ServiceStopped()
{
    return 0;
}

// Each test starts from a shown panel on a fully scripted connected link, then edits g_script and
// calls Tick to have the panel read it again. A test therefore states just what differs from
// SetUp.
class LinkStatusPanel : public testing::Test {
protected:
    // The status is written after the bind and before Create, so whatever the panel reads while it
    // is created or shown is already the connected link.
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        VdWlanStatus& s = g_script.status;
        s.State = VdStatus_Connected;
        // The name is copied without a terminator; SsidLength alone says where it ends.
        s.Ssid.SsidLength = 9;
        memcpy(s.Ssid.Ssid, "Vandek-HT", 9);
        const uint8_t bssid[6] = {0x00, 0x0C, 0x43, 0x28, 0x60, 0x01};
        memcpy(s.Bssid, bssid, 6);
        s.InfrastructureMode = 1;
        s.AuthMode = 7;
        s.EncryptionStatus = 6;
        // In kHz: 2437000 / 1000 is the 2437 MHz the channel row shows, and (2437 - 2407) / 5
        // gives channel 6.
        s.Configuration.DSConfig = 2437000;
        const uint8_t ip[4] = {192, 168, 7, 20}, mask[4] = {255, 255, 255, 0}, gw[4] = {192, 168, 7, 1};
        memcpy(s.NetConfig.IpAddress, ip, 4);
        memcpy(s.NetConfig.SubnetMask, mask, 4);
        memcpy(s.NetConfig.DefaultGateway, gw, 4);
        s.Rssi1 = -48;
        s.Rssi1Percent = 90;
        s.Rssi2Valid = 1;
        s.Rssi2 = -60;
        s.Rssi2Percent = 60;
        s.Rssi3Valid = 1;
        s.Rssi3 = -200;
        s.Rssi3Percent = 0;
        s.Snr0 = 25;
        s.Snr1 = 44;
        s.TxPower = 100;
        s.HtTxRate = 0x818F;  // HT mixed, MCS 15, 40 MHz, short guard interval
        s.LinkStatus.ChannelQuality = 69;
        s.RxRateMbps = 270.0;
        g_script.ht = 1;
        g_script.wirelessMode = VD_PHY_BGN;
        g_script.chipFamily = VNK30;
        g_script.lastTxRate = 0x818F;
        ASSERT_TRUE(host.Open());
        ASSERT_TRUE(panel.Create(CLinkStatusDlg::IDD, &host));
        panel.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Runs even when an ASSERT in SetUp failed, and one test destroys the panel itself, so
        // either window may be missing. The panel goes before the host it was created on.
        if (panel.m_hWnd)
            panel.DestroyWindow();
        if (host.m_hWnd)
            host.DestroyWindow();
        // The table is global: without this, a function bound here would still be in place for the
        // next test.
        g_WlanApi.ClearTable();
    }
    CString Value(int row) const
    {
        CString text;
        panel.GetDlgItemText(IDC_LINK_VALUE_FIRST + row, text);
        return text;
    }
    CString Ht(int row) const
    {
        CString text;
        panel.GetDlgItemText(IDC_LINK_HT_VALUE_FIRST + row, text);
        return text;
    }
    // Takes running totals, not increments, and updates the panel directly instead of waiting for
    // its timer. A rate comes from the difference to the previous call, counted over two seconds:
    // 500000 more bytes are 4000000 bits, or 2 Mbps.
    void Tick(uint32_t txBytes, uint32_t rxBytes)
    {
        g_script.status.LinkStatus.TxByteCount = txBytes;
        g_script.status.LinkStatus.RxByteCount = rxBytes;
        panel.UpdateStatus();
    }

    // Members are destroyed in reverse order, so the panel object goes before its parent.
    StatusHost host;
    CLinkStatusDlg panel;
};

TEST_F(LinkStatusPanel, ConnectedLinkShowsItsNetworkAddressesAndHtRate)
{
    Tick(1000, 2000);
    EXPECT_STREQ("Vandek-HT <--> 00-0C-43-28-60-01", Value(CLinkStatusDlg::ROW_STATUS));
    EXPECT_STREQ("", Value(CLinkStatusDlg::ROW_AP_ADDRESS));
    EXPECT_STREQ("WPA2-PSK", Value(CLinkStatusDlg::ROW_AUTH));
    EXPECT_STREQ("AES", Value(CLinkStatusDlg::ROW_ENCRYPTION));
    EXPECT_STREQ(g_LangTable[IDS_INFRA], Value(CLinkStatusDlg::ROW_NETWORK_TYPE));
    EXPECT_STREQ("6 <--> 2437 MHz", Value(CLinkStatusDlg::ROW_CHANNEL));
    EXPECT_STREQ("192.168.7.20", Value(CLinkStatusDlg::ROW_IP));
    EXPECT_STREQ("255.255.255.0", Value(CLinkStatusDlg::ROW_MASK));
    EXPECT_STREQ("192.168.7.1", Value(CLinkStatusDlg::ROW_GATEWAY));
    // The transmit rate is worked out from the rate word, MCS 15 at 40 MHz with a short guard
    // interval being 300 Mbps, while the receive rate is the scripted RxRateMbps.
    EXPECT_STREQ("300.0 Mbps", Value(CLinkStatusDlg::ROW_TX_RATE));
    EXPECT_STREQ("270.0 Mbps", Value(CLinkStatusDlg::ROW_RX_RATE));
    EXPECT_STREQ("40", Ht(CLinkStatusDlg::HT_BW));
    EXPECT_STREQ("short", Ht(CLinkStatusDlg::HT_GI));
    EXPECT_STREQ("15", Ht(CLinkStatusDlg::HT_MCS));
    EXPECT_STREQ("25", Ht(CLinkStatusDlg::HT_SNR0));
    EXPECT_STREQ("n/a", Ht(CLinkStatusDlg::HT_SNR1));
    EXPECT_NE(-1, Value(CLinkStatusDlg::ROW_EXTRA_INFO).Find(":100%]"));
    // Bars: quality 69 is yellow; the third antenna has no value.
    EXPECT_EQ(69, panel.m_bars[CLinkStatusDlg::BAR_QUALITY].GetPos());
    EXPECT_EQ(90, panel.m_bars[CLinkStatusDlg::BAR_SIGNAL1].GetPos());
    EXPECT_EQ(0, panel.m_bars[CLinkStatusDlg::BAR_SIGNAL3].GetPos());
    EXPECT_TRUE(panel.m_bars[CLinkStatusDlg::BAR_SIGNAL3].IsWindowVisible());

    // A known access-point address shortens the name and adds its line.
    const uint8_t apAddress[4] = {192, 168, 7, 1};
    memcpy(g_script.apIp.Address, apAddress, 4);
    // Five bytes without a terminator: the text ends at the zero bytes that follow in Reserved.
    memcpy(g_script.apIp.Reserved, "lobby", 5);
    Tick(1000, 2000);
    EXPECT_STREQ("Van.. <--> 00-0C-43-28-60-01 ", Value(CLinkStatusDlg::ROW_STATUS));
    EXPECT_STREQ("[192.168.7.1] - (lobby)", Value(CLinkStatusDlg::ROW_AP_ADDRESS));
}

TEST_F(LinkStatusPanel, GraphsGrowWithTheCountersAfterTheBaseline)
{
    Tick(5000000, 9000000);  // the baseline: no sample from hours of bytes
    EXPECT_STREQ("", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    EXPECT_EQ(0, panel.m_graphTx.NewestIndex());
    Tick(5500000, 9125000);
    EXPECT_STREQ("2.000 Mbps", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    // 125000 bytes * 8 / 2 s = 500000 bits per second; below 1 Mbps the text changes to Kbps,
    // while the graph keeps Mbps and stores 0.5.
    EXPECT_STREQ("500.000 Kbps", Value(CLinkStatusDlg::ROW_RX_THROUGHPUT));
    EXPECT_DOUBLE_EQ(2.0, panel.m_graphTx.Newest());
    EXPECT_DOUBLE_EQ(0.5, panel.m_graphRx.Newest());
    EXPECT_DOUBLE_EQ(2.0, panel.m_graphTx.MaxValue());
    EXPECT_STREQ("2.000 Mbps", panel.m_graphTx.m_Labels[1]);
    Tick(5750000, 9125000);
    EXPECT_STREQ("1.000 Mbps", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    EXPECT_DOUBLE_EQ(2.0, panel.m_graphTx.MaxValue());  // still the largest of the last 29
    EXPECT_EQ(2, panel.m_graphTx.NewestIndex());
    // A counter that went back is a 0 sample.
    Tick(100, 9125000);
    // A plain 32-bit subtraction would wrap here: 100 - 5750000 becomes 4289217396 bytes, a peak
    // of some 17000 Mbps that would then flatten the graph's scale.
    EXPECT_STREQ("0.000 Kbps", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    // The statistics reset: the next tick only takes the baseline again.
    panel.m_lTxCount = panel.m_lRxCount = 0;
    // A stored count of 0 means there is no baseline. Taken as a sample, these bytes would read as
    // 3600 Mbps; instead the counts are stored and the index stays at 3.
    Tick(900000000, 900000000);
    EXPECT_STREQ("0.000 Kbps", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    EXPECT_EQ(900000000u, panel.m_lTxCount);
    EXPECT_EQ(3, panel.m_graphTx.NewestIndex());
    // Another panel over it and away again: the graphs start empty, the
    // scales' histories run on, and the bytes counted meanwhile are no
    // sample, only a new baseline.
    Tick(901000000, 900000000);
    EXPECT_STREQ("4.000 Mbps", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    panel.ShowWindow(SW_HIDE);
    panel.ShowWindow(SW_SHOW);
    // Showing the panel again clears the stored count, which makes the next tick a baseline one.
    EXPECT_EQ(0u, panel.m_lTxCount);
    for (CTirelStaticHistogram* graph : {&panel.m_graphTx, &panel.m_graphRx}) {
        EXPECT_EQ(0, graph->NewestIndex());
        EXPECT_DOUBLE_EQ(0.0, graph->Newest());
        EXPECT_DOUBLE_EQ(0.0, graph->MaxValue());
        EXPECT_STREQ("0.000 Mbps", graph->m_Labels[1]);
    }
    Tick(2000000000, 900000000);  // hours of bytes later: the baseline only
    EXPECT_EQ(0, panel.m_graphTx.NewestIndex());
    Tick(2000250000, 900000000);
    EXPECT_STREQ("1.000 Mbps", Value(CLinkStatusDlg::ROW_TX_THROUGHPUT));
    EXPECT_EQ(1, panel.m_graphTx.NewestIndex());
    EXPECT_DOUBLE_EQ(1.0, panel.m_graphTx.Newest());
    // The 4 Mbps were measured before the panel was hidden, so the scale stays above the new 1
    // Mbps sample.
    EXPECT_DOUBLE_EQ(4.0, panel.m_graphTx.MaxValue());  // the history's largest
}

// The bars' gradient (colour, light blue, colour) steps along while the
// panel is shown; hidden, no bar keeps a timer.
TEST_F(LinkStatusPanel, BarsMoveOnlyWhileThePanelIsShown)
{
    Tick(1000, 2000);
    CProgressCtrlX& quality = panel.m_bars[CLinkStatusDlg::BAR_QUALITY];
    // COLORREF order is 0xBBGGRR, so 0x32E6FA is red 250, green 230, blue 50.
    EXPECT_EQ(0x32E6FAu, quality.GetGradientStart());  // 69: yellow
    EXPECT_EQ(0xF0CAA6u, quality.GetGradientMiddle());
    EXPECT_EQ(0x32E6FAu, quality.GetGradientEnd());
    EXPECT_TRUE(quality.HasMiddleColour());
    EXPECT_EQ(55u, quality.GetAnimation());
    for (CProgressCtrlX& bar : panel.m_bars)
        EXPECT_EQ(bar.IsWindowVisible() != FALSE, bar.IsAnimating());
    // The loop above would also pass with every bar hidden and still; this makes sure one really
    // moves.
    EXPECT_TRUE(quality.IsAnimating());

    panel.ShowWindow(SW_HIDE);
    for (CProgressCtrlX& bar : panel.m_bars) {
        EXPECT_FALSE(bar.IsAnimating());
        // KillTimer serves as a probe: it returns FALSE when the window has no timer of that id,
        // whatever the bar's own flag says.
        EXPECT_FALSE(::KillTimer(bar.m_hWnd, CProgressCtrlX::TIMER_ANIMATE));
    }
    EXPECT_FALSE(::KillTimer(panel.m_hWnd, CLinkStatusDlg::TIMER_STATUS));

    panel.ShowWindow(SW_SHOW);
    EXPECT_TRUE(quality.IsAnimating());
    // Destroyed while shown, so the bars must stop without a hide first. IsAnimating is asked of
    // the C++ objects, which outlive their windows.
    panel.DestroyWindow();
    for (CProgressCtrlX& bar : panel.m_bars)
        EXPECT_FALSE(bar.IsAnimating());
}

TEST_F(LinkStatusPanel, LinkDownTexts)
{
    // Rows are read in pairs that differ in one input: the third and fourth in the radio, the
    // fifth and sixth in the service. The first shows that an ExtraInfo of 2 outranks even a
    // connected state.
    struct Case {
        int os;
        int32_t state;
        uint32_t extra;
        int radio, msConfig;
        const char* status;
    } cases[] = {
        {VD_OS_WINXP, VdStatus_Connected, 2, 1, 1, g_LangTable[IDS_RADIOOFF]},
        {VD_OS_WINXP, VdStatus_Device_Inactive, 0, 1, 1, g_LangTable[IDS_DRIVER_NOTOK]},
        {VD_OS_WINXP, VdStatus_Disconnected, 1, 1, 1, g_LangTable[IDS_DISCONNECTED]},
        {VD_OS_WINXP, VdStatus_Disconnected, 1, 0, 1, g_LangTable[IDS_RADIOOFF]},
        {VD_OS_WIN7, VdStatus_Device_Inactive, 0, 1, 0, "AutoConfig service is disable"},
        {VD_OS_WIN7, VdStatus_Device_Inactive, 0, 1, 1, g_LangTable[IDS_DRIVER_NOTOK]},
        {VD_OS_WIN7, VdStatus_Device_Inactive, 2, 1, 1, g_LangTable[IDS_RADIOOFF]},
    };
    for (const Case& c : cases) {
        g_script.winOs = c.os;
        g_script.status.State = c.state;
        g_script.status.ExtraInfo = c.extra;
        g_script.radioOn = c.radio;
        g_WlanApi.NIVR_CheckMSConfigService = c.msConfig ? ServiceRuns : ServiceStopped;
        Tick(1000, 1000);
        // The printed values leave out radio and msConfig, so on a failure those pairs are told
        // apart by the expected text.
        EXPECT_STREQ(c.status, Value(CLinkStatusDlg::ROW_STATUS)) << c.os << " " << c.state << " " << c.extra;
        // The script still holds the address and rates from SetUp; the rows are blank because of
        // the state, not for lack of data.
        EXPECT_STREQ("", Value(CLinkStatusDlg::ROW_IP));
        EXPECT_STREQ("", Value(CLinkStatusDlg::ROW_TX_RATE));
        EXPECT_EQ(0, panel.m_bars[CLinkStatusDlg::BAR_QUALITY].GetPos());
    }
    // A connected state with an all-zero BSSID is no connection.
    g_script.status.State = VdStatus_Connected;
    // The last case left ExtraInfo at 2, which would show the radio-off text and hide what the
    // zero BSSID does.
    g_script.status.ExtraInfo = 0;
    g_script.radioOn = 1;
    memset(g_script.status.Bssid, 0, 6);
    Tick(1000, 1000);
    EXPECT_STREQ(g_LangTable[IDS_DISCONNECTED], Value(CLinkStatusDlg::ROW_STATUS));
}

TEST_F(LinkStatusPanel, StatusTipShowsTheWholeName)
{
    g_script.status.Ssid.SsidLength = 0xFFFFFFFFu;  // the driver's length word is not trusted
    // All 32 bytes are filled, leaving no terminator inside the name, so the tip must stop at the
    // array's size by itself.
    memset(g_script.status.Ssid.Ssid, 'w', 32);
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = nullptr;
    // With TTF_IDISHWND set, idFrom holds the tool's window handle instead of a control id.
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(panel.GetDlgItem(IDC_LINK_VALUE_FIRST)->m_hWnd);
    info.hdr.code = TTN_GETDISPINFOA;
    info.uFlags = TTF_IDISHWND;
    // No Tick comes between the new name and this message, so the tip has to be built from the
    // current status, not from the row's text.
    panel.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ((std::string(32, 'w') + " <--> 00-0C-43-28-60-01").c_str(), info.lpszText);
    // Not connected: no tip text.
    g_script.status.State = VdStatus_Disconnected;
    // Cleared so that the earlier tip cannot linger; EXPECT_STREQ also tells null from "", so the
    // handler has to supply an empty string.
    info.lpszText = nullptr;
    panel.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ("", info.lpszText);
}

}  // namespace
