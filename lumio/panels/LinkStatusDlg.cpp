/*
 * Polls the adapter through g_WlanApi every two seconds while the panel is in sight and turns each
 * reading into row texts, bars and graphs. OnShowWindow and ResumeInSight arm the timer and reset
 * the byte baselines; a tick runs UpdateStatus, which picks ShowConnected or ShowNotConnected.
 * Both fill the shared m_strValue and m_strHt arrays, and WriteValues then copies them to the
 * controls, so a text set without that call is not seen. Bars and graphs are updated directly
 * along the way. The tooltip on the status row takes its own reading.
 */
#include "lumio/panels/LinkStatusDlg.h"

#include <stdio.h>
#include <string.h>

#include "lumio/language/LanguageTable.h"
#include "lumio/status/LinkTexts.h"
#include "lumio/util/TextWidth.h"
#include "nivex/include/Oids.h"
#include "lumio/resources/PageIds.h"
#include "lumio/status/ScanLookup.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CLinkStatusDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Language slots for the row labels, indexed by CLinkStatusDlg::Row, so a change in that enum's
// order must be made here too. The -1 belongs to ROW_AP_ADDRESS, which gets no caption. Transmit
// and receive rows share their caption texts; the separators tell the directions apart.
const int kLabelSlots[CLinkStatusDlg::ROW_COUNT] = {
    IDS_LINK_STATUS, -1, IDS_LINK_EXTRA_INFO, IDS_LINK_CHANNEL, IDS_LINK_AUTHEN, IDS_LINK_ENCRY, IDS_NETWORK_TYPE,
    IDS_LINK_IP_ADDR, IDS_LINK_SUB_MASK, IDS_LINK_DEF_GATEWAY, IDS_LINK_TXRATE, IDS_LINK_THROUGHT, IDS_LINK_TXRATE,
    IDS_LINK_THROUGHT,
};

// Language slots of one signal bar; emptyDbm is used only when the radio is off and dBm is chosen.
struct SignalSlots {
    int noValue, dbm, percent, emptyDbm;
};
const SignalSlots kSignalSlots[3] = {
    {IDS_STRENGTH1, IDS_LINK_STRENGTH_DBM, IDS_LINK_STRENGTH, IDS_LINK_STRENGTH_EMPTY_DBM},
    {IDS_STRENGTH2, IDS_LINK_STRENGTH2_DBM, IDS_LINK_STRENGTH2, IDS_LINK_STRENGTH2_EMPTY_DBM},
    {IDS_STRENGTH3, IDS_LINK_STRENGTH3_DBM, IDS_LINK_STRENGTH3, IDS_LINK_STRENGTH3_EMPTY_DBM},
};

// One step of the bars' moving gradient.
const UINT kBarAnimationMs = 55;

// The graphs' label column holds the widest scale text ("999.999 Mbps")
// whole at the graph's font, with a few pixels on either side.
const char* const kWidestScaleTexts[] = {"999.999 Kbps", "999.999 Mbps"};
const int kGraphLabelMargin = 4;

// Measures both texts because K and M differ in width in a proportional font. A widest text of 70
// pixels gives 70 + 2 * 4 = 78.
int GraphLabelWidth(HWND graph)
{
    int widest = 0;
    for (const char* text : kWidestScaleTexts) {
        const int width = TextWidthAtWindowFont(graph, text);
        widest = width > widest ? width : widest;
    }
    return widest + 2 * kGraphLabelMargin;
}

// A graph's scale label when it shows again, empty.
const char kEmptyScaleText[] = "0.000 Mbps";

// The bar kit takes its text as a format given the percent: every "%" of
// a finished text is doubled.
CString AsBarFormat(const std::string& text)
{
    // For example, "Signal 85%" becomes "Signal 85%%", which the bar prints as "Signal 85%" again.
    // A text doubled twice would show two percent signs, so callers of SetBar pass plain text.
    CString out;
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string Mbps(double rate)
{
    char text[48];
    snprintf(text, sizeof text, "%.1f Mbps", rate);
    return text;
}

} // namespace

