// The hidden window's start, adapter selection, mode set-up, adapter
// checks, configuration window, console sessions and end.
#include "lumio/hidden/HideDlg.h"

#include <new>
#include <string>

#include "platform/startup/AdapterChoice.h"
#include "lumio/events/AuthLog.h"
#include "lumio/modeswitch/CompanionLaunch.h"
#include "lumio/modeswitch/CompanionPrograms.h"
#include "lumio/diagnostics/DiagnosticDlg.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "platform/files/ProgramFiles.h"
#include "lumio/events/StatusCallback.h"
#include "platform/tray/TraySweep.h"
#include "lumio/links/WindowNames.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"
#include "lumio/resources/resource.h"
#include "lumio/util/NivexWorker.h"

#ifndef WM_WTSSESSION_CHANGE
#define WM_WTSSESSION_CHANGE 0x02B1
#endif
#ifndef WTS_CONSOLE_CONNECT
#define WTS_CONSOLE_CONNECT 0x1
#define WTS_SESSION_LOCK 0x7
#define WTS_SESSION_UNLOCK 0x8
#endif
#ifndef NOTIFY_FOR_THIS_SESSION
#define NOTIFY_FOR_THIS_SESSION 0
#endif

namespace {

// The tray icon's identifier.
const UINT kTrayIconId = 222;

// How long releasing Nivex waits for Lumio's workers to end: each looks
// whether to stop every tenth of a second, between its calls into Nivex.
const DWORD kNivexWorkerStopMs = 5000;

// wtsapi32.dll, loaded from the system folder for one call.
template <typename Call>
void WithWtsApi(const char* name, Call call)
{
    char path[MAX_PATH];
    const UINT n = ::GetSystemDirectoryA(path, MAX_PATH);
    if (n == 0 || n + sizeof "\\wtsapi32.dll" > MAX_PATH)
        return;
    lstrcatA(path, "\\wtsapi32.dll");
    if (HMODULE module = ::LoadLibraryA(path)) {
        if (FARPROC function = ::GetProcAddress(module, name))
            call(function);
        ::FreeLibrary(module);
    }
}

void RegisterSessionNotification(HWND window, bool on)
{
    if (on) {
        WithWtsApi("WTSRegisterSessionNotification", [window](FARPROC f) {
            reinterpret_cast<BOOL(WINAPI*)(HWND, DWORD)>(reinterpret_cast<void (*)()>(f))(window,
                                                                                             NOTIFY_FOR_THIS_SESSION);
        });
    } else {
        WithWtsApi("WTSUnRegisterSessionNotification", [window](FARPROC f) {
            reinterpret_cast<BOOL(WINAPI*)(HWND)>(reinterpret_cast<void (*)()>(f))(window);
        });
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CHideDlg, CDialog)
    ON_MESSAGE(WM_VD_TRAYNOTIFY, OnTrayNotify)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnScanFailed)
    ON_MESSAGE(NIVRM_RADIO_ON, OnRadioOn)
    ON_MESSAGE(NIVRM_RADIO_OFF, OnIgnored)
    ON_MESSAGE(NIVRM_IHV_STATE, OnCcxEvent)
    ON_MESSAGE(NIVRM_DIAG_EXITED, OnCcxEvent)
    ON_MESSAGE(NIVRM_DIAG_EVENT, OnCcxEvent)
    ON_MESSAGE(NIVRM_IHV_EVENT, OnCcxEvent)
    ON_MESSAGE(NIVRM_INTERFACE_ARRIVED, OnInterfaceArrived)
    ON_MESSAGE(NIVRM_ADHOC_CONNECT_FAILED, OnIgnored)
    ON_MESSAGE(NIVRM_CONNECT_START, OnIgnored)
    ON_MESSAGE(NIVRM_EAP_UI_DONE, OnEapUiDone)
    ON_MESSAGE(NIVRM_EAP_UI_THREAD_END, OnEapUiThreadEnd)
    ON_MESSAGE(WM_VD_PRIVATE_MSG, OnPrivateMessage)
    ON_MESSAGE(WM_VD_MEDIA_CONNECT, OnMediaConnect)
    ON_MESSAGE(WM_VD_AUTH_REFUSED, OnAuthRefused)
    ON_MESSAGE(WM_VD_PASSWORD_ASKED, OnPasswordAsked)
    ON_MESSAGE(WM_VD_APPLY_ACTIVE, OnApplyActive)
    ON_MESSAGE(WM_VD_PROMPT_ANSWERED, OnPromptAnswered)
    ON_MESSAGE(WM_VD_CONNECT_REQUEST, OnConnectRequest)
    ON_MESSAGE(WM_WTSSESSION_CHANGE, OnSessionChange)
    ON_COMMAND(ID_TRAY_LAUNCH_CONFIG, OnLaunchConfig)
    ON_COMMAND(ID_TRAY_DIAGNOSTIC, OnDiagnostic)
    ON_COMMAND(ID_TRAY_EXIT, OnExit)
    ON_COMMAND(ID_TRAY_SWITCH_AP, OnSwitchToAp)
    ON_COMMAND(ID_TRAY_SWITCH_UTILITY, OnUseVdConfig)
    ON_COMMAND(ID_TRAY_SWITCH_ZEROCONFIG, OnUseZeroConfig)
    ON_COMMAND(ID_TRAY_SWITCH_STA, OnSwitchToSta)
    ON_COMMAND(ID_TRAY_SWITCH_APCLIENT, OnSwitchToStaAp)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TrayIconChoice TrayIconForPresence(bool adapterPresent)
{
    return adapterPresent ? TrayIconChoice{IDI_TRAY_LOST, IDS_VANDEK_LOST}
                          : TrayIconChoice{IDI_TRAY_NOTEXIST, IDS_VANDEK_NOTEXIST};
}

CHideDlg::CHideDlg(ConfigWindowMaker makeConfigWindow, CWnd* parent)
    : CDialog(IDD, parent),
      m_dlgInfo(*this),
      m_makeConfigWindow(makeConfigWindow),
      m_tray(kTrayIconId, WM_VD_TRAYNOTIFY,
             [this](DWORD message, NOTIFYICONDATAA* data) { return NotifyTray(message, data); })
{
    ::InitializeCriticalSection(&m_shared);
    m_pCurrentProfile = new (std::nothrow) VdProfile();
    m_pScratchProfile = new (std::nothrow) VdProfile();
    m_pWpsCredential = new (std::nothrow) VdWpsCredential();
}

CHideDlg::~CHideDlg()
{
    for (void* secret : {static_cast<void*>(m_pCurrentProfile), static_cast<void*>(m_pScratchProfile)})
        if (secret)
            SecureZeroMemory(secret, sizeof(VdProfile));
    if (m_pWpsCredential)
        SecureZeroMemory(m_pWpsCredential, sizeof(VdWpsCredential));
    delete m_pCurrentProfile;
    delete m_pScratchProfile;
    delete m_pWpsCredential;
    SecureZeroMemory(m_szPacFile, sizeof m_szPacFile);
    SecureZeroMemory(m_szPacIdentity, sizeof m_szPacIdentity);
    SecureZeroMemory(&m_eapConfig, sizeof m_eapConfig);
    ::DeleteCriticalSection(&m_shared);
}

bool CHideDlg::BindNivex(std::string* failure)
{
    const std::string path = ProgramFolder() + "Nivex.dll";
    if (g_WlanApi.LoadApi(path.c_str()))
        return true;
    *failure = LoadFailureText(path, g_WlanApi.MissingFunctions());
    return false;
}

bool CHideDlg::NivexLoaded() const
{
    return g_WlanApi.m_hNivex != nullptr;
}

void CHideDlg::Watch(IHiddenWindowWatcher* watcher)
{
    if (watcher && std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
        m_watchers.push_back(watcher);
}

void CHideDlg::Unwatch(IHiddenWindowWatcher* watcher)
{
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), watcher), m_watchers.end());
}

