// Station profiles in the registry.
#include "MS80211.h"

void MS80211::ResetDefaultforSSIDInfraModeWep() {}
int MS80211::CheckDuplicatedProfileNameByReg(CString) { return NIVR_ERROR_FAILURE; }
int MS80211::WlanIsCCXDiagnosticProfile(CString) { return 0; }
int MS80211::ReadProfileData(VdProfile*, CString, const char*, const char*) { return NIVR_ERROR_FAILURE; }
// The name is left untouched, so SetOIDForConnect, which wants both an answer of 1 and a non-empty
// name, finds no active profile through this body.
int MS80211::GetActiveProfileName(CString*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::SaveProfile(CString, VdProfile*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::DeleteProfile(CString, const char*, const char*, int) { return NIVR_ERROR_FAILURE; }
int MS80211::GetProfileList(VdProfile*, int*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::CopyProfileToRoot(CString, const char*, const char*) { return NIVR_ERROR_FAILURE; }
