// The supplicant profile built from a station profile, read back at the byte
// offsets the supplicant reads.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Parmis.h"
#include "ProfileValues.h"
#include "VsProfileBuilder.h"

namespace {

// Base for the tests: the whole struct is zeroed, so a test sets just the fields it is about and
// the rest read as zero, IDMode and FixedBssid among them. The SSID is four bytes with no NUL
// counted; its length field alone says where it ends.
VdProfile Profile(uint32_t authMode, uint32_t cipherMode)
{
    VdProfile p;
    memset(&p, 0, sizeof p);
    p.SSID.SsidLength = 4;
    memcpy(p.SSID.Ssid, "Corp", 4);
    p.NetworkType = VD_NETWORK_INFRASTRUCTURE;
    p.AuthMode = authMode;
    p.CipherMode = cipherMode;
    return p;
}

// Fills a fixed field as the station profile holds it: a shorter text is followed by NULs, while
// one of N bytes or more is cut to N and gets no NUL. Clearing the field first keeps an earlier,
// longer text from showing behind a new one.
template <size_t N>
void SetText(char (&field)[N], const std::string& text)
{
    memset(field, 0, N);
    memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// The builder's return value together with its output, read by byte offset rather than by member,
// so a shifted member fails a test even when both sides still compile. The readers check no
// bounds: offset plus length must stay inside VsProfile.
struct Built {
    int result = 0;
    VsProfile vs;
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(&vs); }
    uint32_t Word(size_t offset) const
    {
        uint32_t w;
        memcpy(&w, bytes() + offset, 4);
        return w;
    }
    std::string Text(size_t offset, size_t length) const
    {
        return std::string(reinterpret_cast<const char*>(bytes()) + offset, length);
    }
    bool Zero(size_t offset, size_t length) const
    {
        for (size_t i = 0; i < length; ++i)
            if (bytes()[offset + i] != 0)
                return false;
        return true;
    }
};

// Fills the output with 0xEE before the call, so a byte the builder leaves unwritten cannot pass
// for a zero. The Zero() checks rest on this.
Built Build(const VdProfile& p, const VsMachineNames& names = VsMachineNames())
{
    Built b;
    memset(&b.vs, 0xEE, sizeof b.vs);
    b.result = BuildVsProfile(p, names, &b.vs);
    return b;
}

TEST(VsProfileBuilder, NetworkFieldsAndTimers)
{
    VdProfile p = Profile(VD_AUTH_WPA2, VD_CIPHER_AES);
    p.FixedBssid = 1;
    const uint8_t bssid[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, 0x03};
    memcpy(p.ProfileBssid, bssid, 6);
    p.Use8021X = 1;
    const Built b = Build(p);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Word(0), 1u);
    EXPECT_EQ(b.Word(4), 4u);
    EXPECT_EQ(b.Text(8, 4), "Corp");
    // The SSID field runs from 8 to 39: four bytes of text, then 28 that must be cleared, up to
    // the BSSID at 40.
    EXPECT_TRUE(b.Zero(12, 28));
    EXPECT_EQ(memcmp(b.bytes() + 40, bssid, 6), 0);
    EXPECT_EQ(b.bytes()[48], 1);
    EXPECT_EQ(b.Word(52), VD_AUTH_WPA2);
    EXPECT_EQ(b.Word(56), VD_CIPHER_AES);
    EXPECT_EQ(b.bytes()[132], 1);
    // FailRounds 3 for a profile bound to its BSSID; the four timers.
    EXPECT_EQ(b.Word(1816), 3u);
    EXPECT_EQ(b.Word(1800), 30u);
    EXPECT_EQ(b.Word(1804), 30u);
    EXPECT_EQ(b.Word(1808), 3u);
    EXPECT_EQ(b.Word(1812), 60u);
    EXPECT_TRUE(b.Zero(1820, kVsProfileSize - 1820));

    // The same profile without the BSSID binding gets one round instead of three.
    p.FixedBssid = 0;
    EXPECT_EQ(Build(p).Word(1816), 1u);
}

