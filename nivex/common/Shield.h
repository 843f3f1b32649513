// The shield around code that a caller outside the library runs: an
// exported function's body, or a callback that Windows calls. No exception
// may cross into the caller.
#pragma once

#include <exception>

#include "DebugLog.h"

// Runs the body of an export or of a callback that Windows calls: an
// exception escaping it is logged and becomes the failure answer, since
// none may cross into the caller. Use it where no engine guard applies.
template <typename Result, typename Body>
Result Shielded(const char* name, Result failure, Body&& body) noexcept
{
    try {
        return static_cast<Result>(body());
    } catch (const std::exception& e) {
        DebugLog("[VQ][Nivex] %s: exception %s\n", name, e.what());
    } catch (...) {
        DebugLog("[VQ][Nivex] %s: exception\n", name);
    }
    return failure;
}

// The same for a body without an answer.
template <typename Body>
void ShieldedVoid(const char* name, Body&& body) noexcept
{
    Shielded(name, 0, [&] {
        body();
        return 0;
    });
}
