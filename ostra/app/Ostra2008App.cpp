/*
 * Starts the program and holds it open. InitInstance stops at once if StartSingleInstance refuses,
 * and otherwise spends the program's whole life in the tray dialog's modal loop; FALSE then skips
 * the framework's own message loop. ExitInstance ends the single-instance hold.
 */
#include "ostra/app/Ostra2008App.h"

#include "ostra/resources/OstraResource.h"
#include "ostra/tray/OstraHideDlg.h"
#include "platform/files/CommandLine.h"
#include "platform/startup/SingleInstance.h"

const char kOstraMutexName[] = "VNK20";
const char kTrayWindowTitle[] = "Vandek Wireless UI";

BOOL COstra2008App::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    SetRegistryKey("Local AppWizard-Generated Applications");

    const InstanceWindow running[] = {{nullptr, kTrayWindowTitle}};
    if (!StartSingleInstance(kOstraMutexName, running, 1, ID_TRAY_LAUNCH, &m_hMutex))
        return FALSE;

    CHideDlg tray;
    if (IsTrayOnlyCommandLine(m_lpCmdLine))
        tray.m_bShowSheet = 0;
    m_pMainWnd = &tray;
    tray.DoModal();
    // The tray is a local object, so the framework must not find it afterwards.
    m_pMainWnd = nullptr;
    return FALSE;
}

int COstra2008App::ExitInstance()
{
    EndSingleInstance(&m_hMutex);
    return CWinApp::ExitInstance();
}
