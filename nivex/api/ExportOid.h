// Identifier requests of the exports on the selected adapter, behind the
// standard frame guard (-2, then -9).
#pragma once

#include "AdvanceSettings.h"
#include "Frame.h"
#include "MS80211.h"


// A size-checked query of length bytes into buffer: 0 for a missing buffer
// and for an answer that is not whole (the buffer then holds zeros).
inline int GuardedQuery(ULONG oid, void* buffer, ULONG length)
{
    return GuardedExport("GuardedQuery", kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (!buffer)
            return NIVR_ERROR_FAILURE;
        return engine.QueryChecked(oid, buffer, length);
    });
}

// A set of length bytes; 0 for missing data of a non-zero length.
inline int GuardedSet(ULONG oid, const void* data, ULONG length)
{
    return GuardedExport("GuardedSet", kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (!data && length)
            return NIVR_ERROR_FAILURE;
        return engine.SetOID(oid, data, length);
    });
}

// The same with the identifier of the running Windows version.
inline int GuardedQuery(OidPair oid, void* buffer, ULONG length)
{
    return GuardedQuery(OidForOs(oid), buffer, length);
}

inline int GuardedSet(OidPair oid, const void* data, ULONG length)
{
    return GuardedSet(OidForOs(oid), data, length);
}
