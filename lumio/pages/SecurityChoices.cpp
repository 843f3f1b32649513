/*
 * Translates security settings between the editors' menu choices, the values a profile stores and
 * the types in a WPS credential. ApplySecurityChoices writes a full set of choices into a profile
 * through AuthModeOfChoice and CipherOfChoice, and the two reverse functions turn stored modes
 * back into choices. Unknown profile values fall back to Open or no encryption, while unknown WPS
 * types keep the choice the caller passes in. The functions share no changing state.
 */
#include "lumio/pages/SecurityChoices.h"

#include <string.h>

namespace {

// Null text counts as empty. The limit is tested before the character is read, so text without a
// terminator is not read beyond max.
size_t BoundedLength(const char* text, size_t max)
{
    size_t n = 0;
    while (text && n < max && text[n])
        ++n;
    return n;
}

// WPA-PSK and WPA2-PSK both offered.
constexpr uint32_t kWpsMixedPsk = VD_WPS_AUTH_WPA_PSK | VD_WPS_AUTH_WPA2_PSK;

} // namespace

// The choice is the table index, so the entries must stay in the order of the menu's values.
// Anything outside 0 to 11, such as -1, gives Open.
uint32_t AuthModeOfChoice(int authChoice)
{
    // Choice 2 is unused.
    static const uint32_t kModes[] = {VD_AUTH_OPEN,     VD_AUTH_SHARED,    VD_AUTH_OPEN,      VD_AUTH_WPA,
                                      VD_AUTH_WPA_PSK,  VD_AUTH_WPA2,      VD_AUTH_WPA2_PSK,  VD_AUTH_WPA_NONE,
                                      VD_AUTH_WAPI_PSK, VD_AUTH_WAPI_CERT, VD_AUTH_CCKM,      VD_AUTH_CCX};
    return authChoice >= 0 && authChoice < static_cast<int>(sizeof kModes / sizeof kModes[0]) ? kModes[authChoice]
                                                                                           : VD_AUTH_OPEN;
}

// Choice 2 does not survive a round trip: it is stored as VD_AUTH_OPEN and comes back as
// AUTH_CHOICE_OPEN.
int AuthChoiceOfMode(uint32_t authMode)
{
    switch (authMode) {
    case VD_AUTH_SHARED: return AUTH_CHOICE_SHARED;
    case VD_AUTH_WPA: return AUTH_CHOICE_WPA;
    case VD_AUTH_WPA_PSK: return AUTH_CHOICE_WPA_PSK;
    case VD_AUTH_WPA_NONE: return AUTH_CHOICE_WPA_NONE;
    case VD_AUTH_WPA2: return AUTH_CHOICE_WPA2;
    case VD_AUTH_WPA2_PSK: return AUTH_CHOICE_WPA2_PSK;
    case VD_AUTH_WAPI_PSK: return AUTH_CHOICE_WAPI_PSK;
    case VD_AUTH_WAPI_CERT: return AUTH_CHOICE_WAPI_CERT;
    case VD_AUTH_CCKM: return AUTH_CHOICE_CCKM;
    case VD_AUTH_CCX: return AUTH_CHOICE_CCX;
    default: return AUTH_CHOICE_OPEN;
    }
}

int EncryptionChoiceOfCipher(uint32_t cipherMode)
{
    // The value this editor once stored for SMS4: such a profile opens as
    // SMS4 and is stored with the system's value when saved again.
    constexpr uint32_t kCipherSms4Before = 8;
    switch (cipherMode) {
    case VD_CIPHER_WEP: return ENCRYPTION_CHOICE_WEP;
    case VD_CIPHER_TKIP: return ENCRYPTION_CHOICE_TKIP;
    case VD_CIPHER_AES: return ENCRYPTION_CHOICE_AES;
    case VD_CIPHER_SMS4:
    case kCipherSms4Before: return ENCRYPTION_CHOICE_SMS4;
    case VD_CIPHER_TKIP_MFP: return ENCRYPTION_CHOICE_TKIP_MFP;
    case VD_CIPHER_AES_MFP: return ENCRYPTION_CHOICE_AES_MFP;
    default: return ENCRYPTION_CHOICE_NONE;
    }
}

// Indexed by choice, 0 to 6. A new encryption choice needs an entry here and a case in
// EncryptionChoiceOfCipher, or a saved profile reopens with no encryption.
uint32_t CipherOfChoice(int encryptionChoice)
{
    static const uint32_t kCiphers[] = {VD_CIPHER_NONE, VD_CIPHER_WEP,      VD_CIPHER_TKIP,   VD_CIPHER_AES,
                                        VD_CIPHER_SMS4, VD_CIPHER_TKIP_MFP, VD_CIPHER_AES_MFP};
    return encryptionChoice >= 0 && encryptionChoice < static_cast<int>(sizeof kCiphers / sizeof kCiphers[0])
               ? kCiphers[encryptionChoice]
               : VD_CIPHER_NONE;
}

