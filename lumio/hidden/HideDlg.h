// CHideDlg: Lumio's real main window, a dialog (template 103) that is run
// modally by the application and never shown. It loads and binds Nivex,
// selects the adapter and sets up its operating mode, owns the tray icon,
// the configuration window (opened on demand through ConfigWindow.h), the current
// profile and the connect-request queue, drives the link with its timers,
// and reacts to Nivex's and the supplicant's events, to standby, sessions
// and the tray's commands. Its decisions are the plain functions of
// lumio/tray, lumio/queue, lumio/linkpoll, lumio/events and
// lumio/modeswitch; what is here is the glue to the windows and Nivex.
//
// Everything runs on the user-interface thread, except the supplicant's
// callback and the short worker threads: they reach the current profile
// only under LockShared(), and the windows only by posted messages.
#pragma once

#include "platform/mfc/afxwin.h"
#include "platform/mfc/afxmodal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lumio/queue/ActionQueue.h"
#include "lumio/links/ConfigWindow.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/links/PromptWait.h"
#include "lumio/resources/resource.h"
#include "lumio/links/SupplicantLink.h"
#include "platform/tray/TrayIcon.h"

// The tray icon for the adapter's presence and its tip's language slot.
struct TrayIconChoice {
    int icon;
    int tipSlot;
};
TrayIconChoice TrayIconForPresence(bool adapterPresent);

// The hidden window's timers.
enum HideTimer : UINT_PTR {
    TIMER_ADAPTER_RETRY = 1,
    TIMER_RESUME_OLD = 2,
    TIMER_WPS_WAIT = 4,
    TIMER_WPS_BUTTON = 5,
    TIMER_WPS_STATUS = 6,
    TIMER_WPS_SESSION = 7,
    TIMER_RESCAN = 8,
    TIMER_RECONNECT = 9,
    TIMER_PROFILE_ROTATION = 10,
    TIMER_LINK = 11,
    TIMER_DRIVER_READY = 13,
    TIMER_RETRY_CONNECT = 15,
    TIMER_RESUME_TICK = 19,
    TIMER_CONSOLE = 20,
};

class CHideDlg : public CDialog, public ISupplicantLink, public IHiddenWindowLink {
public:
    enum { IDD = IDD_HIDE };
    // makeConfigWindow makes the configuration window each time it opens.
    explicit CHideDlg(ConfigWindowMaker makeConfigWindow, CWnd* parent = nullptr);
    ~CHideDlg() override;

    // Start, adapter and mode.
    int SelectAdapter();
    void SetupMode(int bOpenMainDialog);
    // Opens the configuration window (made when it is not), its lower
    // frame closed unless expanded.
    void OpenMainDialog(bool expanded = false);
    int CheckAdapterPresent();
    void CheckAdapterSelection();
    void CheckRadioState(const VdWlanStatus& status);

    // Tray.
    void AddTrayIcon();
    // The icon and its tip; a status the caller read already (with the
    // connection and the signal) is used instead of asking again.
    void SetTrayIcon(int icon, const VdWlanStatus* known = nullptr);
    void UpdateTrayBySignal(const VdWlanStatus* known = nullptr);
    void DeleteTrayIcon();
    void KillAllTimers();
    // The icon and tip the tray shows now.
    int TrayIcon() const { return m_tray.Resource(); }
    const char* TrayTipText() const { return m_tray.Tip(); }

    // Connect-request queue.
    int QueueAction(int nType, const void* pData);
    void RunAction();
    void RunQueueRescan();
    void ReconnectCurrent(int bApplyAdvance, int bRunNow);
    const ActionQueue& Queue() const { return m_queue; }
    // The configuration window while it is made (its window may be gone).
    IConfigWindow* ConfigWindow() const { return m_pMainDlg; }

    // Prompts (user-interface thread).
    // The prompts ask for the running request and write their answer into
    // it (and into the current profile while that is the same one).
    int PromptIdentity(VdProfile& request);
    int CheckSsoPrompt(VdProfile& request);

    // The lock over the current profile and the PAC buffers, which the
    // supplicant's callback and the worker threads share with this window.
    void LockShared() override { ::EnterCriticalSection(&m_shared); }
    void UnlockShared() override { ::LeaveCriticalSection(&m_shared); }
    VdProfile* LinkedProfile() override { return m_pCurrentProfile; }
    char* PacFile() override { return m_szPacFile; }
    char* PacIdentity() override { return m_szPacIdentity; }
    PromptWait& PasswordWait() override { return m_passwordWait; }

