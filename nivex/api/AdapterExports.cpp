// Adapter exports: enumeration, the driver file and texts of the adapter key,
// the chip family, DevCon, the access-point and WAPI tests.
#include <string.h>

#include "AdapterFunc.h"
#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "SysInfo.h"

NIVR_API int NIVR_CALL NIVR_GetAvailableAdapters(VdAdapterList* list, int capacity)
{
    // The list and its capacity go straight to AdapterFunc; neither an engine nor the selected
    // adapter is used, so this can serve before an adapter is chosen.
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::GetAvailableAdapters(list, capacity);
    });
}

NIVR_API int NIVR_CALL NIVR_DevEnable(const VdAdapterInfo* adapter, int enable)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!adapter)
            return 0;
        // HardwareId may fill its whole field without a terminator, so it is copied into a buffer
        // one byte longer and closed there before it is used as a string.
        char hardwareId[sizeof adapter->HardwareId + 1];
        memcpy(hardwareId, adapter->HardwareId, sizeof adapter->HardwareId);
        hardwareId[sizeof adapter->HardwareId] = '\0';
        return AdapterFunc::DevConEnable(enable, hardwareId);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadDriverPath(const VdAdapterInfo* adapter, char* path)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // A null argument gives NIVR_ERROR_OTHER here, whereas NIVR_DevEnable answers 0 for a null
        // adapter.
        if (!adapter || !path)
            return NIVR_ERROR_OTHER;
        char hardwareId[sizeof adapter->HardwareId + 1];
        memcpy(hardwareId, adapter->HardwareId, sizeof adapter->HardwareId);
        hardwareId[sizeof adapter->HardwareId] = '\0';
        return AdapterFunc::ReadDriverPath(hardwareId, path);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadDriverName(char* name)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        // No frame guard: any engine, held for the call.
        EngineHold engine = HoldEngine();
        // A missing engine and a null buffer give the same 0, so the caller cannot tell them
        // apart.
        if (!engine || !name)
            return 0;
        return engine->ReadDriverName(name);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadDriverDesc(char* text)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        // The driver instance comes from the globally selected adapter, not from the caller, so
        // the answer follows the current selection.
        return AdapterFunc::ReadDriverDesc(g_SelectedAdapter.DriverInstance, text);
    });
}

NIVR_API int NIVR_CALL NIVR_ReadNetCfgInstanceID(char* text)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::ReadNetCfgInstanceId(g_SelectedAdapter.DriverInstance, text);
    });
}

NIVR_API int NIVR_CALL NIVR_GetCurrentDeviceModel(int* model)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&]() -> int {
        // 1 means that *model was written, 0 that there was nowhere to write it.
        if (!model)
            return 0;
        *model = g_SelectedAdapter.ChipFamily;
        return 1;
    });
}

NIVR_API int NIVR_CALL NIVR_IsSupportAPMode()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&]() -> int {
        // Up to this system code the answer is 1 without asking AdapterFunc; for later codes its
        // result is asked for and any nonzero value is folded to 1.
        if (g_nOsCode <= VD_OS_VISTA_X64)
            return 1;
        return AdapterFunc::IsSupportAPMode(nullptr) == 0 ? 0 : 1;
    });
}

NIVR_API int NIVR_CALL NIVR_IsWAPISupported()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        // Only the explicit "not supported" result gives 0; every other result of the engine,
        // whatever it means, counts as 1.
        return engine.IsWAPISupported() == NIVR_ERROR_WAPI_NOT_SUPPORTED ? 0 : 1;
    });
}
