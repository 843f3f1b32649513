// Object-identifier exports: the caller's own queries and sets, and the
// single-identifier queries of the catalogue.
#include <string.h>

#include "AdapterFunc.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "SysInfo.h"

// Sends object identifiers to the engine through one generic query and one generic set, then
// builds the fixed-size requests on top of them. Query calls NIVR_OIDQueryInfo, which brings the
// frame check with it, and passes the outcome to AdapterFunc::CheckQueryAnswer with the length the
// value must have. Where two identifiers are listed, OidForOs yields the one to send.
// NIVR_QueryPrivateMsg takes a shorter way, straight to AdapterFunc with the selected adapter's
// device path.
NIVR_API int NIVR_CALL NIVR_OIDQueryInfo(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.QueryOID(oid, buffer, length, bytesReturned);
    });
}

NIVR_API int NIVR_CALL NIVR_OIDSetInfo(ULONG oid, const void* data, ULONG length)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.SetOID(oid, data, length);
    });
}

namespace {

// A value of exactly length bytes: a short answer fails and leaves zeros.
// The guard's own codes pass through.
int Query(ULONG oid, void* buffer, ULONG length)
{
    ULONG returned = 0;
    const int ok = NIVR_OIDQueryInfo(oid, buffer, length, &returned);
    // Codes such as NIVR_ERROR_NO_DEVICE (-9) leave here, before the length check; 0 and 1 go on
    // to it.
    if (ok < 0)
        return ok;
    return AdapterFunc::CheckQueryAnswer(ok, returned, buffer, length, length);
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_QueryFWVersion(uint32_t* version)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return Query(OidForOs({0x0D710129, 0xFF0C0005}), version, 4);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryEEPROMVersion(uint32_t* version)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return Query(OidForOs({0x0D710119, 0xFF0C0004}), version, 4);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryCurrAddress(NDIS_802_11_MAC_ADDRESS* address)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return Query(0x01010102, address, 6);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryInitState(uint32_t* state)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return Query(OidForOs({0x0D710181, 0xFF710181}), state, 4);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryPrivateMsg(uint32_t* message)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::QueryOIDChecked(g_SelectedAdapter.DevicePath, 0x0D710133, message, 4, 4);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryAPIPAddress(VdApIpInfo* info)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&]() -> int {
        // A second frame check runs inside NIVR_OIDQueryInfo, with kGuardStandard; its negative
        // codes come back through Query unchanged.
        return Query(OidForOs({0x0D71011F, 0xFF71011F}), info, sizeof *info);
    });
}

NIVR_API int NIVR_CALL NIVR_ResetCounter()
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // The identifier alone is the command, so no data goes with it.
        return NIVR_OIDSetInfo(OidForOs({0x0DF10103, 0xFF8C000C}), nullptr, 0);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryHWReg(VdHwRegister* reg)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // The record travels both ways: a short answer zeroes Type and Offset too, so fill them
        // again before another try.
        return Query(OidForOs({0x0D710105, 0xFF0C0008}), reg, sizeof *reg);
    });
}
