// Country regions, channel plans, the radio and who manages the adapter.
#include "MS80211.h"

#include "AdapterFunc.h"
#include "SysInfo.h"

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

void MS80211::VerifyCountryRegion() {}
int MS80211::SetAndWriteRadioState(int) { return NIVR_ERROR_FAILURE; }
