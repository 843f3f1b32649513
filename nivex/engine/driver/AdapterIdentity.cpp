// Adapter-level tests of the engine: the WAPI device list and the driver
// file name of the engine's adapter.
#include <string.h>

#include <string>

#include "AdapterEnum.h"
#include "AdapterFunc.h"
#include "MS80211.h"
#include "SysInfo.h"

namespace {
// Hardware-identifier prefixes of adapters that can do WAPI. None of the
// supported adapters can.
const char* const kWapiDevices[] = {nullptr};
}  // namespace

int AdapterFunc::IsWapiDevice(const char* hardwareId)
{
    if (!hardwareId)
        return NIVR_ERROR_WAPI_NOT_SUPPORTED;
    for (const char* prefix : kWapiDevices)
        if (prefix && strncmp(hardwareId, prefix, strlen(prefix)) == 0)
            return NIVR_ERROR_SUCCESS;
    return NIVR_ERROR_WAPI_NOT_SUPPORTED;
}

int MS80211::IsWAPISupported()
{
    return AdapterFunc::IsWapiDevice(m_Adapter.HardwareId);
}

int MS80211::ReadDriverName(char* out)
{
    const std::string name = AdapterEnum::DriverFileName(m_Adapter.ChipFamily, g_nOsCode, IsWow64() == 1);
    if (!out || name.empty())
        return 0;
    memcpy(out, name.c_str(), name.size() + 1);
    return static_cast<int>(name.size());
}
