// Connecting through the engine: the WAPI refusal, the WEP keys alone and
// disassociation, all against the fake driver.
#include <gtest/gtest.h>

#include <string.h>

#include "ConnectSequence.h"
#include "FakeDriverEngine.h"
#include "ProfileDefaults.h"
#include "Settings.h"
#include "TestSupport.h"

using namespace ConnectOid;

namespace {

// Drives the engine's connect calls against a driver that only records what it is sent, then
// checks the order and bytes of the requests, the return codes and the debug log. Each test starts
// from the defaults with the four-byte network name "Home" and changes the fields it cares about.
// The fixture selects one adapter before every test, and requests pile up in the engine until
// ClearRequests. Sets named to FailSets fail from then on, so the failing half of a test comes
// after the succeeding half.
VdProfile HomeProfile()
{
    VdProfile p;
    SetProfileDefaults(&p);
    p.SSID.SsidLength = 4;
    memcpy(p.SSID.Ssid, "Home", 4);
    return p;
}

class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SelectAdapter("0097", "USB\\VID_148F&PID_2870"); }
    FakeDriverEngine engine{VNK10};
};

}  // namespace

TEST_F(ConnectTest, WapiOnAnAdapterWithoutWapiIsRefusedUntouched)
{
    // Modes 10 and 11 are both refused before anything is sent, so a refused connect leaves the
    // current association alone. The byte comparison shows that the caller's profile is not
    // adjusted on the way out either.
    for (uint32_t mode : {10u, 11u}) {
        VdProfile p = HomeProfile();
        p.AuthMode = mode;
        VdProfile before = p;
        EXPECT_EQ(NIVR_ERROR_WAPI_NOT_SUPPORTED, engine.SetWLANProfile(&p, "0097")) << mode;
        EXPECT_TRUE(engine.Requests().empty()) << "no identifier reaches the driver";
        EXPECT_EQ(0, memcmp(&before, &p, sizeof p));
    }
}

TEST_F(ConnectTest, ProfileGoesToTheDriverThroughTheEngineSlots)
{
    VdProfile p = HomeProfile();
    // A preamble type of 0 does not survive the call: 2 goes to the driver and is also written
    // back into the caller's profile.
    p.PreambleType = 0;
    EXPECT_EQ(1, engine.SetWLANProfile(&p, "0097"));
    std::vector<ULONG> sets = engine.SetOids();
    ASSERT_FALSE(sets.empty());
    // The order matters here: the old association is dropped first and the SSID comes last, after
    // the other settings are in place.
    EXPECT_EQ(kDisassociate, sets.front());
    EXPECT_EQ(kSsid, sets.back());
    EXPECT_EQ(WordBytes(2), engine.SentSets(kSetPreamble)[0].bytes);
    EXPECT_EQ(2u, p.PreambleType);
}

TEST_F(ConnectTest, SetWepKeySendsTheFourSlotsWhateverTheModes)
{
    // Authentication and cipher are both 6 to show that SetWEPKey does not look at them. Slots 1
    // to 3 are empty and become removals, while slot 4 holds a five-character key and becomes the
    // one add.
    VdProfile p = HomeProfile();
    p.AuthMode = 6;
    p.CipherMode = 6;
    strcpy(p.WEPKey[3].Key, "ABCDE");
    p.WEPKey[3].KeyType = 1;
    p.WEPKeyUse = 4;
    EXPECT_EQ(1, engine.SetWEPKey(&p));
    const std::vector<ULONG> expected = {kRemoveWep, kRemoveWep, kRemoveWep, kAddKey};
    EXPECT_EQ(expected, engine.SetOids());
    // The bytes are copied into a local because key points into them and must not outlive them.
    const std::vector<uint8_t> bytes = engine.SentSets(kAddKey)[0].bytes;
    const NDIS_802_11_KEY* key = reinterpret_cast<const NDIS_802_11_KEY*>(bytes.data());
    // The slot number is sent counting from zero, and the top bit marks the transmit key: slot 4
    // with WEPKeyUse 4 gives 3 plus 0x80000000.
    EXPECT_EQ(0x80000003u, key->KeyIndex);

    engine.ClearRequests();
    // One failing removal is enough to turn the whole result into 0, even though the add still
    // succeeds.
    engine.FailSets({kRemoveWep});
    EXPECT_EQ(0, engine.SetWEPKey(&p));
    EXPECT_EQ(0, engine.SetWEPKey(nullptr));
}

TEST_F(ConnectTest, DisassociateAndStopAuth)
{
    EXPECT_EQ(1, engine.Disassociate());
    engine.FailSets({kDisassociate});
    EXPECT_EQ(0, engine.Disassociate());
    // The driver is still refusing the disassociate at this point, so the 1 does not mean that the
    // set worked. The count of three below shows that StopAuth did send one, and that refused sets
    // are recorded too.
    EXPECT_EQ(1, engine.StopAuth()) << "the base engine's stop reports success";
    std::vector<FakeDriverEngine::Sent> sets = engine.SentSets(kDisassociate);
    ASSERT_EQ(3u, sets.size());
    for (const FakeDriverEngine::Sent& sent : sets)
        EXPECT_TRUE(sent.bytes.empty());
}

