// EAP-FAST PAC files.
#include "MS80211.h"

// Ignores its arguments, writes to no buffer and returns 0.
int MS80211::FastPacLoad(char*, ULONG, const char*, int) { return 0; }
int MS80211::FastPacSave(const VdPacRecord*, char*, const char*) { return 0; }
