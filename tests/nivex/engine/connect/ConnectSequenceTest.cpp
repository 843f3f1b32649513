// The connect sequence: which identifiers the driver receives, in which order
// and with which bytes, for a table of profiles and adapters.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "ConnectSequence.h"
#include "ProfileDefaults.h"
#include "RecordingPort.h"
#include "ShortAnswers.h"
#include "WepKey.h"

using namespace ConnectOid;

namespace {

// The SSID is stored without a terminator and its length is not checked here, so the text has to
// fit the field.
VdProfile ProfileNamed(const char* ssid = "HomeNet")
{
    VdProfile p;
    SetProfileDefaults(&p);
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    return p;
}

// Keys are numbered from 1 as in WEPKeyUse, while the array starts at 0. Type 0 means hexadecimal
// digits, type 1 characters.
void SetKey(VdProfile* p, int number, const char* text, uint32_t type)
{
    strcpy(p->WEPKey[number - 1].Key, text);
    p->WEPKey[number - 1].KeyType = type;
}

// Copies without a terminator or a bounds check, so callers pass no more than the field holds; the
// longest used here is 64 characters.
void SetPsk(VdProfile* p, const std::string& psk)
{
    memcpy(p->WPAPSK, psk.data(), psk.size());
    p->WPAPSKLen = static_cast<uint32_t>(psk.size());
}

// With an active profile the profile's own power-save mode is the one sent, unless the BSSID is
// fixed. The other facts keep their defaults.
ConnectAdapterFacts Facts()
{
    ConnectAdapterFacts facts;
    facts.hasActiveProfile = true;
    return facts;
}

NDIS_802_11_CONFIGURATION Configuration(ULONG dsConfig)
{
    NDIS_802_11_CONFIGURATION c;
    memset(&c, 0, sizeof c);
    c.Length = sizeof c;
    c.BeaconPeriod = 100;
    c.DSConfig = dsConfig;
    return c;
}

// A port whose driver answers NDIS 5.1 and a configuration on channel 1.
struct Trial {
    RecordingPort port;
    // A copy of the caller's profile. The sequence writes back into it, so tests look here for
    // changes to the record.
    VdProfile profile;
    int result = 0;

    // The answers are loaded on construction, which leaves a test free to alter the port before it
    // calls Go.
    explicit Trial(const VdProfile& p) : profile(p)
    {
        port.driver.AnswerValue(kDriverVersion, static_cast<uint16_t>(0x0501));
        port.driver.AnswerValue(kConfiguration, Configuration(2412000));
    }
    Trial& Go(const ConnectAdapterFacts& facts = Facts())
    {
        result = ConnectSequence(port, facts).Run(&profile);
        return *this;
    }
    std::vector<ULONG> Sets() const { return port.driver.SetOids(); }
    // The bytes of the n-th set of oid, counted from 0. An empty result can mean a set without
    // data or no set at all, so tests that need to tell these apart use WasSet.
    std::vector<uint8_t> Sent(ULONG oid, size_t n = 0) const
    {
        std::vector<FakeDriverEngine::Sent> sets = port.driver.SentSets(oid);
        return sets.size() > n ? sets[n].bytes : std::vector<uint8_t>();
    }
    // The position of the first set of oid. An identifier that was not set gives SIZE_MAX and so
    // counts as later than all others in a comparison.
    size_t IndexOf(ULONG oid) const
    {
        std::vector<ULONG> sets = Sets();
        for (size_t i = 0; i < sets.size(); ++i)
            if (sets[i] == oid)
                return i;
        return SIZE_MAX;
    }
};

// The pointer looks into the vector's own bytes, so the vector must outlive its use. Through a
// temporary it is good only within the same expression.
const NDIS_802_11_KEY* KeyOf(const std::vector<uint8_t>& bytes)
{
    return reinterpret_cast<const NDIS_802_11_KEY*>(bytes.data());
}

}  // namespace

