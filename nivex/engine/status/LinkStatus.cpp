// Link status, rates and network types of the driver path.
#include "MS80211.h"

#include <string.h>

#include "AdapterFunc.h"
#include "Convert.h"
#include "DebugLog.h"
#include "LinkStatusMath.h"
#include "NetConfig.h"
#include "SysInfo.h"

namespace {

// Identifiers that keep their number before Vista on every Windows.
constexpr ULONG kOidExtraInfo = Oid::ExtraInfo.beforeVista;
// The numbering here starts at 0, that of the status record at 1: the standard OID_802_11_RSSI
// fills Rssi1, this identifier Rssi2 and the next one Rssi3.
constexpr ULONG kOidRssi1 = Oid::Rssi1.beforeVista;
constexpr ULONG kOidRssi2 = Oid::Rssi2.beforeVista;
constexpr ULONG kOidSnr0 = Oid::Snr0.beforeVista;
constexpr ULONG kOidSnr1 = Oid::Snr1.beforeVista;

constexpr size_t kLegacyLinkStatusSize = 16;
// GetLinkStatus sizes its local buffer by this constant, so it must stay the larger of the two
// sizes.
constexpr size_t kNewerLinkStatusSize = 20;
constexpr size_t kNetworkTypeListSize = VD_NETWORK_TYPE_LIST_SIZE;

}  // namespace

