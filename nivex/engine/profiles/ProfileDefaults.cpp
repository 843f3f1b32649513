/*
 * Zeroes a whole VdProfile and then sets five fields from named constants, so the memset has to
 * come first.
 */
#include "ProfileDefaults.h"

#include <string.h>

void SetProfileDefaults(VdProfile* profile)
{
    memset(profile, 0, sizeof *profile);
    profile->NetworkType = kDefaultNetworkType;
    profile->RtsThresh = kDefaultRtsThresh;
    profile->FragThresh = kDefaultFragThresh;
    profile->CipherMode = kDefaultCipherMode;
    profile->Channel = kDefaultChannelKHz;
}
