// Status exports: link status, TCP/IP settings, MAC address, network types
// and the radio switches.
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "NetConfig.h"

NIVR_API int NIVR_CALL NIVR_QueryWLANStatus(VdWlanStatus* status, VdStatusQuery query)
{
    // The body takes the engine as a parameter, while bodies without one, such as that of
    // NIVR_ReadNetConfig, work on the adapter's stored data directly.
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.GetWLANStatus(status, query);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadNetConfig(const VdAdapterInfo* adapter, VdNetConfig* config)
{
    // Null arguments give NIVR_ERROR_OTHER here but NIVR_ERROR_FAILURE in NIVR_WriteNetConfig;
    // callers that compare codes must keep the two apart.
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!adapter || !config)
            return NIVR_ERROR_OTHER;
        // The identifier field need not hold a NUL, so it is copied at full width into a buffer
        // one byte longer and terminated by hand. For a field of N bytes the NUL goes to id[N].
        char id[sizeof adapter->NetCfgInstanceId + 1];
        memcpy(id, adapter->NetCfgInstanceId, sizeof adapter->NetCfgInstanceId);
        id[sizeof adapter->NetCfgInstanceId] = '\0';
        return AdapterFunc::ReadNetConfig(id, config);
    });
}

NIVR_API int NIVR_CALL NIVR_WriteNetConfig(const VdAdapterInfo* adapter, const VdNetConfig* config)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (!adapter || !config)
            return NIVR_ERROR_FAILURE;
        char id[sizeof adapter->NetCfgInstanceId + 1];
        memcpy(id, adapter->NetCfgInstanceId, sizeof adapter->NetCfgInstanceId);
        id[sizeof adapter->NetCfgInstanceId] = '\0';
        // The hardware identifier gets the same treatment as the instance identifier, since both
        // are passed on as terminated text.
        char hardwareId[sizeof adapter->HardwareId + 1];
        memcpy(hardwareId, adapter->HardwareId, sizeof adapter->HardwareId);
        hardwareId[sizeof adapter->HardwareId] = '\0';
        // The engine's copy of the network settings is dropped before the write, so it is gone
        // even when the write fails or stops halfway. Doing this only after a successful write
        // could leave the copy describing settings that are no longer there.
        engine.NetConfigCopy().Invalidate();
        return AdapterFunc::WriteNetConfig(id, hardwareId, config);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryMacAddrs(NDIS_802_11_MAC_ADDRESS* address)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!address)
            return NIVR_ERROR_OTHER;
        // The address is read into a local buffer first, so the caller's variable is written only
        // after the query has succeeded and keeps its old bytes on each error return.
        uint8_t mac[6];
        if (!AdapterFunc::QueryMacAddrs(g_SelectedAdapter.DevicePath, mac))
            return NIVR_ERROR_OTHER;
        memcpy(address, mac, sizeof mac);
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API int NIVR_CALL NIVR_QueryNetworkTypeSupport(NDIS_802_11_NETWORK_TYPE_LIST* list)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.QueryNetworkTypeSupport(list);
    });
}

NIVR_API int NIVR_CALL NIVR_QueryHWAndSWRadioState(int* hardware, int* software)
{
    // Both pointers go to the engine as they came; this layer makes no null check of its own,
    // unlike NIVR_QueryMacAddrs.
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.QueryHWAndSWRadioState(hardware, software);
    });
}

NIVR_API int NIVR_CALL NIVR_RenewIPAddr()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.RenewIPAddr();
    });
}
