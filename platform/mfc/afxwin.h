// CWinApp: the application object of the MFC class library. A module has one
// static instance; its constructor and destructor run when the module is
// loaded and unloaded.
#pragma once

#include <windows.h>

#include "afxstr.h"

class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr) : m_pszAppName(appName) {}
    virtual ~CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    const char* m_pszAppName;
};
