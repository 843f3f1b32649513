// Link status: the arithmetic as functions, GetWLANStatus and its readers
// against a table driver, the TCP/IP settings, and the status exports.
#include <gtest/gtest.h>

#include <optional>

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <limits.h>
#include <string.h>

#include <memory>
#include <vector>

#include "ScopedFrame.h"
#include "FakeDriverEngine.h"
#include "ShortAnswers.h"
#include "Frame.h"
#include "HTTable.h"
#include "LinkStatusMath.h"
#include "NetConfig.h"
#include "RegProxy.h"
#include "SysInfo.h"
#include "Nivex.h"

// The exports under test, compiled into this program.

namespace {

// The maker's identifiers, before Vista / from Vista.
constexpr ULONG kExtraInfo = 0x0D71011D;
// The numbers in these names run one behind the fields they fill: OID_802_11_RSSI gives Rssi1,
// kRssi1 gives Rssi2 and kRssi2 gives Rssi3.
constexpr ULONG kRssi1 = 0x0D710125;
constexpr ULONG kRssi2 = 0x0D710134;
constexpr ULONG kSnr0 = 0x0D710135;
constexpr ULONG kSnr1 = 0x0D710136;
// Each pair names one value under both numberings. ConnectedWorld answers just one of the two, so
// a query under the wrong number fails and shows in the result.
constexpr ULONG kLinkStatusXp = 0x0D710102, kLinkStatusVista = 0xFF0C0009;
constexpr ULONG kLastTxRateXp = 0x0D71011C, kLastTxRateVista = 0xFF0C0021;
constexpr ULONG kLastRxRateXp = 0x0D71011B, kLastRxRateVista = 0xFF0C000E;
constexpr ULONG kNoiseXp = 0x0D71011A, kNoiseVista = 0xFF0C000A;
constexpr ULONG kTxPowerXp = 0x0D710118, kTxPowerVista = 0xFF0C0007;

// The fourth switch brings in the link record and the fifth the statistics. A switch has to be
// exactly 1 to count.
VdStatusQuery AllGroups()
{
    return VdStatusQuery{1, 1, 1, 1, 1};
}

// Replaces the global Windows version code for the length of a scope. The old value is kept in the
// object, so scopes can be nested as long as they end in reverse order, which local objects and
// members do by themselves.
class ScopedOsCode {
public:
    explicit ScopedOsCode(int code) : m_old(g_nOsCode) { g_nOsCode = code; }
    ~ScopedOsCode() { g_nOsCode = m_old; }

private:
    int m_old;
};

// A connected adapter that answers every identifier of the status query.
void ConnectedWorld(FakeDriverEngine& e, bool vista = false)
{
    // 0 means connected and 1 disconnected; the value decides which of the answers below the
    // engine asks for.
    e.AnswerValue<ULONG>(OID_GEN_MEDIA_CONNECT_STATUS, 0);
    e.AnswerValue<ULONG>(kExtraInfo, 0);
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 6;
    memcpy(ssid.Ssid, "Vandek", 6);
    e.AnswerValue(OID_802_11_SSID, ssid);
    const uint8_t bssid[6] = {0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};
    e.Answer(OID_802_11_BSSID, bssid, 6);
    e.AnswerValue<ULONG>(OID_802_11_INFRASTRUCTURE_MODE, 1);
    e.AnswerValue<ULONG>(OID_802_11_WEP_STATUS, 6);
    e.AnswerValue<ULONG>(OID_802_11_AUTHENTICATION_MODE, 7);
    NDIS_802_11_CONFIGURATION configuration = {};
    configuration.Length = sizeof configuration;
    configuration.BeaconPeriod = 100;
    configuration.DSConfig = 2437000;
    e.AnswerValue(OID_802_11_CONFIGURATION, configuration);
    // The first antenna is the best of the three at -60. The noise estimate of the newer chips
    // starts from the best one.
    e.AnswerValue<LONG>(OID_802_11_RSSI, -60);
    e.AnswerValue<LONG>(kRssi1, -65);
    e.AnswerValue<LONG>(kRssi2, -70);
    e.AnswerValue<ULONG>(kSnr0, 30);
    e.AnswerValue<ULONG>(kSnr1, 25);
    // In order: the transmit rate in units of half a megabit, the raw quality, the bytes sent, the
    // bytes received, and a word that only the 20-byte record has.
    const uint32_t link[5] = {108, 60, 1000, 2000, 0x55};
    // The length must match what the engine asks for by chip family, because a shorter answer is
    // treated as a failed query.
    e.Answer(vista ? kLinkStatusVista : kLinkStatusXp, link, e.Adapter().ChipFamily >= 4 ? 20 : 16);
    // 0x8087 decodes to HT MCS 7 at 40 MHz, 135 Mbit/s, and 0x4005 to OFDM 36 Mbit/s. Older chips
    // take the receive word as a plain index, so tests for them store a small number here instead.
    e.AnswerValue<ULONG>(vista ? kLastTxRateVista : kLastTxRateXp, 0x8087);
    e.AnswerValue<ULONG>(vista ? kLastRxRateVista : kLastRxRateXp, 0x4005);
    e.AnswerValue<ULONG>(vista ? kNoiseVista : kNoiseXp, 50);
    // The all-ones word is reported as 100 percent.
    e.AnswerValue<ULONG>(vista ? kTxPowerVista : kTxPowerXp, 0xFFFFFFFF);
    uint8_t statistics[176] = {};
    e.Answer(OID_802_11_STATISTICS, statistics, sizeof statistics);
    e.AnswerValue<ULONG>(OID_GEN_RCV_OK, 1234);
    e.AnswerValue<ULONG>(OID_GEN_RCV_NO_BUFFER, 5);
}

// Gives a record in which every byte is known beforehand. A field that still shows the pattern
// after a call was not written, which a record of zeros could not tell apart from a written 0.
VdWlanStatus Filled(uint8_t pattern)
{
    VdWlanStatus s;
    memset(&s, pattern, sizeof s);
    return s;
}

// Holds the version code at Windows XP for the whole test, whatever Windows it runs on, so the
// identifiers ending in Xp are the ones asked for. The member is built before the test body and
// restores the code after it.
class LinkStatusTest : public ::testing::Test {
protected:
    ScopedOsCode os{VD_OS_WINXP};
};

}  // namespace

// ---------------------------------------------------------------------------
// GetWLANStatus against the table driver
// ---------------------------------------------------------------------------

