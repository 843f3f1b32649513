// Connecting through Nivex.dll against the simulated miniport: a whole
// profile given to NIVR_SetWLANProfile brings the link up on a preset
// WPA2-PSK network and on a WEP network, and the single-identifier exports
// reach the driver with the numbers of the running Windows.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "NivexTypes.h"
#include "SimNivexTest.h"
#include "SimWorld.h"
#include "StationProfile.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// The exports are fetched from the library by name, so the compiler cannot compare these types
// with the real functions. Calling convention and parameters must match exactly; on 32-bit Windows
// a mismatch unbalances the stack.
typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* ListFn)(VdAdapterList*, int);
typedef int(__stdcall* SelectFn)(const VdAdapterInfo*, VdNotifyCallback, void*);
typedef int(__stdcall* QueryFn)(ULONG, void*, ULONG, ULONG*);
typedef int(__stdcall* ProfileFn)(VdProfile*);
typedef void(__stdcall* SetSsidFn)(NDIS_802_11_SSID);
typedef int(__stdcall* SetBssidFn)(const unsigned char*);
typedef int(__stdcall* SetAuthFn)(ULONG);
typedef int(__stdcall* IntFn)();

constexpr ULONG kMediaConnectStatus = 0x00010114;  // 0 connected, 1 disconnected
constexpr ULONG kAddKey = 0x0D01011D;

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

// The set form of an identifier as the driver receives it.
unsigned SetForm(ULONG oid)
{
    // From Vista on the top byte is replaced too: 0x0D01011D keeps 0x01011D and becomes
    // 0xFF81011D, while before Vista it becomes 0x0D81011D.
    return Vista() ? ((oid & 0x00FFFFFFu) | 0xFF800000u) : (oid | 0x00800000u);
}

class ConnectExportsSimTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper ends only that helper; this wrapper ends SetUp as well,
        // so later steps do not run on a library that did not load.
        ASSERT_NO_FATAL_FAILURE(LoadNivex());
        ASSERT_NO_FATAL_FAILURE(InitialAndSelectUsb());
        // Drops what loading and selecting the adapter sent, so the log checks see only the
        // requests of the test body.
        world.Control().ClearLog();
    }

    int SetWLANProfile(VdProfile* p) { return lib->Get<ProfileFn>("NIVR_SetWLANProfile")(p); }

    // 1 connected, 0 disconnected, -1 the status did not read.
    int LinkUp()
    {
        // Starts at a value other than 0, so a query that succeeds without filling the word is not
        // taken for a connected link.
        uint32_t status = 0xFF;
        ULONG returned = 0;
        // The -1 matches neither expected state, so a failed query fails the test whichever way
        // the link should be.
        if (lib->Get<QueryFn>("NIVR_OIDQueryInfo")(kMediaConnectStatus, &status, 4, &returned) != 1)
            return -1;
        return status == 0 ? 1 : 0;
    }

};

const unsigned char kBssid[6] = {0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};

}  // namespace

