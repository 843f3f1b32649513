#include "HideDlg.h"

#include <new>
#include <string>

#include "LanguageTable.h"
#include "Lumio2008App.h"
#include "Lumio2008Dlg.h"
#include "LumioGlobals.h"
#include "LumioMessages.h"
#include "LumioUtil.h"
#include "SelCardDlg.h"
#include "StatusCallback.h"
#include "WlanApiDll.h"
#include "resource.h"

namespace {
const UINT kTrayIconId = 222;
// The size of the tray record that Windows XP and later accept.
const DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAA, guidItem) + sizeof(GUID);
}

BEGIN_MESSAGE_MAP(CHideDlg, CDialog)
    ON_MESSAGE(WM_VD_TRAYNOTIFY, OnTrayNotify)
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnNivexMessage)
    ON_MESSAGE(NIVRM_CONNECT_START, OnNivexMessage)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
    ON_COMMAND(ID_TRAY_LAUNCH_CONFIG, OnLaunchConfig)
    ON_COMMAND(ID_TRAY_EXIT, OnExit)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TrayIconChoice TrayIconForPresence(bool adapterPresent)
{
    return adapterPresent ? TrayIconChoice{IDI_TRAY_LOST, IDS_VANDEK_LOST}
                          : TrayIconChoice{IDI_TRAY_NOTEXIST, IDS_VANDEK_NOTEXIST};
}

CHideDlg::CHideDlg(CWnd* parent) : CDialog(IDD, parent)
{
    m_pCurrentProfile = new (std::nothrow) VdProfile();
    m_pScratchProfile = new (std::nothrow) VdProfile();
    m_pWpsCredential = new (std::nothrow) VdWpsCredential();
}

CHideDlg::~CHideDlg()
{
    delete m_pCurrentProfile;
    delete m_pScratchProfile;
    delete m_pWpsCredential;
}

BOOL CHideDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(kHiddenWindowCaption);
    memset(m_szPacFile, 0, sizeof m_szPacFile);
    memset(m_szPacIdentity, 0, sizeof m_szPacIdentity);

    std::string path = ProgramFolder() + "Nivex.dll";
    if (!g_WlanApi.LoadApi(path.c_str())) {
        ::MessageBoxA(nullptr, LoadFailureText(path, g_WlanApi.MissingFunctions()).c_str(), "Load dll fail", MB_OK);
        EndDialog(1);
        return TRUE;
    }
    g_WlanApi.NIVR_Initial(NIVR_CALLER_TAG, m_hWnd);
    g_LangTable.Load();
    g_pHideDlg = this;

    RECT desktop = {};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    g_bSmallScreen = desktop.bottom < 660 ? 1 : 0;
    if (g_bSmallScreen)
        ModifyStyleEx(0, WS_EX_TOOLWINDOW);

    SelectAdapter();
    m_bDeviceExists = g_WlanApi.NIVR_IsDeviceExist(&g_WlanApi.m_CurrentAdapter) ? 1 : 0;
    if (m_bDeviceExists) {
        u32 state = 0;
        g_WlanApi.NIVR_QueryInitState(&state);
        while (state == 0 && m_nInitRetries < 5) {
            ::Sleep(1000);
            ++m_nInitRetries;
            g_WlanApi.NIVR_QueryInitState(&state);
        }
        m_nInitRetries = 0;
    }
    AddTrayIcon();
    SetTrayIcon(TrayIconForPresence(m_bDeviceExists != 0).icon);
    if (m_bDeviceExists && m_bShowOnStart)
        OpenMainDialog();
    return TRUE;
}

int CHideDlg::SelectAdapter()
{
    int capacity = 1;
    size_t bytes = offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo);
    auto* list = static_cast<VdAdapterList*>(calloc(1, bytes));
    if (!list)
        return 0;
    int result = g_WlanApi.NIVR_GetAvailableAdapters(list, capacity);
    if (result == -10 && list->Count > 1 && list->Count <= 64) {
        capacity = static_cast<int>(list->Count);
        bytes = offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo) * static_cast<size_t>(capacity);
        free(list);
        list = static_cast<VdAdapterList*>(calloc(1, bytes));
        if (!list)
            return 0;
        g_WlanApi.NIVR_GetAvailableAdapters(list, capacity);
    }
    int count = static_cast<int>(list->Count);
    if (count > capacity)
        count = capacity;
    if (count <= 0) {
        memset(&g_WlanApi.m_CurrentAdapter, 0, sizeof g_WlanApi.m_CurrentAdapter);
        free(list);
        return count;
    }
    int chosen = 0;
    if (count > 1) {
        m_bModalOpen = 1;
        CSelCardDlg choice;
        choice.SetAdapterList(list, capacity);
        if (choice.DoModal() == IDOK)
            chosen = choice.GetSelectedIndex();
        m_bModalOpen = 0;
    }
    memcpy(&g_WlanApi.m_CurrentAdapter, &list->Adapters[chosen], sizeof(VdAdapterInfo));
    free(list);
    return g_WlanApi.NIVR_AdapterSelect(&g_WlanApi.m_CurrentAdapter, NivexStatusCallback, m_hWnd) == 1 ? count : 0;
}

void CHideDlg::FillTrayRecord(NOTIFYICONDATAA& data, int icon, int tipSlot)
{
    memset(&data, 0, sizeof data);
    data.cbSize = kTrayRecordSize;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = WM_VD_TRAYNOTIFY;
    data.hIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                 LR_DEFAULTCOLOR | LR_SHARED));
    lstrcpynA(data.szTip, g_LangTable[tipSlot], sizeof data.szTip);
}