TEST_F(LinkStatusTest, ConnectedWithEveryGroup)
{
    // Family 4 is the lowest of the newer chips, which have the 20-byte link record, the transmit
    // rate word and a noise value worked out from the antennas.
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    VdWlanStatus s = Filled(0);
    ASSERT_EQ(e.GetWLANStatus(&s, AllGroups()), 1);

    EXPECT_EQ(s.State, VdStatus_Connected);
    EXPECT_EQ(s.Ssid.SsidLength, 6u);
    EXPECT_EQ(0, memcmp(s.Ssid.Ssid, "Vandek", 6));
    EXPECT_EQ(s.Bssid[1], 0x0C);
    EXPECT_EQ(s.InfrastructureMode, 1u);
    EXPECT_EQ(s.EncryptionStatus, 6u);
    EXPECT_EQ(s.AuthMode, 7u);
    EXPECT_EQ(s.Configuration.DSConfig, 2437000u);
    EXPECT_EQ(s.Rssi1, -60);
    // A first reading is not averaged with anything. The three antennas show the scale: -60, -65
    // and -70 dBm give 76, 63 and 50 percent, 13 less for each 5 dB.
    EXPECT_EQ(s.Rssi1Percent, 76u);
    EXPECT_EQ(s.Rssi2Valid, 1);
    EXPECT_EQ(s.Rssi2, -65);
    EXPECT_EQ(s.Rssi2Percent, 63u);
    EXPECT_EQ(s.Rssi3Valid, 1);
    EXPECT_EQ(s.Rssi3Percent, 50u);
    EXPECT_EQ(s.Snr0, 30u);
    EXPECT_EQ(s.Snr1, 25u);
    EXPECT_EQ(s.LinkStatus.CurrentTxRate, 108u);
    EXPECT_EQ(s.LinkStatus.ChannelQuality, 82u);  // 60 x 1.2 + 10
    EXPECT_EQ(s.LinkStatus.ExtraWord, 0x55u);
    EXPECT_DOUBLE_EQ(s.TxRateMbps, 135.0);
    EXPECT_DOUBLE_EQ(s.RxRateMbps, 36.0);
    EXPECT_DOUBLE_EQ(s.TxThroughput, 0.0);
    EXPECT_DOUBLE_EQ(s.RxThroughput, 0.0);
    // The estimate for a strong signal. The noise word 50 would have given 50 - 143 = -93.
    EXPECT_EQ(s.NoiseDbm, -92);
    EXPECT_EQ(s.NoisePercent, 26);
    EXPECT_EQ(s.TxPower, 100u);
    EXPECT_EQ(s.HtTxRate, 0x8087);
    EXPECT_EQ(s.RxOkCount, 1234u);
    EXPECT_EQ(s.RxNoBufferCount, 5u);
    EXPECT_EQ(e.FirstQuery(kLinkStatusXp)->length, 20u);
    EXPECT_EQ(e.FirstQuery(OID_802_11_STATISTICS)->length, 176u);
}

TEST_F(LinkStatusTest, SecondSampleSmoothsAndCountsThroughput)
{
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    VdWlanStatus s = Filled(0);
    // Only the signal and link groups are on, the two that carry values from one call to the next.
    VdStatusQuery query{0, 0, 1, 1, 0};
    // The first call has nothing to compare with. It stores the byte counters and the percentages,
    // and clears the first-sample mark that the next line reads.
    e.GetWLANStatus(&s, query);
    EXPECT_EQ(e.FirstSample(), 0);

    // The raw quality 90 comes to 118 and is capped at 100 before smoothing. The counters have
    // grown by 500 000 and 250 000 bytes.
    const uint32_t link[5] = {108, 90, 1000 + 500000, 2000 + 250000, 0};
    e.Answer(kLinkStatusXp, link, 20);
    e.AnswerValue<LONG>(OID_802_11_RSSI, -50);
    e.GetWLANStatus(&s, query);
    // 500 000 bytes x 8 / 2 s / 1000 = 2000 kbit/s.
    EXPECT_DOUBLE_EQ(s.TxThroughput, 2000.0);
    EXPECT_DOUBLE_EQ(s.RxThroughput, 1000.0);
    EXPECT_EQ(s.LinkStatus.ChannelQuality, 91u);  // (100 + 82) / 2, rounded
    EXPECT_EQ(s.Rssi1Percent, 88u);               // (100 + 76) / 2

    // The driver reset its counters.
    const uint32_t reset[5] = {108, 90, 10, 10, 0};
    // Both counters are now far below the stored ones. Such a drop must give 0, as an unsigned
    // difference would show up as an enormous rate.
    e.Answer(kLinkStatusXp, reset, 20);
    e.GetWLANStatus(&s, query);
    EXPECT_DOUBLE_EQ(s.TxThroughput, 0.0);
    EXPECT_DOUBLE_EQ(s.RxThroughput, 0.0);

    // A new engine starts over.
    FakeDriverEngine fresh(4);
    ConnectedWorld(fresh);
    fresh.Answer(kLinkStatusXp, link, 20);
    fresh.GetWLANStatus(&s, query);
    EXPECT_DOUBLE_EQ(s.TxThroughput, 0.0);
}

TEST_F(LinkStatusTest, RemovedDeviceWritesOnlyTheState)
{
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    // A failed query, unlike the answer without bytes further down, does set State to 0.
    e.Fail(OID_GEN_MEDIA_CONNECT_STATUS);
    VdWlanStatus s = Filled(0xAB);
    EXPECT_EQ(e.GetWLANStatus(&s, AllGroups()), 0);
    EXPECT_EQ(s.State, 0);
    const VdWlanStatus untouched = Filled(0xAB);
    // State takes the first four bytes of the record, so the comparison starts behind it.
    EXPECT_EQ(0, memcmp(reinterpret_cast<uint8_t*>(&s) + 4, reinterpret_cast<const uint8_t*>(&untouched) + 4,
                        sizeof s - 4));
    // Nothing further is asked once the connection state has failed.
    EXPECT_EQ(e.Requests().size(), 1u);

    // An answer without bytes: the record stays as it was.
    e.AnswerEmpty(OID_GEN_MEDIA_CONNECT_STATUS);
    s = Filled(0xAB);
    EXPECT_EQ(e.GetWLANStatus(&s, AllGroups()), 0);
    EXPECT_EQ(0, memcmp(&s, &untouched, sizeof s));
}

