#include "Frame.h"

#include <stdio.h>
#include <string.h>

#include "AdapterFunc.h"
#include "MS80211.h"
#include "SysInfo.h"

bool g_bInitialized = false;
MS80211* g_pEngine = nullptr;
VdAdapterInfo g_SelectedAdapter;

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

