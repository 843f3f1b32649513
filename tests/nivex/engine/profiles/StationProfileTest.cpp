// Station profiles in the registry: the reader's limits, saving and reading
// whole records, the profile list, deleting, activating and resetting, the
// duplicate-name test, credentials, and the backups around access-point use.
#include <gtest/gtest.h>

#include <string.h>

#include <map>

#include "ConnectSequence.h"
#include "ProfileCredentials.h"
#include "ProfileDefaults.h"
#include "ProfileStore.h"
#include "ProfileTestSupport.h"
#include "SysInfo.h"

using namespace profiletest;

namespace {

// Stored values as the reader sees them.
class MapSource : public ProfileValueSource {
public:
    // A missing name returns false and leaves the caller's text untouched.
    bool ReadText(const char* name, std::string* text) override
    {
        auto it = values.find(name);
        if (it == values.end())
            return false;
        *text = it->second;
        return true;
    }
    // Offers no values in word form, so the decoder has to work from the texts in the map.
    bool ReadWord(const char*, uint32_t*) override { return false; }
    std::map<std::string, std::string> values;
};

// Decodes over a record of defaults, so a field whose value is missing or gated off shows its
// default. The decoder's result is dropped, because most callers pass no SSID and look at single
// fields.
VdProfile Decoded(const std::map<std::string, std::string>& values, int osCode = VD_OS_WINXP)
{
    MapSource source;
    source.values = values;
    VdProfile p;
    SetProfileDefaults(&p);
    DecodeProfileValues(source, osCode, &p);
    return p;
}

// Each test runs twice, with the encrypted password setting 0 and 1. The registry member is
// declared before the engine, so it is set up first and taken down last, and the engine has a
// registry proxy for its whole life.
class StationProfileTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { engine.SelectAdapter("0051"); }

    VdProfile Read(const char* name) { return ReadBack(engine, name); }
    std::string Raw(const std::string& key, const char* name) { return RawOrAbsent(key, name); }

    ScopedProfileRegistry reg{"0051", GetParam()};
    FakeDriverEngine engine;
};

}  // namespace

TEST(ProfileReaderTest, DefaultsWhenNothingIsStored)
{
    MapSource empty;
    VdProfile p;
    SetProfileDefaults(&p);
    // The result reports the missing SSID, yet the record must still hold its defaults, which the
    // comparison below checks.
    EXPECT_FALSE(DecodeProfileValues(empty, VD_OS_WINXP, &p)) << "SSID absent";
    VdProfile defaults;
    SetProfileDefaults(&defaults);
    EXPECT_EQ(0, memcmp(&defaults, &p, sizeof p));
    EXPECT_EQ(1u, p.NetworkType);
    EXPECT_EQ(1u, p.CipherMode);
    EXPECT_EQ(2347u, p.RtsThresh);
    EXPECT_EQ(2346u, p.FragThresh);
    EXPECT_EQ(2412000u, p.Channel);
}