TEST_F(LinkStatusTest, DisconnectedReadsOnlyRssiAndStatistics)
{
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    // ConnectedWorld still answers everything else, so a query count of 0 below shows the engine's
    // own choice.
    e.AnswerValue<ULONG>(OID_GEN_MEDIA_CONNECT_STATUS, 1);
    VdWlanStatus s = Filled(0);
    EXPECT_EQ(e.GetWLANStatus(&s, AllGroups()), 1);
    EXPECT_EQ(s.State, VdStatus_Disconnected);
    EXPECT_EQ(e.Queries(OID_802_11_SSID), 0);
    EXPECT_EQ(e.Queries(OID_802_11_BSSID), 0);
    EXPECT_EQ(e.Queries(kLinkStatusXp), 0);
    EXPECT_EQ(e.Queries(kNoiseXp), 0);
    // The extra word is read without a connection too, since the radio switches come from it.
    EXPECT_EQ(e.Queries(kExtraInfo), 1);
    EXPECT_EQ(s.Rssi1, -60);
    EXPECT_EQ(s.Rssi3, -70);
    EXPECT_EQ(s.RxOkCount, 1234u);

    // An unknown state value leaves State as the caller had it.
    e.AnswerValue<ULONG>(OID_GEN_MEDIA_CONNECT_STATUS, 7);
    // The call still succeeds with an unknown value, but takes it as not connected: the SSID is
    // not asked for.
    s = Filled(0);
    s.State = 42;
    EXPECT_EQ(e.GetWLANStatus(&s, AllGroups()), 1);
    EXPECT_EQ(s.State, 42);
    EXPECT_EQ(e.Queries(OID_802_11_SSID), 0);
}

TEST_F(LinkStatusTest, OnlyTheGroupsAskedForAreRead)
{
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    VdWlanStatus s = Filled(0x11);
    EXPECT_EQ(e.GetWLANStatus(&s, VdStatusQuery{0, 0, 0, 0, 0}), 1);
    // The connection state is read whatever the switches say; every other query hangs on one of
    // them.
    EXPECT_EQ(e.QueriedOids(), std::vector<ULONG>{OID_GEN_MEDIA_CONNECT_STATUS});
    EXPECT_EQ(s.Rssi1, 0x11111111);

    // A switch counts only when it is exactly 1.
    e.ClearRequests();
    // Values such as 2 and -1 are true in C but must not switch a group on, so a plain test for
    // non-zero in the engine would break this.
    EXPECT_EQ(e.GetWLANStatus(&s, VdStatusQuery{2, -1, 2, 2, 2}), 1);
    EXPECT_EQ(e.QueriedOids(), std::vector<ULONG>{OID_GEN_MEDIA_CONNECT_STATUS});
}

TEST_F(LinkStatusTest, FailedQueriesKeepTheCallersValues)
{
    FakeDriverEngine e(4);
    e.AnswerValue<ULONG>(OID_GEN_MEDIA_CONNECT_STATUS, 0);  // nothing else answers
    // A failed query has three outcomes below. Some fields keep the caller's bytes, some are
    // cleared beforehand, and some get a fallback such as -200 dBm or 1 Mbit/s.
    VdWlanStatus s = Filled(0x22);
    EXPECT_EQ(e.GetWLANStatus(&s, AllGroups()), 1);
    EXPECT_EQ(s.ExtraInfo, 0x22222222u);
    EXPECT_EQ(s.Ssid.SsidLength, 0x22222222u);
    // Only the first byte of the name is cleared, which makes it an empty text. The length and the
    // bytes behind it stay as the caller had them.
    EXPECT_EQ(s.Ssid.Ssid[0], 0);
    EXPECT_EQ(s.Ssid.Ssid[1], 0x22);
    EXPECT_EQ(s.Bssid[0] | s.Bssid[5], 0);
    EXPECT_EQ(s.InfrastructureMode, 0x22222222u);
    EXPECT_EQ(s.AuthMode, 0x22222222u);
    EXPECT_EQ(s.Configuration.Length, 0x22222222u);
    // -200 is the mark for no reading and gives 0 percent. The noise calculation recognises it as
    // well and then measures nothing.
    EXPECT_EQ(s.Rssi1, -200);
    EXPECT_EQ(s.Rssi1Percent, 0u);
    EXPECT_EQ(s.Rssi2, -200);
    EXPECT_EQ(s.Rssi2Valid, 0);
    // The third antenna ends at 0, not at -200 like the second, so Rssi3Valid is what tells a
    // reader that there is no reading.
    EXPECT_EQ(s.Rssi3, 0);
    EXPECT_EQ(s.Rssi3Valid, 0);
    EXPECT_EQ(s.LinkStatus.ChannelQuality, 0x22222222u);
    // The pattern has no handy value as a double, so the expected one is taken from a second
    // record filled the same way.
    EXPECT_EQ(s.TxThroughput, Filled(0x22).TxThroughput);
    // Without a receive rate word the rate falls back to 1 Mbit/s, the lowest one.
    EXPECT_DOUBLE_EQ(s.RxRateMbps, 1.0);
    EXPECT_EQ(s.TxPower, 0u);
    EXPECT_EQ(s.HtTxRate, 0);
    EXPECT_EQ(s.Statistics.Length, 0x22222222u);
    EXPECT_EQ(s.RxOkCount, 0x22222222u);
    // No antenna gave a reading: nothing is measured, both values stay.
    EXPECT_EQ(s.NoiseDbm, 0x22222222);
    EXPECT_EQ(s.NoisePercent, 0x22222222);
    // Fields of other paths are never written.
    EXPECT_EQ(s.ConnectionMode, 0x22222222u);
    EXPECT_EQ(s.IsWapi, 0x22222222u);
    EXPECT_EQ(s.RxOkCount64, Filled(0x22).RxOkCount64);
}

