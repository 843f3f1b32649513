// Country regions, channel plans and the radio.
#include "MS80211.h"

int MS80211::CheckMSConfigService() { return NIVR_ERROR_FAILURE; }
void MS80211::VerifyCountryRegion() {}
int MS80211::SetAndWriteRadioState(int) { return NIVR_ERROR_FAILURE; }