TEST(ConnectSequenceTest, OpenInfrastructureProfileSendsTheWholeSequence)
{
    VdProfile p = ProfileNamed();
    // This and ACPowerCam are set to 1 so that their sets cannot be mistaken for zeroed data.
    p.ProfilePSMode = 1;
    p.ACPowerCam = 1;
    Trial run(p);
    run.Go();

    EXPECT_EQ(1, run.result);
    // The whole list is compared, so an added, missing or moved set fails the test. The SSID comes
    // last because setting it makes the driver join, and the settings before it have to be in
    // place by then.
    const std::vector<ULONG> expected = {kDisassociate,   kReloadDefaults, kInfrastructureMode, kSetPreamble,
                                         kRtsThreshold,   kFragmentationThreshold, kAuthenticationMode,
                                         kEncryptionStatus, kSetTxPowerLevel, kSetCcxLeap, kPowerMode, kSetAcCam,
                                         kSsid};
    EXPECT_EQ(expected, run.Sets());

    EXPECT_TRUE(run.Sent(kDisassociate).empty());
    EXPECT_EQ(WordBytes(0), run.Sent(kReloadDefaults));
    EXPECT_EQ(WordBytes(1), run.Sent(kInfrastructureMode));
    // 2347 and 2346 are the upper ends of the two ranges, at which ordinary frames are neither
    // protected by RTS nor fragmented.
    EXPECT_EQ(WordBytes(2347), run.Sent(kRtsThreshold));
    EXPECT_EQ(WordBytes(2346), run.Sent(kFragmentationThreshold));
    EXPECT_EQ(WordBytes(0), run.Sent(kAuthenticationMode));
    EXPECT_EQ(WordBytes(1), run.Sent(kEncryptionStatus));
    // This is -1 in 32 bits, the value that the transmit power test below expects for level 0.
    EXPECT_EQ(WordBytes(0xFFFFFFFFu), run.Sent(kSetTxPowerLevel));
    EXPECT_EQ(WordBytes(0), run.Sent(kSetCcxLeap));
    EXPECT_EQ(WordBytes(1), run.Sent(kPowerMode));
    EXPECT_EQ(WordBytes(1), run.Sent(kSetAcCam));
    EXPECT_EQ(BytesOf(p.SSID), run.Sent(kSsid));
    // Facts() gives no stored wireless mode, so there is no rate step, and an open profile has no
    // pass phrase to hash.
    EXPECT_TRUE(run.port.rateCalls.empty());
    EXPECT_TRUE(run.port.hashCalls.empty());
}

TEST(ConnectSequenceTest, InfrastructureForcesAutomaticPreamble)
{
    struct Case {
        uint32_t networkType, preamble, sent;
    };
    // With network type 1 the value 2 is sent whatever the profile says; with type 0 the profile's
    // own value goes out unchanged.
    const Case cases[] = {{1, 0, 2}, {1, 2, 2}, {0, 0, 0}, {0, 2, 2}};
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        p.NetworkType = c.networkType;
        p.PreambleType = c.preamble;
        Trial run(p);
        run.Go();
        EXPECT_EQ(WordBytes(c.sent), run.Sent(kSetPreamble)) << c.networkType << "/" << c.preamble;
        EXPECT_EQ(c.sent, run.profile.PreambleType) << "the caller's record follows";
    }
}

TEST(ConnectSequenceTest, AdhocSetsTheChannelBeforeTheSsidAndNoPowerMode)
{
    VdProfile p = ProfileNamed("Party");
    p.NetworkType = 0;
    p.Channel = 2437000;  // channel 6
    Trial run(p);
    run.Go();

    EXPECT_FALSE(run.port.driver.WasSet(kPowerMode));
    EXPECT_FALSE(run.port.driver.WasSet(kSetAcCam));
    const std::vector<FakeDriverEngine::Request>& calls = run.port.driver.Requests();
    // The loop keeps the index of the last configuration query, and the set is expected as the
    // very next request after it.
    size_t query = SIZE_MAX;
    for (size_t i = 0; i < calls.size(); ++i)
        if (!calls[i].isSet && calls[i].oid == kConfiguration)
            query = i;
    ASSERT_NE(SIZE_MAX, query) << "the configuration is read first";
    // 32 bytes is the size of the whole NDIS_802_11_CONFIGURATION record.
    EXPECT_EQ(32u, calls[query].length);
    // Makes sure there is a request after the query before it is indexed.
    ASSERT_LT(query + 1, calls.size());
    EXPECT_TRUE(calls[query + 1].isSet);
    EXPECT_EQ(kConfiguration, calls[query + 1].oid);
    // The record goes back as the driver gave it, beacon period 100 included, with the frequency
    // changed from channel 1 to channel 6.
    EXPECT_EQ(BytesOf(Configuration(2437000)), calls[query + 1].data) << "only DSConfig changes";
    EXPECT_EQ(kSsid, run.Sets().back());
    EXPECT_LT(run.IndexOf(kConfiguration), run.IndexOf(kSsid));
}

