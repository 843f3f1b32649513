// The outside diagnostics library, loaded once by its full path in the
// system folder and only before Windows Vista; each entry point may be
// absent. The library stays loaded for the program's life.
#pragma once

#include "lumio/diagnostics/SondixApi.h"

struct SondixBinding {
    SondixOpenAdapterFn open = nullptr;
    SondixCloseAdapterFn close = nullptr;
    SondixActionFn action = nullptr;
    SondixClientReportFn report = nullptr;
    SondixGetWinOsFn getWinOs = nullptr;
};

// The binding (empty from Vista on, or without the library).
const SondixBinding& SondixLibrary(int osCode);