TEST_F(LinkStatusTest, DriverAnswersAreSizeChecked)
{
    // An SSID length past the field is held to 32 bytes.
    {
        FakeDriverEngine e(4);
        ConnectedWorld(e);
        NDIS_802_11_SSID ssid;
        memset(&ssid, 'W', sizeof ssid);
        // The name field has 32 bytes. A length taken over as it came would send every later
        // reader of the name past its end.
        ssid.SsidLength = 65535;
        e.AnswerValue(OID_802_11_SSID, ssid);
        VdWlanStatus s = Filled(0);
        ASSERT_EQ(e.GetWLANStatus(&s, AllGroups()), 1);
        EXPECT_EQ(s.Ssid.SsidLength, 32u);
    }

    // Short answers are failed queries: no stray byte reaches the record.
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 6;
    memcpy(ssid.Ssid, "Vandek", 6);
    // Eight bytes are the length and the first four letters. The length says 6, so accepting the
    // answer would give a name that is partly missing.
    e.Answer(OID_802_11_SSID, &ssid, 8);
    const uint8_t bssid[4] = {1, 2, 3, 4};
    e.Answer(OID_802_11_BSSID, bssid, sizeof bssid);
    e.Answer(OID_802_11_CONFIGURATION, "\x20\0", 2);
    e.AnswerEmpty(OID_802_11_AUTHENTICATION_MODE);
    uint8_t statistics[176];
    memset(statistics, 0x77, sizeof statistics);
    e.Answer(OID_802_11_STATISTICS, statistics, 100);
    const uint32_t link[5] = {108, 60, 1000, 2000, 0x55};
    e.Answer(kLinkStatusXp, link, 12);
    // The driver claims 65535 bytes where two were written. The claim must not pass as a full
    // answer, so the antenna counts as silent.
    e.AnswerClaiming(kRssi1, "\x01\x02", 2, 65535);  // a count past the buffer
    VdWlanStatus s = Filled(0x33);
    ASSERT_EQ(e.GetWLANStatus(&s, AllGroups()), 1);
    EXPECT_EQ(s.Ssid.Ssid[0], 0);
    EXPECT_EQ(s.Ssid.SsidLength, 0x33333333u);
    EXPECT_EQ(s.Bssid[0] | s.Bssid[1] | s.Bssid[5], 0);
    EXPECT_EQ(s.Configuration.Length, 0x33333333u);
    EXPECT_EQ(s.AuthMode, 0x33333333u);
    EXPECT_EQ(s.Statistics.Length, 0x33333333u) << "the statistics need their full length";
    // The receive counters have valid answers here and are still left alone: they are read only
    // after the statistics have arrived.
    EXPECT_EQ(s.RxOkCount, 0x33333333u);
    EXPECT_EQ(s.LinkStatus.ChannelQuality, 0x33333333u);
    EXPECT_EQ(s.Rssi2, -200);
    EXPECT_EQ(s.Rssi2Valid, 0);

    // Network types: the count is held to the types that fit.
    uint32_t types[5] = {0xFFFFFFFF, 1, 2, 3, 4};
    e.Answer(OID_802_11_NETWORK_TYPES_SUPPORTED, types, sizeof types);
    uint32_t out[5];
    memset(out, 0x44, sizeof out);
    EXPECT_EQ(e.QueryNetworkTypeSupport(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(out)), 1);
    EXPECT_EQ(out[0], 4u);
    EXPECT_EQ(out[4], 4u);
    e.AnswerEmpty(OID_802_11_NETWORK_TYPES_SUPPORTED);
    EXPECT_EQ(e.QueryNetworkTypeSupport(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(out)), 0);
}

TEST_F(LinkStatusTest, NoisePerChipFamily)
{
    struct Case {
        int family;
        int dBm, percent;
    };
    // The world: noise word 50, best antenna -60 dBm.
    const Case cases[] = {{0, -93, 23}, {1, -93, 23}, {2, -93, 23}, {3, -93, 23}, {4, -92, 26},
                          {5, -92, 26}, {6, -92, 26}, {7, -92, 26}, {8, -92, 26}, {9, -93, 23}};
    for (const Case& c : cases) {
        FakeDriverEngine e(c.family);
        ConnectedWorld(e);
        VdWlanStatus s = Filled(0);
        e.GetWLANStatus(&s, AllGroups());
        EXPECT_EQ(s.NoiseDbm, c.dBm) << c.family;
        EXPECT_EQ(s.NoisePercent, c.percent) << c.family;
    }

    // A weak link on a newer chip: the best antenna less the smaller SNR.
    FakeDriverEngine e(5);
    ConnectedWorld(e);
    // At -80 the best antenna no longer counts as strong. The smaller SNR is 25, so the noise is
    // -80 - 25 = -105, and anything at or below -100 is 0 percent.
    e.AnswerValue<LONG>(OID_802_11_RSSI, -80);
    e.AnswerValue<LONG>(kRssi1, -85);
    e.AnswerValue<LONG>(kRssi2, -90);
    VdWlanStatus s = Filled(0);
    e.GetWLANStatus(&s, AllGroups());
    EXPECT_EQ(s.NoiseDbm, -105);
    EXPECT_EQ(s.NoisePercent, 0);
}

TEST_F(LinkStatusTest, OlderChipsRatesAndLinkRecord)
{
    struct Case {
        int rxIndex;  // -1: the query fails
        double rx;
    };
    // The index runs over the CCK rates and then the OFDM rates, 0 to 11. Index 12 and a failed
    // query both end at 1 Mbit/s.
    const Case cases[] = {{0, 1.0}, {2, 5.5}, {7, 18.0}, {11, 54.0}, {12, 1.0}, {-1, 1.0}};
    for (const Case& c : cases) {
        FakeDriverEngine e(2);
        ConnectedWorld(e);
        if (c.rxIndex < 0)
            e.Fail(kLastRxRateXp);
        else
            e.AnswerValue<ULONG>(kLastRxRateXp, static_cast<ULONG>(c.rxIndex));
        VdWlanStatus s = Filled(0x33);
        e.GetWLANStatus(&s, AllGroups());
        EXPECT_DOUBLE_EQ(s.RxRateMbps, c.rx) << c.rxIndex;
        // Older chips have no transmit rate word. The rate comes from the first word of the link
        // record, 108 x 0.5.
        EXPECT_DOUBLE_EQ(s.TxRateMbps, 54.0);  // 108 half-megabits
        EXPECT_EQ(e.FirstQuery(kLinkStatusXp)->length, 16u);
        EXPECT_EQ(s.LinkStatus.ExtraWord, 0x33333333u);  // not in the older record
        EXPECT_EQ(s.HtTxRate, 0);
        EXPECT_EQ(e.Queries(kLastTxRateXp), 0);
    }

    // A family outside 0..8 reads no link record and gives 1 Mbit/s.
    FakeDriverEngine odd(9);
    ConnectedWorld(odd);
    VdWlanStatus s = Filled(0x44);
    odd.GetWLANStatus(&s, AllGroups());
    EXPECT_EQ(odd.Queries(kLinkStatusXp), 0);
    EXPECT_EQ(s.LinkStatus.CurrentTxRate, 0x44444444u);
    EXPECT_DOUBLE_EQ(s.RxRateMbps, 1.0);
}

