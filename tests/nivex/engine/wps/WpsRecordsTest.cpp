// WPS credentials turned into station profiles, the BSSID texts of the
// registry, and the clamping of counts and lengths.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "WpsRecords.h"

namespace {

// Every field not set here stays zero. The lengths come from strlen, so the terminator is neither
// copied nor counted, and both texts must fit their arrays because nothing here bounds the copy.
VdWpsCredential Credential(const char* ssid, uint32_t auth, uint32_t encr, const char* key, uint32_t keyIndex = 0)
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
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0xAA, 0xBB, 0xCC};
    memcpy(c.MacAddress, mac, 6);
    return c;
}

}  // namespace

TEST(WpsRecordsTest, AuthenticationAndCipherOfACredential)
{
    struct Case {
        uint32_t auth, encr, authMode, cipherMode;
    };
    // AuthType and EncryType are bit sets. Row 34/12 is 2 + 32 with 4 + 8, and it gives the same
    // modes 4/4 as the plain WPA-PSK TKIP row, so the older method wins when both are offered.
    // Bits that are not known end like open without a cipher, 0/1.
    const Case cases[] = {
        {1, 1, 0, 1},    // open, none
        {2, 4, 4, 4},    // WPA-PSK TKIP
        {34, 12, 4, 4},  // WPA-PSK and WPA2-PSK, TKIP and AES
        {32, 8, 7, 6},   // WPA2-PSK AES
        {8, 4, 3, 4},    // WPA
        {16, 8, 6, 6},   // WPA2
        {4, 2, 1, 0},    // shared WEP
        {64, 16, 0, 1},  // unknown bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.auth) + "/" + std::to_string(c.encr));
        VdProfile p;
        wps::CredentialToProfile(&p, Credential("Cedar", c.auth, c.encr, "12345"), 0);
        EXPECT_EQ(c.authMode, p.AuthMode);
        EXPECT_EQ(c.cipherMode, p.CipherMode);
    }
}

TEST(WpsRecordsTest, ProfileOfAPassPhraseCredential)
{
    VdProfile p;
    // The 0xEE fill gives the zero checks below their meaning: a field the conversion skipped
    // would read as 0xEE bytes and not as 0.
    memset(&p, 0xEE, sizeof p);
    wps::CredentialToProfile(&p, Credential("Cedar", 32, 8, "correct horse"), 1);
    EXPECT_EQ(5u, p.SSID.SsidLength);
    EXPECT_EQ(0, memcmp(p.SSID.Ssid, "Cedar", 5));
    EXPECT_EQ(1u, p.NetworkType);
    EXPECT_EQ(1u, p.FromWps);
    EXPECT_EQ(1u, p.ProfileKind);
    EXPECT_EQ(1u, p.ProfilePSMode);
    EXPECT_EQ(2347u, p.RtsThresh);
    EXPECT_EQ(0u, p.FragThresh);
    EXPECT_EQ(2u, p.PreambleType);
    EXPECT_EQ(0u, p.FixedBssid);
    // The last byte of the address set by Credential: the BSSID is carried over even though
    // FixedBssid stays 0.
    EXPECT_EQ(0xCC, p.ProfileBssid[5]);
    EXPECT_EQ(13u, p.WPAPSKLen);
    EXPECT_EQ(0, memcmp(p.WPAPSK, "correct horse", 13));
    EXPECT_EQ(0u, p.WEPKeyUse);
    EXPECT_EQ(0, p.ID[0]) << "the record is cleared first";
}

