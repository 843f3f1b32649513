// Profile export and import files.
#include "MS80211.h"

int MS80211::ExportProfile(CString, CString, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int MS80211::ImportProfile(CString, const char*, const char*, int) { return NIVR_ERROR_FAILURE; }