TEST_F(LinkStatusTest, IdentifierNumberingFollowsTheWindowsVersion)
{
    struct Case {
        int os;
        int family;
        std::vector<ULONG> expected;
    };
    // The numbering changes at Vista itself: NT 5.2 still uses the old one. The family 0 rows have
    // no transmit rate identifier because older chips are not asked for it.
    const Case cases[] = {
        {VD_OS_WINXP, 4, {kLinkStatusXp, kLastTxRateXp, kLastRxRateXp, kNoiseXp, kTxPowerXp}},
        {VD_OS_WIN7, 4, {kLinkStatusVista, kLastTxRateVista, kLastRxRateVista, kNoiseVista, kTxPowerVista}},
        {VD_OS_VISTA, 0, {kLinkStatusVista, kLastRxRateVista, kNoiseVista, kTxPowerVista}},
        {VD_OS_NT52, 0, {kLinkStatusXp, kLastRxRateXp, kNoiseXp, kTxPowerXp}},
    };
    for (const Case& c : cases) {
        // Hides the fixture's member of the same name and puts back the XP code at the end of each
        // round.
        ScopedOsCode os(c.os);
        FakeDriverEngine e(c.family);
        // Only the numbering of this Windows version gets answers, so the rate check below fails
        // too if the engine picks the other one.
        ConnectedWorld(e, c.os >= VD_OS_VISTA);
        VdWlanStatus s = Filled(0);
        e.GetWLANStatus(&s, AllGroups());
        for (ULONG oid : c.expected)
            EXPECT_GE(e.Queries(oid), 1) << c.os << " " << std::hex << oid;
        // Only the newer chips decode the rate word into 135; family 0 reports the 54 from its
        // link record.
        if (c.family == 4) {
            EXPECT_DOUBLE_EQ(s.TxRateMbps, 135.0) << c.os;
        }
    }
}

TEST_F(LinkStatusTest, TransmitPower)
{
    struct Case {
        bool answers;
        ULONG value, percent;
    };
    // Other values than all ones pass through as they are. A query that fails gives 0, the same as
    // a driver that reports 0.
    const Case cases[] = {{true, 0xFFFFFFFF, 100}, {true, 37, 37}, {true, 0, 0}, {false, 0, 0}};
    for (const Case& c : cases) {
        FakeDriverEngine e(4);
        if (c.answers)
            e.AnswerValue(kTxPowerXp, c.value);
        EXPECT_EQ(e.GetTxPower(), c.percent);
    }
}

TEST_F(LinkStatusTest, RadioSwitches)
{
    struct Case {
        bool answers;
        ULONG extra;
        int hardware, software;
    };
    // 2 turns the hardware switch off and 3 the software switch, each leaving the other on. The
    // remaining values, and a driver that does not answer, count as both on.
    const Case cases[] = {{true, 0, 1, 1}, {true, 2, 0, 1}, {true, 3, 1, 0}, {true, 1, 1, 1}, {false, 0, 1, 1}};
    for (const Case& c : cases) {
        FakeDriverEngine e(4);
        e.AnswerValue<ULONG>(OID_GEN_MEDIA_CONNECT_STATUS, 0);
        if (c.answers)
            e.AnswerValue(kExtraInfo, c.extra);
        // 7 is neither on nor off, so both results must come from the call.
        int hardware = 7, software = 7;
        EXPECT_EQ(e.QueryHWAndSWRadioState(&hardware, &software), 1);
        EXPECT_EQ(hardware, c.hardware) << c.extra;
        EXPECT_EQ(software, c.software) << c.extra;
        // Only the connection state and the extra word were asked.
        EXPECT_EQ(e.Queries(OID_802_11_RSSI), 0);
    }
}

TEST_F(LinkStatusTest, NetworkTypesAreReadIntoTwentyBytes)
{
    FakeDriverEngine e(4);
    const ULONG list[5] = {3, Ndis802_11DS, Ndis802_11OFDM24, Ndis802_11OFDM5, 0};
    e.Answer(OID_802_11_NETWORK_TYPES_SUPPORTED, list, sizeof list);
    // The Windows type declares room for a single network type, but the engine asks for 20 bytes.
    // A caller has to pass a buffer of five words and cast it, as here.
    ULONG out[5] = {};
    EXPECT_EQ(e.QueryNetworkTypeSupport(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(out)), 1);
    EXPECT_EQ(out[0], 3u);
    EXPECT_EQ(out[3], static_cast<ULONG>(Ndis802_11OFDM5));
    EXPECT_EQ(e.FirstQuery(OID_802_11_NETWORK_TYPES_SUPPORTED)->length, 20u);
}

TEST_F(LinkStatusTest, ShortAnswersAreFailedQueries)
{
    FakeDriverEngine e(4);
    ConnectedWorld(e);
    // Puts the return value and the raw bytes of one field into a single text, so one comparison
    // covers both. Bytes that were not written show up as 0x5A.
    const auto statusText = [&](size_t offset, size_t size) {
        VdWlanStatus s = Filled(0x5A);
        const int result = e.GetWLANStatus(&s, AllGroups());
        return std::to_string(result) + ":" + std::string(reinterpret_cast<const char*>(&s) + offset, size);
    };
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 6;
    memcpy(ssid.Ssid, "Vandek", 6);
    const uint32_t link[5] = {108, 60, 1000, 2000, 0x55};
    const ULONG types[4] = {3, Ndis802_11DS, Ndis802_11OFDM24, Ndis802_11OFDM5};

    // Each case names an identifier, its complete answer, a closure that reads it through the
    // engine and the text this reading must give. The second antenna's expected bytes are -65 in
    // little-endian order.
    const ShortAnswerCase cases[] = {
        {"the network's name", OID_802_11_SSID, BytesOf(ssid),
         [&] { return statusText(offsetof(VdWlanStatus, Ssid), sizeof ssid); },
         "1:" + std::string(reinterpret_cast<const char*>(&ssid), sizeof ssid)},
        {"the link status record", kLinkStatusXp, BytesOf(link),
         [&] {
             VdLinkStatus out;
             memset(&out, 0x5A, sizeof out);
             // GetLinkStatus hands over the record as the driver sent it, with the quality still
             // the raw 60. GetWLANStatus is where it becomes 82 percent.
             const int result = e.GetLinkStatus(&out);
             return std::to_string(result) + ":" + std::string(reinterpret_cast<const char*>(&out), sizeof out);
         },
         "1:" + std::string(reinterpret_cast<const char*>(link), sizeof link)},
        {"the second antenna's signal", kRssi1, BytesOf(LONG{-65}),
         [&] { return statusText(offsetof(VdWlanStatus, Rssi2), sizeof(LONG)); },
         "1:" + std::string("\xBF\xFF\xFF\xFF", 4)},
        // A counted list: the count must arrive.
        {"the network types", OID_802_11_NETWORK_TYPES_SUPPORTED, BytesOf(types),
         [&] {
             ULONG out[5];
             memset(out, 0x44, sizeof out);
             // The text holds the count and the third type, so a list cut short on the way would
             // differ.
             const int result = e.QueryNetworkTypeSupport(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(out));
             return std::to_string(result) + ":" + std::to_string(out[0]) + "," + std::to_string(out[3]);
         },
         "1:3,2", sizeof(ULONG)},
    };
    for (const ShortAnswerCase& c : cases)
        ExpectShortAnswersFail(e, c);

    // Types beyond what came are not counted.
    e.Answer(OID_802_11_NETWORK_TYPES_SUPPORTED, types, 12);
    ULONG out[5];
    EXPECT_EQ(e.QueryNetworkTypeSupport(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(out)), 1);
    EXPECT_EQ(out[0], 2u);

    // The connection state: a short word fails and leaves the record as it was.
    for (size_t n : ShortSizes(sizeof(ULONG))) {
        const ULONG connected = 0;
        e.Answer(OID_GEN_MEDIA_CONNECT_STATUS, &connected, n);
        VdWlanStatus s = Filled(0xAB);
        EXPECT_EQ(e.GetWLANStatus(&s, AllGroups()), 0) << n;
        const VdWlanStatus untouched = Filled(0xAB);
        EXPECT_EQ(0, memcmp(&s, &untouched, sizeof s)) << n;
    }
}

