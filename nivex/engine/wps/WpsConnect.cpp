// Joining a network with a WPS credential, and leaving a WPS connection for
// the stored profile.
#include <string.h>

#include "Convert.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "WpsOids.h"
#include "WpsRecords.h"

void MS80211::WpsCredentialToProfile(VdProfile* out, const VdWpsCredential& credential, int powerSaveMode)
{
    wps::CredentialToProfile(out, credential, powerSaveMode);
}

int MS80211::ConnectWPSProfile(VdWpsCredential credential, const char* subkey, const char*)
{
    static const uint8_t kNoAddress[6] = {};
    // The registrar's own credential names no access point: joined by SSID.
    const bool namesAccessPoint = memcmp(credential.MacAddress, kNoAddress, sizeof kNoAddress) != 0;
    int powerSave = 0;
    ReadPSMode(&powerSave);
    VdProfile profile;
    WpsCredentialToProfile(&profile, credential, powerSave);
    SecureZeroMemory(&credential, sizeof credential);

    int configMode = 0, count = 0, channel = 0;
    ReadWpsJoinSettings(subkey, &configMode, &count, &channel);
    // With a single credential, or when asked to, the issuing access point is
    // joined by its BSSID, when the credential names one.
    profile.FixedBssid = namesAccessPoint && (configMode == 1 || count < 2) ? 1 : 0;
    profile.Channel = static_cast<uint32_t>(ChannelToFrequency(channel));

    const int result = SetWLANProfile(&profile, subkey);
    SecureZeroMemory(&profile, sizeof profile);
    return result;
}

int MS80211::WPSDisCoonect(const char* subkey, const char* devicePath)
{
    Disassociate();
    CString active;
    if (GetActiveProfileName(&active, subkey, devicePath) != NIVR_ERROR_SUCCESS)
        active = "";
    VdProfile profile;
    SetProfileFromReg(&profile, active);
    SetOIDForConnect(&profile);
    SecureZeroMemory(&profile, sizeof profile);
    return NIVR_ERROR_SUCCESS;
}
