// WPS through Nivex.dll against the simulated miniport: a push-button and a
// PIN session run to the credentials, which are stored under "WscProfile" and
// joined with NIVR_ConnectWPSProfile; a wrong PIN and two push-button
// registrars at once end in their failures with nothing to store; the
// adapter's own button; and lists and texts from outside that claim too much.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "AdapterKey.h"
#include "Nivex.h"
#include "NivexTypes.h"
#include "ProfileValues.h"
#include "SimNivexTest.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {



// Builds WPS records, gives them to the simulated miniport as registrars and networks, and drives
// the exports in the order a host uses them: set the mode, poll the status to its end, fetch
// credentials and channel, store, read back, connect. Results are checked in three places: the
// values returned, the registry under adapter 0007, and the miniport's log of requests. The
// registry outlives a test, so the fixture clears it on both sides, and the log is cleared right
// before a step whose requests are examined.
const unsigned char kCedarBssid[6] = {0x00, 0x0C, 0x43, 0xC0, 0xFF, 0xEE};
const unsigned char kElmBssid[6] = {0x00, 0x0C, 0x43, 0xE1, 0x00, 0x01};
const unsigned char kOakBssid[6] = {0x00, 0x0C, 0x43, 0x0A, 0x0A, 0x0A};

// Clearing the record first matters, because ExpectSameCredential compares the whole Key array and
// not just the used bytes. The lengths leave out the terminator: "ABCDE" gives KeyLength 5. Both
// texts must fit their arrays, as the copies are not bounded here.
VdWpsCredential Credential(const char* ssid, uint32_t auth, uint32_t encr, const char* key, const unsigned char* mac,
                           uint32_t keyIndex = 0)
{
    VdWpsCredential c;
    memset(&c, 0, sizeof c);
    c.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(c.SSID.Ssid, ssid, c.SSID.SsidLength);
    c.AuthType = auth;
    c.EncryType = encr;
    c.KeyIndex = keyIndex;
    c.KeyLength = static_cast<uint32_t>(strlen(key));
    memcpy(c.Key, key, c.KeyLength);
    memcpy(c.MacAddress, mac, 6);
    return c;
}

// Count serves as the next free index: List({elm, cedar}) puts elm at 0 and cedar at 1 and ends
// with Count 2. An empty list is all zero.
VdWpsProfileList List(std::initializer_list<VdWpsCredential> credentials)
{
    VdWpsProfileList list;
    memset(&list, 0, sizeof list);
    for (const VdWpsCredential& c : credentials)
        list.Credentials[list.Count++] = c;
    return list;
}

// The PIN is copied as eight bytes without a terminator, so pin must hold at least eight
// characters even for a push-button registrar. The list is copied byte for byte with its claimed
// counts unchecked, which the clamping test relies on.
NivexSimWpsRegistrar Registrar(const char* ssid, const unsigned char* bssid, bool pushButton, const char* pin,
                               unsigned channel, const VdWpsProfileList& list)
{
    NivexSimWpsRegistrar r;
    memset(&r, 0, sizeof r);
    r.SsidLength = static_cast<unsigned>(strlen(ssid));
    memcpy(r.Ssid, ssid, r.SsidLength);
    memcpy(r.Bssid, bssid, 6);
    r.PushButton = pushButton ? 1 : 0;
    memcpy(r.Pin, pin, 8);
    r.Channel = channel;
    static_assert(sizeof r.Credentials == sizeof list, "the registrar hands out a VdWpsProfileList");
    memcpy(r.Credentials, &list, sizeof list);
    return r;
}

// SSID, BSSID, PIN and channel stay zero, so a stored channel other than 0 cannot have come from
// this record.
VdWpsConfig PushButton(uint8_t configMode = 1)
{
    VdWpsConfig c;
    memset(&c, 0, sizeof c);
    c.Mode = VD_WPS_MODE_PBC;
    c.ConfigMode = configMode;
    return c;
}

// Names the access point in full, unlike PushButton. PinCode takes exactly eight bytes and no
// terminator.
VdWpsConfig Pin(const char* pin, const char* ssid, const unsigned char* bssid, uint8_t channel, uint8_t configMode)
{
    VdWpsConfig c;
    memset(&c, 0, sizeof c);
    c.Mode = VD_WPS_MODE_PIN;
    memcpy(c.PinCode, pin, 8);
    c.ApSsid.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(c.ApSsid.Ssid, ssid, c.ApSsid.SsidLength);
    memcpy(c.Bssid, bssid, 6);
    c.Channel = channel;
    c.ConfigMode = configMode;
    return c;
}

class WpsEndToEndTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        // Runs before the library is loaded, so that no profile or flag of an earlier run is there
        // to be found.
        Clean();
        ASSERT_NO_FATAL_FAILURE(LoadNivex());
        ASSERT_NO_FATAL_FAILURE(InitialAndSelectUsb());
    }
    void TearDown() override
    {
        // The base class finishes first; cleaning afterwards also removes whatever was stored up
        // to that point.
        SimNivexTest::TearDown();
        Clean();
    }
    void Clean()
    {
        // WscProfile is a subkey with its own Profile0, Profile1 and so on below it, so the tree
        // goes; WSC is a single value in the adapter's key.
        DeleteRegTree(AdapterKeyPath("0007", "WscProfile"));
        DeleteRegValue(AdapterKeyPath(), "WSC");
    }

    // Polls the session as the host's page does, until success or a
    // failure code (at most 50 polls); the codes seen, in order.
    std::vector<uint32_t> RunSession()
    {
        // At least one word is always recorded, and it is kept with its PIN bit. If neither end is
        // reached in 50 polls, the last word is an intermediate code and the caller's check of
        // back() fails.
        std::vector<uint32_t> seen;
        auto status = NIVEX_EXPORT(*lib, NIVR_QueryWPSStatus);
        for (int i = 0; i < 50; ++i) {
            uint32_t word = 0xDEAD;
            EXPECT_EQ(1, status(&word));
            seen.push_back(word);
            // The PIN bit is masked off so that one comparison serves both modes: PIN_SESSION |
            // SUCCESS ends the loop just as SUCCESS does. Codes from TOO_MANY_PBC_AP upwards count
            // as failures.
            const uint32_t code = word & ~VD_WPS_STATUS_PIN_SESSION;
            if (code == VD_WPS_STATUS_SUCCESS || code >= VD_WPS_STATUS_TOO_MANY_PBC_AP)
                break;
        }
        return seen;
    }

    // What the page does on success: fetch the credentials and the channel,
    // and store them with the exchange's configuration.
    VdWpsProfileList FetchAndStore(const VdWpsConfig& config, uint32_t* channel)
    {
        VdWpsProfileList list;
        // The 0xCC filling makes a field the export did not write stand out; zeros could pass for
        // a valid empty list.
        memset(&list, 0xCC, sizeof list);
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryWPSProfile)(&list));
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryWPSAPChannel)(channel));
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteWPSProfile)(config, list));
        return list;
    }

    // Gives -1 when the query itself fails, and in that case leaves bssid untouched.
    int State(unsigned char* bssid = nullptr)
    {
        VdWlanStatus s;
        memset(&s, 0, sizeof s);
        const VdStatusQuery q = {0, 1, 0, 0, 0};
        if (NIVEX_EXPORT(*lib, NIVR_QueryWLANStatus)(&s, q) != 1)
            return -1;
        if (bssid)
            memcpy(bssid, s.Bssid, 6);
        return s.State;
    }

    std::string Stored(const char* name, const std::string& subkey = "WscProfile")
    {
        std::string text;
        return GetRegText(AdapterKeyPath("0007", subkey), name, &text) ? text : "<none>";
    }

    // Tests for the key alone, whatever it holds. The handle is closed at once, since Windows
    // keeps a deleted key around until its last handle is closed.
    bool WscStored()
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, AdapterKeyPath("0007", "WscProfile").c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
};

// The SSID is compared over its length only, but Key over the whole array: after the five bytes of
// "ABCDE" the rest must come back as zeros too.
void ExpectSameCredential(const VdWpsCredential& expected, const VdWpsCredential& actual)
{
    EXPECT_EQ(expected.SSID.SsidLength, actual.SSID.SsidLength);
    EXPECT_EQ(0, memcmp(expected.SSID.Ssid, actual.SSID.Ssid, expected.SSID.SsidLength));
    EXPECT_EQ(expected.AuthType, actual.AuthType);
    EXPECT_EQ(expected.EncryType, actual.EncryType);
    EXPECT_EQ(expected.KeyIndex, actual.KeyIndex);
    EXPECT_EQ(expected.KeyLength, actual.KeyLength);
    EXPECT_EQ(0, memcmp(expected.Key, actual.Key, sizeof expected.Key));
    EXPECT_EQ(0, memcmp(expected.MacAddress, actual.MacAddress, 6));
}

}  // namespace

