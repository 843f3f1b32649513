/*
 * Fills profile records for tests. StationProfile zeroes the whole record before setting its
 * fields, so whatever it does not set, the pre-shared key included, stays zero until
 * SetPreSharedKey or the test fills it.
 */
#include "StationProfile.h"

#include <string.h>

namespace testsupport {

namespace {

constexpr uint32_t kRtsOff = 2347;
constexpr uint32_t kFragmentationOff = 2346;
constexpr uint32_t kChannel6KHz = 2437000;

// Copies at most the field's width less its terminator.
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    // Clearing the field first supplies the terminator, as at most N - 1 bytes are copied.
    memset(field, 0, N);
    memcpy(field, text, strnlen(text, N - 1));
}

}  // namespace

VdProfile StationProfile(const char* ssid, uint32_t authMode, uint32_t cipherMode, uint32_t networkType,
                         const char* name)
{
    VdProfile p;
    memset(&p, 0, sizeof p);
    SetText(p.ProfileName, name);
    // The SSID may fill its field with no terminator; SsidLength alone marks its end.
    p.SSID.SsidLength = static_cast<ULONG>(strnlen(ssid, sizeof p.SSID.Ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    p.NetworkType = networkType;
    p.RtsThresh = kRtsOff;
    p.FragThresh = kFragmentationOff;
    p.Channel = kChannel6KHz;
    p.AuthMode = authMode;
    p.CipherMode = cipherMode;
    return p;
}

void SetPreSharedKey(VdProfile* profile, const std::string& key)
{
    // Clears the rest of a longer key set earlier. A key that fills the field has no terminator,
    // so WPAPSKLen counts.
    memset(profile->WPAPSK, 0, sizeof profile->WPAPSK);
    const size_t n = key.size() < sizeof profile->WPAPSK ? key.size() : sizeof profile->WPAPSK;
    memcpy(profile->WPAPSK, key.data(), n);
    profile->WPAPSKLen = static_cast<uint32_t>(n);
}

}  // namespace testsupport