TEST(ProfileReaderTest, StoredLengthsAreClampedAndHexDecodedAsFarAsItGoes)
{
    // The values are longer than their fields, malformed, or at odds with their stored lengths, so
    // each expectation below shows which limit wins.
    const VdProfile p = Decoded({
        {"SSID", std::string(40, 'S')},
        {"WPAPSK", std::string(70, 'k')},
        {"UseClientCert", "1"},
        {"ClientCertLen", "200"},
        {"ClientCertData", std::string(250, 'a')},
        {"UseServerCert", "1"},
        {"ServerCertLen", "6"},
        {"ServerCertData", "0a0bzz11"},
        {"WEPKey1Type", "1"},
        {"WEPKey1", "41424"},            // an odd last digit is dropped
        {"WEPKey2Type", "1"},
        {"WEPKey2", std::string(200, '4')},
        {"WEPKey3", std::string(100, '9')},
        {"Encryption", "15"},
        {"DomainName", std::string(200, 'd')},
    });
    // 40 characters are stored and 32 are kept, the size of an SSID.
    EXPECT_EQ(32u, p.SSID.SsidLength);
    EXPECT_EQ(64u, p.WPAPSKLen);
    // 250 digits make 125 bytes, which wins over the stored 200.
    EXPECT_EQ(125u, p.ClientCertLen) << "the bytes the data give, not the stored length";
    EXPECT_EQ(0xAA, p.ClientCertData[124]) << "125 bytes decoded";
    EXPECT_EQ(0, p.ClientCertData[125]);
    // In "0a0bzz11" the pairs 0a and 0b decode and zz stops the reader, so the valid 11 after it
    // is not used and the stored length of 6 drops to 2.
    EXPECT_EQ(2u, p.ServerCertLen) << "a length read back without its data claims no bytes";
    EXPECT_EQ(0x0A, p.ServerCertData[0]);
    EXPECT_EQ(0x0B, p.ServerCertData[1]);
    EXPECT_EQ(0, p.ServerCertData[2]) << "decoding stops at the first pair that is not hexadecimal";
    EXPECT_EQ(0, p.ServerCertData[3]);
    // "41424" gives 0x41 and 0x42, which are A and B; the last 4 has no partner.
    EXPECT_STREQ("AB", p.WEPKey[0].Key);
    // 200 digits would decode to 100 characters, more than the array holds, so the key is cut to
    // 63 plus the terminator.
    EXPECT_EQ(63u, strnlen(p.WEPKey[1].Key, sizeof p.WEPKey[1].Key)) << "the key array keeps its terminator";
    // This key has no stored type and is kept as its digits. Decoding 100 digits would give 50
    // characters, so a length of 63 shows that it was cut as text.
    EXPECT_EQ(63u, strnlen(p.WEPKey[2].Key, sizeof p.WEPKey[2].Key));
    EXPECT_EQ(1u, p.CipherMode) << "a cipher above 11 reads as disabled";
    EXPECT_EQ(127u, strnlen(p.DomainName, sizeof p.DomainName));
}

TEST(ProfileReaderTest, GatedAndDerivedFields)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> values;
        // A pointer to member lets one table check different fields of the record; it fits fields
        // of type uint32_t.
        uint32_t VdProfile::*field;
        uint32_t expected;
    };
    // The cases come in groups: thresholds that count only with their switch on, channel numbers
    // turned into frequencies, values forced into range, and names that depend on the system code.
    // Decoded uses Windows XP here, so AuthenType is read and AuthMode is not.
    const Case cases[] = {
        {"RTS without UseRts", {{"UseRts", "0"}, {"RtsThresh", "500"}}, &VdProfile::RtsThresh, 2347},
        {"RTS with UseRts", {{"UseRts", "1"}, {"RtsThresh", "500"}}, &VdProfile::RtsThresh, 500},
        {"RTS emptied by a reset", {{"UseRts", "1"}, {"RtsThresh", ""}}, &VdProfile::RtsThresh, 2347},
        {"fragmentation without UseFrag", {{"FragThresh", "300"}}, &VdProfile::FragThresh, 2346},
        {"channel 6", {{"Channel", "6"}}, &VdProfile::Channel, 2437000},
        {"unknown channel", {{"Channel", "99"}}, &VdProfile::Channel, 2412000},
        {"power save above 0", {{"ProfilePSMode", "5"}}, &VdProfile::ProfilePSMode, 1},
        {"power save below 0", {{"ProfilePSMode", "-1"}}, &VdProfile::ProfilePSMode, 0},
        {"not a number", {{"TXPower", "abc"}}, &VdProfile::TXPower, 0},
        {"certificate length without UseClientCert", {{"ClientCertLen", "20"}}, &VdProfile::ClientCertLen, 0},
        {"AuthenType", {{"AuthenType", "6"}}, &VdProfile::AuthMode, 6},
        {"AuthMode before Vista", {{"AuthMode", "6"}}, &VdProfile::AuthMode, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Decoded(c.values).*c.field) << c.what;

    // From Vista on the newer names come first.
    EXPECT_EQ(6u, Decoded({{"AuthMode", "6"}, {"AuthenType", "1"}}, VD_OS_VISTA).AuthMode);
    // With CipherMode present it is used; the next line leaves it out and the value comes from the
    // older name, Encryption.
    EXPECT_EQ(4u, Decoded({{"CipherMode", "4"}}, VD_OS_WIN7).CipherMode);
    EXPECT_EQ(2u, Decoded({{"Encryption", "2"}}, VD_OS_WIN7).CipherMode);
}