TEST_F(WpsEndToEndTest, PushButtonSessionStoresTheCredentialsAndJoinsByBssid)
{
    const VdWpsCredential cedar = Credential("Cedar", VD_WPS_AUTH_WPA2_PSK, VD_WPS_ENCR_AES, "correct horse", kCedarBssid);
    // The registrar only hands out credentials. The network added next is what the later join
    // connects to, so both are needed, with the same BSSID.
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, Registrar("Cedar", kCedarBssid, true, "00000000", 6, List({cedar}))));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Cedar", kCedarBssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES));

    const VdWpsConfig config = PushButton();
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SetWPSMode)(config));
    const std::vector<uint32_t> seen = RunSession();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(VD_WPS_STATUS_SCANNING, seen.front());
    EXPECT_EQ(VD_WPS_STATUS_SUCCESS, seen.back()) << "a push-button session carries no PIN bit";
    // The simulated session advances by polling, so its length is fixed: the first poll reports
    // scanning and the sixteenth reports success.
    EXPECT_EQ(16u, seen.size());

    uint32_t channel = 0;
    const VdWpsProfileList list = FetchAndStore(config, &channel);
    ASSERT_EQ(1u, list.Count);
    ExpectSameCredential(cedar, list.Credentials[0]);
    EXPECT_EQ(6u, channel);

    EXPECT_EQ("1", Stored("NumberofProfile"));
    // The configuration passed in has channel 0, so this 6 is the channel the driver reported for
    // the registrar.
    EXPECT_EQ("6", Stored("Channel"));
    EXPECT_EQ("1", Stored("ConfigMode"));
    // The exchange's own BSSID, which a push-button configuration leaves at zero; the access
    // point's address is kept with the credential in Profile0.
    EXPECT_EQ("000000000000", Stored("Bssid"));
    EXPECT_EQ("Cedar", Stored("SSID", "WscProfile\\Profile0"));
    EXPECT_EQ("000C43C0FFEE", Stored("MacAddress", "WscProfile\\Profile0"));
    // "correct horse" has 7 + 1 + 5 = 13 characters. The length is stored as plain text although
    // the key is not.
    EXPECT_EQ("13", Stored("KeyLength", "WscProfile\\Profile0"));
    EXPECT_NE("correct horse", Stored("Key", "WscProfile\\Profile0")) << "the key is stored scrambled";

    // Left uninitialized on purpose of the check below: the zero Mode has to be written by the
    // read.
    VdWpsConfig readConfig;
    VdWpsProfileList readList;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadWPSProfile)(&readConfig, &readList));
    EXPECT_EQ(1, readConfig.ConfigMode);
    EXPECT_EQ(6, readConfig.Channel);
    EXPECT_EQ(0u, readConfig.Mode) << "not stored";
    ASSERT_EQ(1u, readList.Count);
    ExpectSameCredential(cedar, readList.Credentials[0]);

    // Drops the requests of the session, so that the loop below sees only what the connect sent.
    ASSERT_TRUE(world.Control().ClearLog());
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ConnectWPSProfile)(readList.Credentials[0]));
    unsigned char bssid[6] = {};
    EXPECT_EQ(VdStatus_Connected, State(bssid));
    EXPECT_EQ(0, memcmp(kCedarBssid, bssid, 6));
    bool byBssid = false;
    // The top byte is masked off because it can differ between Windows versions, as 0x0DF10151 and
    // 0xFFF10151 do in the identifier table of the last test. IsSet leaves out queries for the
    // same identifier.
    for (const NivexSimLogEntry& e : world.Log())
        byBssid = byBssid || (e.IsSet && (e.Oid & 0x00FFFFFF) == 0x00810101);
    EXPECT_TRUE(byBssid) << "one credential is joined by the access point's BSSID";
}

