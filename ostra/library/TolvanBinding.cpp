/*
 * Resolves the entry points into a local table and copies it to the caller only when it is
 * complete. The first name not found stops further lookups, and the caller's table is then reset
 * to nulls, even if it held an earlier binding.
 */
#include "ostra/library/TolvanBinding.h"

bool BindTolvanFunctions(HMODULE module, TolvanFunctions* functions, std::string* missing)
{
    if (!functions)
        return false;
    TolvanFunctions bound;
    // A null module makes lacking non-null from the start, so GetProcAddress is not called with
    // it.
    const char* lacking = module ? nullptr : "";
#define TOLV_LOOKUP(ret, name, params)                                                             \
    if (!lacking) {                                                                                \
        FARPROC address = GetProcAddress(module, "TOLV_" #name);                                   \
        if (address)                                                                               \
            bound.name = reinterpret_cast<decltype(bound.name)>(reinterpret_cast<void*>(address)); \
        else                                                                                       \
            lacking = "TOLV_" #name;                                                               \
    }
    TOLVAN_ENTRY_POINTS(TOLV_LOOKUP)
#undef TOLV_LOOKUP
    if (lacking) {
        *functions = TolvanFunctions();
        if (missing)
            *missing = lacking;
        return false;
    }
    *functions = bound;
    if (missing)
        missing->clear();
    return true;
}