TEST(ProfileReaderTest, IdentityFollowsIdMode)
{
    // Both identities are stored with different texts, so the result shows which one was read:
    // TunnelID for mode 0.
    VdProfile user = Decoded({{"IDMode", "0"}, {"ID", "stored"}, {"TunnelID", "tunnel"}, {"Password", "x"}});
    EXPECT_STREQ("tunnel", user.ID);
    EXPECT_STREQ("", user.Password) << "\"Password\" is not read for the field";
    // With mode 0 and no TunnelID the identity stays empty; the reader does not fall back to ID.
    EXPECT_STREQ("", Decoded({{"IDMode", "0"}, {"ID", "stored"}}).ID);
    // Mode 1 takes ID and ignores the text in TunnelID.
    EXPECT_STREQ("stored", Decoded({{"IDMode", "1"}, {"ID", "stored"}, {"TunnelID", "MACHINE"}}).ID);
    EXPECT_STREQ("pw", Decoded({{"TunnelPassword", "pw"}}).Password);
}

TEST(ProfileNameTest, StorableNames)
{
    // The empty name passes, since it stands for the current settings in the adapter key. Callers
    // for which that would do harm must refuse it themselves, as DeleteProfile does.
    EXPECT_TRUE(IsStorableProfileName(""));
    EXPECT_TRUE(IsStorableProfileName("Office"));
    // 32 characters is the longest name accepted, and 33 is refused.
    EXPECT_TRUE(IsStorableProfileName(std::string(32, 'n').c_str()));
    EXPECT_FALSE(IsStorableProfileName(std::string(33, 'n').c_str()));
    // A backslash separates keys in a registry path, so such a name would address a key inside
    // another profile.
    EXPECT_FALSE(IsStorableProfileName("Office\\Guest"));
    EXPECT_FALSE(IsStorableProfileName("\\"));
    EXPECT_FALSE(IsStorableProfileName(nullptr));
    EXPECT_TRUE(SameProfileName("Office", "oFFICE"));
    EXPECT_FALSE(SameProfileName("Office", "Office2"));
}

INSTANTIATE_TEST_SUITE_P(EncryptedPassword, StationProfileTest, ::testing::Values(0, 1));

TEST_P(StationProfileTest, UnknownNameGivesDefaultsAndAnEmptySsid)
{
    VdProfile p = Read("Nowhere");
    VdProfile expected;
    SetProfileDefaults(&expected);
    // The reader puts the requested name into the record even when nothing is stored under it, so
    // the expected record needs it too.
    SetText(expected.ProfileName, "Nowhere");
    EXPECT_EQ(0, memcmp(&expected, &p, sizeof p));
    EXPECT_EQ("", Raw(reg.ProfileKey("Nowhere"), "SSID")) << "the key is created with an empty SSID";

    // A name that would nest keys gives the defaults and creates nothing.
    p = Read("A\\B");
    EXPECT_EQ(1u, p.NetworkType);
    // Creating "A\B" would have made the key A on the way, so its absence shows that nothing was
    // written.
    EXPECT_FALSE(KeyExists(reg.ProfileKey("A")));
}

TEST_P(StationProfileTest, ListHonoursTheCallersCapacity)
{
    // An arbitrary start value: the failed call must leave the caller's count alone.
    int count = 9;
    EXPECT_EQ(0, engine.GetProfileList(nullptr, &count, "0051", nullptr)) << "no profile key";
    EXPECT_EQ(9, count);

    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        VdProfile p = FullProfile(name);
        reg.Seed(p);
    }
    // Adds a fourth key under the station key. Its name exceeds 32 characters, so the counts below
    // stay at 3.
    RawWriteText(reg.ProfileKey(std::string(40, 'L')), "SSID", "long");  // no profile can have this name

    count = 0;
    // Without an array the call only reports how many profiles there are, so a caller can size its
    // array first.
    EXPECT_EQ(1, engine.GetProfileList(nullptr, &count, "0051", nullptr));
    EXPECT_EQ(3, count);

    VdProfile list[3];
    memset(list, 0x5A, sizeof list);
    // On entry the count is the capacity, set below the three elements the array really has, so a
    // write past it lands in list[2] and can be seen without damaging memory.
    count = 2;
    EXPECT_EQ(1, engine.GetProfileList(list, &count, "0051", nullptr));
    EXPECT_EQ(3, count) << "the true count";
    EXPECT_STREQ("Alpha", list[0].ProfileName);
    EXPECT_STREQ("Beta", list[1].ProfileName);
    EXPECT_EQ(32u, list[1].SSID.SsidLength);
    // The fill byte must survive in the third record, although the reported count is 3. A caller
    // therefore must not take the returned count as the number of records filled.
    EXPECT_EQ(0x5A, static_cast<uint8_t>(list[2].ProfileName[0])) << "nothing past the capacity";
}