IConfigWindow* CHideDlg::OpenConfigWindow() const
{
    return m_pMainDlg && m_pMainDlg->Window().m_hWnd ? m_pMainDlg : nullptr;
}

BOOL CHideDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(kHiddenWindowCaption);
    LockShared();
    memset(m_szPacFile, 0, sizeof m_szPacFile);
    memset(m_szPacIdentity, 0, sizeof m_szPacIdentity);
    UnlockShared();

    std::string failure;
    if (!BindNivex(&failure)) {
        ::MessageBoxA(nullptr, failure.c_str(), "Load dll fail", MB_OK);
        EndDialog(1);
        return TRUE;
    }
    SetSupplicantWindow(m_hWnd);
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_Initial(NIVR_CALLER_TAG, m_hWnd);
    g_LangTable.Load();
    g_pHideDlg = this;
    SetSupplicantLink(this);
    m_nOs = api.NIVR_GetWinOS();

    RECT desktop = {};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    SetSmallScreen(IsSmallDesktop(desktop.bottom));
    if (g_bSmallScreen)
        ModifyStyleEx(0, WS_EX_TOOLWINDOW);

    SelectAdapter();
    m_bDeviceExists = api.NIVR_IsDeviceExist(&api.m_CurrentAdapter) ? 1 : 0;
    if (m_bDeviceExists) {
        u32 state = 0;
        api.NIVR_QueryInitState(&state);
        while (state == 0 && m_nInitRetries < 5) {
            ::Sleep(1000);
            ++m_nInitRetries;
            api.NIVR_QueryInitState(&state);
        }
        m_nInitRetries = 0;
        SetupMode(m_bShowOnStart);
    }
    AddTrayIcon();
    if (m_nOs >= VD_OS_WINXP && m_nOs < VD_OS_VISTA)
        RegisterSessionNotification(m_hWnd, true);
    SetTrayIcon(TrayIconForPresence(m_bDeviceExists != 0).icon);
    m_bLinkTimer = SetTimer(TIMER_LINK, 1000) != 0;
    m_nConsoleSessionAtStart = m_nLastConsoleSession = ::WTSGetActiveConsoleSessionId();
    if (m_nOs >= VD_OS_VISTA)
        SetTimer(TIMER_CONSOLE, 2000);
    // No focus given to this window, which is never shown: the dialog
    // manager would activate it for that over the configuration window the
    // start has just opened in front.
    return FALSE;
}

