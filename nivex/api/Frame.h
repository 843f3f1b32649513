// The library state that every export shares, and the frame guard that the
// exports apply before they touch the engine or the selected adapter.
#pragma once

#include "AdapterRegKey.h"
#include "NivexTypes.h"
#include "Shield.h"

class MS80211;

extern bool g_bInitialized;
extern MS80211* g_pEngine;
extern VdAdapterInfo g_SelectedAdapter;

// The engine changes hands under the frame's lock: the one thread that takes
// it out of g_pEngine ends it, and any other that comes to end it meanwhile
// (a scan-done callback, another thread of the host) finds none.
// Puts engine in g_pEngine; the engine that was there (null when none).
MS80211* ExchangeEngine(MS80211* engine);

// The answers an export gives when the library is not initialised (or has no
// engine) and when the selected adapter's device is absent.
struct GuardKind {
    int notInitialized;
    int noDevice;
    bool testDevice;
};

constexpr GuardKind kGuardStandard{NIVR_ERROR_NOT_INITIALIZED, NIVR_ERROR_NO_DEVICE, true};
constexpr GuardKind kGuardZero{0, 0, true};
constexpr GuardKind kGuardInitOnly{NIVR_ERROR_NOT_INITIALIZED, 0, false};

// True when the export may go on; otherwise *answer holds the guard's value.
bool PassGuard(const GuardKind& kind, int* answer);

// The body of an export on the engine: the frame guard of its kind first
// (its answers when the library is not initialised or the device is absent),
// then the body, shielded with the export's failure answer.
template <typename Result, typename Body>
Result GuardedExport(const char* name, const GuardKind& kind, Result failure, Body&& body) noexcept
{
    return Shielded(name, failure, [&]() -> Result {
        int answer;
        if (!PassGuard(kind, &answer))
            return static_cast<Result>(answer);
        return static_cast<Result>(body());
    });
}

// An export on the engine that answers nothing: the body runs only past the guard.
template <typename Body>
void GuardedExportVoid(const char* name, const GuardKind& kind, Body&& body) noexcept
{
    ShieldedVoid(name, [&] {
        int answer;
        if (PassGuard(kind, &answer))
            body();
    });
}

// The selected adapter's registry key.
inline AdapterKey SelectedSubkey()
{
    return AdapterKey(g_SelectedAdapter.DriverInstance);
}
