// CLumio2008App: Lumio's application object. It keeps the program to one
// instance (a second start asks the running one to show its window and
// ends) and runs the hidden window as the program's modal main window.
#pragma once

#include "platform/mfc/afxwin.h"

#include "lumio/links/WindowNames.h"

class CLumio2008App : public CWinApp {
public:
    CLumio2008App() : CWinApp("Lumio") {}
    BOOL InitInstance() override;
    int ExitInstance() override;

    HANDLE m_hSingleInstanceMutex = nullptr;
};
