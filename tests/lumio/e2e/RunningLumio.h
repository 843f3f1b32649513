// Lumio's hidden window on a thread of its own, as Lumio runs it, with the
// configuration window opened at start; asked to exit and waited for when
// it goes.
#pragma once

#include <windows.h>

#include "lumio/hidden/HideDlg.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/resources/resource.h"

class RunningLumio {
public:
    RunningLumio() { m_thread = CreateThread(nullptr, 0, Run, nullptr, 0, nullptr); }
    ~RunningLumio()
    {
        if (HWND window = g_pHideDlg ? g_pHideDlg->m_hWnd : nullptr)
            PostMessageA(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        WaitForSingleObject(m_thread, 60000);
        CloseHandle(m_thread);
    }
    RunningLumio(const RunningLumio&) = delete;
    RunningLumio& operator=(const RunningLumio&) = delete;

    // The configuration window once the hidden window opened it; null when
    // it did not within a minute.
    CLumio2008Dlg* MainDialog()
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(100)) {
            CHideDlg* hidden = g_pHideDlg;
            IConfigWindow* config = hidden ? hidden->ConfigWindow() : nullptr;
            if (config && config->Window().m_hWnd)
                return static_cast<CLumio2008Dlg*>(config);
        }
        return nullptr;
    }

private:
    static DWORD WINAPI Run(void*)
    {
        CHideDlg dlg(&CLumio2008Dlg::Make);
        dlg.SetShowOnStart(true);
        dlg.DoModal();
        return 0;
    }
    HANDLE m_thread;
};
