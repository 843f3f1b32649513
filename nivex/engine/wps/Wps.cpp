// WPS on the driver path.
#include "MS80211.h"

// Answers each of these WPS calls with NIVR_ERROR_FAILURE at once, using no argument and storing
// nothing, so whatever a pointer argument refers to keeps the value the caller gave it.
int MS80211::GetWPSProfile(VdWpsConfig*, VdWpsProfileList*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::WriteWPSToReg(int, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::WriteWPSProfileToReg(VdWpsConfig, VdWpsProfileList, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::ConnectWPSProfile(VdWpsCredential, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::WPSDisCoonect(const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::GetWPSFromReg(int*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
