// The hidden window's connect requests: queueing, running each kind with
// Nivex, the pages' requests, rebuilding the current profile from the
// stored settings and connecting with received WPS credentials.
#include "lumio/hidden/HideDlg.h"

#include <memory>
#include <new>

#include "lumio/events/AuthEvents.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/util/NivexWorker.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/util/TransmitSetting.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/wps/WpsCredentials.h"
#include "platform/mfc/afxthread.h"

namespace {

UINT __cdecl RenewIpThreadProc(LPVOID)
{
    // The table may be cleared while the thread runs (the library stays
    // loaded for the thread): the function is looked up once, at the start.
    if (auto renew = g_WlanApi.NIVR_RenewIPAddr)
        renew();
    return 0;
}

const u32 kCcxFlag = 0x04000000u;

// A profile names the network it joins, by SSID or by BSSID: an empty
// record would join any network, and never becomes the current profile.
bool Joinable(const VdProfile& profile)
{
    return profile.SSID.SsidLength != 0 || profile.FixedBssid == 1;
}

} // namespace

int CHideDlg::QueueAction(int nType, const void* pData)
{
    ConnectAction action;
    if (!ConnectAction::FromRequest(nType, pData, &action))
        return 0;
    if (nType == ACTION_PROFILE) {
        if (!m_pCurrentProfile || !Joinable(*static_cast<const VdProfile*>(pData)))
            return 0;
        // While an entry runs (its prompt may be up) or the supplicant's
        // password question waits, the current profile stays the one that
        // asks; this request becomes current when it runs.
        if (!m_queue.Running() && !m_passwordWait.Pending())
            MakeCurrent(*static_cast<const VdProfile*>(pData));
    }
    m_queue.Add(std::move(action));
    return QueueShouldRun() ? 1 : 0;
}

bool CHideDlg::QueueShouldRun()
{
    const bool prompt = PromptVisible() || m_passwordWait.Pending();
    LockShared();
    const bool run = m_queue.ShouldRunNow(m_pCurrentProfile, prompt);
    UnlockShared();
    return run;
}

void CHideDlg::RunQueueRescan()
{
    if (QueueAction(ACTION_RESCAN, nullptr))
        RunAction();
}

void CHideDlg::RunAction()
{
    CWlanApiDll& api = g_WlanApi;
    // Called again from a prompt's message loop: the run in progress takes
    // what arrived when its entry ends.
    if (m_queue.Running())
        return;
    if (m_bDelayedConnect) {
        m_bDelayedConnect = 0;
        m_nTimer8Id = SetTimer(TIMER_RESCAN, 8000);
    }
    while (!m_queue.Empty() && NivexLoaded()) {
        ConnectAction& head = m_queue.Head();
        bool stop = false;
        switch (head.type) {
        case ACTION_RESCAN:
            if (m_pMainDlg)
                TellWatchers([](IHiddenWindowWatcher& w) { w.RescanQueued(); });
            break;
        case ACTION_PROFILE:
            if (RadioOn() && head.profile)
                RunProfileRequest(head, &stop);
            break;
        case ACTION_SSID:
            m_bPrivateMsg = 0;
            api.NIVR_SetSSID(head.ssid);
            {
                u32 word = 0;
                if (api.NIVR_ReadCCX2Cont(&word))
                    api.NIVR_SetCCXInfo(1, word);
            }
            break;
        case ACTION_BSSID: {
            m_bPrivateMsg = 0;
            NDIS_802_11_MAC_ADDRESS bssid;
            memcpy(bssid, head.bssid, sizeof bssid);
            api.NIVR_SetBSSID(&bssid);
            u32 word = 0;
            if (api.NIVR_ReadCCX2Cont(&word) == 1)
                api.NIVR_SetCCXInfo(1, word);
            break;
        }
        case ACTION_WPS:
            if (RadioOn() && head.wps)
                api.NIVR_ConnectWPSProfile(*head.wps);
            break;
        default:
            break;
        }
        // The running entry stayed the head: a prompt pumps messages, but
        // requests that arrived meanwhile only joined the queue behind it.
        m_queue.PopHead();
        // A cancelled prompt drops its own request; those that arrived
        // while it was up (a connect that ended it) run now.
        if (stop && !(NivexLoaded() && QueueShouldRun()))
            return;
    }
}

void CHideDlg::MakeCurrent(const VdProfile& profile)
{
    LockShared();
    if (m_pCurrentProfile && &profile != m_pCurrentProfile)
        memcpy(m_pCurrentProfile, &profile, sizeof(VdProfile));
    UnlockShared();
}

