// The driver's object identifiers as constants: Oid::QueryLinkStatus and so
// on, each the pair of its numbers before and from Windows Vista.
#pragma once

#include <stdint.h>

#include "NivexTypes.h"

// A maker's identifier numbered apart before Vista (OS code below
// VD_OS_VISTA) and from Vista on.
struct OidPair {
    uint32_t beforeVista;
    uint32_t fromVista;
};

// The number of an identifier on the Windows version osCode (VdOsCode).
constexpr uint32_t OidNumberFor(OidPair pair, int osCode)
{
    return osCode < VD_OS_VISTA ? pair.beforeVista : pair.fromVista;
}

namespace Oid {
#define NIVEX_OID(name, beforeVista, beforeName, fromVista, fromName) constexpr OidPair name{beforeVista, fromVista};
#include "OidList.h"
#undef NIVEX_OID
}  // namespace Oid
