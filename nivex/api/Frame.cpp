#include "Frame.h"

#include <stdio.h>
#include <string.h>

#include "AdapterFunc.h"
#include "MS80211.h"
#include "SysInfo.h"

bool g_bInitialized = false;
MS80211* g_pEngine = nullptr;
VdAdapterInfo g_SelectedAdapter;

namespace {

struct FrameLock {
    CRITICAL_SECTION section;
    FrameLock() { InitializeCriticalSection(&section); }
};

// Made when the library loads; kept to the process's end.
FrameLock& g_frameLock = *new FrameLock();

}  // namespace

MS80211* ExchangeEngine(MS80211* engine)
{
    EnterCriticalSection(&g_frameLock.section);
    MS80211* previous = g_pEngine;
    g_pEngine = engine;
    LeaveCriticalSection(&g_frameLock.section);
    return previous;
}

bool PassGuard(const GuardKind& kind, int* answer)
{
    if (!g_bInitialized || !g_pEngine) {
        *answer = kind.notInitialized;
        return false;
    }
    if (kind.testDevice && !AdapterFunc::IsDeviceExist(g_SelectedAdapter.DevicePath)) {
        *answer = kind.noDevice;
        return false;
    }
    return true;
}