TEST(WpsRecordsTest, WepKeysFillTheSlotOfTheirIndex)
{
    VdProfile p;
    // The top bit of the index does not count towards the slot: 0x80000001 selects WEPKey[1].
    // WEPKeyUse counts from one, hence 2.
    wps::CredentialToProfile(&p, Credential("Oak", 1, 2, "ABCDEFGHIJKLM", 0x80000001), 0);
    EXPECT_EQ(0u, p.CipherMode);
    EXPECT_EQ(2u, p.WEPKeyUse);
    EXPECT_STREQ("ABCDEFGHIJKLM", p.WEPKey[1].Key);
    EXPECT_EQ(1u, p.WEPKey[1].KeyType) << "13 characters are typed text";
    EXPECT_EQ(0, p.WEPKey[0].Key[0]);

    wps::CredentialToProfile(&p, Credential("Oak", 1, 2, "0123456789abcdef0123456789", 3), 0);
    EXPECT_EQ(4u, p.WEPKeyUse);
    EXPECT_EQ(0u, p.WEPKey[3].KeyType) << "26 hexadecimal digits";

    // p still holds the key of the previous call in slot 3, so the loop below also shows that a
    // refused index leaves no old key behind.
    wps::CredentialToProfile(&p, Credential("Oak", 1, 2, "12345", 4), 0);
    EXPECT_EQ(0u, p.WEPKeyUse) << "no slot 5";
    for (const VdWepKeyEntry& k : p.WEPKey)
        EXPECT_EQ(0, k.Key[0]);
}

TEST(WpsRecordsTest, LengthsFromOutsideAreClamped)
{
    VdWpsCredential c = Credential("Elm", 1, 2, "", 0);
    c.SSID.SsidLength = 200;
    c.KeyLength = 5000;
    // No terminator is left in the key array, so only the clamped length can end a copy.
    memset(c.Key, 'k', sizeof c.Key);
    EXPECT_EQ(32u, wps::SsidLength(c.SSID));
    EXPECT_EQ(64u, wps::KeyLength(c));

    VdProfile p;
    wps::CredentialToProfile(&p, c, 0);
    EXPECT_EQ(32u, p.SSID.SsidLength);
    EXPECT_EQ(63u, strnlen(p.WEPKey[0].Key, sizeof p.WEPKey[0].Key)) << "the key slot stays terminated";

    // The pass phrase has its own length field and keeps all 64 characters, while the WEP slot
    // above gives up one for its terminator.
    c.EncryType = 8;
    c.AuthType = 32;
    wps::CredentialToProfile(&p, c, 0);
    EXPECT_EQ(64u, p.WPAPSKLen);

    VdWpsProfileList list;
    memset(&list, 0, sizeof list);
    list.Count = 200;
    EXPECT_EQ(8u, wps::CredentialCount(list));
    list.Count = 3;
    EXPECT_EQ(3u, wps::CredentialCount(list));
}

TEST(WpsRecordsTest, BssidTextsAreExactlyTwelveHexadecimalDigits)
{
    const uint8_t mac[6] = {0x00, 0x0c, 0x43, 0xa1, 0xb2, 0xff};
    char text[wps::kMacTextSize];
    wps::FormatMac(mac, text);
    EXPECT_STREQ("000C43A1B2FF", text);

    uint8_t out[6] = {};
    ASSERT_TRUE(wps::ParseMac("000c43A1b2Ff", out));
    EXPECT_EQ(0, memcmp(mac, out, 6));

    // The last three entries of twelve characters pass a bare length check: one ends in G, one
    // starts with a blank that a lenient number parser would skip, and one ends in a byte that is
    // negative where char is signed.
    const char* refused[] = {"", "000C43A1B2F", "000C43A1B2FF0", "000C43A1B2FG", "00:0C:43:A1", " 00C43A1B2FF",
                             "000C43A1B2F\xff"};
    for (const char* t : refused) {
        SCOPED_TRACE(t);
        // Several refused texts start with valid digits. Writing byte by byte while parsing would
        // already have replaced the 1, so the output may change only once the whole text is
        // accepted.
        uint8_t untouched[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(wps::ParseMac(t, untouched));
        EXPECT_EQ(1, untouched[0]);
    }
    EXPECT_FALSE(wps::ParseMac(nullptr, out));
}