TEST_P(StationProfileTest, DuplicateNamesIgnoreCase)
{
    // A return of 1 means the name is free, also when no profile has ever been stored.
    EXPECT_EQ(1, engine.CheckDuplicatedProfileNameByReg("Office")) << "no profile key";
    VdProfile p = FullProfile("Office");
    reg.Seed(p);
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, engine.CheckDuplicatedProfileNameByReg("Office"));
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, engine.CheckDuplicatedProfileNameByReg("oFFICE"));
    // The whole name is compared, so a stored name that is a prefix of the new one is no
    // duplicate.
    EXPECT_EQ(1, engine.CheckDuplicatedProfileNameByReg("Office2"));
}

TEST_P(StationProfileTest, CopyToRootActivatesAndResetClears)
{
    VdProfile p = FullProfile("Office");
    reg.Seed(p);
    EXPECT_EQ(1, engine.CopyProfileToRoot("Office", "0051", nullptr));

    CString active;
    EXPECT_EQ(1, engine.GetActiveProfileName(&active, "0051", nullptr));
    EXPECT_STREQ("Office", active.GetString());
    // Protected values are copied as stored.
    EXPECT_EQ(Raw(reg.ProfileKey("Office"), "WPAPSK"), Raw(reg.AdapterKey(), "WPAPSK"));
    // The empty name reads the adapter key, and the record comes back with that empty name. It is
    // set to Office before the comparison, because the rest must match the profile byte for byte.
    VdProfile current = Read("");
    SetText(current.ProfileName, "Office");
    EXPECT_EQ(0, memcmp(&p, &current, sizeof p)) << "the current settings are the profile's";
    // The seeded profile has UseDiagnostic set. The empty name finds it in the adapter key after
    // the copy, and an unknown name counts as not diagnostic.
    EXPECT_EQ(1, engine.WlanIsCCXDiagnosticProfile(""));
    EXPECT_EQ(1, engine.WlanIsCCXDiagnosticProfile("Office"));
    EXPECT_EQ(0, engine.WlanIsCCXDiagnosticProfile("Nowhere"));

    // The reset works on the adapter key: it clears the active name and the connection settings
    // read back below.
    engine.ResetDefaultforSSIDInfraModeWep();
    EXPECT_EQ(1, engine.GetActiveProfileName(&active, "0051", nullptr));
    EXPECT_STREQ("", active.GetString());
    current = Read("");
    EXPECT_EQ(0u, current.SSID.SsidLength);
    EXPECT_EQ(1u, current.NetworkType);
    EXPECT_EQ(2412000u, current.Channel);
    EXPECT_EQ(0u, current.AuthMode);
    EXPECT_EQ(1u, current.CipherMode);
    EXPECT_EQ(0u, current.WPAPSKLen);
    EXPECT_STREQ("", current.ID);
    EXPECT_EQ(7u, current.ProfileID) << "the profile number stays";
    EXPECT_EQ(1u, current.UseRts) << "UseRts stays";
    // UseRts is still 1, so the reader does look at the threshold. The reset left it empty, and an
    // empty text gives 2347 and not 0 or the earlier 500.
    EXPECT_EQ(2347u, current.RtsThresh) << "an emptied threshold is the default";
    EXPECT_EQ(0, engine.CopyProfileToRoot("A\\B", "0051", nullptr));
}