CLinkStatusDlg::CLinkStatusDlg(CWnd* parent) : CLumioPage(IDD, parent, -1) {}

BOOL CLinkStatusDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    WatchHiddenWindow(this);
    m_bPrivateMsg = 0;
    for (int row = 0; row < ROW_COUNT; ++row)
        if (kLabelSlots[row] >= 0)
            SetControlText(IDC_LINK_LABEL_FIRST + row, kLabelSlots[row]);
    m_sepTransmit.SubclassDlgItem(IDC_LINK_SEP_TRANSMIT, this);
    m_sepReceive.SubclassDlgItem(IDC_LINK_SEP_RECEIVE, this);
    m_sepHt.SubclassDlgItem(IDC_LINK_SEP_HT, this);
    SetControlText(IDC_LINK_SEP_TRANSMIT, IDS_LINK_TRANSMIT);
    SetControlText(IDC_LINK_SEP_RECEIVE, IDS_LINK_RECEIVE);

    const int barIds[BAR_COUNT] = {IDC_LINK_BAR_QUALITY, IDC_LINK_BAR_SIGNAL1, IDC_LINK_BAR_SIGNAL2,
                                   IDC_LINK_BAR_SIGNAL3};
    const int barSlots[BAR_COUNT] = {IDS_LINK_QUALITY, IDS_LINK_STRENGTH, IDS_LINK_STRENGTH2, IDS_LINK_STRENGTH3};
    for (int b = 0; b < BAR_COUNT; ++b) {
        m_bars[b].SubclassDlgItem(barIds[b], this);
        m_bars[b].SetRange32(0, 100);
        m_bars[b].SetGradientColors(0x00FF00, kBarGradientMiddle, 0x00FF00);
        m_bars[b].SetAnimation(kBarAnimationMs);
        m_bars[b].SetTextFormat(AsBarFormat(std::string(g_LangTable[barSlots[b]]) + " 0%"));
        m_bars[b].SetPos(0);
    }

    struct {
        CTirelStaticHistogram* graph;
        int id;
        COLORREF colour;
    } graphs[] = {{&m_graphTx, IDC_LINK_GRAPH_TX, RGB(0, 255, 0)}, {&m_graphRx, IDC_LINK_GRAPH_RX, RGB(255, 255, 0)}};
    for (auto& g : graphs) {
        g.graph->SubclassDlgItem(g.id, this);
        // The font must be set before GraphLabelWidth runs, because the width is measured with the
        // font the graph window has then.
        g.graph->SetFont(&m_font);
        g.graph->SetBarColour(g.colour);
        g.graph->SetLabelWidth(GraphLabelWidth(g.graph->m_hWnd));
        g.graph->SetLabelCount(2);
        g.graph->m_Labels[0] = "Max";
        g.graph->m_Labels[1] = ThroughputText(0).c_str();
    }
    SetHtAll("n/a");
    m_txHistory.Zero();
    m_rxHistory.Zero();

    // The status line is cut short; its tip shows the whole name.
    m_hTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    if (m_hTip) {
        TOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_hWnd, IDC_LINK_VALUE_FIRST + ROW_STATUS));
        // The text is not stored: the tooltip asks for it with TTN_GETDISPINFOA, which OnNotify
        // answers, so it follows the current connection.
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(m_hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    UpdateAntennaBars();
    return TRUE;
}

void CLinkStatusDlg::OnDestroy()
{
    KillTimer(TIMER_STATUS);
    m_bStatusTimer = false;
    for (CProgressCtrlX& bar : m_bars)
        bar.Animate(false);
    if (m_hTip) {
        ::DestroyWindow(m_hTip);
        m_hTip = nullptr;
    }
    CLumioPage::OnDestroy();
}

void CLinkStatusDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    for (CProgressCtrlX& bar : m_bars)
        bar.Animate(show != FALSE);
    if (!show) {
        KillTimer(TIMER_STATUS);
        m_bStatusTimer = false;
        return;
    }
    // ShowConnected passes this table to LastTxRateMbps, so it is set up before the timer can
    // bring a reading.
    m_htTable.Init();
    for (CString& v : m_strValue)
        v.Empty();
    // The bytes counted while the panel was out of sight are no two-second
    // sample: the next tick takes a fresh baseline.
    m_lTxCount = m_lRxCount = 0;
    // The graphs start empty on every show; the histories behind their
    // scales run on.
    for (CTirelStaticHistogram* g : {&m_graphTx, &m_graphRx}) {
        g->SetMaxValue(0);
        g->m_Labels[1] = kEmptyScaleText;
        g->Clear();
    }
    UpdateAntennaBars();
    ShowHtGroup();
    WriteValues();
    // SetTimer returns 0 on failure; the flag then stays false and ResumeInSight can try again.
    // With a link up, the first tick only takes the byte baseline, and the first throughput figure
    // follows one tick later.
    m_bStatusTimer = SetTimer(TIMER_STATUS, 2000) != 0;
}

void CLinkStatusDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_STATUS)
        return;
    // Closed, minimised or below the edge of a collapsed frame: nobody
    // reads it; the bars stop at their own next step.
    if (!ContentInSight()) {
        // The flag must go down together with the timer: ResumeInSight arms a new one only when it
        // finds the flag false.
        KillTimer(TIMER_STATUS);
        m_bStatusTimer = false;
        return;
    }
    UpdateStatus();
}

void CLinkStatusDlg::ResumeInSight()
{
    if (!ContentInSight())
        return;
    for (CProgressCtrlX& bar : m_bars)
        bar.Animate(true);
    if (m_bStatusTimer)
        return;
    // The bytes counted while it was out of sight are no two-second sample.
    m_lTxCount = m_lRxCount = 0;
    m_bStatusTimer = SetTimer(TIMER_STATUS, 2000) != 0;
    // Refreshes at once instead of after two seconds; with both counters at 0 this reading gives
    // the throughput only its baseline.
    UpdateStatus();
}

void CLinkStatusDlg::ShowHtGroup()
{
    const int show = g_WlanApi.NIVR_Is80211NSupport() != 0 ? SW_SHOW : SW_HIDE;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_LINK_SEP_HT), show);
    for (int i = 0; i < HT_COUNT; ++i) {
        // The STBC row stays hidden even on an HT adapter, although ShowConnected still fills its
        // text.
        const int rowShow = i == HT_STBC ? SW_HIDE : show;
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_LINK_HT_LABEL_FIRST + i), rowShow);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_LINK_HT_VALUE_FIRST + i), rowShow);
    }
}

void CLinkStatusDlg::UpdateAntennaBars()
{
    // The structure starts zeroed, so if the query fills in nothing, Rssi2Valid reads 0 and both
    // extra bars are hidden.
    VdWlanStatus status = {};
    VdStatusQuery query = {0, 0, 1, 0, 0};
    g_WlanApi.NIVR_QueryWLANStatus(&status, query);
    if (status.Rssi2Valid == 0) {
        m_bars[BAR_SIGNAL2].ShowWindow(SW_HIDE);
        m_bars[BAR_SIGNAL3].ShowWindow(SW_HIDE);
    } else if (status.Rssi2Valid == 1 && status.Rssi3Valid == 0) {
        m_bars[BAR_SIGNAL2].ShowWindow(SW_SHOW);
        m_bars[BAR_SIGNAL3].ShowWindow(SW_HIDE);
    }
}

void CLinkStatusDlg::SetHtAll(const char* text)
{
    for (CString& v : m_strHt)
        v = text;
}

void CLinkStatusDlg::SetBar(int bar, int position, uint32_t colour, const std::string& text)
{
    CProgressCtrlX& b = m_bars[bar];
    if (!b.m_hWnd)
        return;
    b.SetGradientColors(colour, kBarGradientMiddle, colour);
    b.SetTextFormat(AsBarFormat(text));
    b.SetPos(position);
    b.Invalidate(FALSE);
}

