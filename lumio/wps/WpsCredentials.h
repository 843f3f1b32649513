// The received WPS credentials as every reader takes them, bounded by their
// fields whatever the driver or the store wrote there (at most 8 of them,
// SSIDs of at most 32 bytes, keys of at most 64), the registrar's own
// credential, and the three forms of the exchange settings.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"
#include "lumio/wps/WpsPin.h"
#include "platform/mfc/afxstr.h"

// The number of credentials in use: Count, at most 8.
uint32_t WpsCredentialCount(const VdWpsProfileList& list);
// The credential's SSID: SsidLength bytes, at most 32.
CString WpsSsidText(const VdWpsCredential& credential);
// The credential's key: KeyLength bytes, at most 64.
CString WpsKeyText(const VdWpsCredential& credential);
// The WEP key index 0-3 (bit 31 and anything above 3 masked off).
uint32_t WpsKeyIndex(const VdWpsCredential& credential);
// A copy with every count and length clamped to its field and the unused
// room of every slot zeroed: what is stored and handed to the driver.
VdWpsProfileList WpsBoundedList(const VdWpsProfileList& list);
// Removes the credential at row (below the count); the later ones move up
// and the freed last slot is zeroed. False when the row is not held.
bool RemoveWpsCredential(VdWpsProfileList& list, int row);

// The registrar's own credential: SSID "ExRegNW" and the last three bytes of
// the adapter's address, WPA2-PSK with AES and a key of 64 upper-case
// hexadecimal digits from 32 random bytes. A failed source writes nothing.
bool MakeRegistrarCredential(const uint8_t (&mac)[6], WpsRandomSource random, VdWpsCredential* credential);

enum WpsRole : int { WPS_ROLE_ENROLLEE = 0, WPS_ROLE_REGISTRAR = 1 };

// The stored form: mode 0, the PIN as "%d", the access point's channel, the
// role as stored (0 enrollee, 1 registrar).
VdWpsConfig StoredWpsConfig(uint32_t pin, uint8_t apChannel, int role);
// A push-button session: mode PBC, the role as a session sends it (1/2).
VdWpsConfig PbcWpsConfig(int role);
// A PIN session with one access point: its SSID (at most 32 bytes), BSSID
// and channel, the PIN as eight digits.
VdWpsConfig PinWpsConfig(const NDIS_WLAN_BSSID_EX& ap, uint8_t channel, uint32_t pin, int role);
