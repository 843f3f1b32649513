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

// Fills the WEP key record at out, which must have kWepKeyRecordSize bytes.
// The key text is read within kWepKeyTextSize bytes. Key type 0: the text
// holds hexadecimal digits, each pair one key byte; non-zero: the text holds
// the key bytes themselves. keyNumber and transmitKeyNumber count from 1.
// Returns 0 and leaves the buffer alone for an empty key, else 1.
int BuildWepKeyRecord(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber,
                      int transmitKeyNumber);

// Fills the zeroed kWpaNoneKeyBlockSize-byte block with the WPA-None key
// record around the 32-byte pairwise master key pmk.
void BuildWpaNoneKeyRecord(uint8_t* block, const uint8_t pmk[kWpaNoneKeyLength]);
