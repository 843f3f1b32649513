/*
 * Loads the library on the first call for a system older than Vista and hands out the same static
 * binding on each call.
 */
#include "lumio/diagnostics/SondixLibrary.h"

#include <string.h>

namespace {

template <typename T>
T Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace

const SondixBinding& SondixLibrary(int osCode)
{
    static SondixBinding binding;
    static bool tried = false;
    if (tried || osCode >= VD_OS_VISTA)
        return binding;
    // Set before the attempt, so a failed load is not repeated and the binding stays empty.
    tried = true;
    char path[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryA(path, MAX_PATH);
    static const char kName[] = "\\Sondix.dll";
    // sizeof kName counts the terminator, so the copy below also ends the path.
    if (n == 0 || n + sizeof kName > MAX_PATH)
        return binding;
    memcpy(path + n, kName, sizeof kName);
    HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return binding;
    // GetProcAddress gives null for an absent name, so callers must test each pointer before use.
    binding.open = Bind<SondixOpenAdapterFn>(module, "SONDIX_vdOpenAdapter");
    binding.close = Bind<SondixCloseAdapterFn>(module, "SONDIX_vdCloseAdapter");
    binding.action = Bind<SondixActionFn>(module, "SondixAction");
    binding.report = Bind<SondixClientReportFn>(module, "ClientRptAction");
    binding.getWinOs = Bind<SondixGetWinOsFn>(module, "SONDIX_GetWinOS");
    return binding;
}
