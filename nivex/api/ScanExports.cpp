// Site-survey exports: scan requests, the scan list and its elements.
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "SysInfo.h"

namespace {

enum class Band { Band24, Band5, Dual, None };

// The band of a wireless mode (VdPhyMode).
Band BandOfMode(int mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 4:
    case 7:
    case 9:
        return Band::Band24;
    case 2:
    case 8:
        return Band::Band5;
    case 3:
    case 5:
    case 10:
        return Band::Dual;
    default:
        return Band::None;
    }
}

// True when moving from the current to the new mode leaves a band the
// adapter scanned before, so that the list must be flushed.
bool ModeChangeNeedsFlush(int currentMode, int newMode)
{
    const Band to = BandOfMode(newMode);
    switch (BandOfMode(currentMode)) {
    case Band::Band24:
        return to == Band::Band5;
    case Band::Band5:
        return to == Band::Band24;
    case Band::Dual:
        return to == Band::Band24 || to == Band::Band5;
    default:
        return false;
    }
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_SiteSurveyScan(VdScanDoneCallback callback)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.SiteSurveyScan(callback) ? NIVR_ERROR_SUCCESS : NIVR_ERROR_OTHER;
    });
}

NIVR_API int NIVR_CALL NIVR_SiteSurveyQuery(NDIS_802_11_BSSID_LIST_EX* list, ULONG* size)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.SiteSurveyQuery(list, size);
    });
}

NIVR_API int NIVR_CALL NIVR_ParseInfoElement(const NDIS_WLAN_BSSID_EX* entry, VdIeInfo* info)
{
    return GuardedExport(__func__, kGuardInitOnly, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.ParseInfoElement(entry, info) ? NIVR_ERROR_SUCCESS : NIVR_ERROR_OTHER;
    });
}

NIVR_API int NIVR_CALL NIVR_FlushBSSIDList(int currentMode, int newMode)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (g_nOsCode >= VD_OS_VISTA || ModeChangeNeedsFlush(currentMode, newMode))
            return engine.FlushBSSIDList();
        return NIVR_ERROR_SUCCESS;
    });
}