void CHideDlg::RunProfileRequest(ConnectAction& action, bool* stop)
{
    CWlanApiDll& api = g_WlanApi;
    VdProfile& request = *action.profile;
    MakeCurrent(request);
    api.NIVR_StopAuth();
    if (m_nOs < VD_OS_VISTA)
        ::Sleep(100);
    int wps = 0;
    api.NIVR_ReadWPSFlag(&wps);
    VdWpsConfig wpsConfig = {};
    VdWpsProfileList credentials = {};
    api.NIVR_ReadWPSProfile(&wpsConfig, &credentials);
    if (wps && WpsCredentialCount(credentials) >= 1)
        SetTimer(TIMER_WPS_WAIT, 10000);
    SecureZeroMemory(&credentials, sizeof credentials);

    if (m_nOs < VD_OS_VISTA && api.NIVR_IsWpaCapable()) {
        const bool eap = request.AuthMode == VD_AUTH_WPA || request.AuthMode == VD_AUTH_WPA2 ||
                         ((request.AuthMode == VD_AUTH_OPEN || request.AuthMode == VD_AUTH_SHARED) && request.Use8021X);
        if (eap) {
            // A prompt writes its answer into the request itself.
            if (PromptsForOneTimePassword(request) && PromptIdentity(request) == 2) {
                *stop = true;
                return;
            }
            if ((request.AuthenProtocol == VD_EAP_LEAP || request.AuthenProtocol == VD_EAP_FAST) &&
                CheckSsoPrompt(request) == 2) {
                *stop = true;
                return;
            }
            // A log-off while the prompt was up may have released Nivex.
            if (!NivexLoaded()) {
                *stop = true;
                return;
            }
        }
    }
    if (m_nOs < VD_OS_VISTA && request.AuthMode == VD_AUTH_WAPI_CERT) {
        LockShared();
        memcpy(request.UserCertPath, m_pCurrentProfile->UserCertPath, sizeof request.UserCertPath);
        memcpy(request.ASCertPath, m_pCurrentProfile->ASCertPath, sizeof request.ASCertPath);
        UnlockShared();
    }
    m_bCcxFlag = false;
    if (m_nOs < VD_OS_VISTA) {
        Pause(1500);
        if (!NivexLoaded()) {
            *stop = true;
            return;
        }
        if (request.CipherMode == VD_CIPHER_TKIP_MFP || request.CipherMode == VD_CIPHER_AES_MFP) {
            m_bCcxFlag = true;
            request.CipherMode = request.CipherMode == VD_CIPHER_TKIP_MFP ? VD_CIPHER_TKIP : VD_CIPHER_AES;
        }
    }
    api.NIVR_SetWLANProfile(&request);
    StartNivexWorker(RenewIpThreadProc, nullptr);
    if (AuthenticatesWith8021X(request)) {
        // Posted: a connect asked for from the main dialog (the security
        // editor's OK) ends there by showing the link status, and the log
        // panel must come after that, not be hidden by it.
        if (IConfigWindow* config = OpenConfigWindow())
            config->Window().PostMessage(WM_VD_AUTH_STATUS, kAuthLogBeforeVista, 0);
    }
    u32 word = 0;
    if (api.NIVR_ReadCCX2Cont(&word)) {
        if (m_nOs < VD_OS_VISTA) {
            word = m_bCcxFlag ? (word | kCcxFlag) : (word & ~kCcxFlag);
            api.NIVR_WriteRegValue("CCX2Control", REG_DWORD, &word, sizeof word);
        }
        api.NIVR_SetCCXInfo(1, word);
    }
    m_bPrivateMsg = 0;
    SetTimer(TIMER_RETRY_CONNECT, static_cast<UINT>(api.m_nRetryConnectTimer) * 1000u);
}

LRESULT CHideDlg::OnConnectRequest(WPARAM source, LPARAM)
{
    if (!NivexLoaded() || !m_pMainDlg)
        return 0;
    const _ACTION_DATA* request = nullptr;
    if (source == CONNECT_FROM_SURVEY) {
        SetAutoReconnect(true, AutoReconnectReason::SurveyConnect);
        SetActiveProfileLoaded(false);
        g_WlanApi.NIVR_WriteRegValue("CurProfile", REG_SZ, "", 0);
        m_pMainDlg->NoteSurveyConnect();
        request = m_pMainDlg->PendingRequest(CONNECT_FROM_SURVEY);
    } else if (source == CONNECT_FROM_PROFILES || source == CONNECT_FROM_ADVANCE) {
        request = m_pMainDlg->PendingRequest(static_cast<int>(source));
    } else {
        return Default();
    }
    if (request && QueueAction(request->nType, request->pData))
        RunAction();
    return 0;
}