LRESULT CHideDlg::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    // Never shown, whatever asks, nor activated by a show: the modal loop
    // that runs this window shows it the first time it is idle, after the
    // start opened the configuration window in front.
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (pos->flags & SWP_SHOWWINDOW)
        pos->flags = (pos->flags & ~SWP_SHOWWINDOW) | SWP_NOACTIVATE;
    return 0;
}

int CHideDlg::SelectAdapter()
{
    CWlanApiDll& api = g_WlanApi;
    int capacity = 1;
    size_t bytes = offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo);
    auto* list = static_cast<VdAdapterList*>(calloc(1, bytes));
    if (!list)
        return 0;
    const int result = api.NIVR_GetAvailableAdapters(list, capacity);
    // A machine has a handful of adapters; a larger count is not believed.
    if (result == -10 && list->Count > 1 && list->Count <= 64) {
        capacity = static_cast<int>(list->Count);
        bytes = offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo) * static_cast<size_t>(capacity);
        free(list);
        list = static_cast<VdAdapterList*>(calloc(1, bytes));
        if (!list)
            return 0;
        api.NIVR_GetAvailableAdapters(list, capacity);
    }
    int count = static_cast<int>(list->Count);
    if (count > capacity)
        count = capacity;
    if (count <= 0) {
        memset(&api.m_CurrentAdapter, 0, sizeof api.m_CurrentAdapter);
        free(list);
        return count;
    }
    int chosen = 0;
    if (count > 1) {
        const AdapterChoiceLook look = {IDD_SELCARD, IDC_SELCARD_COMBO,
                                        {IDC_SELCARD_NAME, IDC_SELCARD_HWID, IDC_SELCARD_LOCATION, IDC_SELCARD_MAKER},
                                        g_LangTable[IDS_OK], g_LangTable[IDS_CANCEL]};
        m_bModalOpen = 1;
        chosen = ChooseAdapter(look, *list, count);
        m_bModalOpen = 0;
    }
    memcpy(&api.m_CurrentAdapter, &list->Adapters[chosen], sizeof(VdAdapterInfo));
    free(list);
    return api.NIVR_AdapterSelect(&api.m_CurrentAdapter, NivexStatusCallback, m_hWnd) == 1 ? count : 0;
}

