// The registry form of a profile written before a connect.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "ProfileDefaults.h"
#include "ProfileRegValues.h"
#include "ProfileValues.h"

namespace {

// Builds profiles in memory and checks the list of names and texts that ProfileRegValues makes of
// them, without a registry. Names keeps the order of the list, which is part of what is tested,
// while Map gives it up for lookup by name. Each test starts from DefaultProfile and changes the
// fields it is about, so the rest holds defaults. Several tests set lengths or contents beyond
// what a field can hold, to show where reading stops.
std::vector<std::string> Names(const std::vector<ProfileRegValue>& values)
{
    std::vector<std::string> names;
    for (const ProfileRegValue& v : values)
        names.push_back(v.name);
    return names;
}

std::map<std::string, std::string> Map(const std::vector<ProfileRegValue>& values)
{
    std::map<std::string, std::string> m;
    // Copied by size and not up to a terminator, so bytes taken from beyond a field would show in
    // the comparisons.
    for (const ProfileRegValue& v : values)
        m[v.name] = std::string(v.text.Text(), v.text.Size());
    return m;
}

VdProfile DefaultProfile()
{
    VdProfile p;
    SetProfileDefaults(&p);
    return p;
}

}  // namespace

TEST(ProfileRegValuesTest, NamesInWriteOrderByWindowsVersion)
{
    // The comparison covers order and count, so a name that is added or moved has to change here
    // too.
    const std::vector<std::string> xp = {
        "ProfileID", "SSID", "Channel", "NetworkType", "PreambleType", "ACPowerCam", "ProfilePSMode", "TXPower",
        "UseRts", "RtsThresh", "UseFrag", "FragThresh", "UseDiagnostic", "AuthenType", "Encryption", "WPAPSK",
        "WAPIPSK_KEYTYPE", "WEPKeyUse", "WEPKey1Type", "WEPKey2Type", "WEPKey3Type", "WEPKey4Type", "WEPKey1",
        "WEPKey2", "WEPKey3", "WEPKey4", "Use8021X", "AuthenProtocol", "TunnelProtocol", "ProvisioningTunnel",
        "IDMode", "ID", "Password", "TunnelID", "TunnelPassword", "DomainName", "Pin", "SessionResumption",
        "PasswordMode", "UseClientCert", "UseServerCert", "UsePAC", "ProvisionMode", "PACFilePath",
        "ClientCertLen", "ClientCertData", "ServerCertLen", "ServerCertData", "ServerName", "NameRule",
        "IntermediateCert", "UserCertPath", "ASCertPath"};
    EXPECT_EQ(xp, Names(ProfileRegValues(DefaultProfile(), VD_OS_WINXP, "user")));

    std::vector<std::string> win7 = xp;
    // Counted from 0, places 13 and 14 hold the authentication and the cipher, the two names in
    // which Windows 7 and Vista differ from XP.
    win7[13] = "AuthMode";
    win7[14] = "CipherMode";
    EXPECT_EQ(win7, Names(ProfileRegValues(DefaultProfile(), VD_OS_WIN7, "user")));
    EXPECT_EQ(win7, Names(ProfileRegValues(DefaultProfile(), VD_OS_VISTA, "user")));
}

TEST(ProfileRegValuesTest, NumbersChannelAndCountedTexts)
{
    VdProfile p = DefaultProfile();
    p.ProfileID = 7;
    // A frequency in kHz: 2437 MHz is channel 6 of the 2.4 GHz band.
    p.Channel = 2437000;
    p.AuthMode = VD_AUTH_WPA2;
    p.CipherMode = VD_CIPHER_TKIP;
    p.TXPower = 3;
    memset(p.SSID.Ssid, 'S', 32);
    p.SSID.SsidLength = 32;
    // 17 characters are copied but the length says 12, so the stored text has to end at "secret
    // passp".
    memcpy(p.WPAPSK, "secret passphrase", 17);
    p.WPAPSKLen = 12;
    auto m = Map(ProfileRegValues(p, VD_OS_WINXP, "user"));
    EXPECT_EQ("7", m["ProfileID"]);
    EXPECT_EQ("6", m["Channel"]);
    EXPECT_EQ("6", m["AuthenType"]);
    EXPECT_EQ("4", m["Encryption"]);
    EXPECT_EQ("3", m["TXPower"]);
    // Neither threshold is set above, so 2347 and 2346 come from the defaults.
    EXPECT_EQ("2347", m["RtsThresh"]);
    EXPECT_EQ("2346", m["FragThresh"]);
    EXPECT_EQ(std::string(32, 'S'), m["SSID"]);
    EXPECT_EQ("secret passp", m["WPAPSK"]);

    p.Channel = 1234;  // not a channel: stored as channel 1
    // Both lengths go beyond their fields and have to be cut to 32 and 64, or bytes that follow
    // the fields would be stored too.
    p.SSID.SsidLength = 99;
    p.WPAPSKLen = 99;
    memset(p.WPAPSK, 'k', sizeof p.WPAPSK);
    m = Map(ProfileRegValues(p, VD_OS_WINXP, "user"));
    EXPECT_EQ("1", m["Channel"]);
    EXPECT_EQ(std::string(32, 'S'), m["SSID"]);
    EXPECT_EQ(std::string(64, 'k'), m["WPAPSK"]);
}