bool CHideDlg::ReconnectWithCurrentProfile()
{
    if (!m_pCurrentProfile)
        return false;
    // A copy taken under the lock: the supplicant's callback may write the
    // current profile meanwhile.
    std::unique_ptr<VdProfile> copy(new (std::nothrow) VdProfile());
    if (!copy)
        return false;
    LockShared();
    *copy = *m_pCurrentProfile;
    UnlockShared();
    copy->SkipPhySetup = 0;
    const int run = QueueAction(ACTION_PROFILE, copy.get());
    SecureZeroMemory(copy.get(), sizeof *copy);
    if (run)
        RunAction();
    return true;
}

bool CHideDlg::CurrentProfileJoinsByBssid()
{
    LockShared();
    const bool byBssid = m_pCurrentProfile && m_pCurrentProfile->FixedBssid == 1;
    UnlockShared();
    return byBssid;
}

void CHideDlg::ReconnectCurrent(int bApplyAdvance, int bRunNow)
{
    if (!g_bAutoReconnect || !m_pScratchProfile)
        return;
    CWlanApiDll& api = g_WlanApi;
    VdProfile& scratch = *m_pScratchProfile;
    SecureZeroMemory(&scratch, sizeof scratch);
    int wps = 0;
    api.NIVR_ReadWPSFlag(&wps);
    VdWpsConfig wpsConfig = {};
    VdWpsProfileList credentials = {};
    api.NIVR_ReadWPSProfile(&wpsConfig, &credentials);
    const bool haveCredentials = WpsCredentialCount(credentials) >= 1;
    SecureZeroMemory(&credentials, sizeof credentials);
    u32 ccx = 0;
    api.NIVR_ReadCCX2Cont(&ccx);
    scratch.CCX2Control = ccx;
    if (bApplyAdvance == 1) {
        VdAdvanceConfig config = {};
        api.NIVR_ReadAdvanceCfgData(&config);
        api.NIVR_SetAdvanceSetting(AdvanceSettingFromConfig(config));
        // The station configuration is read as the driver keeps it; the
        // profile record has no field of its own for it or for the
        // country word, and the stored profile read below fills the rest.
        VdStaConfig sta = {};
        api.NIVR_QuerySTAConfig(&sta);
    }
    SetActiveProfileLoaded(false);
    if (!wps) {
        char name[128] = "";
        const int named = api.NIVR_ReadActiveProfileName(name);
        name[sizeof name - 1] = 0;
        if (named == 1 && name[0] && api.NIVR_ReadProfileData(&scratch, name) == 1)
            SetActiveProfileLoaded(true);
    }
    if (wps && haveCredentials && ConnectWithWpsCredentials())
        return;
    // Without an active profile (or WPS credentials) there is nothing to
    // join: an empty profile would join any network.
    if (!g_bActiveProfileLoaded) {
        SecureZeroMemory(&scratch, sizeof scratch);
        return;
    }
    scratch.SkipPhySetup = static_cast<uint32_t>(bApplyAdvance);
    if (bRunNow == 1 && QueueAction(ACTION_PROFILE, &scratch))
        RunAction();
}

bool CHideDlg::ConnectWithWpsCredentials()
{
    if (!NivexLoaded() || ZeroConfig())
        return false;
    CWlanApiDll& api = g_WlanApi;
    VdWpsConfig wpsConfig = {};
    VdWpsProfileList credentials = {};
    api.NIVR_ReadWPSProfile(&wpsConfig, &credentials);
    const bool haveCredentials = WpsCredentialCount(credentials) >= 1;
    SecureZeroMemory(&credentials, sizeof credentials);
    if (!haveCredentials)
        return false;
    api.NIVR_StopAuth();
    Pause(100);
    // A log-off during the pause may have released Nivex.
    if (NivexLoaded()) {
        ConnectWpsProfile();
        SetTimer(TIMER_WPS_WAIT, 10000);
    }
    return true;
}

void CHideDlg::ConnectWpsProfile()
{
    CWlanApiDll& api = g_WlanApi;
    VdWpsConfig config = {};
    VdWpsProfileList list = {};
    api.NIVR_ReadWPSProfile(&config, &list);
    const int count = static_cast<int>(WpsCredentialCount(list));
    if (count <= 0 || !m_pWpsCredential) {
        SecureZeroMemory(&list, sizeof list);
        return;
    }
    api.NIVR_StopAuth();
    if (m_nOs < VD_OS_VISTA)
        Pause(3000);
    const int chosen = ChooseWpsCredential(count);
    memcpy(m_pWpsCredential, &list.Credentials[chosen], sizeof(VdWpsCredential));
    SecureZeroMemory(&list, sizeof list);
    if (QueueAction(ACTION_WPS, m_pWpsCredential))
        RunAction();
    PassWpsCredentialTurn(count);
    if (m_pMainDlg)
        TellWatchers([](IHiddenWindowWatcher& w) { w.WpsCredentialInUse(g_nWpsProfileIndex); });
}