TEST(ConnectSequenceTest, ChannelStepWithoutConfigurationAnswerSetsNothing)
{
    VdProfile p = ProfileNamed();
    p.NetworkType = 0;
    // A bare port instead of a Trial, so the driver has no answers and the configuration query
    // fails. The step is then left out and the SSID is still sent.
    RecordingPort port;
    ConnectSequence(port, Facts()).Run(&p);
    EXPECT_FALSE(port.driver.WasSet(kConfiguration));
    EXPECT_EQ(kSsid, port.driver.SetOids().back());
}

TEST(ConnectSequenceTest, FixedBssidJoinsByBssidAndSendsNoSsid)
{
    VdProfile p = ProfileNamed();
    p.FixedBssid = 1;
    p.Channel = 2462000;
    const uint8_t bssid[6] = {0x00, 0x1C, 0xF0, 0x12, 0x34, 0x56};
    memcpy(p.ProfileBssid, bssid, 6);
    p.ProfilePSMode = 1;
    ConnectAdapterFacts facts = Facts();
    // The adapter's mode differs from the profile's 1, so the value sent shows which of the two
    // was used.
    facts.adapterPsMode = 0;
    Trial run(p);
    run.Go(facts);

    EXPECT_EQ(1, run.result);
    EXPECT_FALSE(run.port.driver.WasSet(kSsid));
    EXPECT_EQ(kBssid, run.Sets().back());
    EXPECT_EQ(std::vector<uint8_t>(bssid, bssid + 6), run.Sent(kBssid));
    NDIS_802_11_CONFIGURATION sent;
    // Checked before the copy, which reads a full configuration record.
    ASSERT_EQ(sizeof sent, run.Sent(kConfiguration).size());
    memcpy(&sent, run.Sent(kConfiguration).data(), sizeof sent);
    EXPECT_EQ(2462000u, sent.DSConfig);
    // Joining one access point takes the adapter's power-save mode.
    EXPECT_EQ(WordBytes(0), run.Sent(kPowerMode));
    // The profile record is changed as well, from 1 to the adapter's 0.
    EXPECT_EQ(0u, run.profile.ProfilePSMode);
}

TEST(ConnectSequenceTest, PowerSaveModeComesFromTheAdapterWithoutActiveProfile)
{
    struct Case {
        bool active;
        uint32_t fixedBssid, profileMode, adapterMode, sent;
    };
    // The profile's mode counts only with an active profile and no fixed BSSID. In the last case
    // the profile says 0, but the fixed BSSID makes the adapter's 1 go out.
    const Case cases[] = {{true, 0, 1, 0, 1}, {false, 0, 1, 0, 0}, {false, 0, 0, 1, 1}, {true, 1, 0, 1, 1}};
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        p.FixedBssid = c.fixedBssid;
        p.ProfilePSMode = c.profileMode;
        ConnectAdapterFacts facts;
        facts.hasActiveProfile = c.active;
        facts.adapterPsMode = c.adapterMode;
        Trial run(p);
        run.Go(facts);
        EXPECT_EQ(WordBytes(c.sent), run.Sent(kPowerMode)) << c.active << c.fixedBssid << c.profileMode;
    }
}

