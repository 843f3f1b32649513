// The driver's WPS identifiers (OidPair: before Vista, from Vista on).
#pragma once

#include "AdapterFunc.h"

namespace WpsOid {
constexpr OidPair kHwPbcQuery{0x0D710145, 0xFF0C002F};
constexpr OidPair kPreferredApPhyTypeSet{0x0DF10151, 0xFFF10151};
constexpr OidPair kModeSet{0x0DF10140, 0xFF8C002A};
constexpr OidPair kProfileSet{0x0DF10142, 0xFF8C0049};
constexpr OidPair kAssociateIeSet{0x0DF10144, 0xFF8C002B};
constexpr OidPair kProbeRequestIeSet{0x0DF10146, 0xFF8C002C};
constexpr OidPair kAutoSelectSet{0x0DF10148, 0xFF8C004C};
constexpr OidPair kStatusQuery{0x0D710141, 0xFF0C002D};
constexpr OidPair kProfileQuery{0x0D710142, 0xFF0C002E};
constexpr OidPair kApChannelQuery{0x0D710152, 0xFF710152};
}  // namespace WpsOid

// "ConfigMode", "NumberofProfile" and "Channel" of the adapter's
// "WscProfile" (0 for what does not read).
void ReadWpsJoinSettings(const char* subkey, int* configMode, int* count, int* channel);
