// CWinApp: the application object of the MFC class library. A module has one
// static instance; its constructor and destructor run when the module is
// loaded and unloaded. In a program, AfxWinMain runs InitInstance and then
// either the message loop (Run) or, when InitInstance returns FALSE, only
// ExitInstance.
#pragma once

#include <windows.h>

#include "afxstr.h"
#include "afxwnd.h"

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The message loop, with idle time between messages; ends on WM_QUIT.
    virtual int Run();
    // Idle work; TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG count);

    // The key under HKCU\Software that the program's settings would use.
    void SetRegistryKey(LPCSTR company) { m_strRegistryKey = company ? company : ""; }
    HICON LoadIcon(UINT id) const
    {
        return ::LoadIconA(m_hInstance ? m_hInstance : ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    }

    const char* m_pszAppName;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    CString m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Nothing to do here: controls are created by their window classes.
inline void AfxEnableControlContainer() {}
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
// The program's start: call it from WinMain.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