TEST(ConnectSequenceTest, SharedKeyProfileAddsKeysOneAndThreeAndRemovesTheOthers)
{
    VdProfile p = ProfileNamed();
    p.AuthMode = 1;  // shared key
    p.CipherMode = 0;
    // Ten hexadecimal digits give a key of 5 bytes; key 3 gives its 13 bytes as characters. Keys 2
    // and 4 stay empty.
    SetKey(&p, 1, "0102030405", 0);
    SetKey(&p, 3, "Thirteen char", 1);
    p.WEPKeyUse = 3;
    Trial run(p);
    run.Go();

    // Adds and removals are gathered into one list because their order relative to each other is
    // checked, key by key from 1 to 4.
    std::vector<FakeDriverEngine::Sent> keys;
    for (const FakeDriverEngine::Sent& sent : run.port.driver.SentSets())
        if (sent.oid == kAddKey || sent.oid == kRemoveWep)
            keys.push_back(sent);
    ASSERT_EQ(4u, keys.size());
    EXPECT_EQ(kAddKey, keys[0].oid);
    EXPECT_EQ(0u, KeyOf(keys[0].bytes)->KeyIndex);
    EXPECT_EQ(5u, KeyOf(keys[0].bytes)->KeyLength);
    // NDIS_802_11_KEY takes 40 bytes including the first byte of key material, so the length is 40
    // - 1 + 5 = 44, and 52 for the key of 13.
    EXPECT_EQ(44u, keys[0].bytes.size()) << "sent with the record's Length";
    EXPECT_EQ(kRemoveWep, keys[1].oid);
    // A removal carries the zero-based index alone, so key 2 is sent as 1.
    EXPECT_EQ(WordBytes(1), keys[1].bytes);
    EXPECT_EQ(kAddKey, keys[2].oid);
    // Bit 31 marks the transmit key. WEPKeyUse 3 becomes index 2 with that bit set, while key 1
    // above goes without it.
    EXPECT_EQ(0x80000002u, KeyOf(keys[2].bytes)->KeyIndex);
    EXPECT_EQ(13u, KeyOf(keys[2].bytes)->KeyLength);
    EXPECT_EQ(52u, keys[2].bytes.size());
    // The key material starts at byte 32 of the record, so 13 bytes end before byte 45.
    EXPECT_EQ(std::string("Thirteen char"), std::string(keys[2].bytes.begin() + 32, keys[2].bytes.begin() + 45));
    EXPECT_EQ(kRemoveWep, keys[3].oid);
    EXPECT_EQ(WordBytes(3), keys[3].bytes);
    // The keys go after the CCX flag and before the power mode.
    EXPECT_LT(run.IndexOf(kSetCcxLeap), run.IndexOf(kAddKey));
    EXPECT_LT(run.IndexOf(kRemoveWep), run.IndexOf(kPowerMode));
}

TEST(ConnectSequenceTest, KeysAreSentOnlyForSharedKeyOrWep)
{
    struct Case {
        uint32_t auth, cipher;
        bool keys;
    };
    // Either condition is enough: the first case has WEP with open authentication, the second
    // shared key with another cipher. The remaining cases meet neither.
    const Case cases[] = {{0, 0, true}, {1, 1, true}, {0, 1, false}, {4, 4, false}, {6, 6, false}};
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        p.AuthMode = c.auth;
        p.CipherMode = c.cipher;
        // One key out of four makes the step produce both kinds of set when it runs, an add for
        // key 1 and removals for the rest.
        SetKey(&p, 1, "ABCDE", 1);
        Trial run(p);
        run.Go();
        EXPECT_EQ(c.keys, run.port.driver.WasSet(kAddKey)) << c.auth << "/" << c.cipher;
        EXPECT_EQ(c.keys, run.port.driver.WasSet(kRemoveWep)) << c.auth << "/" << c.cipher;
    }
}

TEST(ConnectSequenceTest, HexAndCharacterKeysReachTheDriverAlike)
{
    VdProfile hex = ProfileNamed();
    hex.CipherMode = 0;
    SetKey(&hex, 2, "4142434445", 0);
    hex.WEPKeyUse = 2;
    // The copy differs only in key 2: the digits 41 to 45 are the codes of the letters A to E, so
    // both forms stand for the same five bytes.
    VdProfile chars = hex;
    SetKey(&chars, 2, "ABCDE", 1);
    Trial a(hex), b(chars);
    a.Go();
    b.Go();
    ASSERT_FALSE(a.Sent(kAddKey).empty());
    EXPECT_EQ(a.Sent(kAddKey), b.Sent(kAddKey));
    EXPECT_EQ(44u, a.Sent(kAddKey).size());
}

TEST(ConnectSequenceTest, NoBytesOfOneKeyRideAlongWithTheNext)
{
    VdProfile p = ProfileNamed();
    p.CipherMode = 0;
    // The long key comes first, so that its later bytes would show up behind the shorter key if
    // the record were reused without clearing.
    SetKey(&p, 1, "ABCDEFGHIJKLM", 1);
    SetKey(&p, 2, "vwxyz", 1);
    Trial run(p);
    run.Go();
    std::vector<uint8_t> second = run.Sent(kAddKey, 1);
    ASSERT_EQ(44u, second.size());
    // The second key ends at 32 + 5 = 37 and the record is 44 long, which leaves seven bytes that
    // must be zero and not the letters F to L.
    EXPECT_EQ(std::vector<uint8_t>(7, 0), std::vector<uint8_t>(second.begin() + 37, second.end()));
}

