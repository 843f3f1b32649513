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

void AdapterKeyPath(const char* driverInstance, char* path, size_t size)
{
    const char* base = g_nOsCode < VD_OS_WIN2000
                           ? "SYSTEM\\CurrentControlSet\\Services\\Class\\Net\\"
                           : "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\";
    snprintf(path, size, "%s%.*s", base, static_cast<int>(sizeof g_SelectedAdapter.DriverInstance), driverInstance);
}
