#include "Ostra2008App.h"

#include "HideDlg.h"
#include "resource.h"

const char kOstraMutexName[] = "VNK20";
const char kTrayWindowTitle[] = "Vandek Wireless UI";

bool IsTrayOnlyCommandLine(const char* commandLine)
{
    return commandLine && lstrcmpiA(commandLine, "-S") == 0;
}

BOOL COstra2008App::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    SetRegistryKey("Local AppWizard-Generated Applications");

    m_hMutex = ::CreateMutexA(nullptr, FALSE, kOstraMutexName);
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        if (m_hMutex)
            ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
        if (HWND running = ::FindWindowA(nullptr, kTrayWindowTitle)) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(running, &process);
            ::AllowSetForegroundWindow(process);
            ::PostMessageA(running, WM_COMMAND, ID_TRAY_LAUNCH, 0);
        }
        return FALSE;
    }

    CHideDlg tray;
    if (IsTrayOnlyCommandLine(m_lpCmdLine))
        tray.m_bShowSheet = 0;
    m_pMainWnd = &tray;
    tray.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int COstra2008App::ExitInstance()
{
    if (m_hMutex) {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    return CWinApp::ExitInstance();
}
