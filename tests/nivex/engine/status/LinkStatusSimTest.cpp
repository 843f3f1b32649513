// The status exports through Nivex.dll against the simulated adapter (the
// USB adapter of family VNK31, which answers the 20-byte link record).
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <vector>

#include "NivexTypes.h"
#include "SimNivexTest.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Call signatures for functions that are looked up by name in the DLL at run time. The compiler
// cannot compare them with the exports, so a wrong parameter list or calling convention shows only
// when the call goes astray.
typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* ListFn)(VdAdapterList*, int);
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
typedef int(__stdcall* StatusFn)(VdWlanStatus*, VdStatusQuery);
typedef int(__stdcall* PtrFn)(void*);
typedef int(__stdcall* RadioFn)(int*, int*);

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

// SetUp loads the DLL and selects the USB adapter; a test then calls Connect to give the simulated
// driver its answers, and overrides single ones afterwards. The exports are called as a client
// program would call them.
class LinkStatusSimTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, so no later line works with a DLL that did not load.
        ASSERT_NO_FATAL_FAILURE(LoadNivex("[Settings]\r\nDebugMode=0\r\nSupplicant=9\r\n"));
        Status = lib->Get<StatusFn>("NIVR_QueryWLANStatus");
        ASSERT_TRUE(Status);
        VdAdapterInfo usb;
        ASSERT_NO_FATAL_FAILURE(InitialAndSelectUsb(&usb));
        ASSERT_EQ(usb.ChipFamily, VNK31);
    }
    // A connected link with every value the status query reads.
    void Connect(const uint32_t link[5])
    {
        // The engine asks for some values under other identifiers from Vista on. The answers must
        // be stored under the numbers that belong to the Windows running the test, or those
        // queries find nothing.
        const bool vista = Vista();
        nivexsim::SimControl& c = world.Control();
        ASSERT_TRUE(c.SetWord(index, OID_GEN_MEDIA_CONNECT_STATUS, 0));
        NDIS_802_11_SSID ssid = {};
        ssid.SsidLength = 9;
        memcpy(ssid.Ssid, "Vandek-AP", 9);
        ASSERT_TRUE(c.SetValue(index, OID_802_11_SSID, &ssid, sizeof ssid));
        const unsigned char bssid[6] = {0x00, 0x0C, 0x43, 0x28, 0x60, 0x01};
        ASSERT_TRUE(c.SetValue(index, OID_802_11_BSSID, bssid, 6));
        ASSERT_TRUE(c.SetWord(index, OID_802_11_INFRASTRUCTURE_MODE, 1));
        ASSERT_TRUE(c.SetWord(index, OID_802_11_WEP_STATUS, 6));
        ASSERT_TRUE(c.SetWord(index, OID_802_11_AUTHENTICATION_MODE, 7));
        NDIS_802_11_CONFIGURATION configuration = {};
        configuration.Length = sizeof configuration;
        // The frequency is in kHz: 2437000 is channel 6 of the 2.4 GHz band.
        configuration.DSConfig = 2437000;
        ASSERT_TRUE(c.SetValue(index, OID_802_11_CONFIGURATION, &configuration, sizeof configuration));
        ASSERT_TRUE(c.SetWord(index, 0x0D71011D, 0));
        ASSERT_TRUE(c.SetWord(index, OID_802_11_RSSI, static_cast<unsigned>(-62)));
        ASSERT_TRUE(c.SetWord(index, 0x0D710125, static_cast<unsigned>(-64)));
        // The third antenna reports -200, the value that counts as no reading; its percent is
        // expected to be 0.
        ASSERT_TRUE(c.SetWord(index, 0x0D710134, static_cast<unsigned>(-200)));
        ASSERT_TRUE(c.SetWord(index, 0x0D710135, 28));
        ASSERT_TRUE(c.SetWord(index, 0x0D710136, 31));
        ASSERT_TRUE(c.SetValue(index, vista ? 0xFF0C0009 : 0x0D710102, link, 20));
        ASSERT_TRUE(c.SetWord(index, vista ? 0xFF0C0021 : 0x0D71011C, 0x8187));  // 40 MHz, short GI, MCS 7
        ASSERT_TRUE(c.SetWord(index, vista ? 0xFF0C000E : 0x0D71011B, 0x4007));  // 54 Mbit/s
        ASSERT_TRUE(c.SetWord(index, vista ? 0xFF0C000A : 0x0D71011A, 40));
        ASSERT_TRUE(c.SetWord(index, vista ? 0xFF0C0007 : 0x0D710118, 0xFFFFFFFF));
        // After an 8-byte head come 21 counters of 8 bytes, each holding its own position from 1.
        // A field that reads 15 was therefore filled from the 15th counter.
        uint8_t statistics[176] = {};
        for (int i = 0; i < 21; ++i)
            statistics[8 + 8 * i] = static_cast<uint8_t>(i + 1);
        ASSERT_TRUE(c.SetValue(index, OID_802_11_STATISTICS, statistics, sizeof statistics));
        ASSERT_TRUE(c.SetWord(index, OID_GEN_RCV_OK, 4321));
        ASSERT_TRUE(c.SetWord(index, OID_GEN_RCV_NO_BUFFER, 2));
        // Empties the request log, so that the counts a test checks cover only its own calls.
        ASSERT_TRUE(c.ClearLog());
    }

    StatusFn Status = nullptr;
};

}  // namespace

