/*
 * Checks the rules that carry a WPS credential into the editing panel and back: the selector
 * items, key limit and read-only state it produces, the keys accepted under a limit, and the way a
 * choice is written over the credential. CredentialWith supplies the received credentials, and the
 * writer test keeps one aside to compare untouched bytes against. The last test covers the detail
 * texts and the conversion of WEP keys between characters and hexadecimal digits.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "lumio/language/LanguageTable.h"
#include "lumio/wps/WpsCredentials.h"
#include "lumio/wps/WpsPanelRules.h"

namespace {

// Builds a credential for the network "Home". The key must fit the Key field, because its full
// length is copied. No terminator is copied; KeyLength carries the length, and an empty key gives
// 0.
VdWpsCredential CredentialWith(uint32_t auth, uint32_t encr, const char* key, uint32_t keyIndex = 0)
{
    VdWpsCredential c = {};
    c.SSID.SsidLength = 4;
    memcpy(c.SSID.Ssid, "Home", 4);
    c.AuthType = auth;
    c.EncryType = encr;
    c.KeyIndex = keyIndex;
    c.KeyLength = static_cast<uint32_t>(strlen(key));
    memcpy(c.Key, key, strlen(key));
    memset(c.MacAddress, 0x5A, 6);
    return c;
}

} // namespace

TEST(WpsPanelRules, SelectorsOfReceivedCredentials)
{
    struct Row {
        VdWpsCredential c;
        // showable and readOnly are separate answers: an open network can be shown but has no key
        // to edit, while authentication 32 with encryption 2 has no place in the selectors and is
        // read-only as well.
        bool showable;
        int auth, encryption, keyLength, keyIndex, limit;
        bool hex, readOnly;
    };
    // For WEP the key length picks both the length item and the limit: 5 characters give item 0
    // and limit 5, 10 digits give item 1 and limit 10. The key index loses its high bit, so
    // 0x80000003 selects item 3.
    const Row rows[] = {
        {CredentialWith(1, 1, ""), true, 0, 0, 0, 0, 64, false, true},
        {CredentialWith(1, 2, "0123456789", 2), true, 0, 1, 1, 2, 10, true, false},
        {CredentialWith(1, 2, "abcde", 0x80000003u), true, 0, 1, 0, 3, 5, false, false},
        {CredentialWith(1, 2, "abcdefghijklm"), true, 0, 1, 2, 0, 13, false, false},
        {CredentialWith(32, 8, "passphrase"), true, 2, 1, 0, 0, 64, false, false},
        {CredentialWith(2, 4, "passphrase"), true, 1, 0, 0, 0, 64, false, false},
        {CredentialWith(34, 12, "passphrase"), true, 1, 0, 0, 0, 64, false, false},
        {CredentialWith(16, 8, ""), false, 1, 1, 0, 0, 64, false, true},   // WPA2-Enterprise: shown, not edited
        {CredentialWith(4, 2, "abcde"), false, 1, 1, 0, 0, 5, false, true},  // shared WEP
        {CredentialWith(32, 2, "abcde"), false, 2, 1, 0, 0, 5, false, true},
    };
    int n = 0;
    for (const Row& r : rows) {
        const WpsPanelSelectors s = WpsPanelSelectorsOf(r.c);
        EXPECT_EQ(r.showable, s.showable) << n;
        EXPECT_EQ(r.auth, s.authItem) << n;
        EXPECT_EQ(r.encryption, s.encryptionItem) << n;
        EXPECT_EQ(r.keyLength, s.keyLengthItem) << n;
        EXPECT_EQ(r.keyIndex, s.keyIndexItem) << n;
        EXPECT_EQ(r.limit, s.keyLimit) << n;
        EXPECT_EQ(r.hex, s.keyHex) << n;
        EXPECT_EQ(r.readOnly, s.keyReadOnly) << n;
        ++n;
    }
}

TEST(WpsPanelRules, KeyChecksByLimit)
{
    const std::string hex64(64, 'a');
    std::string bad64 = hex64;
    // Only the last character is wrong, so a check of the length or of the first characters would
    // let this key through.
    bad64[63] = 'g';
    struct Row {
        int limit;
        std::string key;
        int error;
    };
    // The limit also tells the kind of key: 5 and 13 count characters, 10 and 26 count hexadecimal
    // digits, and these lengths must be met exactly. Limit 64 takes 8 to 63 characters, or 64
    // hexadecimal digits. An accepted key gives 0, a refused one the id of its message.
    const Row rows[] = {
        {5, "abcde", 0},
        {5, "abcd", IDS_WPS_5LENGTH_ERROR},
        {10, "0123456789", 0},
        {10, "012345678g", IDS_WPS_10LENGTH_ERROR},  // pasted past the edit's digit filter
        {13, "abcdefghijklm", 0},
        {13, "abcdefghijkl", IDS_WPS_13LENGTH_ERROR},
        {26, std::string(26, 'F'), 0},
        {26, std::string(25, 'F'), IDS_WPS_26LENGTH_ERROR},
        {64, "1234567", IDS_WPS_WPA_ERROR},
        {64, "12345678", 0},
        {64, std::string(63, 'x'), 0},
        {64, hex64, 0},
        {64, bad64, IDS_WPS_WPA_ERROR},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.error, WpsPanelKeyError(r.limit, CString(r.key.c_str()))) << r.limit << " " << r.key;
}

TEST(WpsPanelRules, WriterKeepsTypesUnlessChanged)
{
    // Unchanged selectors: only the SSID and key are written; the rest stays byte for byte.
    const VdWpsCredential received = CredentialWith(34, 12, "passphrase", 0x80000001u);
    VdWpsCredential c = received;
    // typeChanged keeps its default for the first write. Going through the selectors would lose
    // information: 34 with 12 shows as the same items as 2 with 4, and would be written back as 2
    // and 4.
    WpsPanelChoice choice;
    choice.ssid = "Home";
    choice.key = "passphrase";
    ASSERT_EQ(WpsPanelWrite::Ok, WriteWpsPanelChoice(choice, &c));
    // The whole structure is compared, so the bytes behind the ten key characters must also remain
    // zero.
    EXPECT_EQ(0, memcmp(&received, &c, sizeof c));

    // The empty SSID has to be refused before anything is written, or part of the choice would
    // already be in c.
    choice.ssid.Empty();
    EXPECT_EQ(WpsPanelWrite::EmptySsid, WriteWpsPanelChoice(choice, &c));
    EXPECT_EQ(0, memcmp(&received, &c, sizeof c));

    struct Row {
        int auth, encryption, keyLength, keyIndex;
        const char* key;
        uint32_t authType, encrType, length, index;
    };
    // Without encryption the key text is dropped and the length becomes 0. The index item 7 ends
    // as 3, inside the range 0 to 3, and the two pass phrase rows reset the received index to 0.
    const Row rows[] = {
        {0, 0, 0, 0, "ignored", 1, 1, 0, 0x80000001u},  // the index stays as received
        {0, 1, 3, 2, "0123456789abcdef0123456789", 1, 2, 26, 2},
        {0, 1, 0, 7, "abcde", 1, 2, 5, 3},
        {1, 0, 0, 0, "a passphrase", 2, 4, 12, 0},
        {2, 1, 0, 0, "another one", 32, 8, 11, 0},
    };
    for (const Row& r : rows) {
        // Starting again from the received credential keeps one row's types and key from leaking
        // into the next.
        c = received;
        choice.ssid = "Office";
        choice.key = r.key;
        choice.authItem = r.auth;
        choice.encryptionItem = r.encryption;
        choice.keyLengthItem = r.keyLength;
        choice.keyIndexItem = r.keyIndex;
        choice.typeChanged = true;
        ASSERT_EQ(WpsPanelWrite::Ok, WriteWpsPanelChoice(choice, &c));
        EXPECT_STREQ("Office", WpsSsidText(c));
        EXPECT_EQ(r.authType, c.AuthType) << r.key;
        EXPECT_EQ(r.encrType, c.EncryType) << r.key;
        EXPECT_EQ(r.length, c.KeyLength) << r.key;
        EXPECT_EQ(r.index, c.KeyIndex) << r.key;
        EXPECT_EQ(0, memcmp(received.MacAddress, c.MacAddress, 6));
    }
    // A typed SSID longer than its field is cut to 32 bytes.
    choice.ssid = CString('s', 40);
    ASSERT_EQ(WpsPanelWrite::Ok, WriteWpsPanelChoice(choice, &c));
    EXPECT_EQ(32u, c.SSID.SsidLength);
}

TEST(WpsPanelRules, DetailTextsAndWepKeyForms)
{
    // The values are bits that can be combined: 34 is 32 plus 2 and names both methods. Values
    // without a name, such as 64, give an empty text.
    EXPECT_STREQ("WPA-PSK;WPA2-PSK", WpsAuthText(34));
    EXPECT_STREQ("SHARED", WpsAuthText(4));
    EXPECT_STREQ("", WpsAuthText(64));
    EXPECT_STREQ("TKIP;AES", WpsEncryptionText(12));
    EXPECT_STREQ("", WpsEncryptionText(3));
    struct Row {
        const char* key;
        const char* hex;
        const char* text;
    };
    // Keys of 5 or 13 characters are taken as text and become two lower-case digits per byte, "a"
    // being 61. Ten digits are decoded the other way; 0a and 1b are control codes, so that key has
    // a hexadecimal form but no text.
    const Row rows[] = {
        {"abcde", "6162636465", "abcde"},
        {"ABCDEFGHIJKLM", "4142434445464748494a4b4c4d", "ABCDEFGHIJKLM"},
        {"6162636465", "6162636465", "abcde"},
        {"0a1b2c3d4e", "0a1b2c3d4e", ""},        // bytes an edit cannot show
        {"6162636g65", "", ""},                  // not hexadecimal
        {"abcdefgh", "", ""},                    // no WEP length
    };
    for (const Row& r : rows) {
        CString hex, text;
        WpsWepKeyForms(r.key, &hex, &text);
        EXPECT_EQ(std::string(r.hex), std::string(hex)) << r.key;
        EXPECT_EQ(std::string(r.text), std::string(text)) << r.key;
    }
}