TEST_F(WpsEndToEndTest, PinSessionStoresTwoCredentialsAndJoinsOneBySsid)
{
    // The key index has its top bit set to show that all 32 bits survive storing and reading.
    const VdWpsCredential elm = Credential("Elm", VD_WPS_AUTH_OPEN, VD_WPS_ENCR_WEP, "ABCDE", kElmBssid, 0x80000000);
    const VdWpsCredential cedar = Credential("Cedar", VD_WPS_AUTH_WPA2_PSK, VD_WPS_ENCR_AES, "correct horse", kElmBssid);
    // Both credentials carry Elm's address, and the registrar answers to its PIN, not to a push
    // button.
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, Registrar("Elm", kElmBssid, false, "12345670", 11, List({elm, cedar}))));
    ASSERT_TRUE(world.Control().AddSecuredNetwork(index, "Elm", kElmBssid, VD_AUTH_OPEN, VD_CIPHER_WEP,
                                                   NIVEXSIM_KEY_WEP, 0, "ABCDE", 5));

    const VdWpsConfig config = Pin("12345670", "Elm", kElmBssid, 11, 2);
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SetWPSMode)(config));
    const std::vector<uint32_t> seen = RunSession();
    ASSERT_FALSE(seen.empty());
    // The bit has to be there from the first poll on, not just in the final word.
    for (uint32_t word : seen)
        EXPECT_TRUE(word & VD_WPS_STATUS_PIN_SESSION) << word;
    EXPECT_EQ(VD_WPS_STATUS_PIN_SESSION | VD_WPS_STATUS_SUCCESS, seen.back());

    uint32_t channel = 0;
    const VdWpsProfileList list = FetchAndStore(config, &channel);
    ASSERT_EQ(2u, list.Count);
    EXPECT_EQ("2", Stored("NumberofProfile"));
    EXPECT_EQ("11", Stored("Channel"));
    EXPECT_EQ("000C43E10001", Stored("Bssid"));
    // The index is stored as signed decimal text: 0x80000000 read as a signed 32-bit number is
    // -2147483648.
    EXPECT_EQ("-2147483648", Stored("KeyIndex", "WscProfile\\Profile0"));
    EXPECT_EQ("Cedar", Stored("SSID", "WscProfile\\Profile1"));

    VdWpsConfig readConfig;
    VdWpsProfileList readList;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadWPSProfile)(&readConfig, &readList));
    EXPECT_EQ(0, memcmp("12345670", readConfig.PinCode, 8));
    EXPECT_EQ(0, memcmp(kElmBssid, readConfig.Bssid, 6));
    ASSERT_EQ(2u, readList.Count);
    ExpectSameCredential(elm, readList.Credentials[0]);
    ExpectSameCredential(cedar, readList.Credentials[1]);

    // Two credentials and the registrar's role: joined by SSID, with the WEP key.
    ASSERT_TRUE(world.Control().ClearLog());
    // This credential has a usable MAC address, like the one in the push-button test, yet is
    // joined by SSID. The choice therefore depends on more than the credential passed in.
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ConnectWPSProfile)(readList.Credentials[0]));
    EXPECT_EQ(VdStatus_Connected, State());
    bool bySsid = false;
    for (const NivexSimLogEntry& e : world.Log())
        bySsid = bySsid || (e.IsSet && (e.Oid & 0x00FFFFFF) == 0x00810102);
    EXPECT_TRUE(bySsid);

    // Leaving the WPS connection reapplies the adapter's own settings.
    ASSERT_TRUE(world.Control().ClearLog());
    // Only the first entry is checked, because the order is the point: the old connection has to
    // be dropped before other settings are sent.
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WPSDisconnect)());
    const std::vector<NivexSimLogEntry> log = world.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(0x00810115u, log[0].Oid & 0x00FFFFFF) << "disassociated first";
}

TEST_F(WpsEndToEndTest, CredentialWithoutAnAccessPointIsJoinedBySsid)
{
    // The registrar's own credential carries no MAC address: its network is
    // joined by SSID, never by an all-zero BSSID.
    ASSERT_TRUE(world.Control().AddNetwork(index, "Cedar", kCedarBssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES));
    const uint8_t none[6] = {};
    const VdWpsCredential own = Credential("Cedar", VD_WPS_AUTH_WPA2_PSK, VD_WPS_ENCR_AES, "correct horse", none);
    ASSERT_TRUE(world.Control().ClearLog());
    // No session has run and nothing is stored, so the credential passed in is all there is to go
    // by.
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ConnectWPSProfile)(own));
    bool byBssid = false, bySsid = false;
    for (const NivexSimLogEntry& e : world.Log()) {
        byBssid = byBssid || (e.IsSet && (e.Oid & 0x00FFFFFF) == 0x00810101);
        bySsid = bySsid || (e.IsSet && (e.Oid & 0x00FFFFFF) == 0x00810102);
    }
    // Both flags are needed: a join that tried the zero BSSID first and the SSID afterwards would
    // still end up connected.
    EXPECT_FALSE(byBssid);
    EXPECT_TRUE(bySsid);
    EXPECT_EQ(VdStatus_Connected, State());
}

