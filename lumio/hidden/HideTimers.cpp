// The hidden window's timers: the dispatcher, the link check and the
// re-connection, the WPS timers and the retries after a resume.
#include "lumio/hidden/HideDlg.h"

#include "lumio/linkpoll/LinkPoll.h"
#include "lumio/app/LumioGlobals.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/wps/WpsCredentials.h"
#include "lumio/resources/resource.h"

namespace {

// WPS status codes (low 28 bits of the driver's word).
const u32 kWpsIdle = 0;
const u32 kWpsCredentialsReceived = 15;

bool WpsFailed(u32 code)
{
    return code == 260 || code == 262 || (code >= 513 && code <= 516);
}

int StoredCredentialCount(CWlanApiDll& api)
{
    VdWpsConfig config = {};
    VdWpsProfileList list = {};
    api.NIVR_ReadWPSProfile(&config, &list);
    const int count = static_cast<int>(WpsCredentialCount(list));
    SecureZeroMemory(&list, sizeof list);
    return count;
}

} // namespace

void CHideDlg::OnTimer(UINT_PTR id)
{
    if (!NivexLoaded()) {
        KillTimer(id);
        return;
    }
    // A step of this window is waiting: the timer fires again afterwards.
    if (m_bPausing)
        return;
    CWlanApiDll& api = g_WlanApi;
    if (id == TIMER_DRIVER_READY) {
        KillTimer(id);
        u32 state = 0;
        api.NIVR_QueryInitState(&state);
        if (state == 1 || m_nInitRetries >= 5) {
            m_nInitRetries = 0;
            RunQueueRescan();
        } else {
            ++m_nInitRetries;
            SetTimer(TIMER_DRIVER_READY, 2000);
        }
        return;
    }
    if (id == TIMER_RESUME_TICK) {
        KillTimer(id);
        OnResumeTick();
        return;
    }
    if (id == TIMER_CONSOLE) {
        OnConsoleTimer();
        return;
    }
    if (id == TIMER_PROFILE_ROTATION) {
        // The profile rotation is the main dialog's; its timer is armed here.
        if (IConfigWindow* config = OpenConfigWindow())
            config->Window().SendMessage(WM_TIMER, id, 0);
        return;
    }

    // The common tick: one each second from timer 11, which also polls the
    // WPS button once that is armed. Timers 1 and 2 carry nothing but the
    // tick, so they add none while timer 11 runs.
    if (ModalOpen())
        return;
    if ((id == TIMER_ADAPTER_RETRY || id == TIMER_RESUME_OLD) && m_bLinkTimer)
        return;
    // The extra information and the association group: what the link check,
    // the radio check and the tray use. The signal is asked with them while
    // the link was up on the last tick (else by the tray when it comes up);
    // the counters are nobody's here.
    VdStatusQuery query = {};
    query.QueryExtraInfo = 1;
    query.QueryConnection = 1;
    query.QueryRssi = m_bLinkUpSeen ? 1 : 0;
    VdWlanStatus status = {};
    api.NIVR_QueryWLANStatus(&status, query);
    // The zero-configuration state is asked once in a few ticks.
    struct TickScope {
        explicit TickScope(CHideDlg* window) : w(window) { w->m_bInTick = true; }
        ~TickScope()
        {
            w->m_bInTick = false;
            if (--w->m_nZeroConfigTicksLeft <= 0)
                w->m_nZeroConfigSeen = -1;
        }
        CHideDlg* w;
    } tickScope(this);
    if (id == TIMER_LINK)
        CheckRadioState(status);
    if (CheckAdapterPresent() == 2)
        return;
    if (id == TIMER_RECONNECT) {
        KillTimer(m_nTimer9Id ? m_nTimer9Id : TIMER_RECONNECT);
        m_nTimer9Id = 0;
        ReconnectCurrent(0, 1);
    } else if (id == TIMER_RESCAN) {
        KillTimer(m_nTimer8Id ? m_nTimer8Id : TIMER_RESCAN);
        m_nTimer8Id = 0;
        RunQueueRescan();
    }
    CheckAdapterSelection();
    if (id == TIMER_WPS_WAIT) {
        WaitWpsProfile();
        return;
    }
    if (id == TIMER_WPS_SESSION) {
        // The WPS session's time is up: the WPS page shows the access
        // points as they are now.
        KillTimer(TIMER_WPS_SESSION);
        if (OpenConfigWindow())
            TellWatchers([](IHiddenWindowWatcher& w) { w.WpsSessionEnded(); });
    }
    const bool pollButton = id == TIMER_WPS_BUTTON || (id == TIMER_LINK && m_bWpsButtonArmed);
    if (pollButton && !ZeroConfig())
        PollWpsButton();
    else if (id == TIMER_WPS_STATUS)
        PollWpsStatus();
    LinkTick(id, status);
    if (m_pMainDlg)
        TellWatchers([](IHiddenWindowWatcher& w) { w.TickEnded(); });
}

