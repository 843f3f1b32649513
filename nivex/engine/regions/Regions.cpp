// Who manages the adapter, and the radio switch.
#include "MS80211.h"

#include "AdapterFunc.h"
#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "Oids.h"
#include "SysInfo.h"

namespace {

constexpr ULONG kRadioSet = Oid::SetRadio.beforeVista;  // one number on every Windows

}  // namespace

int MS80211::CheckMSConfigService()
{
    if (g_nOsCode >= VD_OS_VISTA)
        return 2;
    if (g_nOsCode < VD_OS_WINXP)
        return 0;
    char subkey[sizeof m_Adapter.DriverInstance + 1];
    lstrcpynA(subkey, m_Adapter.DriverInstance, sizeof subkey);
    char instanceId[64] = "";
    char kernelName[256] = "";
    AdapterFunc::GetNetCfgInstanceId(subkey, instanceId, kernelName);
    return ZeroConfigState(IsUserAdmin() == 1, IsWzcRunning() == 1, IsWzcInterfaceEnabled(instanceId) == 1,
                           IsWzcAutoStart() == 1);
}

int MS80211::SetAndWriteRadioState(int radioOn)
{
    const uint32_t word = static_cast<uint32_t>(radioOn);
    const int result = SetOID(kRadioSet, &word, sizeof word);
    // "Radio" 0 is the radio on; it follows the driver only when the driver
    // took the switch.
    if (result == NIVR_ERROR_SUCCESS)
        WriteAdapterNumber(AdapterKey(m_Adapter.DriverInstance).c_str(), "Radio", radioOn ? 0 : 1, "%2d");
    else
        DebugLog("[VQ][Nivex] SetAndWriteRadioState: the driver refused radio %d, \"Radio\" kept\n", radioOn);
    return result;
}
