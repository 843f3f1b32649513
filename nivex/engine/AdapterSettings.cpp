// The adapter's registry settings and advanced configuration.
#include "MS80211.h"

void MS80211::AdvanceSetOID(VdAdvanceSetting) {}
int MS80211::ReadRadioStatus() { return NIVR_ERROR_FAILURE; }
int MS80211::Is80211aSupport() { return 0; }
