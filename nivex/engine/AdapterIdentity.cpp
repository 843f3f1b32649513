// Adapter-level tests of the engine.
#include "MS80211.h"

#include <string.h>

namespace {
// Hardware-identifier prefixes of adapters that can do WAPI. None of the
// supported adapters can.
const char* const kWapiDevices[] = {nullptr};
}  // namespace

int MS80211::IsWAPISupported()
{
    for (const char* prefix : kWapiDevices)
        if (prefix && strncmp(m_Adapter.HardwareId, prefix, strlen(prefix)) == 0)
            return NIVR_ERROR_SUCCESS;
    return NIVR_ERROR_WAPI_NOT_SUPPORTED;
}
