// Site survey: scan requests, the BSS list and its information elements.
#include "MS80211.h"

#include "DebugLog.h"
#include "InfoElements.h"
#include "AdapterFunc.h"

namespace {
constexpr ULONG kOidBssidListScanSet = Oid::BssidListScanSet.beforeVista;
}  // namespace

int MS80211::SiteSurveyScan(VdScanDoneCallback callback)
{
    // The table holds ten: a scan whose callback would not fit is refused.
    if (callback && !scandone::HasRoom()) {
        DebugLog("[VQ][Nivex] SiteSurveyScan: too many scans pending\n");
        return 0;
    }
    const int result = SetOID(kOidBssidListScanSet, nullptr, 0);
    // A scan whose callback cannot be timed would never report: a failure.
    if (result && callback && !scandone::Schedule(callback))
        return 0;
    return result;
}

int MS80211::SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX* list, ULONG* size)
{
    if (!size)
        return NIVR_ERROR_OTHER;
    ULONG returned = 0;
    const ULONG given = *size;
    int result;
    if (!QueryOID(OID_802_11_BSSID_LIST, list, given, &returned)) {
        result = given < returned ? NIVR_ERROR_BUFFER_TOO_SMALL : NIVR_ERROR_OTHER;
    } else if (returned < sizeof list->NumberOfItems || returned > given) {
        // No count, or more bytes claimed than the buffer holds: no list.
        DebugLog("[VQ][Nivex] SiteSurveyQuery: an answer of %lu bytes is not a list\n",
                 static_cast<unsigned long>(returned));
        result = NIVR_ERROR_OTHER;
        returned = 0;
    } else {
        result = NIVR_ERROR_SUCCESS;
    }
    *size = returned;
    return result;
}

int MS80211::ParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info)
{
    if (!entry || !info)
        return 0;
    return ParseBssEntry(reinterpret_cast<const uint8_t*>(entry), entry->Length, info, IeParserForm::Driver);
}

int MS80211::FlushBSSIDList()
{
    const ULONG nothing = 0;
    return SetOID(kOidBssidListScanSet, &nothing, sizeof nothing);
}