// ---------------------------------------------------------------------------
// TCP/IP settings
// ---------------------------------------------------------------------------

namespace {

// The tests create and delete a registry key of this name. It must not be the identifier of a real
// interface on the machine, whose settings would be lost.
const char kTestInterface[] = "{6E1F1A2B-0000-4E1D-9A00-00000000C0DE}";
// This is the live TCP/IP branch of the local machine, so the process needs the rights to write
// there.
const char kInterfaces[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";

std::string InterfacePath()
{
    return std::string(kInterfaces) + kTestInterface;
}

void SetText(HKEY key, const char* name, const char* text, DWORD type = REG_SZ)
{
    // The size of a registry text counts the closing zero, hence the + 1.
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
}

void SetDword(HKEY key, const char* name, DWORD value)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::string GetText(HKEY key, const char* name)
{
    char text[128] = "";
    // One byte less than the buffer is offered. The last byte stays 0, so the text ends even if
    // the stored value has no closing zero.
    DWORD size = sizeof text - 1;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
        return "<missing>";
    return text;
}

// The interface key of the test, with a registry access object in place
// for the registry functions that write it.
class TcpipKey {
public:
    TcpipKey()
    {
        // A proxy is installed only where none exists. m_proxy then marks this object as its
        // owner, and the destructor clears the global pointer only in that case.
        if (!g_pRegProxy) {
            m_proxy.reset(new CRegProxy(0, 0, 0, 1, 0));
            g_pRegProxy = m_proxy.get();
        }
        // Removes what an aborted run may have left behind; a leftover value would spoil the
        // checks for missing ones.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, InterfacePath().c_str());
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, InterfacePath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
    }
    ~TcpipKey()
    {
        // The handle is closed first because Windows keeps a deleted key until its last handle is
        // gone. The global pointer is cleared in this body, before the member that owns the proxy
        // is destroyed.
        RegCloseKey(key);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, InterfacePath().c_str());
        if (m_proxy)
            g_pRegProxy = nullptr;
    }
    HKEY key = nullptr;

private:
    std::unique_ptr<CRegProxy> m_proxy;
};

bool Is(const uint8_t* address, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return address[0] == a && address[1] == b && address[2] == c && address[3] == d;
}

}  // namespace

