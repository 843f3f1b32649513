// The hidden window's events: Nivex's window messages, what the
// supplicant's callback hands over, the identity prompts, standby, resume
// and the end of the session.
#include "lumio/hidden/HideDlg.h"

#include <memory>
#include <new>

#include "lumio/events/AuthEvents.h"
#include "lumio/events/AuthLog.h"
#include "lumio/eap/IdentityPrompt.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/binding/WlanApiDll.h"

LRESULT CHideDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CTrayIcon::TaskbarCreatedMessage())
        m_tray.Restore(m_hWnd);  // the shell started again
    else if (message == WM_POWERBROADCAST)
        OnPowerBroadcast(wParam);
    else if (message == WM_ENDSESSION)
        OnEndSession(wParam != 0 && (lParam & ENDSESSION_LOGOFF) != 0);
    return CDialog::WindowProc(message, wParam, lParam);
}

void CHideDlg::OnPowerBroadcast(WPARAM event)
{
    if (!NivexLoaded())
        return;
    CWlanApiDll& api = g_WlanApi;
    if (event == PBT_APMSUSPEND) {
        if (api.NIVR_IsWpaCapable())
            api.NIVR_Release();
        // The WPS button stays armed: it is polled again once the common
        // tick is back.
        const bool wpsButton = m_bWpsButtonArmed;
        KillAllTimers();
        m_bWpsButtonArmed = wpsButton;
    } else if (event == PBT_APMRESUMEAUTOMATIC) {
        // What runs at rest comes back: the common tick, which carries the
        // radio check, the adapter check and the WPS button. Timers 1 and 2
        // would carry nothing beside it.
        m_bLinkTimer = SetTimer(TIMER_LINK, 1000) != 0;
        if (!m_bLinkTimer)
            SetTimer(TIMER_ADAPTER_RETRY, 2000);
        if (m_nOs < VD_OS_VISTA) {
            if (!ZeroConfig())
                SetTimer(TIMER_RESUME_TICK, 1000);
        } else {
            m_nInitRetries = 0;
            u32 state = 0;
            api.NIVR_QueryInitState(&state);
            if (state == 1)
                RunQueueRescan();
            else
                SetTimer(TIMER_DRIVER_READY, 2000);
        }
    }
}

void CHideDlg::OnEndSession(bool loggingOff)
{
    // Only a log-off that really happens ends the use of Nivex; a query
    // that another program refuses leaves everything running.
    if (!loggingOff || m_nOs >= VD_OS_VISTA || !NivexLoaded())
        return;
    KillAllTimers();
    KillTimer(TIMER_RESUME_TICK);
    KillTimer(TIMER_CONSOLE);
    m_passwordWait.Abandon();
    ReleaseNivex();
}

LRESULT CHideDlg::OnScanFailed(WPARAM wParam, LPARAM lParam)
{
    if (OpenConfigWindow())
        TellWatchers([&](IHiddenWindowWatcher& w) { w.ScanFailed(wParam, lParam); });
    return 0;
}

LRESULT CHideDlg::OnRadioOn(WPARAM, LPARAM)
{
    m_nTimer9Id = SetTimer(TIMER_RECONNECT, 4000);
    m_nTimer8Id = SetTimer(TIMER_RESCAN, 8000);
    return 0;
}

LRESULT CHideDlg::OnCcxEvent(WPARAM wParam, LPARAM lParam)
{
    if (m_pMainDlg) {
        const UINT message = GetCurrentMessage()->message;
        TellWatchers([&](IHiddenWindowWatcher& w) { w.CcxEvent(message, wParam, lParam); });
    }
    return 0;
}

LRESULT CHideDlg::OnInterfaceArrived(WPARAM, LPARAM)
{
    m_nTimer9Id = SetTimer(TIMER_RECONNECT, 4000);
    return 0;
}