TEST(VsProfileBuilder, PreSharedKey)
{
    VdProfile p = Profile(VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    const std::string phrase = "correct horse batter";  // 20 characters
    memcpy(p.WPAPSK, phrase.data(), phrase.size());
    p.WPAPSKLen = 20;
    const Built b = Build(p);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Word(60), 20u);
    EXPECT_EQ(b.Text(64, 20), phrase);
    // Bytes 84 to 131: the unused 44 bytes of the 64-byte key field, which ends at 127, and the
    // four behind it.
    EXPECT_TRUE(b.Zero(84, 48));

    // A length beyond the field is held to its 64 bytes.
    p.WPAPSKLen = 500;
    EXPECT_EQ(Build(p).Word(60), 64u);
}

// A WEP profile uses the bytes from 60 on differently from a pre-shared key: the key index at 60,
// four length words from 64, four 13-byte keys from 80. WEPKeyUse counts from 1 and the index from
// 0, so use 3 gives index 2, its length at 72 and its key at 106.
TEST(VsProfileBuilder, WepTransmitKey)
{
    struct Case {
        const char* key;
        uint32_t keyType;
        uint32_t keyUse;
        int result;
        uint32_t length;  // of the key in use, at WepKeyLen[keyUse - 1]
    } cases[] = {
        {"0102030405060708090a0b0c0d", 0, 3, 1, 13},  // 26 hexadecimal digits
        {"0102030405", 0, 1, 1, 5},
        {"abcde", 1, 4, 1, 5},  // typed as characters
        {"0102030405060708090a0b0c0d0e0f10", 0, 2, 0, 0},  // 16 bytes: no room
        {"abcdefg", 1, 1, 0, 0},  // 7 characters
        {"0102030405", 0, 5, 1, 0},  // no such key: nothing set
    };
    for (const Case& c : cases) {
        VdProfile p = Profile(VD_AUTH_OPEN, VD_CIPHER_WEP);
        // A pre-shared key left in a WEP profile does not reach the key slots.
        memset(p.WPAPSK, 'x', sizeof p.WPAPSK);
        p.WPAPSKLen = 64;
        // All four station keys are filled alike, so a key copied into a slot other than the one
        // in use shows up as a nonzero length or key byte.
        for (int i = 0; i < 4; ++i) {
            SetText(p.WEPKey[i].Key, c.key);
            p.WEPKey[i].KeyType = c.keyType;
        }
        p.WEPKeyUse = c.keyUse;
        const Built b = Build(p);
        ASSERT_EQ(b.result, c.result) << c.key;
        if (c.result == 0) {
            EXPECT_TRUE(b.Zero(0, kVsProfileSize)) << "a refused profile leaves nothing behind";
            continue;
        }
        // Use 5 gives slot 4, which none of the four slots matches; with an expected length of 0
        // each slot is then checked as empty.
        const size_t slot = c.keyUse - 1;
        for (size_t i = 0; i < 4; ++i) {
            const bool inUse = c.length && i == slot;
            EXPECT_EQ(b.Word(64 + 4 * i), inUse ? c.length : 0u) << c.key << " slot " << i;
            if (!inUse) {
                EXPECT_TRUE(b.Zero(80 + 13 * i, 13)) << c.key << " slot " << i;
            }
        }
        if (c.length) {
            EXPECT_EQ(b.Word(60), slot);
            std::vector<uint8_t> expected(b.bytes() + 80 + 13 * slot, b.bytes() + 80 + 13 * slot + c.length);
            if (c.keyType == 0) {
                // Both accepted hexadecimal keys begin with the digits 01. Converted, that is the
                // byte 0x01; copied as text it would be the character '0', 0x30.
                EXPECT_EQ(expected[0], 0x01);
            } else {
                EXPECT_EQ(std::string(expected.begin(), expected.end()), c.key);
            }
        }
    }
}

TEST(VsProfileBuilder, EapMethodOfEveryProtocol)
{
    // Indexed by AuthenProtocol: 0 must give 25 at offset 136, 6 must give 18, and 7 to 9 give 0.
    const uint32_t expected[] = {25, 13, 21, 43, 4, 17, 18, 0, 0, 0};
    for (uint32_t protocol = 0; protocol < 10; ++protocol) {
        VdProfile p = Profile(VD_AUTH_WPA2, VD_CIPHER_AES);
        p.AuthenProtocol = protocol;
        EXPECT_EQ(Build(p).Word(136), expected[protocol]) << protocol;
    }
}