bool CHideDlg::RadioOn()
{
    return g_WlanApi.NIVR_ReadRadioStatus() != 0;
}

bool CHideDlg::ZeroConfig()
{
    // Asking means the service manager and the registry: the ticks share
    // one answer for a few seconds. Every other caller asks afresh.
    if (m_bInTick && m_nZeroConfigSeen >= 0)
        return m_nZeroConfigSeen == 1;
    const bool zero = g_WlanApi.NIVR_IsZeroConfig() == 2;
    if (m_bInTick) {
        m_nZeroConfigSeen = zero ? 1 : 0;
        m_nZeroConfigTicksLeft = kZeroConfigTicks;
    }
    return zero;
}

bool CHideDlg::PromptVisible() const
{
    const IConfigWindow* config = OpenConfigWindow();
    return config && config->Parts().promptShown;
}

void CHideDlg::Pause(DWORD ms)
{
    const bool outer = !m_bPausing;
    m_bPausing = true;
    WaitHandlingMessages(m_hWnd, ms);
    if (!outer)
        return;
    m_bPausing = false;
    // The access-point switch and an Exit asked for meanwhile come now, in
    // that order (the switch ends Lumio too, unless a notice stops it).
    if (m_bSwitchToApAfterPause) {
        m_bSwitchToApAfterPause = false;
        PostMessage(WM_COMMAND, ID_TRAY_SWITCH_AP, 0);
    }
    if (m_bExitAfterPause) {
        m_bExitAfterPause = false;
        PostMessage(WM_COMMAND, ID_TRAY_EXIT, 0);
    }
}

void CHideDlg::SetupMode(int bOpenMainDialog)
{
    m_nZeroConfigSeen = -1;
    CWlanApiDll& api = g_WlanApi;
    if (m_nOs >= VD_OS_WINXP) {
        int value = 1;
        if (api.NIVR_RunOnceInitConfigTool(&value) != 1) {
            const int zero = api.NIVR_IsZeroConfig();
            if (value == 0 && zero != 2)
                OnUseZeroConfig();
            else if (value != 0 && zero == 2)
                OnUseVdConfig();
        }
    }
    api.NIVR_RunOnceInitConfigTxBurst();
    if (m_nOs < VD_OS_WIN7) {
        if (api.NIVR_QueryOPMode() != 0) {
            api.NIVR_SetAndWriteOPMode(0);
            const std::string pickora = CompanionPath(ProgramFolder(), "Pickora.exe");
            StartCompanionProgram(pickora, PickoraCommandLine(), SW_HIDE);
        }
    } else {
        const int stored = api.NIVR_ReadOpMode();
        const int current = api.NIVR_QueryOPMode();
        if (stored != current)
            api.NIVR_SetAndWriteOPMode(static_cast<u32>(current));
        if (current == 0) {
            m_bModeReady = 1;
            if (stored == 1 || stored == 2) {
                api.NIVR_HostedNetworkStopUsing();
                api.NIVR_HostedNetworkStopICS();
            }
        } else if (current == 1 || current == 2) {
            m_bModeReady = 0;
            VdExtApConfig config = {};
            if (api.NIVR_ReadExtAPConfig(&config) == 1 && api.NIVR_HostedNetworkSetup(config) == 1) {
                api.NIVR_HostedNetworkStartICS();
            } else {
                m_bModeReady = 1;
                api.NIVR_SetAndWriteOPMode(0);
                Notice(g_LangTable[IDS_MSG_SWITCH_APCLIENT_MODE_FAIL]);
            }
        }
    }
    m_bModalOpen = 1;
    api.NIVR_VerifyCountryRegion();
    m_bModalOpen = 0;
    const int radio = api.NIVR_ReadRadioStatus();
    api.NIVR_SetAndWriteRadioState(radio);
    if (bOpenMainDialog == 1)
        OpenMainDialog();
    if (!ZeroConfig()) {
        if (radio && OpenConfigWindow())
            TellWatchers([](IHiddenWindowWatcher& w) { w.ScanToRead(); });
        VdWlanStatus status = {};
        api.NIVR_QueryWLANStatus(&status, VdStatusQuery());
        if (status.State != VdStatus_Connected || api.NIVR_IsWpaCapable() == 1) {
            if (m_nOs >= VD_OS_VISTA) {
                ReconnectCurrent(1, 0);
                m_nTimer9Id = SetTimer(TIMER_RECONNECT, 4000);
            } else {
                ReconnectCurrent(1, 1);
            }
        }
        if (radio)
            RunQueueRescan();
    }
    // Timer 5's poll of the WPS button rides on timer 11's tick.
    m_bWpsButtonArmed = true;
}