TEST_F(WpsEndToEndTest, WrongPinAndOverlappingPushButtonsFailWithNothingToStore)
{
    const VdWpsCredential cedar = Credential("Cedar", VD_WPS_AUTH_WPA2_PSK, VD_WPS_ENCR_AES, "correct horse", kCedarBssid);
    // Both registrars have their button pressed, which makes the overlap, while each keeps its own
    // PIN for the PIN cases.
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, Registrar("Cedar", kCedarBssid, true, "12345670", 6, List({cedar}))));
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, Registrar("Elm", kElmBssid, true, "87654321", 1, List({cedar}))));

    struct Case {
        const char* name;
        VdWpsConfig config;
        uint32_t failure;
    };
    // The wrong PIN differs from Cedar's 12345670 in the last digit only. The Oak case uses that
    // correct PIN with an SSID no registrar has, so the failure comes from the name and not from
    // the PIN.
    const Case cases[] = {
        {"wrong PIN", Pin("12345678", "Cedar", kCedarBssid, 6, 1),
         VD_WPS_STATUS_PIN_SESSION | VD_WPS_STATUS_WRONG_PIN},
        {"two push buttons", PushButton(), VD_WPS_STATUS_TOO_MANY_PBC_AP},
        {"unknown access point", Pin("12345670", "Oak", kOakBssid, 6, 1),
         VD_WPS_STATUS_PIN_SESSION | VD_WPS_STATUS_INVALID_SSID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new session on the same adapter, so a failure left by the case before
        // must not leak into this one.
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SetWPSMode)(c.config));
        const std::vector<uint32_t> seen = RunSession();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(c.failure, seen.back());
        // What stays: the failure, no credentials, no channel.
        uint32_t again = 0;
        // The failure stays readable: polling after the end returns the same word and does not
        // fall back to idle.
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryWPSStatus)(&again));
        EXPECT_EQ(c.failure, again);
        VdWpsProfileList list;
        memset(&list, 0xCC, sizeof list);
        // The two queries fail differently: the list is answered with success and a count of zero,
        // which replaces the 0xCC filling, while the channel query itself returns 0.
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryWPSProfile)(&list));
        EXPECT_EQ(0u, list.Count);
        uint32_t channel = 0;
        EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_QueryWPSAPChannel)(&channel));
        EXPECT_FALSE(WscStored());
    }
}

TEST_F(WpsEndToEndTest, AdaptersOwnButtonLatchesOnceAndStartsASession)
{
    const VdWpsCredential cedar = Credential("Cedar", VD_WPS_AUTH_WPA2_PSK, VD_WPS_ENCR_AES, "correct horse", kCedarBssid);
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, Registrar("Cedar", kCedarBssid, true, "00000000", 6, List({cedar}))));
    auto pbc = NIVEX_EXPORT(*lib, NIVR_QueryWPSHwPbc);
    // Starts at 7 so that the 0 checked below must have been written by the export.
    uint32_t pressed = 7;
    EXPECT_EQ(1, pbc(&pressed));
    EXPECT_EQ(0u, pressed);
    uint32_t idle = 0;
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryWPSStatus)(&idle));
    EXPECT_EQ(VD_WPS_STATUS_IDLE, idle);

    ASSERT_TRUE(world.Control().PressWpsButton(index));
    // Reading the latch clears it: the first query after the press gives 1 and the next gives 0.
    EXPECT_EQ(1, pbc(&pressed));
    EXPECT_EQ(1u, pressed);
    EXPECT_EQ(1, pbc(&pressed));
    EXPECT_EQ(0u, pressed) << "one press, one answer";
    // NIVR_SetWPSMode is never called here; the press alone started the session, and reading the
    // latch did not end it.
    EXPECT_EQ(VD_WPS_STATUS_SUCCESS, RunSession().back());
}