TEST(ConnectSequenceTest, WpaNoneKeyFromSixtyFourDigitsSkipsTheHash)
{
    VdProfile p = ProfileNamed("AdhocWpa");
    p.NetworkType = 0;
    p.AuthMode = 5;
    p.CipherMode = 4;
    std::string digits;
    for (int i = 0; i < 32; ++i) {
        char pair[3];
        // The low five bits of 0xE0 are clear, so the exclusive or yields the 32 different bytes
        // 0xE0 to 0xFF, two digits each.
        snprintf(pair, sizeof pair, "%02x", 0xE0 ^ i);
        digits += pair;
    }
    SetPsk(&p, digits);
    Trial run(p);
    run.Go();

    EXPECT_TRUE(run.port.hashCalls.empty());
    std::vector<uint8_t> block = run.Sent(kAddKey);
    // The same length rule as for WEP keys: 40 - 1 + 32 = 71.
    ASSERT_EQ(71u, block.size());
    EXPECT_EQ(71u, KeyOf(block)->Length);
    // Key index 0 with bit 31 set as the transmit key.
    EXPECT_EQ(0x80000000u, KeyOf(block)->KeyIndex);
    EXPECT_EQ(32u, KeyOf(block)->KeyLength);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(0xE0 ^ i, block[32 + i]);
    EXPECT_FALSE(run.port.driver.WasSet(kRemoveWep));
}

TEST(ConnectSequenceTest, WpaNonePassPhraseIsHashedOverTheSsid)
{
    VdProfile p = ProfileNamed("AdhocWpa");
    p.NetworkType = 0;
    p.AuthMode = 5;
    SetPsk(&p, "correct horse");
    Trial run(p);
    // Set before Go, because the port reads the seed when the hash is asked for.
    run.port.hashSeed = 0x10;
    run.Go();

    ASSERT_EQ(1u, run.port.hashCalls.size());
    EXPECT_EQ("correct horse", run.port.hashCalls[0].passPhrase);
    EXPECT_EQ("AdhocWpa", run.port.hashCalls[0].ssid);
    std::vector<uint8_t> block = run.Sent(kAddKey);
    ASSERT_EQ(71u, block.size());
    // The port's hash is 40 bytes long and only bytes 0x10 to 0x2F may reach the key.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(0x10 + i, block[32 + i]) << "the first 32 bytes of the hash";
    // The seven bytes behind the key stay zero; a copy of the full hash would put 0x30 and its
    // successors here.
    EXPECT_EQ(std::vector<uint8_t>(7, 0), std::vector<uint8_t>(block.begin() + 64, block.end()));
}

TEST(ConnectSequenceTest, WpaNoneKeysThatAreNoKeyAreRefused)
{
    std::string notHex(64, 'a');
    // At 64 characters the text counts as a key in digits, so one wrong digit makes it invalid
    // instead of turning it into a pass phrase.
    notHex[40] = 'g';
    const struct {
        std::string psk;
        const char* what;
    } cases[] = {
        {notHex, "64 characters, one not a hexadecimal digit"},
        {std::string(64, ' '), "64 blanks"},
        {"seven77", "a pass phrase of 7 characters"},
        {"", "no pass phrase"},
    };
    for (const auto& c : cases) {
        VdProfile p = ProfileNamed("AdhocWpa");
        p.NetworkType = 0;
        p.AuthMode = 5;
        SetPsk(&p, c.psk);
        Trial run(p);
        run.Go();
        EXPECT_TRUE(run.port.hashCalls.empty()) << c.what;
        EXPECT_FALSE(run.port.driver.WasSet(kAddKey)) << c.what << ": no key is sent";
        EXPECT_TRUE(run.port.driver.WasSet(kSsid)) << c.what << ": the rest of the connect goes on";
    }

    // The ends of the pass-phrase range are hashed.
    for (size_t length : {8u, 63u}) {
        VdProfile p = ProfileNamed("AdhocWpa");
        p.NetworkType = 0;
        p.AuthMode = 5;
        SetPsk(&p, std::string(length, 'p'));
        Trial run(p);
        run.Go();
        EXPECT_EQ(1u, run.port.hashCalls.size()) << length;
        EXPECT_TRUE(run.port.driver.WasSet(kAddKey)) << length;
    }
}