LRESULT CHideDlg::OnEapUiDone(WPARAM wParam, LPARAM)
{
    if (IConfigWindow* config = OpenConfigWindow())
        config->Window().EnableWindow(wParam == 1);
    return 0;
}

LRESULT CHideDlg::OnEapUiThreadEnd(WPARAM, LPARAM)
{
    if (OpenConfigWindow())
        TellWatchers([](IHiddenWindowWatcher& w) { w.EapConfigEnded(); });
    return 0;
}

LRESULT CHideDlg::OnPrivateMessage(WPARAM, LPARAM)
{
    if (!NivexLoaded())
        return 0;
    u32 value = 0;
    g_WlanApi.NIVR_QueryPrivateMsg(&value);
    m_bPrivateMsg = (value & 1) ? 1 : 0;
    if (m_pMainDlg) {
        const bool on = m_bPrivateMsg != 0;
        TellWatchers([on](IHiddenWindowWatcher& w) { w.PrivateMessageChanged(on); });
    }
    return 0;
}

LRESULT CHideDlg::OnMediaConnect(WPARAM, LPARAM)
{
    if (!NivexLoaded())
        return 0;
    LockShared();
    const bool wep = m_pCurrentProfile && m_pCurrentProfile->CipherMode == VD_CIPHER_WEP && m_pCurrentProfile->Use8021X == 0;
    VdProfile copy = {};
    if (wep)
        copy = *m_pCurrentProfile;
    UnlockShared();
    if (wep)
        g_WlanApi.NIVR_SetWEPKey(&copy);
    SecureZeroMemory(&copy, sizeof copy);
    if (OpenConfigWindow())
        TellWatchers([](IHiddenWindowWatcher& w) { w.MediaConnected(); });
    return 0;
}

LRESULT CHideDlg::OnAuthRefused(WPARAM refused, LPARAM)
{
    // The identity or password was refused (1), or the exchange timed out
    // (0): unless the profile is bound to an access point, the adapter is
    // kept off the network until the user has answered the re-entry panel,
    // or, for a pass phrase, until the profile is activated again.
    if (!NivexLoaded())
        return 0;
    // Without the configuration window the refusal is the log's alone.
    const bool window = m_pMainDlg && m_pMainDlg->Parts().reentryPanel;
    LockShared();
    const RefusalAction action = InvalidCredentialsAction(m_pCurrentProfile, window);
    UnlockShared();
    if (action == RefusalAction::LogOnly)
        return 0;
    CWlanApiDll& api = g_WlanApi;
    SetAutoReconnect(false, AutoReconnectReason::CredentialsRefused);
    api.NIVR_Disassociate();
    api.NIVR_SetSSID(UnassociatedSsid());
    SetAuthFailState(refused ? 1 : 0);
    std::unique_ptr<VdProfile> current(new (std::nothrow) VdProfile());
    if (!current)
        return 0;
    LockShared();
    *current = *m_pCurrentProfile;
    UnlockShared();
    if (action == RefusalAction::AskAgain)
        m_pMainDlg->AskCredentialsAgain(refused != 0, *current);
    else
        TellKeyRefused(*current);
    SecureZeroMemory(current.get(), sizeof *current);
    return 0;
}

void CHideDlg::TellKeyRefused(const VdProfile& profile)
{
    const std::string text =
        KeyRefusedNotice(g_LangTable[IDS_MSG_PSK_REFUSED], profile.ProfileName, sizeof profile.ProfileName);
    // One notice at a time, telling the newest refusal: a notice that waits
    // takes the new text.
    if (m_pKeyNotice) {
        m_pKeyNotice->SetText(text.c_str());
        return;
    }
    CMessageBoxDlg notice(*this, NoticeFront());
    notice.m_strText = text.c_str();
    m_pKeyNotice = &notice;
    ShowMessageBox(this, notice);
    m_pKeyNotice = nullptr;
}

CWnd* CHideDlg::NoticeFront() const
{
    IConfigWindow* config = OpenConfigWindow();
    return config ? &config->Window() : nullptr;
}