TEST_F(WpsEndToEndTest, CountsAndTextsFromOutsideAreClamped)
{
    // A driver whose list claims 200 credentials.
    VdWpsProfileList claimed = List({Credential("Cedar", VD_WPS_AUTH_OPEN, VD_WPS_ENCR_NONE, "", kCedarBssid)});
    // Each claim exceeds its array: 200 credentials come back as 8, an SSID length of 4000 as 32
    // and a key length of 1000 as 64. The arrays are filled to the end so that the clamped texts
    // have their full length.
    claimed.Count = 200;
    claimed.Credentials[0].SSID.SsidLength = 4000;
    memset(claimed.Credentials[0].SSID.Ssid, 'x', sizeof claimed.Credentials[0].SSID.Ssid);
    claimed.Credentials[0].KeyLength = 1000;
    memset(claimed.Credentials[0].Key, 'k', sizeof claimed.Credentials[0].Key);
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, Registrar("Cedar", kCedarBssid, true, "00000000", 6, claimed)));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SetWPSMode)(PushButton()));
    ASSERT_EQ(VD_WPS_STATUS_SUCCESS, RunSession().back());
    uint32_t channel = 0;
    const VdWpsProfileList list = FetchAndStore(PushButton(), &channel);
    EXPECT_EQ(8u, list.Count);
    EXPECT_EQ("8", Stored("NumberofProfile"));
    EXPECT_EQ(std::string(32, 'x'), Stored("SSID", "WscProfile\\Profile0"));
    EXPECT_EQ("64", Stored("KeyLength", "WscProfile\\Profile0"));

    // Stored texts that claim too much, or are not what they say.
    ASSERT_TRUE(SetRegText(AdapterKeyPath("0007", "WscProfile"), "NumberofProfile", "200"));
    ASSERT_TRUE(SetRegText(AdapterKeyPath("0007", "WscProfile"), "Bssid", "00:0C:43:C0"));
    ASSERT_TRUE(SetRegText(AdapterKeyPath("0007", "WscProfile\\Profile0"), "KeyLength", "5000"));
    // Fourteen digits, two more than an address has. The expected result is all zeros, not the
    // first six bytes; the short BSSID with colons above is treated the same way.
    ASSERT_TRUE(SetRegText(AdapterKeyPath("0007", "WscProfile\\Profile0"), "MacAddress", "000C43C0FFEE00"));
    VdWpsConfig config;
    VdWpsProfileList read;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadWPSProfile)(&config, &read));
    EXPECT_EQ(8u, read.Count);
    EXPECT_EQ(64u, read.Credentials[0].KeyLength);
    const unsigned char zero[6] = {};
    EXPECT_EQ(0, memcmp(zero, config.Bssid, 6));
    EXPECT_EQ(0, memcmp(zero, read.Credentials[0].MacAddress, 6));

    // A negative count must give an empty list. Taken as unsigned, -3 would be 4294967293 and
    // would be clamped to 8 instead.
    ASSERT_TRUE(SetRegText(AdapterKeyPath("0007", "WscProfile"), "NumberofProfile", "-3"));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadWPSProfile)(&config, &read));
    EXPECT_EQ(0u, read.Count);
}

TEST_F(WpsEndToEndTest, StoredChannelIsOneWhenTheDriverDoesNotKnowIt)
{
    VdWpsProfileList list = List({Credential("Cedar", VD_WPS_AUTH_OPEN, VD_WPS_ENCR_NONE, "", kCedarBssid)});
    // No session has run, so there is no channel to ask the driver for, and the configuration's
    // own channel is 0. The stored text is 1, not 0.
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteWPSProfile)(PushButton(), list));
    EXPECT_EQ("1", Stored("Channel"));
}

TEST_F(WpsEndToEndTest, FlagIsWrittenAndReadBack)
{
    auto read = NIVEX_EXPORT(*lib, NIVR_ReadWPSFlag);
    // The read succeeds even with no flag stored, so the return value does not tell the two cases
    // apart; the untouched 42 does.
    int flag = 42;
    EXPECT_EQ(1, read(&flag));
    EXPECT_EQ(42, flag) << "no flag stored: left as it was";
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteWPSFlag)(1));
    EXPECT_EQ("1", Stored("WSC", ""));
    EXPECT_EQ(1, read(&flag));
    EXPECT_EQ(1, flag);
}