    // What the pages may ask of the hidden window.
    HWND Handle() const override { return m_hWnd; }
    void ArmDelayedConnect() override { m_bDelayedConnect = 1; }
    bool ReconnectWithCurrentProfile() override;
    bool CurrentProfileJoinsByBssid() override;
    bool ConnectWithWpsCredentials() override;
    EapConfigRecord& EapConfig() override { return m_eapConfig; }
    void StopRetryConnect() override { KillTimer(TIMER_RETRY_CONNECT); }
    void ConnectWpsProfile() override;
    bool ModeReady() const override { return m_bModeReady != 0; }
    void Watch(IHiddenWindowWatcher* watcher) override;
    void Unwatch(IHiddenWindowWatcher* watcher) override;

    // Before the window starts: whether it opens the main dialog once the
    // mode is set up (a tray-only start does not).
    void SetShowOnStart(bool show) { m_bShowOnStart = show ? 1 : 0; }
    // The advanced settings page armed the delayed connect, and the queue
    // has not run since.
    bool DelayedConnectArmed() const { return m_bDelayedConnect != 0; }

protected:
    // Loads Nivex.dll from the program's folder and binds it; false with
    // the failure box's text.
    virtual bool BindNivex(std::string* failure);
    // Hands a tray record to the shell.
    virtual BOOL NotifyTray(DWORD message, NOTIFYICONDATAA* data);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWindowPosChanging(WPARAM, LPARAM lParam);
    LRESULT OnTrayNotify(WPARAM, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    // Tray commands.
    void OnLaunchConfig();
    void OnDiagnostic();
    void OnExit();
    void OnSwitchToAp();
    void OnUseVdConfig();
    void OnUseZeroConfig();
    void OnSwitchToSta();
    void OnSwitchToStaAp();

    // Messages of Nivex, the supplicant's callback and the pages.
    LRESULT OnScanFailed(WPARAM, LPARAM);
    LRESULT OnRadioOn(WPARAM, LPARAM);
    LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
    LRESULT OnCcxEvent(WPARAM, LPARAM);
    LRESULT OnInterfaceArrived(WPARAM, LPARAM);
    LRESULT OnEapUiDone(WPARAM, LPARAM);
    LRESULT OnEapUiThreadEnd(WPARAM, LPARAM);
    LRESULT OnPrivateMessage(WPARAM, LPARAM);
    LRESULT OnMediaConnect(WPARAM, LPARAM);
    LRESULT OnAuthRefused(WPARAM, LPARAM);
    LRESULT OnPasswordAsked(WPARAM, LPARAM);
    LRESULT OnApplyActive(WPARAM, LPARAM);
    LRESULT OnPromptAnswered(WPARAM, LPARAM);
    LRESULT OnConnectRequest(WPARAM, LPARAM);
    LRESULT OnSessionChange(WPARAM, LPARAM);
    void OnPowerBroadcast(WPARAM event);
    void OnEndSession(bool ending);
    DECLARE_MESSAGE_MAP()

private:
    bool NivexLoaded() const;
    // A modal step of this window runs, or a box it asked for waits for its
    // answer (whichever way it was shown): the tray's clicks and commands
    // and the common tick do nothing meanwhile.
    bool ModalOpen() const { return m_bModalOpen != 0 || BoxAskedBy(m_hWnd); }
    // This window's notices: in front of the configuration window while
    // that is open, else on their own.
    int Notice(LPCSTR text);
    CWnd* NoticeFront() const;
    // The configuration window while its window is open, else null.
    IConfigWindow* OpenConfigWindow() const;
    void ShowTrayMenu();
    void PrepareTrayMenu(CMenu* popup, int menu);
    void CloseMainDialog();
    // The exit command: everything this window shows goes and its loop
    // ends; false when it cannot end now (a notice waits for its answer, or
    // a step pauses: then the exit comes after it).
    bool EndNow();
    void CloseHelpViewers();
    void OnConsoleTimer();
    void PollWpsButton();
    void PollWpsStatus();
    void WaitWpsProfile();
    void OnResumeTick();
    void LinkTick(UINT_PTR id, const VdWlanStatus& status);
    void RunProfileRequest(ConnectAction& action, bool* stop);
    // The profile becomes the current one (a copy, under the lock).
    void MakeCurrent(const VdProfile& profile);
    // The user is told that the network refused the profile's pass phrase.
    void TellKeyRefused(const VdProfile& profile);
    void ReleaseNivex();
    void StopWzcService(int bDemandStart);
    void EnableWzcControl();
    void UpdateConfigButtons(bool clickSurvey);
    bool RadioOn();
    bool ZeroConfig();
    bool PromptVisible() const;
    // Whether the queue should run now: never while a prompt is up or the
    // supplicant's password question waits.
    bool QueueShouldRun();
    // Tells every watcher, in the order they began to watch (a watcher
    // may stop watching meanwhile).
    template <class Tell>
    void TellWatchers(Tell tell)
    {
        const std::vector<IHiddenWindowWatcher*> watchers = m_watchers;
        for (IHiddenWindowWatcher* w : watchers)
            if (std::find(m_watchers.begin(), m_watchers.end(), w) != m_watchers.end())
                tell(*w);
    }
    // Waits the milliseconds a step asks for while the window keeps
    // answering; meanwhile the timers wait (they fire again after), the
    // tray's clicks go unanswered, and an Exit or the access-point switch
    // comes once the wait is over.
    void Pause(DWORD ms);

    // The writers of the shared flags only the hidden window changes
    // (HideShared.cpp).
    static void SetSmallScreen(bool smallScreen);
    static void SetMainDialogClosing(bool closing);
    // g_nAuthFailState: 1 refused, 0 timed out, 3 as at start.
    static void SetAuthFailState(int state);
    // The WPS credential to join with among count of them: while a session
    // tries them one after another the turn's, else the one chosen; a
    // turn passes to the next once its connect was queued.
    static int ChooseWpsCredential(int count);
    static void PassWpsCredentialTurn(int count);

    // The PAC file name and PAC identity the supplicant reported (under the lock).
    char m_szPacFile[kPacFileBytes] = {};
    char m_szPacIdentity[kPacIdentityBytes] = {};
    // What the supplicant's password request waits for.
    PromptWait m_passwordWait;
    // Armed by the advanced settings page after a changed APPLY before
    // Vista: the next run of the queue arms timer 8, whose rescan follows later.
    int m_bDelayedConnect = 0;
    int m_bShowOnStart = 1;
    int m_nCountAfterResume = 0;
    int m_nInitRetries = 0;
    int m_bModalOpen = 0;
    // The diagnostics dialog while it is open (it stops none of this
    // window's work).
    CDialog* m_pDiagnostic = nullptr;
    int m_bDeviceExists = 0;
    int m_bRadioOff = 0;
    int m_bModeReady = 1;
    int m_bSupplicantWasReady = 0;
    int m_bPrivateMsg = 0;
    int m_nLinkTicks = 0;
    int m_nOs = 0;
    DWORD m_nConsoleSessionAtStart = 0;
    DWORD m_nLastConsoleSession = 0;
    UINT_PTR m_nTimer8Id = 0;
    UINT_PTR m_nTimer9Id = 0;
    VdProfile* m_pCurrentProfile = nullptr;
    CMessageBoxDlg m_dlgInfo;
    ActionQueue m_queue;
    const ConfigWindowMaker m_makeConfigWindow;
    EapConfigRecord m_eapConfig;
    IConfigWindow* m_pMainDlg = nullptr;
    // A configuration window that waits to be destroyed (a box holds it).
    IConfigWindow* m_pClosingDlg = nullptr;
    std::vector<IHiddenWindowWatcher*> m_watchers;
    CRITICAL_SECTION m_shared;
    VdProfile* m_pScratchProfile = nullptr;
    VdWpsCredential* m_pWpsCredential = nullptr;
    CTrayIcon m_tray;
    // The small icon last handed to the configuration window, and which.
    HWND m_iconShownBy = nullptr;
    HICON m_iconShown = nullptr;
    // Timer 11 runs (the common tick each second); the WPS button is polled
    // on its ticks once the mode is set up.
    bool m_bLinkTimer = false;
    bool m_bWpsButtonArmed = false;
    // The link was up on the last tick: the tick asks for the signal too.
    bool m_bLinkUpSeen = false;
    // Inside a tick, and the zero-configuration answer the ticks have seen (-1: none).
    bool m_bInTick = false;
    bool m_bPausing = false;
    bool m_bExitAfterPause = false;
    bool m_bSwitchToApAfterPause = false;
    // The notice of a refused pass phrase while it waits.
    CMessageBoxDlg* m_pKeyNotice = nullptr;
    int m_nZeroConfigSeen = -1;
    // Ticks that still take that answer; the mode commands forget it at once.
    static const int kZeroConfigTicks = 5;
    int m_nZeroConfigTicksLeft = 0;
    bool m_bCcxFlag = false;
};
