/*
 * Reads the active profile to learn whether roaming is allowed, then passes that with the word to
 * the driver.
 */
#include "lumio/util/CcxInfo.h"

#include <string.h>

#include <memory>

#include "lumio/binding/WlanApiDll.h"

void SendCcxInfo(uint32_t ccxWord)
{
    CWlanApiDll& api = g_WlanApi;
    char name[512] = {};
    api.NIVR_ReadActiveProfileName(name);
    name[127] = '\0';
    // Stays 1 when no profile is active or its data cannot be read.
    int roamingAllowed = 1;
    if (name[0]) {
        std::unique_ptr<VdProfile> profile(new VdProfile);
        memset(profile.get(), 0, sizeof *profile);
        if (api.NIVR_ReadProfileData(profile.get(), name) && profile->FixedBssid == 1)
            roamingAllowed = 0;
        SecureZeroMemory(profile.get(), sizeof *profile);
    }
    api.NIVR_SetCCXInfo(roamingAllowed, ccxWord);
}