// The session exports pass their records to the driver whole, with the
// identifier of the running Windows; the standard guard answers first.
TEST_F(WpsEndToEndTest, SessionExportsSendTheirIdentifiersBehindTheGuard)
{
            // Selects which of the two identifier columns applies; a run checks one of them.
            const bool vista = RunningVistaOrLater();
    // xp and fromVista are the identifiers expected on either side of Vista, length the number of
    // bytes that must reach the driver, and call a wrapper that gives exports with different
    // parameters one signature.
    struct Row {
        const char* name;
        unsigned xp, fromVista, length;
        std::function<int(const NivexLibrary&)> call;
    };
    const VdWpsProfileList empty = List({});
    // The lengths are those of whole records. 56 is the configuration: mode 4, PIN 8, SSID 36,
    // BSSID 6, channel 1 and role 1. 996 is the list: a count of 4 bytes and 8 credentials of 124.
    // The profile row captures empty by reference, which works because the rows do not outlive it.
    const Row rows[] = {
        {"NIVR_SetPreferWPSAPPhyType", 0x0DF10151, 0xFFF10151, 4,
         [](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetPreferWPSAPPhyType)(2); }},
        {"NIVR_SetWPSMode", 0x0DF10140, 0xFF8C002A, 56,
         [](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetWPSMode)(PushButton()); }},
        {"NIVR_SetWPSProfile", 0x0DF10142, 0xFF8C0049, 996,
         [&](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetWPSProfile)(empty); }},
        {"NIVR_SetWPSAssociateIE", 0x0DF10144, 0xFF8C002B, 4,
         [](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetWPSAssociateIE)(1); }},
        {"NIVR_SetWPSProbeReqIE", 0x0DF10146, 0xFF8C002C, 4,
         [](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetWPSProbeReqIE)(1); }},
        {"NIVR_SetWPSAutoSelect", 0x0DF10148, 0xFF8C004C, 4,
         [](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetWPSAutoSelect)(1); }},
        {"NIVR_QueryWPSStatus", 0x0D710141, 0xFF0C002D, 4,
         [](const NivexLibrary& l) { uint32_t w; return NIVEX_EXPORT(l, NIVR_QueryWPSStatus)(&w); }},
        {"NIVR_QueryWPSProfile", 0x0D710142, 0xFF0C002E, 996,
         [](const NivexLibrary& l) { VdWpsProfileList p; return NIVEX_EXPORT(l, NIVR_QueryWPSProfile)(&p); }},
        {"NIVR_QueryWPSHwPbc", 0x0D710145, 0xFF0C002F, 4,
         [](const NivexLibrary& l) { uint32_t w; return NIVEX_EXPORT(l, NIVR_QueryWPSHwPbc)(&w); }},
        {"NIVR_SetCountryRegion", 0x0DF10107, 0xFF8C0003, 4,
         [](const NivexLibrary& l) { return NIVEX_EXPORT(l, NIVR_SetCountryRegion)(0x0101); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(world.Control().ClearLog());
        EXPECT_EQ(1, r.call(*lib));
        const std::vector<NivexSimLogEntry> log = world.Log();
        // Exactly one request per export: a preliminary query or a second attempt would show up
        // here as an extra entry.
        ASSERT_EQ(1u, log.size());
        EXPECT_EQ(vista ? r.fromVista : r.xp, log[0].Oid) << std::hex << log[0].Oid;
        EXPECT_EQ(r.length, log[0].Length);
    }

    // The same calls are repeated with the adapter gone and then with the library shut down. The
    // log is cleared once before both rounds, so the check at the end covers both.
    ASSERT_TRUE(world.Control().SetPresent(index, false));
    ASSERT_TRUE(world.Control().ClearLog());
    for (const Row& r : rows)
        EXPECT_EQ(NIVR_ERROR_NO_DEVICE, r.call(*lib)) << r.name;
    // The adapter is brought back first, so the next refusals come from the shut-down library and
    // not from a missing device.
    ASSERT_TRUE(world.Control().SetPresent(index, true));
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    for (const Row& r : rows)
        EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, r.call(*lib)) << r.name;
    // The refused calls returned their codes without sending anything to the driver.
    EXPECT_TRUE(world.Log().empty());
}