TEST(NetConfigTest, InterfaceKeyStaticAndDhcp)
{
    TcpipKey k;
    ASSERT_TRUE(k.key);
    SetDword(k.key, "EnableDHCP", 0);
    // The literal is split because "\010" would be read as one octal character. Its own closing
    // zero makes the second zero that ends the list, and sizeof counts it.
    const char multi[] = "192.168.7.20\0" "10.0.0.1\0";
    RegSetValueExA(k.key, "IPAddress", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
    SetText(k.key, "SubnetMask", "255.255.255.0");
    SetText(k.key, "DefaultGateway", "192.168.7.1");
    SetText(k.key, "NameServer", "8.8.8.8,8.8.4.4");
    // DHCP values lie beside the static ones while DHCP is off. None of them may reach the result,
    // so DhcpServer is expected to stay 0.
    SetText(k.key, "DhcpIPAddress", "172.16.0.9");
    SetText(k.key, "DhcpServer", "172.16.0.1");

    VdNetConfig config;
    memset(&config, 0, sizeof config);
    NetConfig::ReadInterfaceKey(k.key, &config);
    EXPECT_TRUE(Is(config.IpAddress, 192, 168, 7, 20));
    EXPECT_TRUE(Is(config.SubnetMask, 255, 255, 255, 0));
    EXPECT_TRUE(Is(config.DefaultGateway, 192, 168, 7, 1));
    EXPECT_TRUE(Is(config.NameServer1, 8, 8, 8, 8));
    EXPECT_TRUE(Is(config.NameServer2, 8, 8, 4, 4));
    EXPECT_TRUE(Is(config.DhcpServer, 0, 0, 0, 0));
    EXPECT_EQ(config.DhcpEnabled, 0);

    // The static values remain in the key, but with DHCP on only the DHCP names are read. The mask
    // and the gateway therefore come out as 0 instead of falling back to the static ones.
    SetDword(k.key, "EnableDHCP", 1);
    SetText(k.key, "DhcpNameServer", "1.1.1.1");
    // A text longer than an address is not taken.
    SetText(k.key, "DhcpSubnetMask", std::string(200, '9').c_str());
    memset(&config, 0, sizeof config);
    NetConfig::ReadInterfaceKey(k.key, &config);
    EXPECT_TRUE(Is(config.IpAddress, 172, 16, 0, 9));
    EXPECT_TRUE(Is(config.DhcpServer, 172, 16, 0, 1));
    EXPECT_TRUE(Is(config.NameServer1, 1, 1, 1, 1));
    EXPECT_TRUE(Is(config.NameServer2, 0, 0, 0, 0));
    EXPECT_TRUE(Is(config.SubnetMask, 0, 0, 0, 0));
    EXPECT_TRUE(Is(config.DefaultGateway, 0, 0, 0, 0));
    EXPECT_EQ(config.DhcpEnabled, 0);  // not taken from the registry
}

TEST(NetConfigTest, AdapterEntryByInstanceIdWithDnsServers)
{
    IP_ADAPTER_INFO first = {}, second = {};
    first.Next = &second;
    strcpy(first.AdapterName, "{11111111-2222-3333-4444-555555555555}");
    strcpy(first.Description, "Vandek Wireless LAN Card");  // a name prefix alone does not match
    // Lower case on purpose against the upper case of kTestInterface: the identifiers must match
    // regardless of case.
    strcpy(second.AdapterName, "{6e1f1a2b-0000-4e1d-9a00-00000000c0de}");
    strcpy(second.Description, "Other");
    strcpy(second.IpAddressList.IpAddress.String, "10.1.2.3");
    strcpy(second.IpAddressList.IpMask.String, "255.0.0.0");
    strcpy(second.GatewayList.IpAddress.String, "10.0.0.254");
    strcpy(second.DhcpServer.IpAddress.String, "10.0.0.1");
    // An address that must not turn up in the result, since the name servers are to come from the
    // DNS list passed in.
    strcpy(second.PrimaryWinsServer.IpAddress.String, "10.9.9.9");
    second.DhcpEnabled = 1;

    EXPECT_EQ(NetConfig::FindAdapterEntry(&first, "Vandek Wireless LAN Card"), nullptr);
    // An empty identifier must find nothing rather than the first entry.
    EXPECT_EQ(NetConfig::FindAdapterEntry(&first, ""), nullptr);
    const IP_ADAPTER_INFO* entry = NetConfig::FindAdapterEntry(&first, kTestInterface);
    ASSERT_EQ(entry, &second);

    IP_ADDR_STRING dns2 = {};
    strcpy(dns2.IpAddress.String, "9.9.9.9");
    IP_ADDR_STRING dns1 = {};
    dns1.Next = &dns2;
    strcpy(dns1.IpAddress.String, "1.0.0.1");
    VdNetConfig config;
    // Starts from a pattern, so every address checked below must have been written by the call.
    memset(&config, 0x77, sizeof config);
    NetConfig::ApplyAdapterEntry(*entry, &dns1, &config);
    EXPECT_TRUE(Is(config.IpAddress, 10, 1, 2, 3));
    EXPECT_TRUE(Is(config.SubnetMask, 255, 0, 0, 0));
    EXPECT_TRUE(Is(config.DefaultGateway, 10, 0, 0, 254));
    EXPECT_TRUE(Is(config.DhcpServer, 10, 0, 0, 1));
    EXPECT_TRUE(Is(config.NameServer1, 1, 0, 0, 1));  // DNS, not WINS
    EXPECT_TRUE(Is(config.NameServer2, 9, 9, 9, 9));
    EXPECT_EQ(config.DhcpEnabled, 1);

    NetConfig::ApplyAdapterEntry(*entry, nullptr, &config);
    EXPECT_TRUE(Is(config.NameServer1, 0, 0, 0, 0));
}

namespace {

// What reading an interface that IP Helper does not list answers on this
// machine: no entry for it, or no adapters at all.
int UnlistedInterfaceAnswer()
{
    // Asking with no buffer only fetches the size. ERROR_NO_DATA means that the machine has no
    // adapters, and any other answer is taken to mean that there is a list without this interface.
    ULONG size = 0;
    return GetAdaptersInfo(nullptr, &size) == ERROR_NO_DATA ? NIVR_ERROR_DEVICE_LIST : NIVR_ERROR_NO_DEVICE;
}

}  // namespace

TEST(NetConfigTest, ReadUnknownAdapterKeepsTheRegistryValues)
{
    TcpipKey k;
    SetDword(k.key, "EnableDHCP", 0);
    SetText(k.key, "IPAddress", "192.168.9.9");
    VdNetConfig config;
    memset(&config, 0x55, sizeof config);
    // No IP Helper entry carries this identifier.
    EXPECT_EQ(AdapterFunc::ReadNetConfig(kTestInterface, &config), UnlistedInterfaceAnswer());
    EXPECT_TRUE(Is(config.IpAddress, 192, 168, 9, 9));
    EXPECT_TRUE(Is(config.SubnetMask, 0, 0, 0, 0));
    EXPECT_EQ(config.DhcpEnabled, 0);
}

TEST(NetConfigTest, WriteStaticAndDhcp)
{
    TcpipKey k;
    // The writer compares the wanted mode with this stored one, so the order of the steps below
    // matters: each write changes what the next one starts from.
    SetDword(k.key, "EnableDHCP", 1);
    VdNetConfig config = {};
    const uint8_t ip[4] = {192, 168, 5, 50}, mask[4] = {255, 255, 255, 0}, dns1[4] = {8, 8, 8, 8},
                  dns2[4] = {8, 8, 4, 4}, server[4] = {192, 168, 5, 1};
    memcpy(config.IpAddress, ip, 4);
    memcpy(config.SubnetMask, mask, 4);
    memcpy(config.NameServer1, dns1, 4);
    memcpy(config.NameServer2, dns2, 4);
    memcpy(config.DhcpServer, server, 4);

    // DHCP on and staying on: nothing written.
    config.DhcpEnabled = 1;
    EXPECT_EQ(AdapterFunc::WriteNetConfig(kTestInterface, "PCI\\VEN_1814&DEV_0781", &config), 1);
    EXPECT_EQ(GetText(k.key, "DhcpIPAddress"), "<missing>");

    config.DhcpEnabled = 0;
    EXPECT_EQ(AdapterFunc::WriteNetConfig(kTestInterface, "PCI\\VEN_1814&DEV_0781", &config), 1);
    // 7 is no valid setting, so a value that could not be read would not pass for 0.
    DWORD dhcp = 7, size = sizeof dhcp, type = 0;
    RegQueryValueExA(k.key, "EnableDHCP", nullptr, &type, reinterpret_cast<BYTE*>(&dhcp), &size);
    EXPECT_EQ(dhcp, 0u);
    EXPECT_EQ(GetText(k.key, "IPAddress"), "192.168.5.50");
    EXPECT_EQ(GetText(k.key, "SubnetMask"), "255.255.255.0");
    EXPECT_EQ(GetText(k.key, "DefaultGateway"), "<missing>");  // 0.0.0.0 is not written
    EXPECT_EQ(GetText(k.key, "NameServer"), "8.8.8.8,8.8.4.4");
    EXPECT_EQ(GetText(k.key, "DhcpServer"), "<missing>");

    // From static to DHCP: the DHCP names.
    config.DhcpEnabled = 1;
    memset(config.NameServer2, 0, 4);
    // The write before left EnableDHCP at 0, which makes this a change of mode, so the values are
    // written this time.
    EXPECT_EQ(AdapterFunc::WriteNetConfig(kTestInterface, "PCI\\VEN_1814&DEV_0781", &config), 1);
    EXPECT_EQ(GetText(k.key, "DhcpIPAddress"), "192.168.5.50");
    EXPECT_EQ(GetText(k.key, "DhcpNameServer"), "8.8.8.8");

    // What was written reads back.
    VdNetConfig back;
    // The return value is not looked at, as IP Helper does not list this interface and the call
    // reports that. The record is filled from the registry.
    AdapterFunc::ReadNetConfig(kTestInterface, &back);
    EXPECT_TRUE(Is(back.IpAddress, 192, 168, 5, 50));
    EXPECT_TRUE(Is(back.NameServer1, 8, 8, 8, 8));

    // No key, no settings, no interface: nothing written, and a failure says so.
    EXPECT_EQ(AdapterFunc::WriteNetConfig("{00000000-DEAD-0000-0000-000000000000}", "X", &config), 0);
    EXPECT_EQ(AdapterFunc::WriteNetConfig(kTestInterface, "X", nullptr), 0);
    EXPECT_EQ(AdapterFunc::WriteNetConfig("", "X", &config), 0);
}

// ---------------------------------------------------------------------------
// The status exports over the table driver
// ---------------------------------------------------------------------------

namespace {

// Sets up what the exports work on: an engine with the table driver inside a frame, and a selected
// adapter whose instance identifier is that of the test key. The version code is a member, so it
// is already XP when SetUp builds the engine.
class StatusExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = new FakeDriverEngine(4);
        ConnectedWorld(*engine);
        // The frame needs an engine that exists only from the line before, so it is built in place
        // here and not as a plain member.
        frame.emplace(engine);
        strcpy(g_SelectedAdapter.NetCfgInstanceId, kTestInterface);
    }
    void TearDown() override
    {
        // The frame was given the engine's pointer, so it goes first and the engine after it.
        frame.reset();
        delete engine;
    }
    FakeDriverEngine* engine = nullptr;
    std::optional<testsupport::ScopedFrame> frame;
    ScopedOsCode os{VD_OS_WINXP};
};

}  // namespace

