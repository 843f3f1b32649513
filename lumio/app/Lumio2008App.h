// CLumio2008App: Lumio's application object. It keeps the program to one
// instance (a second start asks the running one to show its window and
// ends) and runs the hidden window as the program's modal main window.
#pragma once

#include "afxwin.h"

class CLumio2008App : public CWinApp {
public:
    CLumio2008App() : CWinApp("Lumio") {}
    BOOL InitInstance() override;
    int ExitInstance() override;

    HANDLE m_hSingleInstanceMutex = nullptr;
};

// The name of the single-instance mutex, the running instance's windows'
// captions, and the command a second start posts.
extern const char kLumioMutexName[];
extern const char kMainDialogCaption[];
extern const char kHiddenWindowCaption[];