// Asks for the media state first, then runs the blocks whose query flag is exactly 1; the
// connection and link blocks also need a connected adapter. Fields of blocks that do not run keep
// the caller's values, so the record must be initialised beforehand. Once the media state has
// arrived the result is success, even if single queries fail later; those are only logged.
int MS80211::GetWLANStatus(VdWlanStatus* status, VdStatusQuery query)
{
    DebugLog("[VQ][Nivex] --> MS80211::GetWLANStatus()\n");
    if (!status) {
        DebugLog("[VQ][Nivex] <-- MS80211::GetWLANStatus()\n");
        return NIVR_ERROR_FAILURE;
    }

    // Every answer is size-checked: a short or failed answer leaves the
    // field as the failure branch says and puts no stray byte into it.
    ULONG returned = 0;
    ULONG mediaState = 0;
    if (!QueryOID(OID_GEN_MEDIA_CONNECT_STATUS, &mediaState, sizeof mediaState, &returned)) {
        DebugLog("[VQ][Nivex] GetWLANStatus: VdStatus_Device_Inactive!");
        status->State = VdStatus_Device_Inactive;
        DebugLog("[VQ][Nivex] <-- MS80211::GetWLANStatus()\n");
        return NIVR_ERROR_FAILURE;
    }
    if (returned != sizeof mediaState) {
        DebugLog("[VQ][Nivex] <-- MS80211::GetWLANStatus()\n");
        return NIVR_ERROR_FAILURE;
    }
    // The disconnected branch logs the leaving line early although the function goes on to extra
    // info, signal strength and statistics. The flag prevents a second leaving line at the end.
    bool leaveLogged = false;
    if (mediaState == 1) {
        status->State = VdStatus_Disconnected;
        DebugLog("[VQ][Nivex] <-- MS80211::GetWLANStatus()\n");
        leaveLogged = true;
    } else if (mediaState == 0) {
        status->State = VdStatus_Connected;
    }
    // Taken from the record, not from mediaState: a media state other than 0 or 1 leaves State,
    // and so this flag, as the caller passed it.
    const bool connected = status->State == VdStatus_Connected;

    if (query.QueryExtraInfo == 1) {
        ULONG extra = 0;
        if (QueryValue(kOidExtraInfo, &extra))
            status->ExtraInfo = extra;
        else
            DebugLog("[VQ][Nivex] GetWLANStatus: Query PROXY_VN_OID_QUERY_EXTRA_INFO failed\n");
    }

    if (query.QueryConnection == 1 && connected) {
        NDIS_802_11_SSID ssid;
        if (QueryValue(OID_802_11_SSID, &ssid)) {
            // The length comes from the driver; holding it to the array keeps code that copies by
            // SsidLength within the name's bytes.
            if (ssid.SsidLength > sizeof ssid.Ssid)
                ssid.SsidLength = sizeof ssid.Ssid;
            memcpy(&status->Ssid, &ssid, sizeof ssid);
        } else {
            status->Ssid.Ssid[0] = 0;
            DebugLog("[VQ][Nivex] GetWLANStatus: Query SSID Failed!");
        }
        uint8_t bssid[6];
        if (QueryValue(OID_802_11_BSSID, &bssid)) {
            memcpy(status->Bssid, bssid, sizeof bssid);
        } else {
            // A failed read clears the address, while the four queries after it leave their fields
            // as they were.
            memset(status->Bssid, 0, sizeof status->Bssid);
            DebugLog("[VQ][Nivex] GetWLANStatus: Query BSSID Failed!");
        }
        ULONG word = 0;
        if (QueryValue(OID_802_11_INFRASTRUCTURE_MODE, &word))
            status->InfrastructureMode = word;
        else
            DebugLog("[VQ][Nivex] GetWLANStatus: Query Network Type Failed!");
        if (QueryValue(OID_802_11_WEP_STATUS, &word))
            status->EncryptionStatus = word;
        else
            DebugLog("[VQ][Nivex] GetWLANStatus: Query WEP Status Failed!");
        if (QueryValue(OID_802_11_AUTHENTICATION_MODE, &word))
            status->AuthMode = word;
        else
            DebugLog("[VQ][Nivex] GetWLANStatus: Query Authentication Failed!");
        NDIS_802_11_CONFIGURATION configuration;
        if (QueryValue(OID_802_11_CONFIGURATION, &configuration))
            memcpy(&status->Configuration, &configuration, sizeof configuration);
        else
            DebugLog("[VQ][Nivex] GetWLANStatus: Query CONFIGURATION Failed!");
    }

    // Must run before the link block, whose noise estimate reads Rssi1, Rssi2 and Rssi3 from the
    // record. Without this flag, the estimate works from the readings the caller passed in.
    if (query.QueryRssi == 1) {
        LONG rssi = 0;
        if (!QueryValue(OID_802_11_RSSI, &rssi)) {
            status->Rssi1Percent = 0;
            status->Rssi1 = -200;
            DebugLog("[VQ][Nivex] GetWLANStatus: Query RSSI1 Failed!");
        } else {
            status->Rssi1 = rssi;
            if (rssi == -200) {
                status->Rssi1Percent = 0;
            } else {
                // Only the first antenna is smoothed. With 40 from the last reading and 61 now,
                // the result is (61 + 40 + 1) / 2 = 51, which becomes the next call's previous
                // value. A failed read or -200 does not touch the member, so the next good reading
                // is averaged with the last good one.
                const uint32_t percent = SmoothPercent(static_cast<uint32_t>(RssiToPercent(rssi)), m_nLastRssiPercent);
                status->Rssi1Percent = percent;
                m_nLastRssiPercent = percent;
            }
        }
        if (!QueryValue(kOidRssi1, &rssi)) {
            status->Rssi2Percent = 0;
            status->Rssi2Valid = 0;
            status->Rssi2 = -200;
            DebugLog("[VQ][Nivex] GetWLANStatus: Query RSSI2 Failed!");
        } else {
            status->Rssi2 = rssi;
            status->Rssi2Percent = rssi == -200 ? 0 : static_cast<uint32_t>(RssiToPercent(rssi));
            status->Rssi2Valid = 1;
        }
        if (!QueryValue(kOidRssi2, &rssi)) {
            // Here a failed read gives 0, not -200 as for the other two. As a dBm value 0 would
            // beat every real antenna, which is why the link block goes by Rssi3Valid.
            status->Rssi3 = 0;
            status->Rssi3Percent = 0;
            status->Rssi3Valid = 0;
            DebugLog("[VQ][Nivex] GetWLANStatus: Query RSSI3 Failed!");
        } else {
            status->Rssi3 = rssi;
            status->Rssi3Percent = rssi == -200 ? 0 : static_cast<uint32_t>(RssiToPercent(rssi));
            status->Rssi3Valid = 1;
        }
    }

    if (query.QueryLink == 1 && connected) {
        // Seeded from the record because GetSNR may leave either value unwritten; the noise values
        // below are seeded for the same reason.
        ULONG snr0 = status->Snr0;
        ULONG snr1 = status->Snr1;
        GetSNR(&snr0, &snr1);
        status->Snr0 = snr0;
        status->Snr1 = snr1;

        // Stays 0 for the older chips and when the sample fails. NoiseDbmNewer reads 0 as CCK and
        // then goes by the receive rate, so RxRateMbps must be set before GetNoiseLevel is called.
        ULONG rateWord = 0;
        if (!SampleLink(status, &rateWord))
            DebugLog("[VQ][Nivex] GetWLANStatus: Query LinkStatus Failed!\n");
        DebugLog("wLanStatus.txthroughput %.3f", status->TxThroughput);
        status->RxRateMbps = GetLastRxRate();

        // An antenna that gave no reading takes no part in the noise estimate.
        const int rssi3 = status->Rssi3Valid ? status->Rssi3 : -200;
        int noisePercent = status->NoisePercent;
        int noiseDbm = status->NoiseDbm;
        GetNoiseLevel(status->Rssi1, status->Rssi2, rssi3, status->Snr0, status->Snr1, &noisePercent, &noiseDbm,
                      rateWord, status->RxRateMbps);
        status->NoisePercent = noisePercent;
        status->NoiseDbm = noiseDbm;

        status->TxPower = GetTxPower();
        USHORT htRate = 0;
        GetHTStatus(&htRate);
        status->HtTxRate = htRate;
        m_netConfig.Read(m_Adapter.NetCfgInstanceId, static_cast<int>(mediaState), &status->NetConfig);
    }

    if (query.QueryStatistics == 1) {
        // Raw bytes, because the driver's layout has a counter that the record lacks;
        // RemapStatistics closes that gap. The two receive counts are read only when this answer
        // has arrived.
        uint8_t answer[kDriverStatisticsSize];
        if (!QueryValue(OID_802_11_STATISTICS, &answer)) {
            DebugLog("[VQ][Nivex] GetWLANStatus: Query Statistic Failed!\n");
        } else {
            RemapStatistics(answer, &status->Statistics);
            ULONG count = 0;
            if (QueryValue(OID_GEN_RCV_OK, &count))
                status->RxOkCount = count;
            else
                DebugLog("[VQ][Nivex] GetWLANStatus: Query OID_GEN_RCV_OK Failed!\n");
            if (QueryValue(OID_GEN_RCV_NO_BUFFER, &count))
                status->RxNoBufferCount = count;
            else
                DebugLog("[VQ][Nivex] GetWLANStatus: Query OID_GEN_RCV_NO_BUFFER Failed!\n");
        }
    }

    if (!leaveLogged)
        DebugLog("[VQ][Nivex] <-- MS80211::GetWLANStatus()\n");
    return NIVR_ERROR_SUCCESS;
}

