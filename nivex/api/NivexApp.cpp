// The library's application object: its construction is the library's load
// step, its destruction the unload step.
#include <new>

#include "afxwin.h"

#include "NivexTypes.h"
#include "RegProxy.h"
#include "ScanDone.h"
#include "Settings.h"
#include "SysInfo.h"

namespace {

bool g_processEnding = false;

class CNivexApp : public CWinApp {
public:
    CNivexApp();
    ~CNivexApp() override;
};

CNivexApp::CNivexApp() : CWinApp("Nivex")
{
    // Runs under the loader lock: nothing here waits on another thread or
    // process. The registry service is bound on first use.
    InitSysInfo();
    GetWinOS(&g_nOsCode);
    g_pSettings = new (std::nothrow) Settings();
    if (g_pSettings)
        g_pRegProxy = new (std::nothrow)
            CRegProxy(g_pSettings->GetAllowStandardUserSetAdvance(), g_pSettings->GetAllowStandardUserSetProfile(),
                      g_pSettings->GetEncryptedPassword(), IsUserAdmin(), g_nOsCode >= VD_OS_VISTA ? 1 : 0);
}

// Runs under the loader lock, after DllMain has seen the detach.
CNivexApp::~CNivexApp()
{
    // The process ends: its other threads are gone, perhaps holding a lock
    // of ours, and the RPC runtime may have ended before this library. The
    // system takes everything back; nothing is released here.
    if (g_processEnding)
        return;
    // A FreeLibrary: no thread of the library runs any more and no scan-done
    // timer is due (each holds the library while it runs or is due).
    // A binding to the registry service still held (the host
    // did not call NIVR_DeInitial) is left to the RPC runtime, since RPC
    // must not run under the loader lock.
    delete g_pSettings;
    g_pSettings = nullptr;
    if (g_pRegProxy)
        g_pRegProxy->AbandonBinding();
    delete g_pRegProxy;
    g_pRegProxy = nullptr;
}

CNivexApp theApp;

}  // namespace

// Called before the library's static objects are destroyed: notes whether
// the detach is the process's end (a FreeLibrary passes no reserved word);
// and as each thread ends.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved);
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_DETACH)
        g_processEnding = reserved != nullptr;
    // A thread that ends takes its scan-done callbacks with it: no timer of
    // its own is left to run them, and they would hold the table's room.
    if (reason == DLL_THREAD_DETACH)
        scandone::ThreadEnded();
    return TRUE;
}