void CHideDlg::CloseMainDialog()
{
    IConfigWindow* dialog = m_pMainDlg;
    if (!dialog)
        return;
    SetAuthLogWindow(nullptr);
    SetMainDialogClosing(true);
    // The identity prompt may run its loop inside the dialog: it is
    // cancelled, and the dialog goes once it has returned. A box or a file
    // dialog of a page holds it until answered; meanwhile no other opens.
    m_pMainDlg = nullptr;
    m_pClosingDlg = dialog;
    CloseWhenFree(dialog->Window().m_hWnd, [this, dialog] {
        if (m_pClosingDlg == dialog)
            m_pClosingDlg = nullptr;
        dialog->Destroy();
        delete dialog;
        SetMainDialogClosing(false);
    });
}

void CHideDlg::CloseHelpViewers()
{
    for (const char* title : {"VDCONFIGENG", "VDCONFIGCHN", "HTML Help"})
        if (HWND viewer = ::FindWindowA(nullptr, title))
            ::PostMessageA(viewer, WM_CLOSE, 0, 0);
}

int CHideDlg::CheckAdapterPresent()
{
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_IsDeviceExist(&api.m_CurrentAdapter)) {
        m_bDeviceExists = 1;
    } else {
        // The adapter is gone: everything that shows it goes, and it is
        // looked for again.
        KillTimer(TIMER_ADAPTER_RETRY);
        api.NIVR_Release();
        CloseMainDialog();
        if (m_dlgInfo.m_hWnd)
            m_dlgInfo.DestroyWindow();
        CloseHelpViewers();
        SelectAdapter();
        m_bDeviceExists = api.NIVR_IsDeviceExist(&api.m_CurrentAdapter) ? 1 : 0;
        SetTimer(TIMER_ADAPTER_RETRY, 2000);
        if (!m_bDeviceExists) {
            SetTrayIcon(IDI_TRAY_NOTEXIST);
            api.NIVR_Release();
            return 2;
        }
        SetTrayIcon(IDI_TRAY_LOST);
        SetupMode(0);
    }
    if (!m_bDeviceExists) {
        api.NIVR_StopAuth();
        api.NIVR_Release();
    }
    if (m_pMainDlg && !m_pMainDlg->Window().m_hWnd) {
        delete m_pMainDlg;
        m_pMainDlg = nullptr;
    }
    return 0;
}

