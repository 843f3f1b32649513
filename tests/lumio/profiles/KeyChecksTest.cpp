// The typed keys against the chosen security: which key fails first and
// with which tip.
#include <gtest/gtest.h>

#include <string>

#include "lumio/profiles/KeyChecks.h"
#include "lumio/language/LanguageTable.h"

namespace {

// Feeds typed keys and security choices to CheckKeys and compares the field and message it
// reports. Pre-shared keys are tested by authentication and length, WEP keys by format and
// position, and the last test ties KeysCheckedFor to CheckKeys, so that a key the choices do not
// use cannot stop the OK. Each case builds its own KeyEntries, so nothing carries over between
// cases. Repeat makes the long keys around the 64-character limit; its count must not be negative,
// since it is converted to size_t.
CString Repeat(char c, int n)
{
    return CString(std::string(static_cast<size_t>(n), c).c_str());
}

// The entries of the given security choices, no key typed.
KeyEntries Choices(int auth, int encryption, bool use8021X, bool md5)
{
    // Key formats and the default key keep the values KeyEntries starts with, so a test that
    // depends on them sets them itself.
    KeyEntries e;
    e.authChoice = auth;
    e.encryptionChoice = encryption;
    e.use8021X = use8021X;
    e.eapMd5 = md5;
    return e;
}

// From 8 to 63 characters may be typed freely. At 64 the key must be hexadecimal: 64 times 'a'
// passes, while 63 times 'F' and a 'g' fails. At 65 even hexadecimal digits are refused.
TEST(KeyChecksTest, PreSharedKeys)
{
    const struct {
        int auth;
        CString psk;
        // Matters for authentication 8: format 1 takes characters, so "x" passes, while format 0
        // takes pairs of hexadecimal digits, so "12ab" passes and the odd "12abc" fails. The WPA
        // rows accept '~' under format 0.
        int format;
        bool ok;
        // The message depends on the authentication too: the same "1234567" gives different texts
        // for 4 and 6.
        int textKey;
    } cases[] = {
        {4, "1234567", 0, false, IDS_MSGPSKKEYINVALID},
        {6, "1234567", 0, false, IDS_MSGWPA2PSKKEYINVALID},
        {7, "", 0, false, IDS_MSGWPANONEKEYINVALID},
        {6, "12345678", 0, true, 0},
        {6, Repeat('~', 63), 0, true, 0},
        {6, Repeat('a', 64), 0, true, 0},
        {6, Repeat('F', 63) + "g", 0, false, IDS_MSGWPA2PSKKEYINVALID},
        {6, Repeat('a', 65), 0, false, IDS_MSGWPA2PSKKEYINVALID},
        {6, Repeat('a', 70), 0, false, IDS_MSGWPA2PSKKEYINVALID},
        {8, "", 1, false, IDS_MSGWAPIPSKKEYINVALID},
        {8, "x", 1, true, 0},
        {8, "12ab", 0, true, 0},
        {8, "12abc", 0, false, IDS_MSGHEXWAPIPSKKEYINVALID},
        {8, "12a!", 0, false, IDS_MSGHEXWAPIPSKKEYINVALID},
        {3, "", 0, true, 0},   // WPA: the key comes from 802.1X
        {9, "", 0, true, 0},   // WAPI certificate
    };
    for (const auto& c : cases) {
        KeyEntries e;
        e.authChoice = c.auth;
        e.psk = c.psk;
        e.pskFormat = c.format;
        const KeyCheck r = CheckKeys(e);
        EXPECT_EQ(c.ok, r.ok) << c.auth << " \"" << c.psk.GetString() << "\"";
        // Field and text are compared only after a refusal, as they have no meaning for an
        // accepted key.
        if (!c.ok) {
            EXPECT_EQ(KeyField::Psk, r.field);
            EXPECT_EQ(c.textKey, r.textKey) << c.auth << " \"" << c.psk.GetString() << "\"";
        }
    }
}

// The key to send with must be valid even if empty, while the other keys are checked only when
// something was typed in them.
TEST(KeyChecksTest, WepKeysAreCheckedInOrderWhenTypedOrSentWith)
{
    const struct {
        const char* what;
        int auth;
        int encryption;
        // Under open authentication 802.1X supplies the keys and the check is skipped, unless MD5
        // is used. Shared authentication checks them in either case.
        bool use8021X;
        bool md5;
        // Counts from 0, so 1 makes an empty second key fail as WepKey2.
        int defaultKey;
        // Chosen per key: 0 is hexadecimal, with 10 or 26 digits, and 1 is characters, where
        // "ab!de" passes and "ab!def" does not.
        int formats[4];
        // In "the first bad key" both the second and third are invalid, and only the second is
        // reported.
        const char* keys[4];
        KeyField field;
        int textKey;
    } cases[] = {
        {"10 digits", 0, 1, false, false, 0, {0, 0, 0, 0}, {"0123456789", "", "", ""}, KeyField::None, 0},
        {"26 digits", 1, 1, false, false, 0, {0, 0, 0, 0}, {"0123456789abcdefABCDEF0123", "", "", ""},
         KeyField::None, 0},
        {"9 digits", 0, 1, false, false, 0, {0, 0, 0, 0}, {"012345678", "", "", ""}, KeyField::WepKey1,
         IDS_MSGHEXWEPKEYINVALID},
        {"11 digits", 0, 1, false, false, 0, {0, 0, 0, 0}, {"01234567890", "", "", ""}, KeyField::WepKey1,
         IDS_MSGHEXWEPKEYINVALID},
        {"not hexadecimal", 0, 1, false, false, 0, {0, 0, 0, 0}, {"012345678g", "", "", ""}, KeyField::WepKey1,
         IDS_MSGHEXWEPKEYINVALID},
        {"5 characters", 0, 1, false, false, 0, {1, 0, 0, 0}, {"ab!de", "", "", ""}, KeyField::None, 0},
        {"6 characters", 0, 1, false, false, 0, {1, 0, 0, 0}, {"ab!def", "", "", ""}, KeyField::WepKey1,
         IDS_MSGASCIIWEPKEYINVALID},
        {"empty default key 2", 1, 1, false, false, 1, {0, 0, 0, 0}, {"", "", "", ""}, KeyField::WepKey2,
         IDS_MSGHEXWEPKEYINVALID},
        {"key 3 of one character", 1, 1, false, false, 0, {0, 0, 1, 0}, {"0123456789", "", "x", ""},
         KeyField::WepKey3, IDS_MSGASCIIWEPKEYINVALID},
        {"the first bad key", 1, 0, false, false, 0, {0, 1, 0, 0}, {"0123456789", "abc", "1", ""},
         KeyField::WepKey2, IDS_MSGASCIIWEPKEYINVALID},
        {"802.1X gives the keys", 0, 1, true, false, 0, {0, 0, 0, 0}, {"", "", "", ""}, KeyField::None, 0},
        {"802.1X with MD5", 0, 1, true, true, 0, {0, 0, 0, 0}, {"", "", "", ""}, KeyField::WepKey1,
         IDS_MSGHEXWEPKEYINVALID},
        {"open without WEP", 0, 0, false, false, 0, {0, 0, 0, 0}, {"1", "", "", ""}, KeyField::None, 0},
        {"shared with 802.1X", 1, 1, true, false, 0, {0, 0, 0, 0}, {"", "", "", ""}, KeyField::WepKey1,
         IDS_MSGHEXWEPKEYINVALID},
        {"CCKM", 10, 1, false, false, 0, {0, 0, 0, 0}, {"1", "", "", ""}, KeyField::None, 0},
    };
    for (const auto& c : cases) {
        KeyEntries e = Choices(c.auth, c.encryption, c.use8021X, c.md5);
        e.defaultKey = c.defaultKey;
        for (int i = 0; i < 4; ++i) {
            e.keyFormat[i] = c.formats[i];
            e.keys[i] = c.keys[i];
        }
        const KeyCheck r = CheckKeys(e);
        // A case expects success exactly when it names no field.
        EXPECT_EQ(c.field == KeyField::None, r.ok) << c.what;
        EXPECT_EQ(c.field, r.field) << c.what;
        EXPECT_EQ(c.textKey, r.ok ? 0 : r.textKey) << c.what;
    }
}

// Checks the choice of keys by itself and then its effect. No row uses both kinds of key.
TEST(KeyChecksTest, OnlyTheKeysTheChoicesUseAreChecked)
{
    const struct {
        int auth;
        int encryption;
        bool use8021X;
        bool md5;
        bool wep;
        bool psk;
    } cases[] = {
        {0, 0, false, false, false, false}, {0, 1, false, false, true, false}, {0, 1, true, false, false, false},
        {0, 1, true, true, true, false},    {1, 0, false, false, true, false}, {1, 1, true, false, true, false},
        {3, 2, true, false, false, false},  {4, 2, false, false, false, true}, {5, 3, true, false, false, false},
        {6, 3, false, false, false, true},  {7, 2, false, false, false, true}, {8, 4, false, false, false, true},
        {9, 4, false, false, false, false}, {10, 1, false, false, false, false},
    };
    for (const auto& c : cases) {
        KeyEntries e = Choices(c.auth, c.encryption, c.use8021X, c.md5);
        const KeysInUse in = KeysCheckedFor(e);
        EXPECT_EQ(c.wep, in.wep) << "authentication " << c.auth << ", encryption " << c.encryption;
        EXPECT_EQ(c.psk, in.psk) << "authentication " << c.auth << ", encryption " << c.encryption;
        // A key the check does not read never stops the OK; one it reads does.
        e.keys[0] = "1";
        e.psk = "";
        // With authentication 10 neither kind is read, so both bad keys pass. With 4 the missing
        // pre-shared key alone refuses the OK.
        EXPECT_EQ(!c.wep && !c.psk, CheckKeys(e).ok) << "authentication " << c.auth;
    }
}

}  // namespace