void CLinkStatusDlg::UpdateStatus()
{
    if (!m_hWnd)
        return;
    CWlanApiDll& api = g_WlanApi;
    VdWlanStatus status = {};
    VdStatusQuery query = {1, 1, 1, 1, 0};
    api.NIVR_QueryWLANStatus(&status, query);
    const int os = api.NIVR_GetWinOS();

    bool radioOff = false;
    // This row is settled before the connection state is looked at: ShowConnected appends to its
    // text, while ShowNotConnected empties it with the other rows.
    switch (ExtraInfoActionFor(status.ExtraInfo)) {
    case ExtraInfoAction::SetText:
        m_strValue[ROW_EXTRA_INFO] = g_LangTable[ExtraInfoSlot(status.ExtraInfo)];
        // A language text longer than the table's 63 characters is cut.
        if (m_strValue[ROW_EXTRA_INFO].GetLength() > 63)
            m_strValue[ROW_EXTRA_INFO] = m_strValue[ROW_EXTRA_INFO].Left(63);
        radioOff = status.ExtraInfo == kExtraInfoHwRadioOff;
        break;
    case ExtraInfoAction::Keep:
        break;
    case ExtraInfoAction::Empty:
        m_strValue[ROW_EXTRA_INFO].Empty();
        break;
    }

    int mode = 0;
    const unsigned phy = RateWordPhy(status.HtTxRate);
    if ((phy == RatePhy_HtMixed || phy == RatePhy_HtGreenfield) && os >= VD_OS_VISTA)
        api.NIVR_QueryWirelessMode(&mode);
    const bool legacy = IsLegacyRateWord(status.HtTxRate, os, mode);

    // An all-zero BSSID counts as no access point, so a Connected state that comes with one is
    // still shown as not connected.
    static const uint8_t kNoBssid[6] = {};
    // The order of these tests matters. An inactive device comes first and carries radioOff along,
    // so that ShowNotConnected can weigh the two; a reported radio-off wins over a Connected
    // state.
    if (status.State == VdStatus_Device_Inactive)
        ShowNotConnected(legacy, false, radioOff, os);
    else if (radioOff)
        ShowNotConnected(legacy, true, true, os);
    else if (status.State != VdStatus_Connected || memcmp(status.Bssid, kNoBssid, 6) == 0)
        ShowNotConnected(legacy, true, false, os);
    else
        ShowConnected(status, legacy, os);
    WriteValues();
}

