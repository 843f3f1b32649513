// Names of the driver object identifiers, for the debug log only.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct OidName {
    uint32_t Oid;
    const char* Name;
};

// The name of the first row carrying the identifier, or "Unknow".
const char* OidNameOf(uint32_t oid);

// The whole table, in lookup order: two rows per identifier, a row without
// a name standing for a number the identifier does not have.
const OidName* OidNameTable(size_t* count);
