// From Windows Vista on, a setting the driver takes only on association is
// applied by dropping the link and joining it again with the same Windows
// profile, as the link status names it.
#pragma once

#include <wchar.h>

#include "nivex/include/NivexTypes.h"

enum { REJOIN_PROFILE_CHARS = 34 };

// The status's profile name, bounded to its 34 wide characters and
// terminated; false when it is empty (nothing to join again with).
bool RejoinProfileName(const VdWlanStatus& status, wchar_t (&name)[REJOIN_PROFILE_CHARS]);

// NIVR_WlanDisconnect, then NIVR_WlanConnect with the profile name, the
// SSID, the connection mode and the converted network type, authentication
// and cipher. Without a profile name nothing is dropped and false is given.
bool RejoinWithSameProfile(const VdWlanStatus& status);