// Reads both states from the one ExtraInfo word: 2 clears the hardware state, 3 the software
// state, so they are never both 0. The result of GetWLANStatus is not passed on; if it fails, the
// zeroed record leaves both at 1. Either pointer may be null.
int MS80211::QueryHWAndSWRadioState(int* hardware, int* software)
{
    int hw = 1;
    int sw = 1;
    VdWlanStatus status;
    memset(&status, 0, sizeof status);
    VdStatusQuery query = {};
    query.QueryExtraInfo = 1;
    GetWLANStatus(&status, query);
    if (status.ExtraInfo == 2)
        hw = 0;
    else if (status.ExtraInfo == 3)
        sw = 0;
    if (hardware)
        *hardware = hw;
    if (software)
        *software = sw;
    return NIVR_ERROR_SUCCESS;
}

// The caller's buffer must hold kNetworkTypeListSize bytes, since clearing and querying use that
// full size.
int MS80211::QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST* list)
{
    if (!list)
        return NIVR_ERROR_FAILURE;
    // The count must arrive; it is held to the types that came with it and
    // fit the record.
    memset(list, 0, kNetworkTypeListSize);
    ULONG returned = 0;
    const int ok = QueryOID(OID_802_11_NETWORK_TYPES_SUPPORTED, list, kNetworkTypeListSize, &returned);
    if (!AdapterFunc::CheckQueryAnswer(ok, returned, list, kNetworkTypeListSize, sizeof(ULONG)))
        return NIVR_ERROR_FAILURE;
    // The number of type entries that the buffer has room for after the leading count.
    const ULONG fit = (kNetworkTypeListSize - sizeof(ULONG)) / sizeof(NDIS_802_11_NETWORK_TYPE);
    list->NumberOfItems = AdapterFunc::AnsweredEntries(list->NumberOfItems, returned, sizeof(ULONG),
                                                       sizeof(NDIS_802_11_NETWORK_TYPE), fit);
    return NIVR_ERROR_SUCCESS;
}

