/*
 * Probes a device by opening its path with access 0, which asks for neither reading nor writing.
 */
#include <windows.h>

#include "AdapterFunc.h"

int AdapterFunc::IsDeviceExist(const char* devicePath)
{
    if (!devicePath || !*devicePath)
        return 0;
    HANDLE device = CreateFileA(devicePath, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(device);
    return 1;
}
