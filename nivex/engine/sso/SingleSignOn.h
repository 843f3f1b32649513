// Single sign-on: the settings that the maker's logon library (VandekGina)
// reads at Windows logon, kept under the Winlogon key's "Vandek" subkey, and
// the Winlogon "GinaDLL" hook that makes Windows load that library.
#pragma once

#include "NivexTypes.h"

namespace SingleSignOn {

extern const char kWinlogonKey[];
extern const char kSsoKey[];
extern const char kGinaName[];

// The record from the SSO key: 0, or the Windows error of opening the key
// (the record is then untouched). A missing "SSOEnable" is written as "0".
long ReadStatus(VdSsoRecord* record);

// Writes the record's choice: whether SSO is on, the profile, the adapter
// (its registry subkey driverInstance) and its display name. Before
// Windows Vista, and when the logon library is in the system folder, the
// Winlogon hook is installed too.
void WriteSetting(const VdSsoRecord& record, const char* driverInstance);

// The profile the user picks for logon: EAP-FAST and LEAP profiles become
// the logon profile; any other switches SSO off and removes the hook.
void WriteProfile(const char* profileName, const char* driverInstance);

// SSO off, no logon profile, and the hook removed.
void Reset();

// A number value of the SSO key as "%d".
int WriteNumber(const char* valueName, int value);

// "CurProfile" into 128 bytes (all written); the read's result of the
// registry access (1, -1, -4 or -5).
int ReadCurrentProfileName(char* out);

// The profile's method and SSID when it is EAP-FAST or LEAP (else out stays
// as it was): 1, or 0 when the profile's method cannot be read.
int ReadInfo(VdSsoInfo* out, const char* profileName, const char* driverInstance);

}  // namespace SingleSignOn