// One link sample for both engines: the transmit rate, the throughputs
// since the last sample and the link quality in percent, smoothed with the
// last one (integers only: see LinkQualityPercent).
bool MS80211::SampleLink(VdWlanStatus* status, ULONG* rateWord)
{
    // Starts from the record's present contents because the older chips answer only 16 bytes, and
    // the rest must still hold defined values when the whole struct is copied back. If the query
    // fails, neither the record nor the sample members change.
    VdLinkStatus link;
    memcpy(&link, &status->LinkStatus, sizeof link);
    if (!GetLinkStatus(&link))
        return false;
    status->TxRateMbps = GetLastTxRate(link, rateWord);
    // Both directions need the flag as it was on entry, so it is cleared only after the second
    // call.
    status->TxThroughput = GetTxThroughput(m_bFirstSample, link);
    status->RxThroughput = GetRxThroughput(m_bFirstSample, link);
    m_bFirstSample = 0;
    // A raw quality of 50 becomes 50 x 6 / 5 + 10 = 70; with 60 from the last sample the result is
    // 65. The record thus receives the smoothed percent in place of the driver's raw value.
    const uint32_t quality = SmoothPercent(LinkQualityPercent(link.ChannelQuality), m_nLastLinkQuality);
    link.ChannelQuality = quality;
    m_nLastLinkQuality = quality;
    memcpy(&status->LinkStatus, &link, sizeof link);
    return true;
}

// The chip family decides the record size: 0 to 3 the shorter, 4 to 8 the longer. Any other family
// fails without a query.
int MS80211::GetLinkStatus(VdLinkStatus* out)
{
    const int family = m_Adapter.ChipFamily;
    size_t size = 0;
    if (family >= 0 && family <= 3)
        size = kLegacyLinkStatusSize;
    else if (IsNewerChipFamily(family))
        size = kNewerLinkStatusSize;
    else
        return 0;
    // The answer lands here first, so that a failed query leaves *out untouched.
    uint8_t local[kNewerLinkStatusSize];
    if (!QueryChecked(OidForOs(Oid::QueryLinkStatus), local, static_cast<ULONG>(size)))
        return 0;
    memcpy(out, local, size);
    return 1;
}

// The older chips' rate is already in the link record and needs no query; their rate word stays 0.
// SampleLink never reaches the final 1.0, because GetLinkStatus has by then refused other
// families.
double MS80211::GetLastTxRate(const VdLinkStatus& link, ULONG* rateWord)
{
    *rateWord = 0;
    const int family = m_Adapter.ChipFamily;
    if (family >= 0 && family <= 3)
        return GetLastTxRateforLegacy(link);
    if (IsNewerChipFamily(family))
        return GetLastTxRatefor11n(OidForOs(Oid::QueryLastTxRate), rateWord);
    return 1.0;
}

double MS80211::GetLastRxRate()
{
    const int family = m_Adapter.ChipFamily;
    if (family >= 0 && family <= 3)
        return GetLastRxRateforLegacy();
    if (IsNewerChipFamily(family)) {
        ULONG word = 0;
        // Receive and transmit words are decoded alike, so only the identifier differs. The word
        // itself is dropped: the noise estimate takes its mode from the transmit word.
        return GetLastTxRatefor11n(OidForOs(Oid::QueryLastRxRate), &word);
    }
    return 1.0;
}

