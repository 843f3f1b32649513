#include "lumio/app/Lumio2008App.h"

#include "platform/files/CommandLine.h"
#include "lumio/hidden/HideDlg.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "platform/startup/SingleInstance.h"
#include "lumio/resources/resource.h"

const char kLumioMutexName[] = "VNK20";
const char kMainDialogCaption[] = "Korrin Technology Ltd.";
const char kHiddenWindowCaption[] = "Vandek Utility";

BOOL CLumio2008App::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    // The running instance's configuration window passes the command to its
    // hidden window; before it ever opened, the hidden window takes it
    // directly. Either way it may come to the foreground.
    const InstanceWindow running[] = {{nullptr, kMainDialogCaption}, {"#32770", kHiddenWindowCaption}};
    if (!StartSingleInstance(kLumioMutexName, running, 2, ID_TRAY_LAUNCH_CONFIG, &m_hSingleInstanceMutex))
        return FALSE;

    SetRegistryKey("Local AppWizard-Generated Applications");
    CHideDlg hidden(&CLumio2008Dlg::Make);
    if (IsTrayOnlyCommandLine(m_lpCmdLine))
        hidden.SetShowOnStart(false);
    m_pMainWnd = &hidden;
    hidden.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CLumio2008App::ExitInstance()
{
    EndSingleInstance(&m_hSingleInstanceMutex);
    return CWinApp::ExitInstance();
}