TEST_P(StationProfileTest, DeletingAnotherProfileLeavesTheCurrentSettings)
{
    VdProfile office = FullProfile("Office");
    VdProfile home = FullProfile("Home");
    reg.Seed(office);
    reg.Seed(home);
    // Makes Office the active profile, so deleting Home must touch neither the current settings
    // nor the driver.
    ASSERT_EQ(1, engine.CopyProfileToRoot("Office", "0051", nullptr));

    EXPECT_EQ(1, engine.DeleteProfile("Home", "0051", nullptr, 0));
    EXPECT_FALSE(KeyExists(reg.ProfileKey("Home")));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("Office")));
    EXPECT_EQ(32u, Read("").SSID.SsidLength);
    EXPECT_TRUE(engine.Requests().empty()) << "the driver is left alone";

    EXPECT_EQ(0, engine.DeleteProfile("Home", "0051", nullptr, 0)) << "nothing left to delete";
    EXPECT_EQ(0, engine.DeleteProfile("", "0051", nullptr, 0)) << "the empty name would take every profile";
    // The path would lead out of the Office key, so it is refused and the key must still be there.
    EXPECT_EQ(0, engine.DeleteProfile("Office\\..", "0051", nullptr, 0));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("Office")));
}

TEST_P(StationProfileTest, DeletingTheActiveProfileResetsTheDriver)
{
    VdProfile office = FullProfile("Office");
    reg.Seed(office);
    ASSERT_EQ(1, engine.CopyProfileToRoot("Office", "0051", nullptr));
    const uint16_t ndis51 = 0x0501;
    // Prepares the driver's answer to a version query before the delete, since the delete below
    // sends the reset settings to the driver.
    engine.AnswerValue(ConnectOid::kDriverVersion, ndis51);

    // The name differs in case from both the key and the active name, so both matches have to
    // ignore case for the reset to happen.
    EXPECT_EQ(1, engine.DeleteProfile("office", "0051", nullptr, 0)) << "names ignore case";
    EXPECT_FALSE(KeyExists(reg.ProfileKey("Office")));
    // Starts with a text, so the empty result shows that the call wrote to it.
    CString active("x");
    EXPECT_EQ(1, engine.GetActiveProfileName(&active, "0051", nullptr));
    EXPECT_STREQ("", active.GetString());
    EXPECT_EQ(0u, Read("").SSID.SsidLength);

    // The reset settings go to the driver as one connect sequence.
    const std::vector<ULONG> expected = {
        ConnectOid::kDisassociate,        ConnectOid::kReloadDefaults, ConnectOid::kInfrastructureMode,
        ConnectOid::kSetPreamble,         ConnectOid::kRtsThreshold,   ConnectOid::kFragmentationThreshold,
        ConnectOid::kAuthenticationMode,  ConnectOid::kEncryptionStatus, ConnectOid::kSetTxPowerLevel,
        ConnectOid::kSetCcxLeap,          ConnectOid::kPowerMode,      ConnectOid::kSetAcCam,
    };
    std::vector<ULONG> sets = engine.SetOids();
    // The extra one leaves room for the SSID request, which must come after the listed ones.
    // ASSERT stops the test here, because the range built below would otherwise run past the end.
    ASSERT_GE(sets.size(), expected.size() + 1);
    // Checks the order of the first twelve set requests. Requests between these and the final SSID
    // are not compared.
    EXPECT_EQ(expected, std::vector<ULONG>(sets.begin(), sets.begin() + expected.size()));
    EXPECT_EQ(ConnectOid::kSsid, sets.back());
    const FakeDriverEngine::Request& ssid = engine.Requests().back();
    ASSERT_EQ(sizeof(NDIS_802_11_SSID), ssid.data.size());
    // The whole structure is zero, the length as well as the name bytes.
    EXPECT_EQ(std::vector<uint8_t>(sizeof(NDIS_802_11_SSID), 0), ssid.data) << "an empty SSID";
    for (const FakeDriverEngine::Request& call : engine.Requests()) {
        if (!call.isSet)
            continue;
        uint32_t word = 0;
        if (call.data.size() == 4)
            memcpy(&word, call.data.data(), 4);
        // The expected reset values: infrastructure network, open authentication mode 0, cipher
        // disabled and the default RTS threshold. Requests with other codes are passed over.
        const std::map<ULONG, uint32_t> expectedWords = {
            {ConnectOid::kInfrastructureMode, 1},
            {ConnectOid::kAuthenticationMode, 0},
            {ConnectOid::kEncryptionStatus, 1},
            {ConnectOid::kRtsThreshold, 2347},
        };
        auto it = expectedWords.find(call.oid);
        if (it != expectedWords.end()) {
            EXPECT_EQ(it->second, word) << std::hex << call.oid;
        }
    }
}