void CLinkStatusDlg::ShowConnected(const VdWlanStatus& status, bool legacy, int os)
{
    CWlanApiDll& api = g_WlanApi;
    // Status and the access point's address.
    VdApIpInfo ap = {};
    const bool apKnown = api.NIVR_QueryAPIPAddress(&ap) == 1 && ApAddressKnown(ap);
    m_strValue[ROW_STATUS] = StatusLine(status.Ssid, status.Bssid, apKnown).c_str();
    m_strValue[ROW_AP_ADDRESS] = apKnown ? ApAddressLine(ap).c_str() : "";

    m_strValue[ROW_IP] = DottedQuad(status.NetConfig.IpAddress).c_str();
    m_strValue[ROW_MASK] = DottedQuad(status.NetConfig.SubnetMask).c_str();
    m_strValue[ROW_GATEWAY] = DottedQuad(status.NetConfig.DefaultGateway).c_str();

    m_strValue[ROW_NETWORK_TYPE] = g_LangTable[status.InfrastructureMode == 0 ? IDS_IBSS : IDS_INFRA];
    u32 ccx = 0;
    api.NIVR_ReadCCX2Cont(&ccx);
    bool ccxInfo = false;
    // Before Vista a successful NIVR_QueryCCXInfo replaces the value read above, for the
    // encryption line too, and ccxInfo tells AuthenticationLine that it did. From Vista on the
    // first value stands.
    if (os < VD_OS_VISTA) {
        u32 info = 0;
        if (api.NIVR_QueryCCXInfo(&info) == 1) {
            ccx = info;
            ccxInfo = true;
        }
    }
    m_strValue[ROW_AUTH] = AuthenticationLine(status.AuthMode, ccxInfo, ccx).c_str();
    m_strValue[ROW_ENCRYPTION] = EncryptionLine(status.EncryptionStatus, os, ccx).c_str();

    const uint32_t khz = status.Configuration.DSConfig;
    const int channel = khz ? api.NIVR_FrequencyToChannel(static_cast<int>(khz)) : -1;
    m_strValue[ROW_CHANNEL] = ChannelLine(khz, channel).c_str();

    // Receive rate and whether the HT values apply.
    const bool htAdapter = api.NIVR_Is80211NSupport() != 0;
    // The flag makes writing "n/a" a one-time step: the first legacy reading raises it and fills
    // the rows, later ones leave them. An HT rate lowers it, which lets the decoding further down
    // fill the rows again.
    if (htAdapter) {
        if (legacy && !m_bHtNotApplicable) {
            m_bHtNotApplicable = 1;
            SetHtAll("n/a");
        } else if (!legacy) {
            m_bHtNotApplicable = 0;
        }
    }
    m_strValue[ROW_RX_RATE] = Mbps(status.RxRateMbps).c_str();

    // Transmit rate by chip family.
    m_strValue[ROW_TX_RATE] = Mbps(status.TxRateMbps).c_str();
    // The rate just written from TxRateMbps stands when the model query fails or the family lies
    // outside both ranges below.
    int family = -1;
    if (api.NIVR_GetCurrentDeviceModel(&family) == 1) {
        // CurrentTxRate counts half megabits here: 108 * 0.5 gives "54.0 Mbps".
        if (family >= VNK10 && family <= VNK21) {
            m_strValue[ROW_TX_RATE] = Mbps(status.LinkStatus.CurrentTxRate * 0.5).c_str();
        } else if (family >= VNK30 && family <= VNK40) {
            uint32_t word = 0;
            ULONG returned = 0;
            const ULONG oid = OidNumberFor(Oid::QueryLastTxRate, os);
            // The rate takes two bytes, so a failed call or a shorter answer counts as 0 and no
            // partial value is decoded.
            if (api.NIVR_OIDQueryInfo(oid, &word, sizeof word, &returned) != 1 || returned < 2)
                word = 0;
            const uint16_t rate = static_cast<uint16_t>(word & 0xFFFFu);
            m_strValue[ROW_TX_RATE] = Mbps(LastTxRateMbps(rate, m_htTable)).c_str();
            if (!m_bHtNotApplicable && htAdapter) {
                const HtRateTexts ht = DecodeHtRateWord(rate);
                m_strHt[HT_BW] = ht.bandwidth.c_str();
                m_strHt[HT_GI] = ht.guard.c_str();
                m_strHt[HT_STBC] = ht.stbc.c_str();
                m_strHt[HT_MCS] = ht.mcs.c_str();
            }
        }
    }
    // Must run after ROW_CHANNEL has been rebuilt, since it appends to that text; without the
    // rebuild each tick would add the suffix again.
    AppendCentralChannel(status);
    ShowThroughput(&status);

    // Position and text are capped at 100 while BarColour gets the raw value: a quality of 130 is
    // drawn at position 100 and labelled 100%.
    const uint32_t quality = status.LinkStatus.ChannelQuality;
    SetBar(BAR_QUALITY, static_cast<int>(quality > 100 ? 100 : quality), BarColour(quality),
           FormatLanguageText(g_LangTable[IDS_LINK_QUALITY], (std::to_string(quality > 100 ? 100 : quality) + "%").c_str()));
    const int dbm[3] = {status.Rssi1, status.Rssi2, status.Rssi3};
    const uint32_t percent[3] = {status.Rssi1Percent, status.Rssi2Percent, status.Rssi3Percent};
    // Hidden bars are set too, so one that UpdateAntennaBars shows below already has its current
    // text and position.
    for (int i = 0; i < 3; ++i) {
        const SignalBar bar = SignalBarFor(dbm[i], percent[i], m_bShowDbm != 0, g_LangTable[kSignalSlots[i].noValue],
                                           g_LangTable[kSignalSlots[i].dbm], g_LangTable[kSignalSlots[i].percent]);
        SetBar(BAR_SIGNAL1 + i, bar.position, bar.colour, bar.text);
    }
    UpdateAntennaBars();

    m_strHt[HT_SNR0] = SnrText(status.Snr0, legacy, std::string(m_strHt[HT_SNR0])).c_str();
    m_strHt[HT_SNR1] = SnrText(status.Snr1, legacy, std::string(m_strHt[HT_SNR1])).c_str();

    // These additions come after the 63-character cut in UpdateStatus, so the finished row can be
    // longer than that.
    std::string extra(m_strValue[ROW_EXTRA_INFO]);
    if (m_bPrivateMsg)
        extra += std::string(" -- ") + g_LangTable[IDS_WEPERROR] + " ";
    extra += TxPowerSuffix(g_LangTable[IDS_PROF_TX_POWER], status.TxPower);
    m_strValue[ROW_EXTRA_INFO] = extra.c_str();
}

