#include "OidNames.h"

namespace {

// Each row of the identifier list gives its number before Vista and its
// number from Vista on, each with its log name.
const OidName kOidNames[] = {
#define NIVEX_OID(name, beforeVista, beforeName, fromVista, fromName) {beforeVista, beforeName}, {fromVista, fromName},
#include "OidList.h"
#undef NIVEX_OID
};

}  // namespace

const char* OidNameOf(uint32_t oid)
{
    for (const OidName& row : kOidNames)
        if (row.Name && row.Oid == oid)
            return row.Name;
    return "Unknow";
}

const OidName* OidNameTable(size_t* count)
{
    *count = sizeof kOidNames / sizeof kOidNames[0];
    return kOidNames;
}
