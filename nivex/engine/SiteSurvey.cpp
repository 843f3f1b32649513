// Site survey: scan requests, the BSS list and its information elements.
#include "MS80211.h"

int MS80211::SiteSurveyScan(VdScanDoneCallback) { return 0; }
int MS80211::SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX*, ULONG*) { return NIVR_ERROR_OTHER; }
int MS80211::ParseInfoElement(const NDIS_WLAN_BSSID_EX*, VdIeInfo*) { return 0; }
int MS80211::FlushBSSIDList() { return NIVR_ERROR_FAILURE; }