// Adds to the channel row only if every test passes: an HT adapter, a channel text, a survey list,
// a wireless mode of at least VD_PHY_ABGN, the access point found in that list with HT
// information, and an HT rate. If one fails, the row stays as ShowConnected wrote it.
void CLinkStatusDlg::AppendCentralChannel(const VdWlanStatus& status)
{
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_Is80211NSupport() == 0 || m_strValue[ROW_CHANNEL].IsEmpty() || !api.m_pSurveyList)
        return;
    int mode = 0;
    api.NIVR_QueryWirelessMode(&mode);
    if (mode < VD_PHY_ABGN)
        return;
    const NDIS_WLAN_BSSID_EX* entry = FindScanEntryByMac(reinterpret_cast<const uint8_t*>(api.m_pSurveyList),
                                                         kScanListBytes, status.Bssid);
    if (!entry)
        return;
    VdIeInfo ie = {};
    api.NIVR_ParseInfoElement(entry, &ie);
    const unsigned phy = RateWordPhy(status.HtTxRate);
    if (!ie.HasHtInfo || (phy != RatePhy_HtMixed && phy != RatePhy_HtGreenfield))
        return;
    m_strValue[ROW_CHANNEL] += "; ";
    m_strValue[ROW_CHANNEL] += g_LangTable[IDS_LINKSTATUS_CENTRAL_CHANNEL];
    m_strValue[ROW_CHANNEL] += (" : " + std::to_string(status.LinkStatus.ExtraWord)).c_str();
}

// A null status means no link: both directions then push 0, so the graphs still get a value at
// each refresh, while the row texts and byte counters are left alone.
void CLinkStatusDlg::ShowThroughput(const VdWlanStatus* status)
{
    struct {
        uint32_t* previous;
        uint32_t counter;
        ThroughputHistory* history;
        CTirelStaticHistogram* graph;
        int row;
    } sides[] = {
        {&m_lTxCount, status ? status->LinkStatus.TxByteCount : 0, &m_txHistory, &m_graphTx, ROW_TX_THROUGHPUT},
        {&m_lRxCount, status ? status->LinkStatus.RxByteCount : 0, &m_rxHistory, &m_graphRx, ROW_RX_THROUGHPUT},
    };
    for (auto& s : sides) {
        uint32_t bytes = 0;
        if (status) {
            // Each direction has its own baseline, so one may skip a tick while the other is
            // drawn. A skipped side pushes nothing, not even a zero.
            const ThroughputSample sample = TakeSample(s.previous, s.counter);
            if (!sample.drawn)
                continue;  // the baseline: no sample this tick
            bytes = sample.bytes;
            m_strValue[s.row] = ThroughputText(bytes).c_str();
        }
        // The sample is pushed before the maximum is read, so that a new peak counts toward the
        // scale in the tick that draws it.
        s.history->Push(bytes);
        const uint32_t most = s.history->MaxBytes();
        s.graph->m_Labels[1] = ThroughputText(most).c_str();
        s.graph->SetMaxValue(BytesToMbps(most));
        s.graph->AddValue(BytesToMbps(bytes));
    }
}

