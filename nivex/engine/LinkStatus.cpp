// Link status, rates and network types of the driver path.
#include "MS80211.h"

int MS80211::GetWLANStatus(VdWlanStatus*, VdStatusQuery) { return NIVR_ERROR_FAILURE; }
int MS80211::QueryHWAndSWRadioState(int*, int*) { return NIVR_ERROR_FAILURE; }
int MS80211::QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST*) { return NIVR_ERROR_FAILURE; }