TEST(ProfileRegValuesTest, WepKeysAsStored)
{
    VdProfile p = DefaultProfile();
    strcpy(p.WEPKey[0].Key, "0102030405");
    p.WEPKey[0].KeyType = 0;
    // With type 1 the key is taken as characters and stored as two digits for each: A becomes 41
    // and ~ becomes 7e.
    strcpy(p.WEPKey[1].Key, "AB~de");
    p.WEPKey[1].KeyType = 1;
    p.WEPKey[2].KeyType = 1;  // empty
    strcpy(p.WEPKey[3].Key, "0123456789abc");
    // Type 5 is handled like type 1, so the 13 characters become 26 digits, while the type itself
    // is stored unchanged.
    p.WEPKey[3].KeyType = 5;
    p.WEPKeyUse = 2;
    auto m = Map(ProfileRegValues(p, VD_OS_WINXP, "user"));
    EXPECT_EQ("0102030405", m["WEPKey1"]);
    EXPECT_EQ("41427e6465", m["WEPKey2"]);
    EXPECT_EQ("", m["WEPKey3"]);
    EXPECT_EQ("30313233343536373839616263", m["WEPKey4"]);
    EXPECT_EQ("0", m["WEPKey1Type"]);
    EXPECT_EQ("5", m["WEPKey4Type"]);
    EXPECT_EQ("2", m["WEPKeyUse"]);
}

TEST(ProfileRegValuesTest, IdentityByIdMode)
{
    struct Case {
        uint32_t mode;
        bool written;
        const char* tunnelId;
    };
    // Mode 0 takes the tunnel identity from ID, mode 1 from the name passed as the last argument,
    // and mode 2 leaves the value out. TunnelPassword is the password in all three.
    const Case cases[] = {{0, true, "alice"}, {1, true, "MACHINE$"}, {2, false, ""}};
    for (const Case& c : cases) {
        VdProfile p = DefaultProfile();
        strcpy(p.ID, "alice");
        strcpy(p.Password, "pw");
        p.IDMode = c.mode;
        auto values = ProfileRegValues(p, VD_OS_WINXP, "MACHINE$");
        auto m = Map(values);
        // Asked with count before any use of [], which would add the missing name to the map.
        EXPECT_EQ(c.written, m.count("TunnelID") == 1) << c.mode;
        if (c.written) {
            EXPECT_EQ(c.tunnelId, m["TunnelID"]);
        }
        EXPECT_EQ("alice", m["ID"]);
        EXPECT_EQ("pw", m["Password"]);
        EXPECT_EQ("pw", m["TunnelPassword"]);
    }
}

TEST(ProfileRegValuesTest, FieldsAreReadWithinTheirWidths)
{
    VdProfile p = DefaultProfile();
    memset(p.ID, 'i', sizeof p.ID);               // no terminator
    memset(p.PACFilePath, 'p', sizeof p.PACFilePath);
    memset(p.ASCertPath, 'a', sizeof p.ASCertPath);
    // Three bytes give six digits, in lower case and with the leading 0 of 01 kept.
    p.ClientCertLen = 3;
    p.ClientCertData[0] = 0xAB;
    p.ClientCertData[1] = 0x01;
    p.ClientCertData[2] = 0xF0;
    // 500 has to be cut to 152, both in the stored length and in the data, which makes 304 digits.
    p.ServerCertLen = 500;
    memset(p.ServerCertData, 0x5C, sizeof p.ServerCertData);
    auto m = Map(ProfileRegValues(p, VD_OS_WIN7, "user"));
    // Without a terminator the read has to stop at the width of the field: 128 for ID and 256 for
    // each of the two paths.
    EXPECT_EQ(std::string(128, 'i'), m["ID"]);
    EXPECT_EQ(std::string(256, 'p'), m["PACFilePath"]);
    EXPECT_EQ(std::string(256, 'a'), m["ASCertPath"]);
    EXPECT_EQ("3", m["ClientCertLen"]);
    EXPECT_EQ("ab01f0", m["ClientCertData"]);
    EXPECT_EQ("152", m["ServerCertLen"]);
    std::string digits;
    for (int i = 0; i < 152; ++i)
        digits += "5c";
    EXPECT_EQ(digits, m["ServerCertData"]);
}
