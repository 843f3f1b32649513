// The driver's WPS identifiers (OidPair: before Vista, from Vista on).
#pragma once

#include "AdapterFunc.h"
#include "Oids.h"

namespace WpsOid {
constexpr OidPair kHwPbcQuery = Oid::WpsQueryHwPbc;
constexpr OidPair kPreferredApPhyTypeSet = Oid::SetPreferredWpsApPhyType;
constexpr OidPair kModeSet = Oid::WpsSetMode;
constexpr OidPair kProfileSet = Oid::WpsSetProfil;
constexpr OidPair kAssociateIeSet = Oid::WpsSetAssociateIe;
constexpr OidPair kProbeRequestIeSet = Oid::WpsSetProbereqIe;
constexpr OidPair kAutoSelectSet = Oid::WpsSetAutoSelect;
constexpr OidPair kStatusQuery = Oid::WpsQueryStatus;
constexpr OidPair kProfileQuery = Oid::WpsQueryProfile;
constexpr OidPair kApChannelQuery = Oid::WpsQueryWpsApChannel;
}  // namespace WpsOid

// "ConfigMode", "NumberofProfile" and "Channel" of the adapter's
// "WscProfile" (0 for what does not read).
void ReadWpsJoinSettings(const char* subkey, int* configMode, int* count, int* channel);
