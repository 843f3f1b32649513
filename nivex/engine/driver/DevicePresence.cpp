// The adapter's device: its path from the adapter key, and the presence test.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "AdapterEnum.h"
#include "AdapterFunc.h"
#include "AdapterRegKey.h"
#include "SysInfo.h"

using namespace AdapterEnum;

int AdapterFunc::IsDeviceExist(const char* devicePath)
{
    if (!devicePath || !*devicePath)
        return 0;
    // Zero desired access is enough to learn whether the device opens, and it asks for no right to
    // read or write.
    HANDLE device = CreateFileA(devicePath, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(device);
    return 1;
}

int AdapterFunc::GetDevicePath(const char* subkey, char* devicePath)
{
    if (!subkey || !devicePath)
        return 0;
    char value[257];
    const bool win9x = g_nOsCode < VD_OS_WIN2000;
    const std::string key = AdapterKey::FromSubkey(subkey).Path();
    if (key.empty() || ReadHklmText(key.c_str(), win9x ? "DeviceVxDs" : "NetCfgInstanceId", value, sizeof value, 256) != 1)
        return 0;
    char path[64];
    // A path that does not fit is refused, never cut.
    const int n = snprintf(path, sizeof path, "\\\\.\\%s", value);
    // snprintf returns the length the whole text needs, so a result of 64 or more means it was
    // cut. The prefix takes four characters and the terminator one, which leaves 59 for the value.
    if (n < 0 || static_cast<size_t>(n) >= sizeof path)
        return 0;
    memcpy(devicePath, path, static_cast<size_t>(n) + 1);
    return 1;
}

int AdapterFunc::GetNetCfgInstanceId(const char* subkey, char* instanceId, char* kernelDeviceName)
{
    if (g_nOsCode < VD_OS_WIN2000 || !subkey || !instanceId || !kernelDeviceName)
        return 0;
    char value[129];
    const std::string key = AdapterKey::FromSubkey(subkey).Path();
    if (key.empty() || ReadHklmText(key.c_str(), "NetCfgInstanceId", value, sizeof value, 128) != 1)
        return 0;
    // The caller's buffer holds 63 characters and the terminator. This test comes before the first
    // write, so a refusal leaves both outputs as they were. The kernel name then needs at most 8 +
    // 63 + 1 = 72 of its 256 bytes.
    if (strlen(value) >= 64)
        return 0;
    strcpy(instanceId, value);
    snprintf(kernelDeviceName, 256, "\\Device\\%s", value);
    return 1;
}
