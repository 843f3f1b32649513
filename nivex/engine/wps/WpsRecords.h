// WPS records as the engine reads them: the limits every count and length
// from the driver or a caller is clamped to, the BSSID text of the registry,
// and a credential turned into a station profile. Pure functions.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"

namespace wps {

// Count, SSID length and key length, clamped to their fields.
uint32_t CredentialCount(const VdWpsProfileList& list);
uint32_t SsidLength(const NDIS_802_11_SSID& ssid);
uint32_t KeyLength(const VdWpsCredential& credential);

// "%02X" six times: 12 upper-case digits and a terminator.
constexpr size_t kMacTextSize = 13;
void FormatMac(const uint8_t mac[6], char (&text)[kMacTextSize]);
// Decodes exactly 12 hexadecimal digits (either case) into six bytes; any
// other text gives false and leaves mac untouched.
bool ParseMac(const char* text, uint8_t mac[6]);

// The station authentication mode (NDIS_802_11_AUTHENTICATION_MODE) of a
// credential's AuthType bits.
uint32_t AuthModeOf(uint32_t authType);

// Fills a cleared profile from a credential: an infrastructure network joined
// with the adapter's power-save mode, its security from the credential.
void CredentialToProfile(VdProfile* out, const VdWpsCredential& credential, int powerSaveMode);

}  // namespace wps
