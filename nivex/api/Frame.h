// The library state that every export shares, and the frame guard that the
// exports apply before they touch the engine or the selected adapter.
#pragma once

#include "NivexTypes.h"

class MS80211;

extern bool g_bInitialized;
extern MS80211* g_pEngine;
extern VdAdapterInfo g_SelectedAdapter;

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

// The adapter key path under HKLM for an adapter subkey such as "0007".
void AdapterKeyPath(const char* driverInstance, char* path, size_t size);