// IDMode stays zero here, which selects the user identity: domain, backslash and ID, 4 + 1 + 5 =
// 10 characters. Identity and password are each written twice, and each text has its length word
// behind its field, as with the text at 149 and its length at 280.
TEST(VsProfileBuilder, UserIdentityAndSecrets)
{
    VdProfile p = Profile(VD_AUTH_WPA2, VD_CIPHER_AES);
    p.Use8021X = 1;
    SetText(p.DomainName, "CORP");
    SetText(p.ID, "alice");
    SetText(p.Password, "s3cret");
    SetText(p.Pin, "1234");
    SetText(p.ServerName, "radius.corp");
    SetText(p.PACFilePath, "C:\\pac\\alice.pac");
    p.TunnelProtocol = 2;
    p.ProvisioningTunnel = 1;
    p.UseServerCert = 1;
    p.ServerCertLen = 200;  // more than the field holds
    memset(p.ServerCertData, 0xAB, sizeof p.ServerCertData);
    p.UsePAC = 1;
    p.ProvisionMode = 1;
    const Built b = Build(p);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Word(280), 10u);
    EXPECT_EQ(b.Text(149, 10), "CORP\\alice");
    EXPECT_EQ(b.Word(676), 10u);
    EXPECT_EQ(b.Text(548, 10), "CORP\\alice");
    EXPECT_EQ(b.Word(412), 6u);
    EXPECT_EQ(b.Text(284, 6), "s3cret");
    EXPECT_EQ(b.Word(808), 6u);
    EXPECT_EQ(b.Text(680, 6), "s3cret");
    EXPECT_EQ(b.Word(1072), 4u);
    EXPECT_EQ(b.Text(944, 4), "1234");
    EXPECT_EQ(b.Word(140), 2u);
    EXPECT_EQ(b.Word(144), 1u);
    EXPECT_EQ(b.bytes()[1081], 1);
    // The certificate length of 200 is cut to the 152 bytes between 1380 and the flag at 1532; the
    // next check reads the last of them, 1531.
    EXPECT_EQ(b.Word(1376), 152u);
    EXPECT_EQ(b.bytes()[1380 + 151], 0xAB);
    EXPECT_EQ(b.Word(1212), 11u);
    EXPECT_EQ(b.Text(1083, 11), "radius.corp");
    EXPECT_EQ(b.bytes()[1532], 1);
    EXPECT_EQ(b.bytes()[1533], 1);
    EXPECT_EQ(b.Word(1792), 16u);
    EXPECT_EQ(b.Text(1534, 16), "C:\\pac\\alice.pac");
    EXPECT_EQ(b.Word(1796), 1u) << "PACType of a user identity";
}

TEST(VsProfileBuilder, TextsHeldToTheirFields)
{
    VdProfile p = Profile(VD_AUTH_WPA2, VD_CIPHER_AES);
    memset(p.DomainName, 'D', sizeof p.DomainName);  // 128 bytes, no NUL
    memset(p.ID, 'u', sizeof p.ID);
    memset(p.Password, 'p', sizeof p.Password);
    memset(p.ServerName, 's', sizeof p.ServerName);
    const Built b = Build(p);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Word(280), 131u);
    // The identity field holds 131 bytes, 149 to 279: 128 of domain and the backslash leave room
    // for two characters of the ID. The source fields have no NUL, so the builder must stop at
    // their size.
    EXPECT_EQ(b.Text(149, 131), std::string(128, 'D') + "\\uu");
    EXPECT_EQ(b.Word(676), 128u);
    EXPECT_EQ(b.Word(412), 128u);
    EXPECT_EQ(b.Word(1212), 128u);
    // The server name may fill 128 bytes and still has a zero byte behind it, at 1211, before its
    // length word.
    EXPECT_EQ(b.bytes()[1083 + 128], 0);
}

