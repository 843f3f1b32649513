// WAPI exports: the driver's WAPI mode and connection progress, and the
// certificate functions of the outside module VnWAPIDLL.dll, which get their
// arguments unchanged. The module is loaded for each call only.
#include "ConnectSequence.h"
#include "DebugLog.h"
#include "ExportOid.h"
#include "Exports.h"
#include "OutsideModule.h"
#include "SysInfo.h"
#include "VnWapi.h"

namespace {

// A guard kind of its own for NIVR_GetWAPIProgress, the one export here that uses neither
// kGuardStandard nor kGuardZero.
constexpr GuardKind kGuardWapiProgress{0, NIVR_ERROR_NO_DEVICE, true};

// What a certificate function answers when the module or its entry is
// missing: a failure, since the module's own success is 0.
constexpr int kWapiModuleMissing = NIVR_ERROR_OTHER;

// Loads the module, looks up one entry, calls it and unloads the module again. Fn must match the
// entry's real signature and calling convention, because the cast below hides any mismatch from
// the compiler. The arguments are deduced by value, so pointers arrive unchanged and the module
// writes its results straight into the caller's memory.
template <typename Fn, typename... Args>
int CallWapiModule(const char* name, const char* entry, Args... args)
{
    return Shielded(name, kWapiModuleMissing, [&]() -> int {
        // The short name serves only the wrapper and the log; the lookup uses the separate entry
        // name, so a wrong entry shows up as the module-missing result.
        DebugLog("--> %s\n", name);
        HMODULE module = LoadOutsideModule(VNWAPI_DLL_NAME);
        if (!module)
            return kWapiModuleMissing;
        // Preset to the failure code so that a module without the entry falls through to the
        // common release below and still reports an error.
        int result = kWapiModuleMissing;
        // GetProcAddress gives a generic function pointer; the step through void* allows the
        // conversion to an unrelated function type.
        Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, entry)));
        if (fn)
            result = fn(args...);
        // The release pairs with the load above whether or not the entry was found. It must follow
        // the call, since the code behind fn may be unmapped from here on; fn must not be kept for
        // later use.
        FreeLibrary(module);
        return result;
    });
}

}  // namespace

// Before Vista only: later versions have no identifier for it.
NIVR_API int NIVR_CALL NIVR_SetWAPIMode(uint32_t first, uint32_t second)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (g_nOsCode >= VD_OS_VISTA)
            return NIVR_ERROR_FAILURE;
        // The two words travel as one buffer of 8 bytes, first word first, so their order in the
        // array is part of the driver's format.
        const uint32_t mode[2] = {first, second};
        return engine.SetOID(ConnectOid::kSetWapiMode, mode, sizeof mode);
    });
}

NIVR_API int NIVR_CALL NIVR_IsWAPIConnecting()
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.IsWAPIConnecting();
    });
}

NIVR_API int NIVR_CALL NIVR_GetWAPIProgress()
{
    return GuardedExport(__func__, kGuardWapiProgress, NIVR_ERROR_FAILURE,
                         [&](MS80211& engine) -> int { return engine.GetWAPIProgress(); });
}

NIVR_API int NIVR_CALL NIVR_LoadX509UserCertificate(const char* path, WapiCertFile* certificate, char* keyBuffer)
{
    // The user certificate calls share one function type for load and setup and differ only in the
    // entry looked up. They take a key buffer, which the AS certificate calls lack; no length goes
    // with it, so the caller must size it for the module.
    return CallWapiModule<WapiLoadUserFn>("LoadX509UserCertificate", "WAPIAPILoadX509UserCertificate", path,
                                          certificate, keyBuffer);
}

NIVR_API int NIVR_CALL NIVR_LoadX509ASCertificate(const char* path, WapiCertFile* certificate)
{
    return CallWapiModule<WapiLoadAsFn>("LoadX509ASCertificate", "WAPIAPILoadX509ASCertificate", path,
                                        certificate);
}

NIVR_API int NIVR_CALL NIVR_SetupX509UserCertificate(const char* path, WapiCertFile* certificate, char* keyBuffer)
{
    return CallWapiModule<WapiLoadUserFn>("SetupX509UserCertificate", "WAPIAPISetupX509UserCertificate", path,
                                          certificate, keyBuffer);
}

NIVR_API int NIVR_CALL NIVR_SetupX509ASCertificate(const char* path, WapiCertFile* certificate)
{
    return CallWapiModule<WapiLoadAsFn>("SetupX509ASCertificate", "WAPIAPISetupX509ASCertificate", path,
                                        certificate);
}

NIVR_API int NIVR_CALL NIVR_EnumSystemCertificate(int* count, WapiCertSlot** slots)
{
    // Both arguments are outputs. This layer neither reads the count nor frees the slots after the
    // call.
    return CallWapiModule<WapiEnumFn>("EnumSystemCertificate", "WAPIAPIEnumSystemCertificate", count, slots);
}

NIVR_API int NIVR_CALL NIVR_GetCertificateManagerParam(const void* reference, char* buffer, WapiCertField* subject,
                                                        WapiCertField* issuer, uint8_t* value,
                                                        WapiCertField* validFrom, WapiCertField* validTo)
{
    // The order of these seven arguments must stay that of WapiParamFn. Several share the type
    // WapiCertField*, so swapping subject and issuer, or the two validity fields, would still
    // compile.
    return CallWapiModule<WapiParamFn>("GetCertificateManagerParam", "WAPIAPIGetCertificateManagerParam",
                                       reference, buffer, subject, issuer, value, validFrom, validTo);
}

NIVR_API int NIVR_CALL NIVR_DeleteCertificate(int index)
{
    return CallWapiModule<WapiDeleteFn>("DeleteCertificate", "WAPIAPIDeleteCertificate", index);
}
