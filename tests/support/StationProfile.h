// Station profiles as the tests hand them to Nivex: a network on channel 6
// with the RTS and fragmentation thresholds switched off.
#pragma once

#include <string>

#include "NivexTypes.h"
#include "ProfileValues.h"

namespace testsupport {

// A profile of the network `ssid` (at most 32 bytes) with the given
// authentication and cipher; a name when one is given (at most 127 bytes).
VdProfile StationProfile(const char* ssid, uint32_t authMode, uint32_t cipherMode,
                         uint32_t networkType = VD_NETWORK_INFRASTRUCTURE, const char* name = "");

// Replaces the profile's pre-shared key (a pass phrase or 64 hexadecimal
// digits), cut to the field.
void SetPreSharedKey(VdProfile* profile, const std::string& key);

}  // namespace testsupport