void CHideDlg::LinkTick(UINT_PTR id, const VdWlanStatus& status)
{
    CWlanApiDll& api = g_WlanApi;
    LockShared();
    const bool onProfile = LinkOnProfileNetwork(m_pCurrentProfile, status);
    UnlockShared();
    LinkTickFacts facts;
    facts.linkUp = LinkIsUp(status);
    facts.onProfile = onProfile;
    facts.os = m_nOs;
    // Timer 11's tick carries timer 5's as well once the WPS button is polled.
    facts.ticks = id == TIMER_LINK && m_bWpsButtonArmed ? 2 : 1;
    if (!facts.linkUp && m_nOs < VD_OS_VISTA) {
        facts.zeroConfig = ZeroConfig();
        facts.radioOn = RadioOn();
        facts.mainWindowOpen = OpenConfigWindow() != nullptr;
    }
    const LinkTickOutcome outcome = LinkCheck(&m_nLinkTicks, facts);
    const bool signalAsked = m_bLinkUpSeen;
    m_bLinkUpSeen = facts.linkUp;
    if (outcome.showSignal)
        UpdateTrayBySignal(signalAsked ? &status : nullptr);
    if (outcome.showLost)
        SetTrayIcon(IDI_TRAY_LOST, &status);
    if (outcome.clearPrivate)
        m_bPrivateMsg = 0;
    if (outcome.rescan)
        RunQueueRescan();

    if (m_nOs >= VD_OS_VISTA || id != TIMER_RETRY_CONNECT)
        return;
    ReconnectFacts f;
    f.os = m_nOs;
    f.retryTimer = true;
    f.ieee80211h = api.NIVR_CheckIEEE80211H() != 0;
    // A link that is down reports no network type: the profile's tells
    // whether it is an ad hoc network.
    f.networkType = status.State == VdStatus_Connected ? status.InfrastructureMode : VD_NETWORK_INFRASTRUCTURE;
    f.linkTicks = m_nLinkTicks;
    f.zeroConfig = ZeroConfig();
    f.haveProfile = m_pCurrentProfile != nullptr;
    f.radioOn = RadioOn();
    f.wpaCapable = api.NIVR_IsWpaCapable() != 0;
    f.autoReconnect = g_bAutoReconnect != 0;
    f.profilePage = m_pMainDlg && m_pMainDlg->Parts().profilePage;
    f.activeLoaded = g_bActiveProfileLoaded != 0;
    LockShared();
    if (status.State != VdStatus_Connected && m_pCurrentProfile)
        f.networkType = m_pCurrentProfile->NetworkType;
    const bool reconnect = ShouldReconnect(f, m_pCurrentProfile, status);
    const bool fixed = m_pCurrentProfile && m_pCurrentProfile->FixedBssid;
    if (reconnect && fixed)
        m_pCurrentProfile->SkipPhySetup = 0;
    UnlockShared();
    if (!reconnect)
        return;
    if (fixed) {
        if (QueueAction(ACTION_PROFILE, m_pCurrentProfile))
            RunAction();
    } else {
        ReconnectCurrent(1, 1);
    }
}