// Shows the cause in the status row and clears the rest. The system decides which cause comes
// first: with an inactive device and radioOff both given, Vista and later show radio off, while
// earlier systems show the driver text.
void CLinkStatusDlg::ShowNotConnected(bool legacy, bool deviceActive, bool radioOff, int os)
{
    CWlanApiDll& api = g_WlanApi;
    bool radioOffCase = false;
    CString text;
    if (os >= VD_OS_VISTA) {
        if (radioOff) {
            radioOffCase = true;
        } else if (!deviceActive) {
            text = api.NIVR_CheckMSConfigService() == 0 ? "AutoConfig service is disable" : g_LangTable[IDS_DRIVER_NOTOK];
        } else if (api.NIVR_ReadRadioStatus() == 0) {
            radioOffCase = true;
        } else if (api.NIVR_IsWAPIConnecting() == 1) {
            text.Format("%s <--> %d %%", static_cast<const char*>(g_LangTable[IDS_PROCESSING_WAPI_CONN]),
                        api.NIVR_GetWAPIProgress());
        } else {
            text = g_LangTable[IDS_DISCONNECTED];
        }
    } else {
        if (!deviceActive)
            text = g_LangTable[IDS_DRIVER_NOTOK];
        else if (radioOff || api.NIVR_ReadRadioStatus() == 0)
            radioOffCase = true;
        else
            text = g_LangTable[IDS_DISCONNECTED];
    }
    // The dBm form is used only for a radio that is off; in the other cases the bars show noValue
    // even if dBm is chosen.
    for (int i = 0; i < 3; ++i) {
        const std::string barText = radioOffCase && m_bShowDbm ? g_LangTable[kSignalSlots[i].emptyDbm]
                                                               : g_LangTable[kSignalSlots[i].noValue];
        SetBar(BAR_SIGNAL1 + i, 0, BarColour(0), barText);
    }
    SetBar(BAR_QUALITY, 0, BarColour(0), FormatLanguageText(g_LangTable[IDS_LINK_QUALITY], "0%"));
    if (radioOffCase)
        text = g_LangTable[IDS_RADIOOFF];
    // The status text waits in a local, so emptying the rows does not lose it. The extra-info text
    // that UpdateStatus has just set goes here as well.
    for (CString& v : m_strValue)
        v.Empty();
    m_strValue[ROW_STATUS] = text;
    if (!(legacy && m_bHtNotApplicable))
        SetHtAll("n/a");
    ShowThroughput(nullptr);
}

void CLinkStatusDlg::WriteValues()
{
    // Control identifiers run on from the FIRST ones in the order of Row and HtRow, so a new row
    // needs its control at the matching place.
    for (int row = 0; row < ROW_COUNT; ++row)
        SetDlgItemText(IDC_LINK_VALUE_FIRST + row, m_strValue[row]);
    for (int i = 0; i < HT_COUNT; ++i)
        SetDlgItemText(IDC_LINK_HT_VALUE_FIRST + i, m_strHt[i]);
}

BOOL CLinkStatusDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const HWND statusValue = ::GetDlgItem(m_hWnd, IDC_LINK_VALUE_FIRST + ROW_STATUS);
        // With TTF_IDISHWND, idFrom carries the control's window handle and not its number, hence
        // the cast.
        if ((info->uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(header->idFrom) == statusValue) {
            TipText(header);
            if (result)
                *result = 0;
            return TRUE;
        }
        return FALSE;
    }
    return CLumioPage::OnNotify(wParam, lParam, result);
}

void CLinkStatusDlg::TipText(NMHDR* header)
{
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    // The text starts empty and lpszText points into the notification's own buffer, so the early
    // return for a link that is down leaves an empty text, for which the tooltip does not appear.
    info->szText[0] = 0;
    info->lpszText = info->szText;
    VdWlanStatus status = {};
    VdStatusQuery query = {0, 1, 0, 0, 0};
    g_WlanApi.NIVR_QueryWLANStatus(&status, query);
    if (status.State != VdStatus_Connected)
        return;
    // szText holds 80 characters: the 32-byte name and the address fit.
    lstrcpynA(info->szText, StatusTip(status.Ssid, status.Bssid).c_str(), sizeof info->szText);
}
