// The values a station profile holds before anything is read into it.
#pragma once

#include "NivexTypes.h"
#include "ProfileValues.h"

constexpr uint32_t kDefaultNetworkType = VD_NETWORK_INFRASTRUCTURE;
constexpr uint32_t kDefaultRtsThresh = 2347;
constexpr uint32_t kDefaultFragThresh = 2346;
constexpr uint32_t kDefaultCipherMode = VD_CIPHER_NONE;
constexpr uint32_t kDefaultChannelKHz = 2412000;    // channel 1

// Clears the whole record and puts the defaults in: an infrastructure
// network on channel 1, open authentication, no encryption, the RTS and
// fragmentation thresholds switched off.
void SetProfileDefaults(VdProfile* profile);
