#include "Lumio2008App.h"

#include "HideDlg.h"
#include "LumioUtil.h"
#include "resource.h"

const char kLumioMutexName[] = "VNK20";
const char kMainDialogCaption[] = "Korrin Technology Ltd.";
const char kHiddenWindowCaption[] = "Vandek Utility";

bool IsTrayOnlyCommandLine(const char* commandLine)
{
    return commandLine && lstrcmpiA(commandLine, "-S") == 0;
}

BOOL CLumio2008App::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    m_hSingleInstanceMutex = ::CreateMutexA(nullptr, FALSE, kLumioMutexName);
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        if (m_hSingleInstanceMutex)
            ::CloseHandle(m_hSingleInstanceMutex);
        m_hSingleInstanceMutex = nullptr;
        // The running instance's configuration window passes the command to
        // its hidden window; before it ever opened, the hidden window takes
        // it directly. Either way it may come to the foreground.
        HWND running = ::FindWindowA(nullptr, kMainDialogCaption);
        if (!running)
            running = ::FindWindowA("#32770", kHiddenWindowCaption);
        if (running) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(running, &process);
            ::AllowSetForegroundWindow(process);
            ::PostMessageA(running, WM_COMMAND, ID_TRAY_LAUNCH_CONFIG, 0);
        }
        return FALSE;
    }

    SetRegistryKey("Local AppWizard-Generated Applications");
    CHideDlg hidden;
    if (IsTrayOnlyCommandLine(m_lpCmdLine))
        hidden.m_bShowOnStart = 0;
    m_pMainWnd = &hidden;
    hidden.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CLumio2008App::ExitInstance()
{
    if (m_hSingleInstanceMutex) {
        ::ReleaseMutex(m_hSingleInstanceMutex);
        ::CloseHandle(m_hSingleInstanceMutex);
        m_hSingleInstanceMutex = nullptr;
    }
    return CWinApp::ExitInstance();
}

