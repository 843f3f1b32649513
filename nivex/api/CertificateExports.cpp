// Certificates for the 802.1X pages: listing a store, returning the list's
// hash blocks, and a profile's client certificate identifier.
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"

NIVR_API int NIVR_CALL NIVR_EnumCert(const char* storeName, VdCertEntry* entries, int* count)
{
    return GuardedExport(__func__, kGuardInitOnly, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // The export answers success once the call returns, so the caller has to judge the outcome
        // by entries and count.
        engine.EnumCert(storeName, entries, count);
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_FreeCertArray(VdCertEntry* entries, int* count)
{
    return GuardedExport(__func__, kGuardInitOnly, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // Takes a list and its count as NIVR_EnumCert fills them; the count goes by pointer, not
        // by value.
        engine.FreeCertArray(entries, count);
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_Read8021XCert(VdCertBlob* blob, const char* profileName)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // The array is zero-filled and one byte longer than the field, so the copy stays
        // terminated even when DriverInstance fills its field.
        char subkey[sizeof g_SelectedAdapter.DriverInstance + 1] = "";
        memcpy(subkey, g_SelectedAdapter.DriverInstance, sizeof g_SelectedAdapter.DriverInstance);
        // A null profile name is passed on as an empty string.
        return engine.Read8021XCert(blob, profileName ? profileName : "", subkey, g_SelectedAdapter.DevicePath);
    });
}