TEST_F(LinkStatusSimTest, ConnectedStatusWithEveryGroup)
{
    // Word 1 is the raw quality, words 2 and 3 are the sent and received byte counters. The second
    // poll below is measured against these counters.
    const uint32_t link[5] = {0, 70, 100000, 200000, 0};
    Connect(link);
    VdWlanStatus s;
    memset(&s, 0, sizeof s);
    ASSERT_EQ(Status(&s, VdStatusQuery{1, 1, 1, 1, 1}), 1);
    EXPECT_EQ(s.State, VdStatus_Connected);
    EXPECT_EQ(s.Ssid.SsidLength, 9u);
    EXPECT_EQ(s.Bssid[3], 0x28);
    EXPECT_EQ(s.AuthMode, 7u);
    EXPECT_EQ(s.Configuration.DSConfig, 2437000u);
    EXPECT_EQ(s.Rssi1, -62);
    EXPECT_EQ(s.Rssi2Valid, 1);
    EXPECT_EQ(s.Rssi3, -200);
    EXPECT_EQ(s.Rssi3Percent, 0u);
    EXPECT_EQ(s.LinkStatus.ChannelQuality, 94u);  // 70 x 1.2 + 10
    EXPECT_DOUBLE_EQ(s.TxRateMbps, 150.0);
    EXPECT_DOUBLE_EQ(s.RxRateMbps, 54.0);
    EXPECT_DOUBLE_EQ(s.TxThroughput, 0.0);  // the first sample
    // With the best antenna at -62 the signal counts as strong, which gives -92. The driver's
    // noise word 40 would have given 40 - 143 = -103, as on the older chips.
    EXPECT_EQ(s.NoiseDbm, -92);
    EXPECT_EQ(s.NoisePercent, 26);
    EXPECT_EQ(s.TxPower, 100u);
    EXPECT_EQ(s.HtTxRate, 0x8187);
    EXPECT_EQ(s.Statistics.TransmittedFragmentCount.QuadPart, 1);
    EXPECT_EQ(s.Statistics.TKIPICVErrorCount.QuadPart, 15);
    EXPECT_EQ(s.RxOkCount, 4321u);
    EXPECT_EQ(s.RxNoBufferCount, 2u);

    // What reached the driver: the identifiers of this Windows version, the
    // newer chips' 20-byte link record.
    const bool vista = Vista();
    const auto linkRequests = world.LogOf(index, vista ? 0xFF0C0009 : 0x0D710102);
    ASSERT_EQ(linkRequests.size(), 1u);
    EXPECT_EQ(linkRequests[0].Length, 20u);
    EXPECT_EQ(world.LogOf(index, vista ? 0x0D710102 : 0xFF0C0009).size(), 0u);
    EXPECT_EQ(world.LogOf(index, OID_802_11_STATISTICS).at(0).Length, 176u);

    // The next poll two seconds later: 500 000 more bytes sent.
    const uint32_t later[5] = {0, 70, 600000, 450000, 0};
    ASSERT_TRUE(world.Control().SetValue(index, vista ? 0xFF0C0009 : 0x0D710102, later, 20));
    // The fourth switch alone brings in the link record. No waiting is needed, since the
    // arithmetic takes two seconds between polls as given: 500 000 bytes x 8 / 2 s = 2000 kbit/s.
    ASSERT_EQ(Status(&s, VdStatusQuery{0, 0, 0, 1, 0}), 1);
    EXPECT_DOUBLE_EQ(s.TxThroughput, 2000.0);
    EXPECT_DOUBLE_EQ(s.RxThroughput, 1000.0);
}

