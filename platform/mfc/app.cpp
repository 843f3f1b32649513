/*
 * Registers the program's application object, answers the global questions about it, and runs the
 * program from start to exit. Constructing a CWinApp registers it in g_pApp, AfxWinMain fills in
 * its start-up values before InitInstance, and Run then handles messages until AfxPumpMessage
 * returns false.
 */
#include "afxwinapp.h"

#include "afxmodal.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName)
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // A later object may have replaced this one in g_pApp, and must stay registered.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

int AfxMessageBox(LPCSTR text, UINT type)
{
    CWnd* main = AfxGetMainWnd();
    // The scope lasts as long as the box, so CloseWhenFree holds back a close of the main window
    // until the box has returned.
    CModalScope scope(main ? main->m_hWnd : nullptr, std::function<void()>(), CModalScope::Box);
    return ::MessageBoxA(main ? main->m_hWnd : nullptr, text, g_pApp ? g_pApp->m_pszAppName : nullptr, type);
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count == 0)
        AfxDeleteTempObjects();
    return FALSE;
}

int CWinApp::Run()
{
    MSG msg;
    for (;;) {
        // The count restarts at 0 after each burst of messages, so OnIdle frees the temporary
        // objects once per idle period.
        LONG idleCount = 0;
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        do {
            if (!AfxPumpMessage())
                return ExitInstance();
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine;
    app->m_nCmdShow = showCommand;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