void CHideDlg::CheckAdapterSelection()
{
    CWlanApiDll& api = g_WlanApi;
    // The supplicant was released (session locked, standby): the adapter is
    // selected again, which starts it, and the mode set up once more. A
    // supplicant that never became ready (its library is missing) is not
    // retried on every tick.
    if (api.NIVR_IsWpaCapable() != 0) {
        m_bSupplicantWasReady = 1;
    } else if (m_bSupplicantWasReady && !ZeroConfig()) {
        m_bSupplicantWasReady = 0;
        if (SelectAdapter() >= 1) {
            SetTrayIcon(IDI_TRAY_LOST);
            SetupMode(1);
        }
    }
    if (m_nOs < VD_OS_VISTA && OpenConfigWindow()) {
        const bool lumio = !ZeroConfig();
        TellWatchers([lumio](IHiddenWindowWatcher& w) { w.ConfigurerChecked(lumio); });
    }
}

void CHideDlg::CheckRadioState(const VdWlanStatus& status)
{
    int off = 0;
    if (m_nOs >= VD_OS_VISTA) {
        int on = 1;
        g_WlanApi.NIVR_WlanQueryRadioState(&on);
        off = on == 0 ? 1 : 0;
    } else {
        off = status.ExtraInfo == 2 ? 1 : 0;
    }
    if (off != m_bRadioOff) {
        m_bRadioOff = off;
        if (m_pMainDlg)
            TellWatchers([off](IHiddenWindowWatcher& w) { w.RadioSwitched(off == 0); });
    }
}

void CHideDlg::OnLaunchConfig()
{
    if (ModalOpen() || !m_bDeviceExists || !NivexLoaded())
        return;
    if (g_WlanApi.NIVR_IsDeviceExist(&g_WlanApi.m_CurrentAdapter))
        OpenMainDialog();
}

void CHideDlg::OpenMainDialog(bool expanded)
{
    if (m_pMainDlg && !m_pMainDlg->Window().m_hWnd) {
        delete m_pMainDlg;
        m_pMainDlg = nullptr;
    }
    if (!m_pMainDlg) {
        // One configuration window at a time: both would hear every event,
        // and a request sent by the closing one would run the new one's.
        if (g_bMainDlgClosing)
            return;
        m_pMainDlg = m_makeConfigWindow ? m_makeConfigWindow(this, *this, *this) : nullptr;
        if (!m_pMainDlg)
            return;
        SetAuthLogWindow(m_pMainDlg->AuthStatusPanel());
        if (m_nOs < VD_OS_VISTA) {
            // The rotation is the main dialog's timer, armed on this window.
            if (m_pMainDlg->ProfileRotation())
                SetTimer(TIMER_PROFILE_ROTATION, 10000);
            else
                KillTimer(TIMER_PROFILE_ROTATION);
        }
    }
    ConfigWindowOpening how;
    how.surveyFirst = m_nOs >= VD_OS_WIN7;
    how.expanded = expanded;
    m_pMainDlg->Open(how);
}

void CHideDlg::OnDiagnostic()
{
    // Link polling, reconnection, the tray and the adapter checks go on
    // while the dialog is open; one opens at a time, and none without an
    // adapter.
    if (ModalOpen() || m_pDiagnostic || !m_bDeviceExists || !NivexLoaded())
        return;
    CDiagnosticDlg dialog(this);
    m_pDiagnostic = &dialog;
    dialog.DoModal();
    m_pDiagnostic = nullptr;
}

void CHideDlg::OnExit()
{
    EndNow();
}

bool CHideDlg::EndNow()
{
    if (ModalOpen())
        return false;
    if (m_bPausing) {
        m_bExitAfterPause = true;
        return false;
    }
    // The diagnostics dialog goes too: its loop ends once the command that
    // came through it has returned, and this window's right after.
    if (m_pDiagnostic && m_pDiagnostic->m_hWnd)
        CloseWhenFree(m_pDiagnostic->m_hWnd, [] {});
    CloseMainDialog();
    if (m_dlgInfo.m_hWnd)
        m_dlgInfo.DestroyWindow();
    CloseHelpViewers();
    DeleteTrayIcon();
    KillAllTimers();
    EndDialog(1);
    return true;
}

