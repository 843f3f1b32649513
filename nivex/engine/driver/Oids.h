// The driver's object identifiers as constants: Oid::QueryLinkStatus and so
// on, each the pair of its numbers before and from Windows Vista.
#pragma once

#include <stdint.h>

// A maker's identifier numbered apart before Vista (OS code below 10) and
// from Vista on.
struct OidPair {
    uint32_t beforeVista;
    uint32_t fromVista;
};

namespace Oid {
#define NIVEX_OID(name, beforeVista, beforeName, fromVista, fromName) constexpr OidPair name{beforeVista, fromVista};
#include "OidList.h"
#undef NIVEX_OID
}  // namespace Oid