TEST_F(StatusExportTest, GuardsAndDispatch)
{
    VdWlanStatus s = Filled(0);
    EXPECT_EQ(NIVR_QueryWLANStatus(&s, AllGroups()), 1);
    EXPECT_DOUBLE_EQ(s.TxRateMbps, 135.0);

    // The query passes by value: each switch reaches the engine.
    engine->ClearRequests();
    EXPECT_EQ(NIVR_QueryWLANStatus(&s, VdStatusQuery{0, 0, 0, 0, 1}), 1);
    EXPECT_EQ(engine->Queries(OID_802_11_STATISTICS), 1);
    EXPECT_EQ(engine->Queries(OID_802_11_RSSI), 0);

    // The MAC address comes from the selected adapter's device, which
    // here (the null device) does not answer.
    uint8_t mac[6] = {};
    // A device that is present but does not answer gives -99, other than the -9 for a missing one
    // below.
    EXPECT_EQ(NIVR_QueryMacAddrs(reinterpret_cast<NDIS_802_11_MAC_ADDRESS*>(mac)), -99);

    int hardware = 0, software = 0;
    engine->AnswerValue<ULONG>(kExtraInfo, 3);
    EXPECT_EQ(NIVR_QueryHWAndSWRadioState(&hardware, &software), 1);
    EXPECT_EQ(hardware, 1);
    EXPECT_EQ(software, 0);

    ULONG types[5] = {};
    // ConnectedWorld stores no answer for the network types, so the engine's 0 comes through the
    // export unchanged.
    EXPECT_EQ(NIVR_QueryNetworkTypeSupport(reinterpret_cast<NDIS_802_11_NETWORK_TYPE_LIST*>(types)), 0);

    // The selected adapter's device is gone.
    strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\{DEADBEEF-0000-0000-0000-000000000000}");
    EXPECT_EQ(NIVR_QueryWLANStatus(&s, AllGroups()), -9);
    EXPECT_EQ(NIVR_QueryMacAddrs(reinterpret_cast<NDIS_802_11_MAC_ADDRESS*>(mac)), -9);
    // The device check comes before the check of the pointer: with the device in place the same
    // null record gives -99.
    EXPECT_EQ(NIVR_ReadNetConfig(&g_SelectedAdapter, nullptr), -9);
    EXPECT_EQ(NIVR_QueryHWAndSWRadioState(&hardware, &software), -9);

    // The device is still missing and two of the pointers are null, yet the result is -2, so the
    // check for initialization comes first.
    g_bInitialized = false;
    EXPECT_EQ(NIVR_QueryWLANStatus(&s, AllGroups()), -2);
    EXPECT_EQ(NIVR_WriteNetConfig(&g_SelectedAdapter, nullptr), -2);
    EXPECT_EQ(NIVR_QueryNetworkTypeSupport(nullptr), -2);
}

TEST_F(StatusExportTest, NetConfigThroughTheExports)
{
    TcpipKey k;
    SetDword(k.key, "EnableDHCP", 0);
    SetText(k.key, "IPAddress", "192.168.3.3");
    VdNetConfig config;
    memset(&config, 0x55, sizeof config);
    // The export finds the registry key through the instance identifier that SetUp put into the
    // selected adapter.
    EXPECT_EQ(NIVR_ReadNetConfig(&g_SelectedAdapter, &config), UnlistedInterfaceAnswer());
    EXPECT_TRUE(Is(config.IpAddress, 192, 168, 3, 3));
    EXPECT_EQ(NIVR_ReadNetConfig(&g_SelectedAdapter, nullptr), -99);

    config.DhcpEnabled = 0;
    const uint8_t ip[4] = {10, 0, 0, 7};
    memcpy(config.IpAddress, ip, 4);
    memset(config.NameServer1, 0, 4);
    // The key is static and stays static, and the address is written nevertheless. Only DHCP
    // staying on makes the writer leave the key alone.
    EXPECT_EQ(NIVR_WriteNetConfig(&g_SelectedAdapter, &config), 1);
    EXPECT_EQ(GetText(k.key, "IPAddress"), "10.0.0.7");
}