// Word 0x818F has mode 2, short guard interval, 40 MHz and MCS 15, which gives 300.0. A failed
// read gives 1.0 and leaves *rateWord alone, whereas a word with an index its mode lacks gives 0.
double MS80211::GetLastTxRatefor11n(ULONG oid, ULONG* rateWord)
{
    ULONG word = 0;
    if (!QueryValue(oid, &word))
        return 1.0;
    *rateWord = word;
    return RateWordToMbps(word, m_HtTable);
}

double MS80211::GetLastTxRateforLegacy(const VdLinkStatus& link)
{
    // The driver counts in steps of 0.5 Mbit/s: 108 is 54 Mbit/s.
    return link.CurrentTxRate * 0.5;
}

double MS80211::GetLastRxRateforLegacy()
{
    ULONG index = 0;
    if (!QueryValue(OidForOs(Oid::QueryLastRxRate), &index))
        return 1.0;
    return LegacyRxRateMbps(index);
}

// The new byte count is stored even on the first sample, which gives the next one its base.
// 250,000 bytes more than last time give 250,000 x 8 / 1000 x 0.5 = 1000 kbit/s; the 0.5 holds
// only for samples two seconds apart.
double MS80211::GetTxThroughput(int firstSample, const VdLinkStatus& link)
{
    uint32_t previous = m_nLastTxBytes;
    const double kbps = ThroughputKbps(firstSample != 0, link.TxByteCount, &previous);
    m_nLastTxBytes = previous;
    return kbps;
}

double MS80211::GetRxThroughput(int firstSample, const VdLinkStatus& link)
{
    uint32_t previous = m_nLastRxBytes;
    const double kbps = ThroughputKbps(firstSample != 0, link.RxByteCount, &previous);
    m_nLastRxBytes = previous;
    return kbps;
}

void MS80211::GetSNR(ULONG* snr0, ULONG* snr1)
{
    // A reading the driver does not give leaves the value as it was.
    ULONG value = 0;
    if (QueryValue(kOidSnr0, &value))
        *snr0 = value;
    if (QueryValue(kOidSnr1, &value))
        *snr1 = value;
}

void MS80211::GetNoiseLevel(int rssi1, int rssi2, int rssi3, ULONG snr0, ULONG snr1, int* percent, int* dBm,
                            ULONG rateWord, double rxRateMbps)
{
    // Used only for the older chips, where a word of 48 gives 48 - 143 = -95 dBm and 16 percent.
    // On newer chips a best antenna of -75 dBm with an OFDM or HT word and a lower SNR of 20 gives
    // the same -95.
    ULONG noise = 0;
    QueryValue(OidForOs(Oid::QueryNoiseLevel), &noise);
    // Without an estimate (no antenna reading, or a receive rate that gives
    // none) both values stay as they were.
    if (!IsNewerChipFamily(m_Adapter.ChipFamily))
        *dBm = NoiseDbmLegacy(noise);
    else if (!NoiseDbmNewer(rssi1, rssi2, rssi3, snr0, snr1, rateWord, rxRateMbps, dBm))
        return;
    *percent = NoisePercent(*dBm);
}

ULONG MS80211::GetTxPower()
{
    ULONG power = 0;
    if (!QueryValue(OidForOs(Oid::QueryTxPowerLevel1), &power)) {
        DebugLog("[VQ][Nivex] MS80211::GetTxPower(): Query PROXY_VN_OID_QUERY_TX_POWER_LEVEL_1 failed\n");
        return 0;
    }
    // All bits set is reported as 100; other values pass unchanged. A result of 0 can be the
    // driver's own answer or a failed read.
    return power == 0xFFFFFFFFu ? 100u : power;
}

void MS80211::GetHTStatus(USHORT* out)
{
    if (!IsNewerChipFamily(m_Adapter.ChipFamily)) {
        *out = 0;
        return;
    }
    // The low 16 bits hold the whole rate word, mode bits included. It is queried anew here, so it
    // can differ from the word behind TxRateMbps if the rate changes in between.
    ULONG word = 0;
    QueryValue(OidForOs(Oid::QueryLastTxRate), &word);
    *out = static_cast<USHORT>(word & 0xFFFFu);
}
