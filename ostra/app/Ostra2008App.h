// COstra2008App: Ostra's application object. One instance of Ostra or Lumio
// runs at a time (the mutex "VNK20"); a second start asks a running Ostra to
// open its property sheet and ends. The tray window runs as the program's
// modal main window.
#pragma once

#include "platform/mfc/afxwin.h"

class COstra2008App : public CWinApp {
public:
    COstra2008App() : CWinApp("Ostra") {}
    BOOL InitInstance() override;
    int ExitInstance() override;

    HANDLE m_hMutex = nullptr;
};

// The single-instance mutex shared with Lumio, and the tray window's title
// by which a second start finds the running one.
extern const char kOstraMutexName[];
extern const char kTrayWindowTitle[];
