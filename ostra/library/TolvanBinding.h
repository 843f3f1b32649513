// The binding of Tolvan.dll: one pointer per entry point, all 76 required.
#pragma once

#include <string>

#include "ostra/include/Tolvan.h"

struct TolvanFunctions {
#define TOLV_POINTER(ret, name, params) decltype(&TOLV_##name) name = nullptr;
    TOLVAN_ENTRY_POINTS(TOLV_POINTER)
#undef TOLV_POINTER
};

// Looks up every entry point in module. True when all were found; otherwise
// every pointer is left null and missing (when given) names the first entry
// point the module lacks, so that no call can reach a half-bound library.
bool BindTolvanFunctions(HMODULE module, TolvanFunctions* functions, std::string* missing);