void CHideDlg::AddTrayIcon()
{
    TrayIconChoice choice = TrayIconForPresence(m_bDeviceExists != 0);
    NOTIFYICONDATAA data;
    FillTrayRecord(data, choice.icon, choice.tipSlot);
    ::Shell_NotifyIconA(NIM_ADD, &data);
}

void CHideDlg::SetTrayIcon(int icon)
{
    int tipSlot = icon == IDI_TRAY_NOTEXIST ? IDS_VANDEK_NOTEXIST : IDS_VANDEK_LOST;
    NOTIFYICONDATAA data;
    FillTrayRecord(data, icon, tipSlot);
    if (!::Shell_NotifyIconA(NIM_MODIFY, &data)) {
        // The shell started again: the icon is put back.
        ::Shell_NotifyIconA(NIM_DELETE, &data);
        ::Shell_NotifyIconA(NIM_ADD, &data);
    }
    if (m_pMainDlg && m_pMainDlg->m_hWnd)
        m_pMainDlg->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(data.hIcon));
}

void CHideDlg::DeleteTrayIcon()
{
    NOTIFYICONDATAA data = {};
    data.cbSize = kTrayRecordSize;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    ::Shell_NotifyIconA(NIM_DELETE, &data);
}

void CHideDlg::KillAllTimers()
{
    for (UINT_PTR id = 0; id <= 16; ++id)
        KillTimer(id);
}

LRESULT CHideDlg::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    // Never shown, whatever asks.
    reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
    return 0;
}

LRESULT CHideDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (m_bModalOpen)
        return 0;
    if (lParam == WM_LBUTTONDBLCLK) {
        if (g_WlanApi.NIVR_IsDeviceExist(&g_WlanApi.m_CurrentAdapter))
            OpenMainDialog();
    } else if (lParam == WM_RBUTTONDOWN) {
        ShowTrayMenu();
    }
    return 0;
}

void CHideDlg::ShowTrayMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDM_TRAY_BASIC))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    popup->ModifyMenu(ID_TRAY_LAUNCH_CONFIG, MF_BYCOMMAND | MF_STRING, ID_TRAY_LAUNCH_CONFIG, g_LangTable[IDS_TRAY_LAUNCH]);
    popup->ModifyMenu(ID_TRAY_DIAGNOSTIC, MF_BYCOMMAND | MF_STRING, ID_TRAY_DIAGNOSTIC,
                      g_LangTable[IDS_TRAY_SWITCH_DIAGNOSTIC_MODE]);
    popup->ModifyMenu(ID_TRAY_EXIT, MF_BYCOMMAND | MF_STRING, ID_TRAY_EXIT, g_LangTable[IDS_TRAY_EXIT]);
    // The diagnostics dialog comes with the status pages.
    popup->EnableMenuItem(ID_TRAY_DIAGNOSTIC, MF_BYCOMMAND | MF_GRAYED);
    POINT cursor;
    ::GetCursorPos(&cursor);
    SetForegroundWindow();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CHideDlg::OnLaunchConfig()
{
    if (m_bModalOpen || !m_bDeviceExists)
        return;
    if (g_WlanApi.NIVR_IsDeviceExist(&g_WlanApi.m_CurrentAdapter))
        OpenMainDialog();
}

void CHideDlg::OpenMainDialog()
{
    if (m_pMainDlg && !m_pMainDlg->m_hWnd) {
        delete m_pMainDlg;
        m_pMainDlg = nullptr;
    }
    if (!m_pMainDlg) {
        g_bMainDlgClosing = 0;
        m_pMainDlg = new (std::nothrow) CLumio2008Dlg(this);
        if (!m_pMainDlg || !m_pMainDlg->Create(CLumio2008Dlg::IDD, this)) {
            delete m_pMainDlg;
            m_pMainDlg = nullptr;
            return;
        }
    }
    m_pMainDlg->ShowWindow(SW_SHOW);
    m_pMainDlg->SetForegroundWindow();
}

void CHideDlg::OnExit()
{
    if (m_bModalOpen)
        return;
    if (m_pMainDlg) {
        g_bMainDlgClosing = 1;
        m_pMainDlg->DestroyWindow();
        delete m_pMainDlg;
        m_pMainDlg = nullptr;
    }
    for (const char* title : {"VDCONFIGENG", "VDCONFIGCHN", "HTML Help"})
        if (HWND viewer = ::FindWindowA(nullptr, title))
            ::PostMessageA(viewer, WM_CLOSE, 0, 0);
    DeleteTrayIcon();
    KillAllTimers();
    EndDialog(1);
}

void CHideDlg::OnDestroy()
{
    CWlanApiDll& api = g_WlanApi;
    if (api.m_hNivex) {
        int os = api.NIVR_GetWinOS ? api.NIVR_GetWinOS() : 0;
        if (os > 9)
            KillTimer(20);
        if (api.NIVR_QueryOPMode && api.NIVR_QueryOPMode() == 0 && api.NIVR_BackupStationSetting)
            api.NIVR_BackupStationSetting();
        if (os < 10 && api.NIVR_Release)
            api.NIVR_Release();
        if (api.NIVR_DeInitial)
            api.NIVR_DeInitial();
    }
    DeleteTrayIcon();
    if (m_pMainDlg) {
        g_bMainDlgClosing = 1;
        m_pMainDlg->DestroyWindow();
        delete m_pMainDlg;
        m_pMainDlg = nullptr;
    }
    api.Release();
    if (g_pHideDlg == this)
        g_pHideDlg = nullptr;
    Default();
}