TEST(ConnectSequenceTest, WepKeysOfImpossibleLengthAreRefused)
{
    // The accepted WEP keys here are 5 or 13 bytes long. The rows give 2 bytes, an odd count of 11
    // digits, 7 and 2 characters, and ten digits of which one is no digit.
    const struct {
        const char* key;
        unsigned type;
    } cases[] = {{"0102", 0}, {"01020304050", 0}, {"ABCDEFG", 1}, {"AB", 1}, {"01020g0405", 0}};
    for (const auto& c : cases) {
        VdProfile p = ProfileNamed();
        p.CipherMode = 0;  // WEP
        p.WEPKeyUse = 1;
        SetKey(&p, 1, c.key, c.type);
        // A good second key shows that a refused first one does not end the loop over the keys.
        SetKey(&p, 2, "ABCDE", 1);
        Trial run(p);
        run.Go();
        ASSERT_EQ(1u, run.port.driver.SentSets(kAddKey).size()) << c.key << ": only the good key is sent";
        EXPECT_EQ(5u, KeyOf(run.Sent(kAddKey))->KeyLength) << c.key;
        // This comes after the count above because it uses the same port and records further sets.
        // A refused key is reported as NIVR_ERROR_FAILURE, although Run went on.
        EXPECT_EQ(NIVR_ERROR_FAILURE, ConnectSequence(run.port, Facts()).SetWepKeys(p)) << c.key;
    }
}

TEST(ConnectSequenceTest, StoredLengthsAreClampedWhereTheyAreRead)
{
    VdProfile p = ProfileNamed();
    p.AuthMode = 5;
    // The field is filled to its end without a terminator, so the length is the only limit; 64
    // digits of 'a' decode to 32 bytes of 0xAA.
    memset(p.WPAPSK, 'a', sizeof p.WPAPSK);
    p.WPAPSKLen = 500;  // counts as the 64 digits it can hold
    p.SSID.SsidLength = 40;
    memset(p.SSID.Ssid, 'S', 32);
    Trial run(p);
    run.Go();
    EXPECT_TRUE(run.port.hashCalls.empty());
    std::vector<uint8_t> block = run.Sent(kAddKey);
    ASSERT_EQ(71u, block.size());
    EXPECT_EQ(std::vector<uint8_t>(32, 0xAA), std::vector<uint8_t>(block.begin() + 32, block.begin() + 64));
    std::vector<uint8_t> ssid = run.Sent(kSsid);
    // The 4-byte length is followed by 32 SSID bytes, and the length sent is 32 rather than the
    // stored 40.
    ASSERT_EQ(36u, ssid.size());
    EXPECT_EQ(WordBytes(32), std::vector<uint8_t>(ssid.begin(), ssid.begin() + 4));

    // A pass phrase over an over-long SSID is hashed over 32 SSID bytes.
    VdProfile q = ProfileNamed();
    q.AuthMode = 5;
    SetPsk(&q, "passphrase");
    q.SSID.SsidLength = 1000;
    memset(q.SSID.Ssid, 'S', 32);
    Trial run2(q);
    run2.Go();
    ASSERT_EQ(1u, run2.port.hashCalls.size());
    EXPECT_EQ(std::string(32, 'S'), run2.port.hashCalls[0].ssid);
}

TEST(ConnectSequenceTest, AcCamOnlyFromNdis51)
{
    struct Case {
        bool answers;
        uint16_t version;
        bool acCam;
    };
    // The high byte is the major version and the low byte the minor one: 0x0500 is just too old,
    // 0x0501 is enough. A driver that does not answer is treated like an old one.
    const Case cases[] = {{true, 0x0500, false}, {true, 0x0501, true}, {true, 0x0600, true}, {false, 0, false}};
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        RecordingPort port;
        if (c.answers)
            port.driver.AnswerValue(kDriverVersion, c.version);
        ConnectSequence(port, Facts()).Run(&p);
        // The power mode goes out in every case, so it is the version alone that holds back the AC
        // setting.
        EXPECT_TRUE(port.driver.WasSet(kPowerMode));
        EXPECT_EQ(c.acCam, port.driver.WasSet(kSetAcCam)) << std::hex << c.version;
        ASSERT_NE(nullptr, port.driver.FirstQuery(kDriverVersion));
        // The version is asked for as a 16-bit value.
        EXPECT_EQ(2u, port.driver.FirstQuery(kDriverVersion)->length);
    }
}