void CHideDlg::KillAllTimers()
{
    for (UINT_PTR id = 0; id <= 16; ++id)
        KillTimer(id);
    m_bLinkTimer = false;
    m_bWpsButtonArmed = false;
}

LRESULT CHideDlg::OnSessionChange(WPARAM event, LPARAM)
{
    if (!NivexLoaded())
        return 0;
    CWlanApiDll& api = g_WlanApi;
    if (event == WTS_CONSOLE_CONNECT && api.NIVR_CheckMSConfigService() && OpenConfigWindow())
        TellWatchers([](IHiddenWindowWatcher& w) { w.ProfilesChanged(); });
    if ((event == WTS_CONSOLE_CONNECT || event == WTS_SESSION_UNLOCK) && !g_bSmallScreen && OpenConfigWindow()) {
        const bool on = RadioOn();
        TellWatchers([on](IHiddenWindowWatcher& w) { w.RadioToShow(on); });
    }
    if (event == WTS_SESSION_LOCK && api.NIVR_IsWpaCapable())
        api.NIVR_Release();
    return 0;
}

void CHideDlg::OnConsoleTimer()
{
    const DWORD active = ::WTSGetActiveConsoleSessionId();
    if (active == m_nLastConsoleSession)
        return;
    CWlanApiDll& api = g_WlanApi;
    if (active == m_nConsoleSessionAtStart && m_nLastConsoleSession != m_nConsoleSessionAtStart) {
        // The console came back to this session.
        int wps = 0;
        api.NIVR_ReadWPSFlag(&wps);
        if (!wps && m_pCurrentProfile) {
            LockShared();
            m_pCurrentProfile->SkipPhySetup = 0;
            UnlockShared();
            if (QueueAction(ACTION_PROFILE, m_pCurrentProfile))
                RunAction();
        }
        if (OpenConfigWindow())
            TellWatchers([](IHiddenWindowWatcher& w) { w.ProfilesChanged(); });
    } else if (m_nLastConsoleSession == m_nConsoleSessionAtStart) {
        // The console left it.
        api.NIVR_WlanDeleteAllVandekWindowsProfiles();
    }
    m_nLastConsoleSession = active;
}

void CHideDlg::ReleaseNivex()
{
    CWlanApiDll& api = g_WlanApi;
    if (!NivexLoaded())
        return;
    // The configuration window goes first: its pages' timers call Nivex.
    // One that a box holds goes later: its pages end now what their
    // destruction would otherwise call Nivex for.
    CloseMainDialog();
    if (m_pClosingDlg)
        m_pClosingDlg->LetGoOfNivex();
    // No worker may call an export while the engine goes (a straggler past
    // the wait stops before its next call), nor start meanwhile.
    const NivexReleaseScope releasing(kNivexWorkerStopMs);
    if (api.NIVR_QueryOPMode() == 0)
        api.NIVR_BackupStationSetting();
    if (m_nOs < VD_OS_VISTA)
        api.NIVR_Release();
    m_queue.Clear();
    api.NIVR_DeInitial();
    if (m_nOs >= VD_OS_WINXP && m_nOs < VD_OS_VISTA)
        RegisterSessionNotification(m_hWnd, false);
    api.Release();
}

void CHideDlg::OnDestroy()
{
    // A thread still waiting for the user's answer is let go.
    m_passwordWait.Abandon();
    SetSupplicantWindow(nullptr);
    KillAllTimers();
    KillTimer(TIMER_RESUME_TICK);
    KillTimer(TIMER_CONSOLE);
    ReleaseNivex();
    DeleteTrayIcon();
    CloseMainDialog();
    if (g_pHideDlg == this) {
        SetSupplicantLink(nullptr);
        g_pHideDlg = nullptr;
    }
    RunFreeCloses();
    SweepDeadTrayIcons();
    Default();
}