TEST(VsProfileBuilder, MachineIdentity)
{
    VdProfile p = Profile(VD_AUTH_WPA2, VD_CIPHER_AES);
    p.IDMode = VD_ID_MACHINE;
    SetText(p.ID, "ignored");
    VsMachineNames names{"PC7", "corp.example", "alice"};
    // The machine identity is built from the names passed in, not from p.ID. The two identity
    // fields now differ: the host name goes to 149, the user name to 548.
    Built b = Build(p, names);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Text(149, b.Word(280)), "host/PC7.corp.example");
    EXPECT_EQ(b.Text(548, b.Word(676)), "alice");
    EXPECT_EQ(b.Word(1796), 2u);

    names.dnsDomain.clear();
    b = Build(p, names);
    EXPECT_EQ(b.Text(149, b.Word(280)), "host/PC7") << "no domain part without a DNS domain";

    p.IDMode = 2;
    EXPECT_EQ(Build(p, names).Word(1796), 0u);
}

// The two paths start at 140 and 652, over the bytes where an 802.1X profile keeps its identities
// and passwords (149, 284, 548, 680). The builder must therefore not leave those fields behind a
// short path.
TEST(VsProfileBuilder, WapiCertificatePathsReplaceTheDot1XFields)
{
    VdProfile p = Profile(VD_AUTH_WAPI_CERT, VD_CIPHER_SMS4);
    SetText(p.ID, "alice");
    SetText(p.Password, "s3cret");
    SetText(p.UserCertPath, "C:\\certs\\user.cer");
    SetText(p.ASCertPath, "C:\\certs\\as.cer");
    const Built b = Build(p);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Word(136), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.bytes() + 140), "C:\\certs\\user.cer");
    EXPECT_STREQ(reinterpret_cast<const char*>(b.bytes() + 652), "C:\\certs\\as.cer");
    // Built with an explicit size, so the search covers the whole profile and does not stop at the
    // first NUL.
    const std::string all(reinterpret_cast<const char*>(b.bytes()), kVsProfileSize);
    EXPECT_EQ(all.find("s3cret"), std::string::npos) << "no password left behind the paths";
    EXPECT_EQ(b.Word(1816), 1u);
}

TEST(VsProfileBuilder, WapiHexadecimalKeyLeavesTheStationProfileAlone)
{
    VdProfile p = Profile(VD_AUTH_WAPI_PSK, VD_CIPHER_SMS4);
    const std::string hex = "00112233445566AA";
    memcpy(p.WPAPSK, hex.data(), hex.size());
    p.WPAPSKLen = 16;
    p.WAPIPSK_KEYTYPE = 0;
    // Snapshot for the comparison below: the 16 digits become 8 bytes in the output, and the
    // conversion must not be done in place in the caller's key.
    const VdProfile before = p;
    const Built b = Build(p);
    ASSERT_EQ(b.result, 1);
    EXPECT_EQ(b.Word(60), 8u);
    const uint8_t expected[8] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xAA};
    EXPECT_EQ(memcmp(b.bytes() + 64, expected, 8), 0);
    EXPECT_TRUE(b.Zero(72, 56));
    EXPECT_EQ(memcmp(&p, &before, sizeof p), 0);

    // A pass phrase (key type 1) goes as typed.
    p.WAPIPSK_KEYTYPE = 1;
    EXPECT_EQ(Build(p).Word(60), 16u);

    // Digits that do not spell bytes are refused.
    p.WAPIPSK_KEYTYPE = 0;
    // One has an odd number of digits, seven; the other has an even sixteen but ends in characters
    // that are not hexadecimal.
    for (const char* bad : {"0011223", "00112233445566GG"}) {
        memset(p.WPAPSK, 0, sizeof p.WPAPSK);
        memcpy(p.WPAPSK, bad, strlen(bad));
        p.WPAPSKLen = static_cast<uint32_t>(strlen(bad));
        EXPECT_EQ(Build(p).result, 0) << bad;
    }
}

TEST(VsProfileBuilder, OpenProfileHasNoKey)
{
    const Built b = Build(Profile(VD_AUTH_OPEN, VD_CIPHER_NONE));
    ASSERT_EQ(b.result, 1);
    // Bytes 60 to 131 are the whole key area, whether read as a pre-shared key or as WEP slots.
    EXPECT_TRUE(b.Zero(60, 72));
}

}  // namespace
