/*
 * Checks how WPS credentials are read, removed and made, and how the configurations for the driver
 * are filled. Counts and lengths in these records may claim more than the arrays hold, so the
 * accessors clamp them before any text or row is taken. The random source is passed in as a
 * function, which lets a counting source give a known key and a failing one show that the output
 * is left alone.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/wps/WpsCredentials.h"

namespace {

// The bytes run A0, A9, B2, BB and so on, wrapping at 256, so the key made from them can be
// foretold.
bool CountingBytes(void* buffer, size_t count)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < count; ++i)
        p[i] = static_cast<uint8_t>(i * 9 + 0xA0);
    return true;
}

bool FailingCredentialSource(void*, size_t)
{
    return false;
}

// The arrays are zeroed and the lengths set apart, without any ending zero being counted. The
// texts must fit their fields, as nothing here cuts them.
VdWpsCredential Credential(const char* ssid, const char* key)
{
    VdWpsCredential c = {};
    c.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(c.SSID.Ssid, ssid, strlen(ssid));
    c.KeyLength = static_cast<uint32_t>(strlen(key));
    memcpy(c.Key, key, strlen(key));
    c.AuthType = VD_WPS_AUTH_WPA2_PSK;
    c.EncryType = VD_WPS_ENCR_AES;
    return c;
}

} // namespace

TEST(WpsCredentials, AccessorClampsEveryCountAndLength)
{
    VdWpsProfileList list = {};
    list.Count = 200;  // a list claiming 200 credentials
    EXPECT_EQ(8u, WpsCredentialCount(list));
    list.Count = 3;
    EXPECT_EQ(3u, WpsCredentialCount(list));

    VdWpsCredential c = Credential("Home", "secret-key");
    EXPECT_STREQ("Home", WpsSsidText(c));
    EXPECT_STREQ("secret-key", WpsKeyText(c));
    c.SSID.SsidLength = 0xFFFFFFFF;
    memset(c.SSID.Ssid, 'S', sizeof c.SSID.Ssid);
    c.KeyLength = 1000;
    memset(c.Key, 'k', sizeof c.Key);
    EXPECT_EQ(32, WpsSsidText(c).GetLength());
    EXPECT_EQ(64, WpsKeyText(c).GetLength());
    // The top bit is a flag and not part of the index, so it is masked off and 2 remains.
    c.KeyIndex = 0x80000002u;
    EXPECT_EQ(2u, WpsKeyIndex(c));

    // Bounding the list clamps its count and also the lengths inside each credential, down to the
    // last slot.
    list.Count = 9;
    list.Credentials[0] = c;
    list.Credentials[7].SSID.SsidLength = 40;
    const VdWpsProfileList bounded = WpsBoundedList(list);
    EXPECT_EQ(8u, bounded.Count);
    EXPECT_EQ(32u, bounded.Credentials[0].SSID.SsidLength);
    EXPECT_EQ(64u, bounded.Credentials[0].KeyLength);
    EXPECT_EQ(32u, bounded.Credentials[7].SSID.SsidLength);
}

TEST(WpsCredentials, RemoveMovesTheLaterOnesUp)
{
    VdWpsProfileList list = {};
    list.Count = 3;
    list.Credentials[0] = Credential("A", "aaaaaaaa");
    list.Credentials[1] = Credential("B", "bbbbbbbb");
    list.Credentials[2] = Credential("C", "cccccccc");
    EXPECT_FALSE(RemoveWpsCredential(list, 3));  // a row below the count only
    EXPECT_FALSE(RemoveWpsCredential(list, -1));
    ASSERT_TRUE(RemoveWpsCredential(list, 0));
    EXPECT_EQ(2u, list.Count);
    EXPECT_STREQ("B", WpsSsidText(list.Credentials[0]));
    EXPECT_STREQ("C", WpsSsidText(list.Credentials[1]));
    // The slot freed at the end is wiped completely, so no copy of the last credential and its key
    // stays behind the count.
    const VdWpsCredential zero = {};
    EXPECT_EQ(0, memcmp(&zero, &list.Credentials[2], sizeof zero));
    // A list claiming more than it holds removes within the eight slots.
    list.Count = 200;
    // The claimed 200 is first cut to 8, so removing row 7 leaves 7 and not 199.
    ASSERT_TRUE(RemoveWpsCredential(list, 7));
    EXPECT_EQ(7u, list.Count);
}

TEST(WpsCredentials, RegistrarCredential)
{
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x0A, 0xBC, 0x0F};
    VdWpsCredential c = {};
    ASSERT_TRUE(MakeRegistrarCredential(mac, CountingBytes, &c));
    // The name is "ExRegNW" and the last three address bytes in hexadecimal, 0A, BC and 0F: 7 + 6
    // = 13 characters.
    EXPECT_STREQ("ExRegNW0ABC0F", WpsSsidText(c));
    EXPECT_EQ(13u, c.SSID.SsidLength);
    EXPECT_EQ(32u, c.AuthType);
    EXPECT_EQ(8u, c.EncryType);
    EXPECT_EQ(1u, c.KeyIndex);
    // The key is 64 hexadecimal digits, two for each random byte, and fills its field with no room
    // for an ending zero.
    EXPECT_EQ(64u, c.KeyLength);
    EXPECT_STREQ("A0A9B2BB", WpsKeyText(c).Left(8));
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE(strchr("0123456789ABCDEF", c.Key[i])) << i;

    // Without random bytes no credential is made, and the old one must survive whole rather than
    // half overwritten.
    VdWpsCredential untouched = Credential("Old", "old-key-1");
    EXPECT_FALSE(MakeRegistrarCredential(mac, FailingCredentialSource, &untouched));
    EXPECT_STREQ("Old", WpsSsidText(untouched));
}

TEST(WpsCredentials, ConfigForms)
{
    NDIS_WLAN_BSSID_EX ap = {};
    ap.Ssid.SsidLength = 99;  // claims more than its field
    memset(ap.Ssid.Ssid, 'N', sizeof ap.Ssid.Ssid);
    const uint8_t bssid[6] = {1, 2, 3, 4, 5, 6};
    memcpy(ap.MacAddress, bssid, 6);

    struct Row {
        VdWpsConfig c;
        uint32_t mode;
        const char* pin;
        uint32_t ssidLength;
        uint8_t channel, role;
    };
    // The stored form keeps the role as it is, 0 or 1, while the PBC and PIN forms send it one
    // higher. The PIN 45670 is stored as its bare digits followed by zero bytes, but is padded in
    // front to "00045670" when sent. The AP's claimed SSID length of 99 becomes 32.
    const Row rows[] = {
        {StoredWpsConfig(12345670, 11, WPS_ROLE_ENROLLEE), 0, "12345670", 0, 11, 0},
        {StoredWpsConfig(45670, 3, WPS_ROLE_REGISTRAR), 0, "45670\0\0\0", 0, 3, 1},
        {PbcWpsConfig(WPS_ROLE_ENROLLEE), VD_WPS_MODE_PBC, "\0\0\0\0\0\0\0\0", 0, 0, 1},
        {PbcWpsConfig(WPS_ROLE_REGISTRAR), VD_WPS_MODE_PBC, "\0\0\0\0\0\0\0\0", 0, 0, 2},
        {PinWpsConfig(ap, 6, 45670, WPS_ROLE_ENROLLEE), VD_WPS_MODE_PIN, "00045670", 32, 6, 1},
        {PinWpsConfig(ap, 6, 45670, WPS_ROLE_REGISTRAR), VD_WPS_MODE_PIN, "00045670", 32, 6, 2},
    };
    int n = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(r.mode, r.c.Mode) << n;
        // All eight bytes are compared, since a string comparison would stop at the first zero and
        // miss what follows.
        EXPECT_EQ(0, memcmp(r.pin, r.c.PinCode, 8)) << n;
        EXPECT_EQ(r.ssidLength, r.c.ApSsid.SsidLength) << n;
        EXPECT_EQ(r.channel, r.c.Channel) << n;
        EXPECT_EQ(r.role, r.c.ConfigMode) << n;
        ++n;
    }
    EXPECT_EQ(0, memcmp(bssid, rows[4].c.Bssid, 6));
}