TEST_F(ConnectTest, MissingProfileIsAFailure)
{
    // A null profile is answered with 0 before any request is made, by both the outer call and the
    // one that sends the settings.
    EXPECT_EQ(0, engine.SetWLANProfile(nullptr, "0097"));
    EXPECT_EQ(0, engine.SetOIDForConnect(nullptr));
    EXPECT_TRUE(engine.Requests().empty());
}

// With DebugMode on, failed sets are logged one line each; no key material
// reaches the log.
TEST_F(ConnectTest, FailuresAreLoggedWithoutSecrets)
{
    // The ini file has to exist before the Settings object is constructed, and the global pointer
    // is swapped only for this test.
    testsupport::WriteNivexIni("[Settings]\nDebugMode=1\n");
    Settings settings;
    Settings* saved = g_pSettings;
    g_pSettings = &settings;
    testsupport::DebugCapture log;

    VdProfile p = HomeProfile();
    p.NetworkType = 0;
    p.AuthMode = 5;
    p.CipherMode = 0;
    // Thirteen typed characters are a valid WEP key, so the record is built and the failure logged
    // is that of the set, not of a refused key.
    strcpy(p.WEPKey[1].Key, "S3cr3tWepKey!");
    p.WEPKey[1].KeyType = 1;
    memcpy(p.WPAPSK, "TopSecretPhrase", 15);
    p.WPAPSKLen = 15;
    for (ULONG oid : {kDisassociate, kReloadDefaults, kInfrastructureMode, kSetPreamble, kRtsThreshold,
                      kFragmentationThreshold, kAuthenticationMode, kEncryptionStatus, kSetTxPowerLevel,
                      kSetCcxLeap, kAddKey, kRemoveWep, kSsid})
        engine.FailSets({oid});
    // The result is 1 although every listed set fails: the sequence logs each failure and carries
    // on to the SSID.
    EXPECT_EQ(1, engine.SetOIDForConnect(&p));

    // Key slots are numbered from 1 in the messages, so WEPKey[1] appears as "WEP Key 2" and the
    // empty slot before it as a removal of key 1. Contains checks presence only, not order.
    const char* expected[] = {
        "[VQ][Nivex] SetOIDForConnect: Set OID_802_11_DISASSOCIATE Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set OID_802_11_RELOAD_DEFAULTS Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set Network Type 0 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set VN_OID_802_11_SET_PREAMBLE Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set RTS Threshold 2347 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set Fragmentation Threshold 2346 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set Authentication 5 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set Encryption 0 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set VN_OID_802_11_SET_TX_POWER_LEVEL_1 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set VN_OID_SET_CCX_LEAP Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Remove WEP Key 1 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set WEP Key 2 Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Get Phy Configuration Failed!\n",
        "[VQ][Nivex] SetOIDForConnect: Set SSID Home Failed!\n",
    };
    for (const char* line : expected)
        EXPECT_TRUE(log.Contains(line)) << line;
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(std::string::npos, line.find("S3cr3t")) << line;
        EXPECT_EQ(std::string::npos, line.find("TopSecret")) << line;
    }

    log.Clear();
    p.AuthMode = 11;
    EXPECT_EQ(NIVR_ERROR_WAPI_NOT_SUPPORTED, engine.SetWLANProfile(&p, "0097"));
    EXPECT_TRUE(log.Contains("[VQ][Nivex] SetWLANProfile: Don't support WAPI feature for the adapter.\n"));

    // The pointer must be put back before settings goes out of scope. The checks above are all
    // EXPECT, which do not return early, so this line is reached even when one of them fails.
    g_pSettings = saved;
    testsupport::DeleteFileIfAny(testsupport::ExeDir() + "Nivex.ini");
}

// WPA-None on a pass phrase: the group key is the pass-phrase hash over the
// SSID (the IEEE 802.11i test vector "password" / "IEEE").
TEST_F(ConnectTest, WpaNoneKeyIsThePassPhraseHash)
{
    VdProfile p = HomeProfile();
    p.NetworkType = 0;
    p.AuthMode = 5;
    // With cipher 4 a single group key is sent; the same network type and authentication with
    // cipher 0 went through the WEP slots in the test above.
    p.CipherMode = 4;
    p.SSID.SsidLength = 4;
    memcpy(p.SSID.Ssid, "IEEE", 4);
    memcpy(p.WPAPSK, "password", 8);
    p.WPAPSKLen = 8;
    EXPECT_EQ(1, engine.SetOIDForConnect(&p));
    std::vector<FakeDriverEngine::Sent> keys = engine.SentSets(kAddKey);
    ASSERT_EQ(1u, keys.size());
    ASSERT_EQ(71u, keys[0].bytes.size());
    const uint8_t expected[32] = {0xf4, 0x2c, 0x6f, 0xc5, 0x2d, 0xf0, 0xeb, 0xef, 0x9e, 0xbb, 0x4b,
                                  0x90, 0xb3, 0x8a, 0x5f, 0x90, 0x2e, 0x83, 0xfe, 0x1b, 0x13, 0x5a,
                                  0x70, 0xe2, 0x3a, 0xed, 0x76, 0x2e, 0x97, 0x10, 0xa1, 0x2e};
    // The key sits at bytes 32 to 63 of the 71-byte record, and the last seven bytes follow it.
    EXPECT_EQ(std::vector<uint8_t>(expected, expected + 32),
              std::vector<uint8_t>(keys[0].bytes.begin() + 32, keys[0].bytes.begin() + 64));
}
