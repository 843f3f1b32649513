// CCX and diagnostics exports: the driver's CCX information word and
// diagnostic action, the supplicant's diagnostic test, and the IHV messages
// of the Native Wi-Fi path.
#include "ExportOid.h"
#include "Exports.h"
#include "SysInfo.h"

namespace {

constexpr ULONG kCcxInfo = 0x0D71011E;  // VN_OID_802_11_CCX20_INFO; its set form per Windows version
constexpr ULONG kSetCcxDiagAction = 0x0DF10162;
// With CCX off these bits of the information word are cleared, these set.
constexpr uint32_t kCcxOffClear = 0x520;
constexpr uint32_t kCcxOffSet = 0xFA00;

}  // namespace

NIVR_API void NIVR_CALL NIVR_SetCCXInfo(int enable, uint32_t value)
{
    GuardedExportVoid(__func__, kGuardStandard, [&](MS80211& engine) {
        if (enable == 0)
            value = (value & ~kCcxOffClear) | kCcxOffSet;
        engine.SetOID(kCcxInfo, &value, sizeof value);
    });
}

// Before Vista only: later versions have no identifier for it.
NIVR_API int NIVR_CALL NIVR_QueryCCXInfo(uint32_t* out)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (g_nOsCode >= VD_OS_VISTA || !out)
            return NIVR_ERROR_FAILURE;
        return engine.QueryValue(kCcxInfo, out);
    });
}

// Before Vista only: later versions have no identifier for it.
NIVR_API int NIVR_CALL NIVR_SetCCXDiagAction(uint32_t action)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (g_nOsCode >= VD_OS_VISTA)
            return NIVR_ERROR_FAILURE;
        const uint8_t code = static_cast<uint8_t>(action);
        return engine.SetOID(kSetCcxDiagAction, &code, sizeof code);
    });
}

NIVR_API int NIVR_CALL NIVR_StartDiagTest()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.StartDiagTest();
    });
}

NIVR_API int NIVR_CALL NIVR_StopDiagTest()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.StopDiagTest();
    });
}

NIVR_API int NIVR_CALL NIVR_WlanBuildIHVMessage(int eventCode, char* text)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE,
                         [&](MS80211& engine) -> int { return engine.WlanBuildIHVMessage(eventCode, text); });
}

NIVR_API int NIVR_CALL NIVR_WlanSendS64Start(const wchar_t* text)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE,
                         [&](MS80211& engine) -> int { return static_cast<int>(engine.WlanSendS64Start(text)); });
}

NIVR_API int NIVR_CALL NIVR_WlanSendClientAbort()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE,
                         [&](MS80211& engine) -> int { return static_cast<int>(engine.WlanSendClientAbort()); });
}
