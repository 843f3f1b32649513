// Life cycle exports: initialising and releasing the engine, selecting the adapter.
#include <stdio.h>
#include <string.h>

#include "AdapterFunc.h"
#include "DebugLog.h"
#include "Exports.h"
#include "Frame.h"
#include "FuncNativeWiFi.h"
#include "FuncParmis.h"
#include "MS80211.h"
#include "RegProxy.h"
#include "RegeditJump.h"
#include "Settings.h"
#include "SysInfo.h"

namespace {

// Ends an engine taken out of g_pEngine: released, then destroyed. Its
// destruction waits for nothing that the calling thread must answer (the
// driver path's callbacks run on the host's own thread; the Native Wi-Fi
// engine's end dispatches the sent messages of the thread while it waits for
// a notification callback in progress, and does not wait for the one that
// called it).
void EndEngine(MS80211* engine)
{
    if (!engine)
        return;
    scandone::CancelAll();  // the pending scan-done callbacks end with the engine
    engine->Release();
    delete engine;
}

// The engine leaves g_pEngine before anything waits: a second ender, a
// scan-done callback among them, finds none.
void DestroyEngine()
{
    EndEngine(ExchangeEngine(nullptr));
}

MS80211* CreateEngine(HWND window)
{
    const int supplicant = g_pSettings ? g_pSettings->GetSupplicant() : 0;
    const int debugMode = g_pSettings ? g_pSettings->GetDebugMode() : 0;
    const int encrypted = g_pSettings ? g_pSettings->GetEncryptedPassword() : 1;
    switch (supplicant) {
    case 1:
        return new (std::nothrow) FuncParmis(g_pRegProxy, debugMode);
    case 2:
        return new (std::nothrow) FuncNativeWiFi(window, g_pRegProxy, encrypted);
    case 9:
        return new (std::nothrow) MS80211(g_pRegProxy);
    default: {
        int os = VD_OS_UNKNOWN;
        GetWinOS(&os);
        if (os < VD_OS_VISTA)
            return new (std::nothrow) FuncParmis(g_pRegProxy, debugMode);
        return new (std::nothrow) FuncNativeWiFi(window, g_pRegProxy, encrypted);
    }
    }
}

}  // namespace

NIVR_API int NIVR_CALL NIVR_Initial(const char* callerTag, HWND window)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!callerTag || strncmp(callerTag, NIVR_CALLER_TAG, NIVR_CALLER_TAG_LENGTH) != 0)
            return NIVR_ERROR_INVALID_CALLER;

        DestroyEngine();
        MS80211* engine = CreateEngine(window);
        // Another thread may have made one meanwhile: one engine stays.
        EndEngine(ExchangeEngine(engine));
        if (!engine) {
            DebugLog("[VQ][Nivex] NIVR_Initial: no engine could be created\n");
            return NIVR_ERROR_FAILURE;
        }
        g_bInitialized = true;
        return NIVR_ERROR_SUCCESS;
    });
}

NIVR_API void NIVR_CALL NIVR_DeInitial()
{
    ShieldedVoid(__func__, [] {
        DestroyEngine();
        // The registry service's binding ends here, not at unload, where RPC
        // must not run under the loader lock.
        if (g_pRegProxy)
            g_pRegProxy->Unbind();
    });
}

NIVR_API int NIVR_CALL NIVR_Release()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return g_pEngine->Release();
    });
}

NIVR_API int NIVR_CALL NIVR_AdapterSelect(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        if (!g_bInitialized || !g_pEngine)
            return NIVR_ERROR_NOT_INITIALIZED;
        if (!adapter || !AdapterFunc::IsDeviceExist(adapter->DevicePath))
            return NIVR_ERROR_NO_DEVICE;

        if (adapter != &g_SelectedAdapter)
            memcpy(&g_SelectedAdapter, adapter, sizeof g_SelectedAdapter);
        RegeditJump(g_pRegProxy).Jump(SelectedSubkey().Path().c_str());
        return g_pEngine->Init(&g_SelectedAdapter, callback, context);
    });
}

NIVR_API int NIVR_CALL NIVR_IsDeviceExist(const VdAdapterInfo* adapter)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return adapter ? AdapterFunc::IsDeviceExist(adapter->DevicePath) : 0;
    });
}
