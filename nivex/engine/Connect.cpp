// Connecting on the driver path.
#include "MS80211.h"

int MS80211::SetWLANProfile(VdProfile*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::MakeWEPKey(NDIS_802_11_KEY*, const char*, int, int, int) { return NIVR_ERROR_FAILURE; }
int MS80211::Disassociate() { return NIVR_ERROR_FAILURE; }
int MS80211::SetRegForConnect(VdProfile*, const char*) { return NIVR_ERROR_FAILURE; }
