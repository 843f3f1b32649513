// The supplicant profile (VsProfile) of a station profile: a pure function,
// free of device and system calls, so that every field can be checked as a
// table.
#pragma once

#include <string>

#include "NivexTypes.h"
#include "Parmis.h"

// What the machine says about itself, for a machine identity (IDMode 1):
// its computer name, its DNS domain (empty when the user has none) and the
// logged-on user's name.
struct VsMachineNames {
    std::string computerName;
    std::string dnsDomain;
    std::string userName;
};

// EAP type number of a profile's AuthenProtocol (VdEapMethod), 0 for none.
uint32_t EapTypeOfProtocol(uint32_t authenProtocol);

// Fills *out (all of it zeroed first) from the station profile, which is
// only read. Returns 1, or 0 when the profile asks for something the
// supplicant cannot take: a WEP key that is not 5 or 13 bytes, or a
// hexadecimal WAPI key text that is not an even number of hexadecimal digits.
int BuildVsProfile(const VdProfile& profile, const VsMachineNames& names, VsProfile* out);
