// The editors' authentication and encryption menus as the values a stored
// profile takes.
#include <gtest/gtest.h>

#include "lumio/pages/SecurityChoices.h"

namespace {

// Checks the two-way mapping between menu indexes and the authentication and cipher values of a
// profile. One case goes from index to value, the next sends each result back to its index, and
// the last writes a set of choices into a profile. Indexes outside a menu fall back to open
// authentication or no encryption.
TEST(SecurityChoicesTest, EveryMenuItemGivesItsProfileValue)
{
    // Index 2 is left out because the menu has no such item. The rows for -1 and 12 sit just
    // outside the range and pin the fallback to VD_AUTH_OPEN.
    const struct {
        int choice;
        uint32_t mode;
    } auth[] = {
        {0, VD_AUTH_OPEN},      {1, VD_AUTH_SHARED},    {3, VD_AUTH_WPA},       {4, VD_AUTH_WPA_PSK},
        {5, VD_AUTH_WPA2},      {6, VD_AUTH_WPA2_PSK},  {7, VD_AUTH_WPA_NONE},  {8, VD_AUTH_WAPI_PSK},
        {9, VD_AUTH_WAPI_CERT}, {10, VD_AUTH_CCKM},     {11, VD_AUTH_CCX},      {-1, VD_AUTH_OPEN},
        {12, VD_AUTH_OPEN},
    };
    for (const auto& c : auth)
        EXPECT_EQ(c.mode, AuthModeOfChoice(c.choice)) << "authentication choice " << c.choice;

    const struct {
        int choice;
        uint32_t cipher;
    } encryption[] = {
        {0, VD_CIPHER_NONE}, {1, VD_CIPHER_WEP},  {2, VD_CIPHER_TKIP},
        {3, VD_CIPHER_AES},  {4, VD_CIPHER_SMS4}, {5, VD_CIPHER_TKIP_MFP},
        {6, VD_CIPHER_AES_MFP}, {-1, VD_CIPHER_NONE}, {7, VD_CIPHER_NONE},
    };
    for (const auto& c : encryption)
        EXPECT_EQ(c.cipher, CipherOfChoice(c.choice)) << "encryption choice " << c.choice;
}

TEST(SecurityChoicesTest, AStoredProfileOpensWithTheChoicesThatStoreItsModesAgain)
{
    for (int choice = 0; choice <= 11; ++choice) {
        if (choice == 2)
            continue;  // not in the menu
        // This holds only while no two menu items share a mode; a shared one would come back as a
        // single index.
        EXPECT_EQ(choice, AuthChoiceOfMode(AuthModeOfChoice(choice))) << "authentication choice " << choice;
    }
    for (int choice = 0; choice <= 6; ++choice)
        EXPECT_EQ(choice, EncryptionChoiceOfCipher(CipherOfChoice(choice))) << "encryption choice " << choice;

    // Modes no menu item gives open as Open and no encryption; the SMS4
    // value of earlier versions opens as SMS4.
    for (uint32_t mode : {2u, 8u, 9u, 12u, 15u, 0xFFFFFFFFu})
        EXPECT_EQ(0, AuthChoiceOfMode(mode)) << "mode " << mode;
    const struct {
        uint32_t cipher;
        int choice;
    } ciphers[] = {{8, 4}, {2, 0}, {12, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : ciphers)
        EXPECT_EQ(c.choice, EncryptionChoiceOfCipher(c.cipher)) << "cipher " << c.cipher;
}

TEST(SecurityChoicesTest, AWapiProfileIsStoredWithTheSms4Cipher)
{
    // Zeroed first, so the nonzero values expected below must come from ApplySecurityChoices.
    VdProfile p = {};
    SecurityChoices choices;
    choices.auth = 8;
    choices.encryption = 4;
    choices.psk = "wapi pass phrase";
    choices.pskFormat = 1;
    ApplySecurityChoices(p, choices);
    EXPECT_EQ(VD_AUTH_WAPI_PSK, p.AuthMode);
    EXPECT_EQ(VD_CIPHER_SMS4, p.CipherMode);
    // The length counts the characters of "wapi pass phrase" without the terminator: 4 + 1 + 4 + 1
    // + 6 = 16.
    EXPECT_EQ(16u, p.WPAPSKLen);
    EXPECT_EQ(1u, p.WAPIPSK_KEYTYPE);
}

}  // namespace
