// The editors' security choices and how a profile record takes them: the
// authentication and encryption menus' items (AuthChoice, EncryptionChoice
// in SecurityMenuChoices.h); and the choices a received WPS credential gives.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/profiles/SecurityMenuChoices.h"

// NDIS_802_11_AUTHENTICATION_MODE and NDIS_802_11_ENCRYPTION_STATUS (with
// the system's WAPI values) of a menu choice; an unknown choice is Open
// and no encryption.
uint32_t AuthModeOfChoice(int authChoice);
uint32_t CipherOfChoice(int encryptionChoice);
// The menu choices that open a stored profile's modes; an unknown mode opens
// as Open and no encryption.
int AuthChoiceOfMode(uint32_t authMode);
int EncryptionChoiceOfCipher(uint32_t cipherMode);

struct SecurityChoices {
    int auth = 0;
    int encryption = 0;
    int defaultKey = 0;          // WEP transmit key 0..3
    int keyFormat[4] = {};       // 0 hexadecimal, 1 ASCII
    const char* keys[4] = {};    // WEP key texts (or null)
    const char* psk = nullptr;   // pre-shared key text
    int pskFormat = 0;
    int use8021X = 0;
    // Whether the typed keys are kept; keys the choices do not use are
    // stored empty (their formats stay).
    bool keepWepKeys = true;
    bool keepPsk = true;
};

// Writes the choices into a profile's security fields; every text is
// bounded by its field.
void ApplySecurityChoices(VdProfile& profile, const SecurityChoices& choices);

// The authentication choice for a WPS credential's authentication type
// (Wi-Fi Simple Configuration bits), or `current` for an unknown type.
int WpsAuthChoice(uint32_t authType, int current);
// The encryption choice for its encryption type: TKIP and AES together
// take the WPA cipher the connection uses for them (TKIP).
int WpsEncryptionChoice(uint32_t encryptionType, int current);
// Whether a credential's key is a WEP key to store in the key slots.
bool WpsCredentialHasWepKey(const VdWpsCredential& credential);
// Whether it is a pre-shared key.
bool WpsCredentialHasPsk(const VdWpsCredential& credential);