// The key texts must not point into p itself, since each field is cleared before its text is
// copied.
void ApplySecurityChoices(VdProfile& p, const SecurityChoices& c)
{
    p.AuthMode = AuthModeOfChoice(c.auth);
    p.CipherMode = CipherOfChoice(c.encryption);
    p.Use8021X = c.use8021X ? 1 : 0;
    // The menu counts keys from 0 and the profile from 1: choice 2 is stored as 3, and a choice
    // outside 0 to 3 as 1.
    p.WEPKeyUse = static_cast<uint32_t>(c.defaultKey >= 0 && c.defaultKey <= 3 ? c.defaultKey + 1 : 1);
    for (int i = 0; i < 4; ++i) {
        // Clearing the whole slot keeps the tail of a longer old key from surviving behind a
        // shorter new one.
        memset(p.WEPKey[i].Key, 0, sizeof p.WEPKey[i].Key);
        // One byte is held back so that the stored key always ends in a zero.
        const size_t n = c.keepWepKeys ? BoundedLength(c.keys[i], sizeof p.WEPKey[i].Key - 1) : 0;
        if (n)
            memcpy(p.WEPKey[i].Key, c.keys[i], n);
        p.WEPKey[i].KeyType = c.keyFormat[i] ? 1 : 0;
    }
    memset(p.WPAPSK, 0, sizeof p.WPAPSK);
    // Unlike the WEP keys, this text may fill its field with no terminator, so readers need
    // WPAPSKLen to know where it ends.
    const size_t pskLength = c.keepPsk ? BoundedLength(c.psk, sizeof p.WPAPSK) : 0;
    if (pskLength)
        memcpy(p.WPAPSK, c.psk, pskLength);
    p.WPAPSKLen = static_cast<uint32_t>(pskLength);
    p.WAPIPSK_KEYTYPE = static_cast<uint32_t>(c.pskFormat);
}

// Types are compared as whole values, not bit by bit: a combination other than the mixed PSK pair
// leaves current unchanged.
int WpsAuthChoice(uint32_t authType, int current)
{
    switch (authType) {
    case VD_WPS_AUTH_OPEN: return AUTH_CHOICE_OPEN;
    case VD_WPS_AUTH_WPA_PSK: return AUTH_CHOICE_WPA_PSK;
    case VD_WPS_AUTH_SHARED: return AUTH_CHOICE_SHARED;
    case VD_WPS_AUTH_WPA: return AUTH_CHOICE_WPA;
    case VD_WPS_AUTH_WPA2: return AUTH_CHOICE_WPA2;
    case VD_WPS_AUTH_WPA2_PSK: return AUTH_CHOICE_WPA2_PSK;
    case kWpsMixedPsk: return AUTH_CHOICE_WPA_PSK;
    default: return current;
    }
}

int WpsEncryptionChoice(uint32_t encryptionType, int current)
{
    switch (encryptionType) {
    case VD_WPS_ENCR_NONE: return ENCRYPTION_CHOICE_NONE;
    case VD_WPS_ENCR_WEP: return ENCRYPTION_CHOICE_WEP;
    case VD_WPS_ENCR_TKIP: return ENCRYPTION_CHOICE_TKIP;
    case VD_WPS_ENCR_AES: return ENCRYPTION_CHOICE_AES;
    case VD_WPS_ENCR_TKIP | VD_WPS_ENCR_AES: return ENCRYPTION_CHOICE_TKIP;  // TKIP, as the connection takes them
    default: return current;
    }
}

// An authentication type of 0 is accepted like Open. The index limit matches a profile's four key
// slots, so a credential with index 4 is turned down.
bool WpsCredentialHasWepKey(const VdWpsCredential& c)
{
    return c.EncryType == VD_WPS_ENCR_WEP &&
           (c.AuthType == 0 || c.AuthType == VD_WPS_AUTH_OPEN || c.AuthType == VD_WPS_AUTH_SHARED) && c.KeyIndex <= 3;
}

// Only the authentication type decides; the encryption type and key length are not looked at.
bool WpsCredentialHasPsk(const VdWpsCredential& c)
{
    return c.AuthType == VD_WPS_AUTH_WPA_PSK || c.AuthType == VD_WPS_AUTH_WPA2_PSK || c.AuthType == kWpsMixedPsk;
}