TEST(ConnectSequenceTest, HtPhyModeFromTransmitSetting)
{
    // PhyMode 9, MCS 15, 40 MHz, short GI, STBC, transmit mode 2, HT mode 1,
    // extension channel 3.
    const uint32_t t = 9 | 15 << 4 | 1 << 11 | 1 << 12 | 1 << 13 | 2 << 14 | 1 << 16 | 3 << 17;
    struct Case {
        bool n;
        bool hasT;
        uint32_t channel;
        std::vector<uint8_t> sent;  // empty: no HT mode set
    };
    // The record starts with PhyMode as four little-endian bytes, then transmit mode 2, HT mode 1,
    // extension channel 3, MCS 15, bandwidth, short GI, STBC and a zero byte. An 802.11n adapter
    // without a stored setting still sends the record, all zero; another adapter sends none.
    const Case cases[] = {
        {true, true, 2462000, {9, 0, 0, 0, 2, 1, 3, 15, 1, 1, 1, 0}},
        {true, true, 2484000, {9, 0, 0, 0, 2, 1, 3, 15, 0, 1, 1, 0}},  // channel 14: 20 MHz
        {true, false, 2462000, std::vector<uint8_t>(12, 0)},
        {false, true, 2462000, {}},
    };
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        p.Channel = c.channel;
        ConnectAdapterFacts facts = Facts();
        facts.supports11n = c.n;
        facts.hasTransmitSetting = c.hasT;
        facts.transmitSetting = t;
        Trial run(p);
        run.Go(facts);
        EXPECT_EQ(c.sent, run.Sent(kSetHtPhyMode)) << c.n << c.hasT << " " << c.channel;
        if (c.n) {
            EXPECT_LT(run.IndexOf(kSetAcCam), run.IndexOf(kSetHtPhyMode));
        }
    }
}

TEST(ConnectSequenceTest, RatesFollowTheStoredWirelessMode)
{
    const uint32_t t = 7 << 4 | 1 << 11;  // MCS 7
    struct Case {
        bool n, hasT, hasMode;
        int mode;
        std::vector<std::pair<int, int>> calls;
    };
    // The MCS is taken from the setting only when the adapter does 802.11n and a setting is
    // stored; otherwise it is 0. The last row has mode 9 in the facts but not marked as stored, so
    // no rates are set.
    const Case cases[] = {
        {true, true, true, 9, {{9, 7}}},
        {true, false, true, 9, {{9, 0}}},
        {false, true, true, 4, {{4, 0}}},
        {true, true, false, 9, {}},
    };
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        ConnectAdapterFacts facts = Facts();
        facts.supports11n = c.n;
        facts.hasTransmitSetting = c.hasT;
        facts.transmitSetting = t;
        facts.hasWirelessMode = c.hasMode;
        facts.wirelessMode = c.mode;
        Trial run(p);
        run.Go(facts);
        EXPECT_EQ(c.calls, run.port.rateCalls) << c.n << c.hasT << c.hasMode;
    }
}

