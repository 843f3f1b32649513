// The registry form of a station profile as it is written before a connect
// and when a profile is saved: one string value per field, in a fixed order.
#pragma once

#include <string>
#include <vector>

#include "NivexTypes.h"
#include "Secret.h"

struct ProfileRegValue {
    const char* name;
    Secret text;  // written as REG_SZ without a terminating NUL; keys and passwords among them
};

// The values of the profile, in the order they are written. osCode chooses
// the names of the authentication and cipher values ("AuthenType" and
// "Encryption" before Vista, "AuthMode" and "CipherMode" from Vista on);
// windowsUserName is stored as "TunnelID" for a machine identity (IDMode 1).
// Every length and text is taken within its field.
std::vector<ProfileRegValue> ProfileRegValues(const VdProfile& profile, int osCode, const char* windowsUserName);
