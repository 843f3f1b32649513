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

        // The engine there ends before the next is made.
        EndEngine(ExchangeEngine(nullptr));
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
        EndEngine(ExchangeEngine(nullptr));
        // The registry service's binding ends here, not at unload, where RPC
        // must not run under the loader lock.
        if (g_pRegProxy)
            g_pRegProxy->Unbind();
    });
}

NIVR_API int NIVR_CALL NIVR_Release()
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE,
                         [&](MS80211& engine) -> int { return engine.Release(); });
}

namespace {

// The selection of engine's adapter; one at a time (EngineHold::BeginSelection).
class Selection {
public:
    explicit Selection(const EngineHold& engine) : m_engine(engine), m_begun(engine.BeginSelection()) {}
    ~Selection()
    {
        if (m_begun)
            m_engine.EndSelection();
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    bool Begun() const { return m_begun; }

private:
    const EngineHold& m_engine;
    bool m_begun;
};

// An engine ended, or ended and made anew, while its selection waited: the
// selection goes on with the engine there now, a few times at most.
constexpr int kSelectionTries = 3;

}  // namespace

NIVR_API int NIVR_CALL NIVR_AdapterSelect(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        int result = NIVR_ERROR_NOT_INITIALIZED;
        for (int tries = 0; tries < kSelectionTries; ++tries) {
            // The engine, held until the selection returned: its wait for a
            // notification callback in progress answers the messages sent to
            // this thread, and an answer may end the engine.
            EngineHold engine = g_bInitialized ? HoldEngine() : EngineHold();
            if (!engine)
                return tries == 0 ? NIVR_ERROR_NOT_INITIALIZED : result;
            if (!adapter || !AdapterFunc::IsDeviceExist(adapter->DevicePath))
                return NIVR_ERROR_NO_DEVICE;
            // A selection inside another's wait (a window's answer to a
            // message that a callback sent meanwhile), or beside it on another
            // thread, is refused: the other one's wait still uses what a
            // selection replaces.
            Selection selection(engine);
            if (!selection.Begun()) {
                DebugLog("[VQ][Nivex] NIVR_AdapterSelect: another selection is under way\n");
                return NIVR_ERROR_FAILURE;
            }
            if (adapter != &g_SelectedAdapter)
                memcpy(&g_SelectedAdapter, adapter, sizeof g_SelectedAdapter);
            RegeditJump(g_pRegProxy).Jump(SelectedSubkey().Path().c_str());
            result = engine->Init(&g_SelectedAdapter, callback, context);
            if (IsFrameEngine(engine.get()))
                return result;
            // Ended while it waited: the engine there now, if any, is selected.
            result = NIVR_ERROR_NOT_INITIALIZED;
        }
        return result;
    });
}

NIVR_API int NIVR_CALL NIVR_IsDeviceExist(const VdAdapterInfo* adapter)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return adapter ? AdapterFunc::IsDeviceExist(adapter->DevicePath) : 0;
    });
}