TEST(ConnectSequenceTest, WapiModesGoInOneRecord)
{
    VdProfile p = ProfileNamed();
    p.AuthMode = 10;
    p.CipherMode = 9;
    Trial run(p);
    run.Go();
    EXPECT_FALSE(run.port.driver.WasSet(kAuthenticationMode));
    EXPECT_FALSE(run.port.driver.WasSet(kEncryptionStatus));
    // Both modes travel in one set of eight bytes, authentication first and cipher second.
    std::vector<uint8_t> expected = WordBytes(10);
    std::vector<uint8_t> cipher = WordBytes(9);
    expected.insert(expected.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(expected, run.Sent(kSetWapiMode));
    // The record takes the place that the separate authentication and encryption sets have in
    // other profiles.
    EXPECT_EQ(run.IndexOf(kFragmentationThreshold) + 1, run.IndexOf(kSetWapiMode));
}

TEST(ConnectSequenceTest, TransmitPowerAndLeapFlag)
{
    // The index is the profile's level and the value the percentage sent. Levels 7 and 8 lie past
    // the known ones and give -1, just like level 0.
    const int32_t percents[] = {-1, 100, 75, 50, 25, 10, 6, -1, -1};
    for (uint32_t level = 0; level < 9; ++level) {
        VdProfile p = ProfileNamed();
        p.TXPower = level;
        Trial run(p);
        run.Go();
        EXPECT_EQ(BytesOf(percents[level]), run.Sent(kSetTxPowerLevel)) << level;
    }

    struct Case {
        uint32_t use8021x, protocol, flag;
    };
    // The flag needs both 802.1X in use, with 1 or 2, and protocol 5; either one alone leaves it
    // 0.
    const Case cases[] = {{1, 5, 1}, {2, 5, 1}, {0, 5, 0}, {1, 0, 0}, {1, 3, 0}};
    for (const Case& c : cases) {
        VdProfile p = ProfileNamed();
        p.Use8021X = c.use8021x;
        p.AuthenProtocol = c.protocol;
        Trial run(p);
        run.Go();
        EXPECT_EQ(WordBytes(c.flag), run.Sent(kSetCcxLeap)) << c.use8021x << "/" << c.protocol;
    }
}

TEST(ConnectSequenceTest, FailedSetsDoNotStopTheSequence)
{
    VdProfile p = ProfileNamed();
    p.CipherMode = 0;
    SetKey(&p, 1, "ABCDE", 1);
    // The first run finds out which sets this profile causes, and the second makes each of them
    // fail. The same list in the same order and a result of 1 show that Run passes over refused
    // sets.
    Trial all(p);
    all.Go();

    Trial failing(p);
    for (ULONG oid : all.Sets())
        failing.port.driver.FailSets({oid});
    failing.Go();
    EXPECT_EQ(1, failing.result);
    EXPECT_EQ(all.Sets(), failing.Sets());
}

TEST(ConnectSequenceTest, SetWepKeysReportsAnyFailedKey)
{
    VdProfile p = ProfileNamed();
    p.AuthMode = 4;  // the key step alone runs whatever the modes say
    SetKey(&p, 2, "0102030405", 0);
    p.WEPKeyUse = 2;

    RecordingPort ok;
    EXPECT_EQ(1, ConnectSequence(ok, Facts()).SetWepKeys(p));
    // One set for each key in turn: key 1 removed, key 2 added, keys 3 and 4 removed.
    const std::vector<ULONG> expected = {kRemoveWep, kAddKey, kRemoveWep, kRemoveWep};
    EXPECT_EQ(expected, ok.driver.SetOids());
    EXPECT_EQ(0x80000001u, KeyOf(ok.driver.SentSets(kAddKey)[0].bytes)->KeyIndex);

    RecordingPort addFails;
    addFails.driver.FailSets({kAddKey});
    // A refusal by the driver gives 0, unlike NIVR_ERROR_FAILURE for a key that is itself
    // unusable.
    EXPECT_EQ(0, ConnectSequence(addFails, Facts()).SetWepKeys(p));
    EXPECT_EQ(expected, addFails.driver.SetOids()) << "every key is still tried";

    RecordingPort removeFails;
    removeFails.driver.FailSets({kRemoveWep});
    EXPECT_EQ(0, ConnectSequence(removeFails, Facts()).SetWepKeys(p));
}

TEST(ConnectSequenceTest, ShortDriverAnswersAreFailedQueries)
{
    // The version decides the AC setting of an infrastructure profile; the
    // configuration takes an ad hoc profile's channel.
    VdProfile infrastructure = ProfileNamed();
    infrastructure.ACPowerCam = 1;
    VdProfile adhoc = ProfileNamed();
    adhoc.NetworkType = 0;
    RecordingPort port;
    const auto run = [&](const VdProfile& p, ULONG oid) {
        // Run writes into the profile it is given, so each run gets a fresh copy and the shared
        // ones stay as set up.
        VdProfile profile = p;
        ConnectSequence(port, Facts()).Run(&profile);
        return SentText(port.driver.SentSets(oid));
    };
    // Each case ties a query to the set that depends on it: version 0x0501 lets the AC setting of
    // 1 go out, and the configuration comes back with the profile's channel in it.
    const ShortAnswerCase cases[] = {
        {"the driver's NDIS version", kDriverVersion, BytesOf(static_cast<uint16_t>(0x0501)),
         [&] { return run(infrastructure, kSetAcCam); }, SentText({{kSetAcCam, WordBytes(1)}})},
        {"the configuration the channel goes into", kConfiguration, BytesOf(Configuration(2412000)),
         [&] { return run(adhoc, kConfiguration); },
         SentText({{kConfiguration, BytesOf(Configuration(adhoc.Channel))}})},
    };
    for (const ShortAnswerCase& c : cases) {
        // The port is shared by the cases, so both answers are loaded again to start each case
        // from the full ones.
        port.driver.AnswerValue(kDriverVersion, static_cast<uint16_t>(0x0501));
        port.driver.AnswerValue(kConfiguration, Configuration(2412000));
        ExpectShortAnswersFail(port.driver, c);
    }
}
