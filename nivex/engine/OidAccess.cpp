// The engine's driver object-identifier operations.
#include "MS80211.h"

int MS80211::QueryOID(ULONG, void*, ULONG, ULONG*) { return NIVR_ERROR_FAILURE; }
int MS80211::SetOID(ULONG, const void*, ULONG) { return NIVR_ERROR_FAILURE; }