int CHideDlg::Notice(LPCSTR text)
{
    CMessageBoxDlg notice(*this, NoticeFront());
    notice.m_strText = text;
    return ShowMessageBox(this, notice);
}

LRESULT CHideDlg::OnPasswordAsked(WPARAM, LPARAM)
{
    SetAutoReconnect(false, AutoReconnectReason::PasswordAsked);
    bool shown = false;
    IConfigWindow* config = OpenConfigWindow();
    // The question asks for the profile it was raised for.
    std::unique_ptr<VdProfile> asking(new (std::nothrow) VdProfile());
    if (config && asking && m_passwordWait.AskingProfile(asking.get())) {
        config->Window().PostMessage(WM_VD_PEAP_PROMPT, kPromptOpen, 0);
        shown = config->ShowIdentityPrompt(*asking, &m_passwordWait);
    }
    if (asking)
        SecureZeroMemory(asking.get(), sizeof *asking);
    if (!shown)
        m_passwordWait.Answer(PROMPT_SKIPPED, nullptr, nullptr);
    return 0;
}

LRESULT CHideDlg::OnPromptAnswered(WPARAM result, LPARAM)
{
    if (result != PROMPT_CANCELLED && result != PROMPT_SKIPPED)
        SetAutoReconnect(true, AutoReconnectReason::PromptAnswered);
    // The requests that waited for the answer run now.
    if (NivexLoaded() && QueueShouldRun())
        RunAction();
    return 0;
}

LRESULT CHideDlg::OnApplyActive(WPARAM, LPARAM)
{
    if (m_pMainDlg && m_pMainDlg->Parts().profilePage)
        TellWatchers([](IHiddenWindowWatcher& w) { w.ActiveProfileToApply(); });
    return 0;
}

int CHideDlg::PromptIdentity(VdProfile& request)
{
    SetAutoReconnect(false, AutoReconnectReason::IdentityPrompt);
    const ConfigWindowParts parts = m_pMainDlg ? m_pMainDlg->Parts() : ConfigWindowParts();
    if (!parts.promptPanel || !m_pCurrentProfile)
        return 0;
    if (parts.promptShown)
        return 2;
    if (g_nAuthFailState < 3) {
        SetAuthFailState(3);
        return 0;
    }
    // The prompt answers the request that runs, whatever arrives meanwhile.
    VdProfile asked = request;
    m_pMainDlg->Window().SendMessage(WM_VD_PEAP_PROMPT, kPromptOpen, 0);
    char identity[128] = "", password[128] = "";
    const int result = m_pMainDlg->RunIdentityPrompt(asked, identity, password);
    SecureZeroMemory(&asked, sizeof asked);
    if (result != PROMPT_CANCELLED) {
        SetAutoReconnect(true, AutoReconnectReason::PromptAnswered);
        ApplyPromptAnswer(request, identity, password);
        // The current profile is the running one (requests that arrive
        // while it runs wait): its reconnections take the answer too.
        LockShared();
        if (SameProfile(*m_pCurrentProfile, request))
            ApplyPromptAnswer(*m_pCurrentProfile, identity, password);
        UnlockShared();
    }
    SecureZeroMemory(identity, sizeof identity);
    SecureZeroMemory(password, sizeof password);
    return result;
}

int CHideDlg::CheckSsoPrompt(VdProfile& request)
{
    VdSsoRecord sso = {};
    g_WlanApi.NIVR_ReadSSOStatus(&sso);
    sso.SavedPassword[sizeof sso.SavedPassword - 1] = 0;
    const bool ask = sso.SSOEnable == 1 && lstrcmpA(sso.SavedPassword, "2") == 0;
    SecureZeroMemory(&sso, sizeof sso);
    if (!ask)
        return 0;
    // The prompt is answered in the lower frame.
    if (!m_pMainDlg)
        OpenMainDialog(true);
    return PromptIdentity(request);
}