TEST_P(StationProfileTest, CredentialsGoToTheAdapterAndTheActiveProfile)
{
    // No active profile: the station key itself gets nothing.
    RawWriteText(reg.StationKey() + "\\Office", "SSID", "x");
    EXPECT_EQ(1, AdapterFunc::WriteIDnPasswd("0051", "bob", "hunter2"));
    // Writing the profile above created the station key as its parent. With an empty active name,
    // a path built from that name would end at this key, so its value count must stay at 0.
    EXPECT_EQ(0u, ValueCount(reg.StationKey()));
    EXPECT_EQ(1, AdapterFunc::WriteDomainName("0051", "CORP"));
    EXPECT_EQ(0u, ValueCount(reg.StationKey()));
    VdProfile current = Read("");
    EXPECT_STREQ("bob", current.ID);
    EXPECT_STREQ("hunter2", current.Password);
    EXPECT_STREQ("CORP", current.DomainName);

    // With an active profile both keys get them; an empty text writes nothing for its pair.
    RawWriteText(reg.AdapterKey(), "CurProfile", "Office");
    // Only the identity is given. Both keys take carol, while the password is left alone: Office
    // has none, and the adapter key keeps hunter2 from the earlier call.
    EXPECT_EQ(1, AdapterFunc::WriteIDnPasswd("0051", "carol", ""));
    EXPECT_EQ(0, AdapterFunc::WriteDomainName("0051", ""));
    VdProfile office = Read("Office");
    EXPECT_STREQ("carol", office.ID);
    EXPECT_STREQ("", office.Password);
    // A result of 0 goes with nothing being written; even an empty DomainName value would show
    // here.
    EXPECT_EQ("(absent)", Raw(reg.ProfileKey("Office"), "DomainName"));
    current = Read("");
    EXPECT_STREQ("carol", current.ID);
    EXPECT_STREQ("hunter2", current.Password);
    // Both sides are true with encryption on and both false with it off, so one line covers both
    // runs.
    EXPECT_EQ(GetParam() != 0, Raw(reg.ProfileKey("Office"), "ID") != "carol") << "stored in the protected form";

    // An active name whose profile is gone: the adapter key gets the
    // credentials, no profile key comes back holding them.
    RawWriteText(reg.AdapterKey(), "CurProfile", "Gone");
    EXPECT_EQ(1, AdapterFunc::WriteIDnPasswd("0051", "dave", "pw"));
    EXPECT_EQ(1, AdapterFunc::WriteDomainName("0051", "LAB"));
    // Writing by path would create a missing key, so the profile's existence has to be checked
    // before the credentials are written.
    EXPECT_FALSE(KeyExists(reg.ProfileKey("Gone")));
    EXPECT_STREQ("dave", Read("").ID);
}

TEST_P(StationProfileTest, BackupAndRestoreAroundAccessPointUse)
{
    RawWriteText(reg.AdapterKey(), "SSID", "Station");
    RawWriteText(reg.AdapterKey(), "PSMode", "1");
    engine.BackupStationSetting();
    // Without a Default key the backup does nothing.
    EXPECT_FALSE(KeyExists(reg.AdapterKey() + "\\Default")) << "the backup key is not created";

    // Any value will do; writing it creates the key, and the same call then copies the settings.
    RawWriteText(reg.AdapterKey() + "\\Default", "Old", "1");
    engine.BackupStationSetting();
    EXPECT_EQ("Station", Raw(reg.AdapterKey() + "\\Default", "SSID"));
    EXPECT_EQ("1", Raw(reg.AdapterKey() + "\\Default", "PSMode"));

    engine.RestoreApSetting();
    EXPECT_EQ("Station", Raw(reg.AdapterKey(), "SSID")) << "no ApDefault, nothing copied";
    RawWriteText(reg.AdapterKey() + "\\ApDefault", "SSID", "SoftAP");
    RawWriteText(reg.AdapterKey() + "\\ApDefault", "Channel", "11");
    engine.RestoreApSetting();
    EXPECT_EQ("SoftAP", Raw(reg.AdapterKey(), "SSID"));
    EXPECT_EQ("11", Raw(reg.AdapterKey(), "Channel"));
    // ApDefault holds no PSMode, so the adapter key keeps its own: the restore writes over
    // matching values and does not clear the key first.
    EXPECT_EQ("1", Raw(reg.AdapterKey(), "PSMode"));
}
