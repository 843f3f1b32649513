// The library's application object: its construction is the library's load
// step, its destruction the unload step.
#include <new>

#include "afxwin.h"

#include "DebugLog.h"
#include "NivexTypes.h"
#include "RegProxy.h"
#include "Settings.h"
#include "SysInfo.h"

namespace {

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

CNivexApp::~CNivexApp()
{
    delete g_pSettings;
    g_pSettings = nullptr;
    delete g_pRegProxy;
    g_pRegProxy = nullptr;
}

CNivexApp theApp;

}  // namespace
