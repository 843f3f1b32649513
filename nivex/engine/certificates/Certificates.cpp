// Certificate listing for the 802.1X pages.
#include "MS80211.h"

void MS80211::EnumCert(const char*, VdCertEntry*, int*) {}
int MS80211::GetCertExpiryDate(VdCertEntry*, PCCERT_CONTEXT, int) { return NIVR_ERROR_FAILURE; }
int MS80211::GetCertName(PCCERT_CONTEXT, int, char*) { return 0; }
void MS80211::FreeCertArray(VdCertEntry*, int*) {}
int MS80211::Read8021XCert(VdCertBlob*, const char*, const char*, const char*) { return NIVR_ERROR_FAILURE; }
