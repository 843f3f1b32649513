// Connecting for real through Nivex.dll on the plain engine: a profile given
// to NIVR_SetWLANProfile reaches the simulated miniport as the whole connect
// sequence, the adapter associates only when the network's authentication,
// encryption and key match, and NIVR_QueryWLANStatus sees the link that
// follows (or sees none). Run on Windows XP and on Windows 7.
#include <gtest/gtest.h>

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "SimWorld.h"
#include "StationProfile.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {


const unsigned char kBssid[6] = {0x00, 0x0C, 0x43, 0x5A, 0x6B, 0x7C};

std::string Hex(const unsigned char* bytes, size_t n)
{
    std::string out;
    char pair[3];
    for (size_t i = 0; i < n; ++i) {
        snprintf(pair, sizeof pair, "%02x", bytes[i]);
        out += pair;
    }
    return out;
}

// What the adapter answers on its link while connected: 54 Mbit/s
// (108 half-megabit units), the rate words OFDM 54 and OFDM 36, -50 dBm.
NivexSimLink Link(unsigned statusLength)
{
    NivexSimLink link;
    memset(&link, 0, sizeof link);
    link.StatusLength = statusLength;
    link.Status[0] = 108;
    link.Status[1] = 70;
    link.Status[2] = 400000;
    link.Status[3] = 900000;
    link.Status[4] = 5;
    link.LastTxRate = 0x4007;
    link.LastRxRate = 0x4005;
    link.Rssi = -50;
    return link;
}

class ConnectEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
        SimWorld::WriteHwidIni(nivexsim::StandardHwidIni());
    }

    // Plain engine, the USB adapter selected, with the chip family the
    // HWID.ini text gives it.
    void Start(const std::string& hwidIni = nivexsim::StandardHwidIni())
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(hwidIni));
        WriteNivexIni("[Settings]\r\nSupplicant=9\r\n");
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
        VdAdapterInfo usb;
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb));
        family = usb.ChipFamily;
        index = world.Index(0);
    }

    int Connect(VdProfile p) { return NIVEX_EXPORT(*lib, NIVR_SetWLANProfile)(&p); }

    // Every group asked for.
    int Status(VdWlanStatus* status)
    {
        memset(status, 0, sizeof *status);
        const VdStatusQuery all = {1, 1, 1, 1, 1};
        return NIVEX_EXPORT(*lib, NIVR_QueryWLANStatus)(status, all);
    }

    int State()
    {
        VdWlanStatus status;
        if (Status(&status) != 1)
            return -1;
        return status.State;
    }

    std::vector<unsigned char> PassPhraseKey(const std::string& passPhrase, const std::string& ssid)
    {
        std::vector<unsigned char> key(40);
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_PasswordHash)(
                         passPhrase.c_str(), reinterpret_cast<const unsigned char*>(ssid.data()),
                         static_cast<int>(ssid.size()), key.data()));
        key.resize(32);
        return key;
    }

    SimWorld world;
    std::unique_ptr<NivexLibrary> lib;
    int index = -1;
    int family = -1;
};

}  // namespace