TEST_F(ConnectExportsSimTest, Wpa2PskProfileConnectsToItsNetworkOnly)
{
    ASSERT_TRUE(world.Control().AddNetwork(index, "Harbour", kBssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES));
    // Adding a network does not connect to it, so a later 1 comes from the profile.
    EXPECT_EQ(0, LinkUp());

    VdProfile wrong = StationProfile("Harbour", VD_AUTH_OPEN, VD_CIPHER_NONE);
    // The result is 1 although the link stays down: it does not tell whether the station
    // associated, which is why LinkUp is asked separately.
    EXPECT_EQ(1, SetWLANProfile(&wrong));
    EXPECT_EQ(0, LinkUp()) << "the network wants WPA2-PSK with AES";

    VdProfile p = StationProfile("Harbour", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    SetPreSharedKey(&p, "harbour-lights");
    EXPECT_EQ(1, SetWLANProfile(&p));
    EXPECT_EQ(1, LinkUp());
    EXPECT_EQ(2u, p.PreambleType);

    // The simulator was given no such network, and the link is still up from the profile before,
    // so the 0 below shows the old link being dropped.
    VdProfile other = StationProfile("Elsewhere", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    EXPECT_EQ(1, SetWLANProfile(&other));
    EXPECT_EQ(0, LinkUp()) << "each connect begins with a disassociation";
}

TEST_F(ConnectExportsSimTest, WepProfileConnectsWithItsKeys)
{
    ASSERT_TRUE(world.Control().AddNetwork(index, "Workshop", kBssid, VD_AUTH_SHARED, VD_CIPHER_WEP));
    VdProfile p = StationProfile("Workshop", VD_AUTH_SHARED, VD_CIPHER_WEP);
    // Ten hex digits give the five bytes 0A 1B 2C 3D 4E compared below.
    strcpy(p.WEPKey[2].Key, "0a1b2c3d4e");
    p.WEPKey[2].KeyType = 0;
    // Counts from one: 3 selects WEPKey[2], which the driver sees as index 2 with the top bit set,
    // 0x80000002.
    p.WEPKeyUse = 3;
    EXPECT_EQ(1, SetWLANProfile(&p));
    EXPECT_EQ(1, LinkUp());

    std::vector<NivexSimLogEntry> keys = world.LogOf(index, SetForm(kAddKey));
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ(44u, keys[0].Length);
    NDIS_802_11_KEY key;
    // Copies only the 32 bytes in front of the key material; the material itself is compared in
    // the log entry, from offset 32.
    memcpy(&key, keys[0].Data, 32);
    EXPECT_EQ(44u, key.Length);
    EXPECT_EQ(0x80000002u, key.KeyIndex);
    EXPECT_EQ(5u, key.KeyLength);
    const unsigned char material[5] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(0, memcmp(material, keys[0].Data + 32, 5));

    lib->Get<VoidFn>("NIVR_Disassociate")();
    EXPECT_EQ(0, LinkUp());
}

TEST_F(ConnectExportsSimTest, SingleIdentifierExportsReachTheDriver)
{
    ASSERT_TRUE(world.Control().AddNetwork(index, "Plain", kBssid));
    NDIS_802_11_SSID ssid;
    memset(&ssid, 0, sizeof ssid);
    ssid.SsidLength = 5;
    memcpy(ssid.Ssid, "Plain", 5);
    lib->Get<SetSsidFn>("NIVR_SetSSID")(ssid);
    EXPECT_EQ(1, LinkUp());
    EXPECT_EQ(1, lib->Get<SetAuthFn>("NIVR_SetAuthMode")(4));
    EXPECT_EQ(1, lib->Get<SetBssidFn>("NIVR_SetBSSID")(kBssid));
    EXPECT_EQ(1, lib->Get<IntFn>("NIVR_StopAuth")());
    EXPECT_EQ(0, LinkUp());

    const std::vector<NivexSimLogEntry> log = world.Log();
    std::vector<unsigned> sets;
    // LinkUp's status queries land in the same log, so the sets are picked out before their order
    // is compared.
    for (const NivexSimLogEntry& e : log)
        if (e.IsSet)
            sets.push_back(e.Oid);
    const std::vector<unsigned> expected = {SetForm(0x0D010102), SetForm(0x0D010118), SetForm(0x0D010101),
                                            SetForm(0x0D010115)};
    EXPECT_EQ(expected, sets);
    for (const NivexSimLogEntry& e : log) {
        if (e.Oid == SetForm(0x0D010102)) {
            // The whole structure travels, a 4-byte length and 32 name bytes, although the name
            // has only 5.
            EXPECT_EQ(36u, e.Length);
        }
        if (e.Oid == SetForm(0x0D010101)) {
            EXPECT_EQ(0, memcmp(kBssid, e.Data, 6));
        }
    }
}