void CHideDlg::PollWpsButton()
{
    u32 pressed = 0;
    if (g_WlanApi.NIVR_QueryWPSHwPbc(&pressed) != 1 || !pressed)
        return;
    // While the configuration window is open its WPS page runs the session.
    if (OpenConfigWindow()) {
        bool taken = false;
        TellWatchers([&taken](IHiddenWindowWatcher& w) { taken = w.WpsButtonPressed() || taken; });
        if (taken)
            return;
    }
    for (UINT_PTR id : {TIMER_RETRY_CONNECT, TIMER_WPS_WAIT, TIMER_WPS_STATUS, TIMER_WPS_SESSION})
        KillTimer(id);
    if (m_nOs >= VD_OS_VISTA)
        SetTimer(TIMER_WPS_SESSION, 20000);
    SetTimer(TIMER_WPS_STATUS, 200);
}

void CHideDlg::PollWpsStatus()
{
    // The WPS page follows its sessions itself while it exists.
    if (OpenConfigWindow())
        return;
    CWlanApiDll& api = g_WlanApi;
    u32 status = 0;
    if (api.NIVR_QueryWPSStatus(&status) != 1)
        return;
    const u32 code = status & 0x0FFFFFFFu;
    if (code == kWpsIdle) {
        KillTimer(TIMER_WPS_STATUS);
    } else if (code == kWpsCredentialsReceived) {
        KillTimer(TIMER_WPS_WAIT);
        KillTimer(TIMER_WPS_STATUS);
        if (m_pMainDlg)
            TellWatchers([](IHiddenWindowWatcher& w) { w.WpsCredentialsReceived(); });
        KillTimer(TIMER_WPS_SESSION);
        if (StoredCredentialCount(api) >= 1 && m_pMainDlg) {
            ConnectWpsProfile();
            SetTimer(TIMER_WPS_WAIT, 10000);
        }
    } else if (WpsFailed(code)) {
        for (UINT_PTR id : {TIMER_WPS_WAIT, TIMER_WPS_STATUS, TIMER_WPS_SESSION})
            KillTimer(id);
    }
}

void CHideDlg::WaitWpsProfile()
{
    // The WPS page waits for the link itself while it exists.
    if (OpenConfigWindow())
        return;
    CWlanApiDll& api = g_WlanApi;
    const int stored = StoredCredentialCount(api);
    VdWlanStatus status = {};
    api.NIVR_QueryWLANStatus(&status, VdStatusQuery());
    int wps = 0;
    api.NIVR_ReadWPSFlag(&wps);
    if (wps && stored >= 1 && !ZeroConfig() && status.State != VdStatus_Connected)
        ConnectWpsProfile(); // the next credential is tried
    else
        KillTimer(TIMER_WPS_WAIT);
}

void CHideDlg::OnResumeTick()
{
    CWlanApiDll& api = g_WlanApi;
    bool done = false;
    if (m_pCurrentProfile && RadioOn()) {
        LockShared();
        m_pCurrentProfile->SkipPhySetup = 0;
        const VdProfile& p = *m_pCurrentProfile;
        const bool authenticates = p.AuthenProtocol == VD_EAP_LEAP || p.AuthMode == VD_AUTH_WPA ||
                                   p.AuthMode == VD_AUTH_WPA_PSK || p.AuthMode == VD_AUTH_WPA2 ||
                                   p.AuthMode == VD_AUTH_WPA2_PSK || p.Use8021X == 1 || p.AuthMode == VD_AUTH_WAPI_CERT;
        UnlockShared();
        bool queued = false;
        if (!authenticates || api.NIVR_IsWpaCapable())
            queued = QueueAction(ACTION_PROFILE, m_pCurrentProfile) == 1;
        const ConfigWindowParts parts = m_pMainDlg ? m_pMainDlg->Parts() : ConfigWindowParts();
        const bool promptIdle = !m_pMainDlg || (parts.promptPanel && !parts.promptShown);
        if (queued && promptIdle) {
            RunAction();
            done = true;
        }
    }
    if (done || m_nCountAfterResume > 5)
        return;
    ++m_nCountAfterResume;
    SetTimer(TIMER_RESUME_TICK, 1000);
}