TEST_F(ConnectEndToEndTest, Wpa2PskNetworkComesUpWithItsLink)
{
    Start();
    ASSERT_EQ(5, family);  // VNK31: the 20-byte link record
    ASSERT_TRUE(world.Control().SetLink(index, Link(20)));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Harbour", kBssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES));
    EXPECT_EQ(VdStatus_Disconnected, State());

    VdProfile p = StationProfile("Harbour", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    SetPreSharedKey(&p, "harbour-lights");
    ASSERT_EQ(1, Connect(p));

    VdWlanStatus status;
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(VdStatus_Connected, status.State);
    ASSERT_EQ(7u, status.Ssid.SsidLength);
    EXPECT_EQ(0, memcmp("Harbour", status.Ssid.Ssid, 7));
    EXPECT_EQ(0, memcmp(kBssid, status.Bssid, 6));
    EXPECT_EQ(VD_AUTH_WPA2_PSK, status.AuthMode);
    EXPECT_EQ(VD_CIPHER_AES, status.EncryptionStatus);
    EXPECT_EQ(VD_NETWORK_INFRASTRUCTURE, status.InfrastructureMode);
    EXPECT_EQ(-50, status.Rssi1);
    EXPECT_EQ(108u, status.LinkStatus.CurrentTxRate);
    EXPECT_EQ(400000u, status.LinkStatus.TxByteCount);
    EXPECT_EQ(5u, status.LinkStatus.ExtraWord);
    EXPECT_DOUBLE_EQ(54.0, status.TxRateMbps);  // rate word 0x4007: OFDM index 7
    EXPECT_DOUBLE_EQ(36.0, status.RxRateMbps);  // 0x4005
    EXPECT_EQ(0x4007, status.HtTxRate);
    EXPECT_DOUBLE_EQ(0.0, status.TxThroughput) << "the first sample of an engine";
    EXPECT_EQ(94u, status.LinkStatus.ChannelQuality);  // 70 x 1.2 + 10

    // A second connect begins with a disassociation: the link goes and the
    // link-status identifiers no longer answer.
    ASSERT_EQ(1, Connect(StationProfile("Nowhere", VD_AUTH_OPEN, VD_CIPHER_NONE)));
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(VdStatus_Disconnected, status.State);
}

TEST_F(ConnectEndToEndTest, Wpa2PskNetworkRefusesOtherSecurity)
{
    Start();
    ASSERT_TRUE(world.Control().AddNetwork(index, "Harbour", kBssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES));
    struct Case {
        unsigned auth, cipher;
        const char* what;
    };
    const Case cases[] = {
        {VD_AUTH_OPEN, VD_CIPHER_NONE, "open"},
        {VD_AUTH_WPA_PSK, VD_CIPHER_AES, "WPA-PSK instead of WPA2-PSK"},
        {VD_AUTH_WPA2_PSK, VD_CIPHER_TKIP, "TKIP instead of AES"},
    };
    for (const Case& c : cases) {
        VdProfile p = StationProfile("Harbour", c.auth, c.cipher);
        SetPreSharedKey(&p, "harbour-lights");
        ASSERT_EQ(1, Connect(p)) << c.what;  // the driver's answer comes from the link status
        EXPECT_EQ(VdStatus_Disconnected, State()) << c.what;
    }
}

// WPA-None hands the driver the 32-byte pairwise master key itself: the pass
// phrase hashed over the SSID, or 64 hexadecimal digits taken as the key.
TEST_F(ConnectEndToEndTest, AdhocWpaNetworkWantsItsPairwiseMasterKey)
{
    Start();
    const std::vector<unsigned char> pmk = PassPhraseKey("campfire songs", "Campfire");
    ASSERT_TRUE(world.Control().AddSecuredNetwork(index, "Campfire", kBssid, VD_AUTH_WPA_NONE, VD_CIPHER_AES,
                                                  NIVEXSIM_KEY_PMK, 0, pmk.data(), 32));
    struct Case {
        std::string psk;
        int state;
    };
    const Case cases[] = {
        {"campfire songs", VdStatus_Connected},
        {"campfire song", VdStatus_Disconnected},
        {Hex(pmk.data(), 32), VdStatus_Connected},
        {std::string(64, '0'), VdStatus_Disconnected},
    };
    for (const Case& c : cases) {
        VdProfile p = StationProfile("Campfire", VD_AUTH_WPA_NONE, VD_CIPHER_AES, VD_NETWORK_ADHOC);
        SetPreSharedKey(&p, c.psk);
        ASSERT_EQ(1, Connect(p)) << c.psk;
        EXPECT_EQ(c.state, State()) << c.psk;
    }
}

TEST_F(ConnectEndToEndTest, WepNetworkWantsItsKeyInItsSlot)
{
    Start();
    const unsigned char material[5] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    ASSERT_TRUE(world.Control().AddSecuredNetwork(index, "Workshop", kBssid, VD_AUTH_SHARED, VD_CIPHER_WEP,
                                                  NIVEXSIM_KEY_WEP, 2, material, 5));
    const unsigned char text[13] = {'w', 'o', 'r', 'k', 's', 'h', 'o', 'p', '-', 'k', 'e', 'y', '!'};
    ASSERT_TRUE(world.Control().AddSecuredNetwork(index, "Loft", kBssid, VD_AUTH_OPEN, VD_CIPHER_WEP, NIVEXSIM_KEY_WEP,
                                                  0, text, 13));
    struct Case {
        const char* ssid;
        unsigned auth;
        int slot;  // 1..4
        const char* key;
        unsigned keyType;
        unsigned use;
        int state;
        const char* what;
    };
    const Case cases[] = {
        {"Workshop", VD_AUTH_SHARED, 3, "0a1b2c3d4e", 0, 3, VdStatus_Connected, "hex digits in slot 3"},
        {"Workshop", VD_AUTH_SHARED, 3, "0A1B2C3D4E", 0, 3, VdStatus_Connected, "upper-case digits"},
        {"Workshop", VD_AUTH_SHARED, 3, "0a1b2c3d4f", 0, 3, VdStatus_Disconnected, "one digit wrong"},
        {"Workshop", VD_AUTH_SHARED, 2, "0a1b2c3d4e", 0, 2, VdStatus_Disconnected, "the right key in slot 2"},
        {"Workshop", VD_AUTH_SHARED, 3, "0a1b2c3d4e", 0, 1, VdStatus_Disconnected, "slot 3 not the transmit key"},
        {"Workshop", VD_AUTH_OPEN, 3, "0a1b2c3d4e", 0, 3, VdStatus_Disconnected, "open instead of shared"},
        {"Loft", VD_AUTH_OPEN, 1, "workshop-key!", 1, 1, VdStatus_Connected, "13 characters"},
        {"Loft", VD_AUTH_OPEN, 1, "workshop-key?", 1, 1, VdStatus_Disconnected, "one character wrong"},
    };
    for (const Case& c : cases) {
        VdProfile p = StationProfile(c.ssid, c.auth, VD_CIPHER_WEP);
        strcpy(p.WEPKey[c.slot - 1].Key, c.key);
        p.WEPKey[c.slot - 1].KeyType = c.keyType;
        p.WEPKeyUse = c.use;
        ASSERT_EQ(1, Connect(p)) << c.what;
        EXPECT_EQ(c.state, State()) << c.what;
    }

    // Disassociating takes the link down.
    VdProfile p = StationProfile("Workshop", VD_AUTH_SHARED, VD_CIPHER_WEP);
    strcpy(p.WEPKey[2].Key, "0a1b2c3d4e");
    p.WEPKeyUse = 3;
    ASSERT_EQ(1, Connect(p));
    ASSERT_EQ(VdStatus_Connected, State());
    NIVEX_EXPORT(*lib, NIVR_Disassociate)();
    EXPECT_EQ(VdStatus_Disconnected, State());
}

// The older chip families read the 16-byte link record; the newer ones read
// 20 bytes and see no link record where the driver answers the short one.
TEST_F(ConnectEndToEndTest, LinkRecordFollowsTheChipFamily)
{
    Start("[VNK21]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n[VNK40]\r\nDeviceID_1=PCI\\VEN_1D6A&DEV_0781\r\n");
    ASSERT_EQ(3, family);
    ASSERT_TRUE(world.Control().SetLink(index, Link(16)));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Harbour", kBssid));
    ASSERT_EQ(1, Connect(StationProfile("Harbour", VD_AUTH_OPEN, VD_CIPHER_NONE)));

    VdWlanStatus status;
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(VdStatus_Connected, status.State);
    EXPECT_EQ(108u, status.LinkStatus.CurrentTxRate);
    EXPECT_EQ(0u, status.LinkStatus.ExtraWord) << "16 bytes only";
    EXPECT_DOUBLE_EQ(54.0, status.TxRateMbps);  // 108 half-megabits
    EXPECT_EQ(0, status.HtTxRate) << "the older families have no rate word";

    // The same adapter answering the newer record: the status query still
    // sees the link, but no link record.
    ASSERT_TRUE(world.Control().SetLink(index, Link(20)));
    ASSERT_EQ(1, Status(&status));
    EXPECT_EQ(VdStatus_Connected, status.State);
    EXPECT_EQ(0u, status.LinkStatus.CurrentTxRate);
}

// The status names the channel the radio is on: the radio's first channel,
// the channel of an access point seen in the scan list, and the channel an
// ad hoc profile tunes the radio to before it joins.
TEST_F(ConnectEndToEndTest, TheLinkNamesTheChannelTheRadioIsOn)
{
    Start();
    const unsigned char quay[6] = {0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};
    const unsigned char campfire[6] = {0x02, 0x0C, 0x43, 0x44, 0x55, 0x66};
    struct {
        ULONG count;
        NDIS_WLAN_BSSID_EX entry;
    } list;
    memset(&list, 0, sizeof list);
    list.count = 1;
    list.entry.Length = sizeof list.entry;
    memcpy(list.entry.MacAddress, kBssid, 6);
    list.entry.Configuration.Length = sizeof list.entry.Configuration;
    list.entry.Configuration.DSConfig = 2462000;  // channel 11
    ASSERT_TRUE(world.Control().SetScanList(index, &list, sizeof list, 0));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Quay", quay));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Harbour", kBssid));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Campfire", campfire));

    struct Case {
        VdProfile profile;
        ULONG kHz;
        const char* what;
    };
    VdProfile adhoc = StationProfile("Campfire", VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_ADHOC);
    adhoc.Channel = 2437000;
    const Case cases[] = {
        {StationProfile("Quay", VD_AUTH_OPEN, VD_CIPHER_NONE), 2412000, "not in the scan list: channel 1 as at first"},
        {StationProfile("Harbour", VD_AUTH_OPEN, VD_CIPHER_NONE), 2462000, "the access point's channel"},
        {adhoc, 2437000, "the ad hoc profile's channel"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(1, Connect(c.profile)) << c.what;
        VdWlanStatus status;
        ASSERT_EQ(1, Status(&status)) << c.what;
        ASSERT_EQ(VdStatus_Connected, status.State) << c.what;
        EXPECT_EQ(32u, status.Configuration.Length) << c.what;
        EXPECT_EQ(100u, status.Configuration.BeaconPeriod) << c.what;
        EXPECT_EQ(0u, status.Configuration.ATIMWindow) << c.what;
        EXPECT_EQ(c.kHz, status.Configuration.DSConfig) << c.what;
        EXPECT_EQ(16u, status.Configuration.FHConfig.Length) << c.what;
    }
}