TEST_F(LinkStatusSimTest, DisconnectedRemovedAndSilent)
{
    const uint32_t link[5] = {0, 70, 0, 0, 0};
    Connect(link);
    // The other answers from Connect stay in place, so the absent SSID request below means that
    // the engine did not ask, not that the driver had nothing to say.
    world.Control().SetWord(index, OID_GEN_MEDIA_CONNECT_STATUS, 1);
    VdWlanStatus s;
    memset(&s, 0, sizeof s);
    ASSERT_EQ(Status(&s, VdStatusQuery{0, 1, 1, 1, 0}), 1);
    EXPECT_EQ(s.State, VdStatus_Disconnected);
    EXPECT_EQ(s.Rssi1, -62);
    EXPECT_EQ(world.LogOf(index, OID_802_11_SSID).size(), 0u);

    // The driver stops answering the connection state.
    world.Control().FailOid(index, OID_GEN_MEDIA_CONNECT_STATUS, true);
    // A pattern other than zero makes a field that was left alone recognisable: after the failed
    // call State has been set, while Rssi1 still holds the pattern.
    memset(&s, 0x5A, sizeof s);
    EXPECT_EQ(Status(&s, VdStatusQuery{1, 1, 1, 1, 1}), 0);
    EXPECT_EQ(s.State, VdStatus_Device_Inactive);
    EXPECT_EQ(s.Rssi1, 0x5A5A5A5A);
    world.Control().FailOid(index, OID_GEN_MEDIA_CONNECT_STATUS, false);

    // The device is removed.
    ASSERT_TRUE(world.Control().SetPresent(index, false));
    // A missing device has an error code of its own, apart from the 0 that a present but silent
    // driver gave above.
    EXPECT_EQ(Status(&s, VdStatusQuery{1, 1, 1, 1, 1}), NIVR_ERROR_NO_DEVICE);
    unsigned char mac[6];
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryMacAddrs")(mac), NIVR_ERROR_NO_DEVICE);
    ASSERT_TRUE(world.Control().SetPresent(index, true));
}

TEST_F(LinkStatusSimTest, MacAddressNetworkTypesAndRadio)
{
    unsigned char mac[6] = {};
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryMacAddrs")(mac), 1);
    EXPECT_EQ(memcmp(mac, world.Adapters()[0].mac, 6), 0);
    world.Control().FailOid(index, OID_802_3_CURRENT_ADDRESS, true);
    // The device is there but does not answer the address query, so the result is the general
    // error and not the one for a missing device.
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryMacAddrs")(mac), NIVR_ERROR_OTHER);
    world.Control().FailOid(index, OID_802_3_CURRENT_ADDRESS, false);

    const uint32_t types[5] = {2, Ndis802_11DS, Ndis802_11OFDM24, 0, 0};
    // Twelve bytes hold the count and its two types, fewer than the five words a caller provides
    // room for.
    ASSERT_TRUE(world.Control().SetValue(index, OID_802_11_NETWORK_TYPES_SUPPORTED, types, 12));
    uint32_t out[5] = {};
    EXPECT_EQ(lib->Get<PtrFn>("NIVR_QueryNetworkTypeSupport")(out), 1);
    EXPECT_EQ(out[0], 2u);
    EXPECT_EQ(out[2], static_cast<uint32_t>(Ndis802_11OFDM24));

    ASSERT_TRUE(world.Control().SetWord(index, 0x0D71011D, 2));  // hardware switch off
    // Both start at a value that is no switch state, so each result must have been written by the
    // call.
    int hardware = -1, software = -1;
    EXPECT_EQ(lib->Get<RadioFn>("NIVR_QueryHWAndSWRadioState")(&hardware, &software), 1);
    EXPECT_EQ(hardware, 0);
    EXPECT_EQ(software, 1);
}
