// Key records for OID_802_11_ADD_KEY: the WEP keys of a profile and the
// group key of an ad hoc WPA-None network.
#pragma once

#include <windows.h>
#include <ntddndis.h>
#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"

// WEP keys are built in a zeroed buffer of this size; MakeWEPKey never writes
// past it and never gives a Length larger than it.
constexpr size_t kWepKeyRecordSize = 72;
// The Length the driver expects is the key's length plus this.
constexpr ULONG kWepKeyLengthExtra = 39;
// Longest key that keeps Length inside the record.
constexpr size_t kMaxWepKeyBytes = kWepKeyRecordSize - kWepKeyLengthExtra;
// Width of a key text in the profile.
constexpr size_t kWepKeyTextSize = sizeof(VdWepKeyEntry::Key);

// The ad hoc WPA-None key: a 71-byte block carrying the 32-byte pairwise
// master key.
constexpr size_t kWpaNoneKeyBlockSize = 71;
constexpr ULONG kWpaNoneKeyLength = 32;

constexpr size_t kKeyMaterialOffset = offsetof(NDIS_802_11_KEY, KeyMaterial);
static_assert(kKeyMaterialOffset == 32, "NDIS_802_11_KEY keeps its published layout");
static_assert(kKeyMaterialOffset + kMaxWepKeyBytes <= kWepKeyRecordSize, "");
static_assert(kKeyMaterialOffset + kWpaNoneKeyLength <= kWpaNoneKeyBlockSize, "");

// Bit 31 of KeyIndex: the key used for transmitting.
constexpr ULONG kTransmitKeyFlag = 0x80000000u;

// The lengths a WEP key has: 5 bytes (40-bit) or 13 (104-bit), typed as
// that many characters or as twice as many hexadecimal digits.
constexpr size_t kWep40KeyBytes = 5;
constexpr size_t kWep104KeyBytes = 13;

// The key bytes of a key text read within kWepKeyTextSize bytes. Key type 0:
// the text holds hexadecimal digits, each pair one key byte; non-zero: the
// text holds the key bytes themselves. 0 for an empty text, -1 for a text
// that is no WEP key (another length, or a digit that is not hexadecimal).
int WepKeyLength(const char* key, int keyType);

// Fills the WEP key record at out, which must have kWepKeyRecordSize bytes,
// from a key text as WepKeyLength reads it. keyNumber and transmitKeyNumber
// count from 1. 1 when built; 0 for an empty key and -1 for a key that is
// refused, both leaving the buffer alone.
int BuildWepKeyRecord(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber,
                      int transmitKeyNumber);

// Fills the zeroed kWpaNoneKeyBlockSize-byte block with the WPA-None key
// record around the 32-byte pairwise master key pmk.
void BuildWpaNoneKeyRecord(uint8_t* block, const uint8_t pmk[kWpaNoneKeyLength]);
