// Binding a function of the Native Wi-Fi client library by name.
#pragma once

#include <windows.h>

// Empty when the module or the name is missing.
template <typename Fn>
Fn BindWlanFunction(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The Windows error code of a Native Wi-Fi operation whose platform function
// is missing.
constexpr DWORD kWlanUnbound = ERROR_INVALID_PARAMETER;
