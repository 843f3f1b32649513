// The WPS page's sessions: push button and PIN (with the automatic walk over
// the access points that take a PIN), the status poll that follows them,
// the wait for the link on a received credential, the adapter's own button
// and Disconnect. Everything runs on the page's timers on the user-interface
// thread.
#include <string.h>

#include "lumio/links/HiddenWindowLink.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/WpsIds.h"
#include "lumio/wps/WpsStatus.h"

namespace {

const uint32_t kLinkConnected = 3;

bool Vista()
{
    return g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA;
}

} // namespace

// Common steps.

void CPageWPSDlg::StopHiddenRetry()
{
    if (IHiddenWindowLink* hidden = HiddenLink())
        hidden->StopRetryConnect();
}

void CPageWPSDlg::StopSessionTimers()
{
    EnableControl(IDC_WPS_RESCAN, true);
    EnableControl(IDC_WPS_PHY, true);
    EnableControl(IDC_WPS_PBC, m_nConfigMode != WPS_ROLE_REGISTRAR);
    if (m_nSessionKind != SESSION_PIN) {
        FillApList();
        UpdateButtons();
    }
    if (m_hWnd) {
        KillTimer(TIMER_STATUS);
        KillTimer(TIMER_LINK_WAIT);
    }
}

void CPageWPSDlg::EndSession(bool resetProgress)
{
    EnableControl(IDC_WPS_RESCAN, true);
    EnableControl(IDC_WPS_PHY, true);
    if (resetProgress)
        SetProgress(0);
    StopSessionTimers();
}

void CPageWPSDlg::BeginStatusPolling()
{
    IHiddenWindowLink::SetWpsSessionActive(true);
    m_nLinkWaitTicks = 1;
    EnableControl(IDC_WPS_RESCAN, false);
    EnableControl(IDC_WPS_PHY, false);
    SetProgress(5);
    if (m_hWnd)
        SetTimer(TIMER_STATUS, 200);
}

// The steps before a session: the WPS flag on, the page's timers off, the
// link down and, as enrollee, the old credentials gone.
void CPageWPSDlg::PrepareSession()
{
    g_WlanApi.NIVR_WriteWPSFlag(1);
    StopSessionTimers();
    DropLink();
    if (m_nConfigMode == WPS_ROLE_ENROLLEE)
        ClearCredentials();
}

// Starts the session the adapter is given, with the page's credentials and
// information elements, and follows its status; false (the session over and
// the WPS flag off) when the adapter refuses it.
bool CPageWPSDlg::RunSession(const VdWpsConfig& config, const char* prefix)
{
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_SetWPSMode(config) != 1) {
        SetStatus(CString(prefix) + "The adapter did not start the session");
        m_nSessionKind = SESSION_NONE;
        api.NIVR_WriteWPSFlag(0);
        EndSession(true);
        return false;
    }
    VdWpsProfileList list = WpsBoundedList(m_CredentialList);
    api.NIVR_SetWPSProfile(list);
    SecureZeroMemory(&list, sizeof list);
    api.NIVR_SetWPSAssociateIE(m_bAssociateIe ? 1 : 0);
    api.NIVR_SetWPSProbeReqIE(m_bProbeIe ? 1 : 0);
    BeginStatusPolling();
    return true;
}

// The link goes down before a session, so the adapter is free to scan for
// the registrar.
void CPageWPSDlg::DropLink()
{
    CWlanApiDll& api = g_WlanApi;
    if (Vista()) {
        api.NIVR_WlanDisconnect();
        api.NIVR_WlanDeleteAllWindowsProfiles();
    } else {
        api.NIVR_SetAuthMode(0);
        api.NIVR_Disassociate();
    }
    ::Sleep(600);
    api.NIVR_SetPreferWPSAPPhyType(static_cast<uint32_t>(m_nPhyFilter));
}

void CPageWPSDlg::ClearCredentials()
{
    SecureZeroMemory(&m_CredentialList, sizeof m_CredentialList);
    WriteProfiles();
    RefreshCredentialList();
}

bool CPageWPSDlg::ValidatePin(bool mayAsk)
{
    CString text;
    GetDlgItemText(IDC_WPS_PIN_EDIT, text);
    uint32_t value = 0;
    const WpsPinCheck check = CheckWpsPinText(text, &value);
    if (check == WpsPinCheck::WrongLength) {
        // From a timer the focus stays where it is: it would activate this
        // window over the one the user works in.
        if (mayAsk)
            m_editPin.SetFocus();
        m_editPin.ShowTip("Invaild Pin Code");
        return false;
    }
    if (check == WpsPinCheck::WrongChecksum) {
        // From a timer no box is shown: its loop would let the next tick in.
        if (!mayAsk) {
            SetStatus("Pin Code error");
            return false;
        }
        ShowMessageBox(this, "Pin Code error");
        if (m_hWnd)
            m_editPin.SetFocus();
        return false;
    }
    m_nPin = value;
    WriteProfiles();
    return true;
}

// Sessions.

void CPageWPSDlg::OnStartPbc()
{
    StopHiddenRetry();
    ReadControls();
    m_nSessionKind = SESSION_PBC;
    PrepareSession();
    SetStatus("Start PBC connection");
    UpdateButtons();
    EnableControl(IDC_WPS_PBC, true);
    RunSession(PbcWpsConfig(m_nConfigMode), "PBC - ");
}

// The next access point of the walk that takes a PIN; false (and a new
// scan) when none is left.
bool CPageWPSDlg::ChooseWalkAp()
{
    ++m_nWalkIndex;
    if (!m_bWalkActive) {
        SetTimer(TIMER_WALK, 120000);
        m_bWalkActive = true;
    }
    KillTimer(TIMER_WALK_STEP);
    SetTimer(TIMER_WALK_STEP, 5000);
    const int rows = ApRowCount();
    int found = -1;
    for (int row = m_nWalkIndex < 0 ? 0 : m_nWalkIndex; row < rows; ++row)
        if (WpsApTakesPin(m_ApRows[static_cast<size_t>(row)].id)) {
            found = row;
            break;
        }
    m_nWalkIndex = found;
    if (found >= 0)
        return true;
    KillTimer(TIMER_WALK_STEP);
    SetStatus(g_LangTable[IDS_RESCANNING]);
    OnRescan();
    return false;
}

void CPageWPSDlg::RestartPin(bool sameAp)
{
    if (sameAp && m_bAutoSelect)
        --m_nWalkIndex;  // the walk's search starts at the same row again
    m_bSameAp = sameAp;
    StartPin(false);
    m_bSameAp = false;
}

void CPageWPSDlg::OnStartPin()
{
    StartPin(true);
}

void CPageWPSDlg::StartPin(bool byUser)
{
    // A session restarted by the walk or the status poll: the poll of the
    // one before stops first, and no box comes up from its tick.
    if (!byUser && m_hWnd)
        KillTimer(TIMER_STATUS);
    StopHiddenRetry();
    ReadControls();
    if (!ValidatePin(byUser)) {
        if (!byUser)
            EndSession(true);
        return;
    }
    CWlanApiDll& api = g_WlanApi;
    m_nSessionKind = SESSION_PIN;
    if (!m_bSameAp)
        m_nNonceRetries = 0;
    if (!m_bAutoSelect)
        m_nWalkIndex = SelectedApRow();
    else if (!ChooseWalkAp())
        return;
    // Without an access point there is no session: the link and the WPS
    // flag stay as they are.
    const NDIS_WLAN_BSSID_EX* entry = ApEntry(m_nWalkIndex);
    if (!entry) {
        m_nWalkIndex = -1;
        m_nSessionKind = SESSION_NONE;
        SetStatus(g_LangTable[IDS_NOSELECTEDITEM]);
        return;
    }
    // The entry is copied: a scan result read while the link drops must
    // not move it.
    NDIS_WLAN_BSSID_EX ap = {};
    memcpy(&ap, entry, sizeof ap);
    PrepareSession();
    const int channel = api.NIVR_FrequencyToChannel(static_cast<int>(ap.Configuration.DSConfig));
    const VdWpsConfig config =
        PinWpsConfig(ap, static_cast<uint8_t>(channel > 0 && channel < 256 ? channel : 0), m_nPin, m_nConfigMode);
    CString status;
    status.Format("Start PIN connection - %s", static_cast<const char*>(m_ApRows[static_cast<size_t>(m_nWalkIndex)].ssid));
    SetStatus(status);
    if (m_nConfigMode == WPS_ROLE_REGISTRAR) {
        VdWpsCredential& own = m_CredentialList.Credentials[0];
        if (own.AuthType == VD_WPS_AUTH_OPEN && own.EncryType == VD_WPS_ENCR_NONE)
            own.KeyLength = 0;
    }
    api.NIVR_SetWPSAutoSelect(m_bAutoSelect ? 1 : 0);
    if (!RunSession(config, "PIN - "))
        m_nWalkIndex = -1;
}

void CPageWPSDlg::StartHardwarePbc()
{
    StopHiddenRetry();
    ReadControls();
    StopSessionTimers();
    if (m_listCredential.m_hWnd)
        m_listCredential.SetItemCount(0);
    SecureZeroMemory(&m_CredentialList, sizeof m_CredentialList);
    memset(m_Config.Bssid, 0, sizeof m_Config.Bssid);
    CWlanApiDll& api = g_WlanApi;
    if (Vista()) {
        api.NIVR_WlanDisconnect();
        api.NIVR_WlanDeleteAllWindowsProfiles();
    } else {
        api.NIVR_StopAuth();
        api.NIVR_SetAuthMode(0);
    }
    WriteProfiles();
    RefreshCredentialList();
    SetStatus("Start PBC connection");
    UpdateButtons();
    EnableControl(IDC_WPS_PBC, true);
    // The adapter's button started the session itself.
    BeginStatusPolling();
}

void CPageWPSDlg::OnDisconnect()
{
    CWlanApiDll& api = g_WlanApi;
    m_nSessionKind = SESSION_NONE;
    api.NIVR_WriteWPSFlag(0);
    if (m_hWnd) {
        KillTimer(TIMER_WALK_STEP);
        KillTimer(TIMER_WALK);
    }
    m_nWalkIndex = -1;
    m_bWalkActive = false;
    EndSession(true);
    IHiddenWindowLink::SetWpsSessionActive(false);
    if (Vista()) {
        api.NIVR_WPSDisconnect();
    } else {
        api.NIVR_Disassociate();
        api.NIVR_WriteWPSFlag(0);
    }
    SetStatus("");
    SetProgress(0);
    MarkCredentialRow(-1, -1);
    if (!Vista())
        NotifyMain(NOTIFY_APPLY_ACTIVE_PROFILE);
}

// The status poll.

void CPageWPSDlg::MoveOn(bool* restarted)
{
    switch (WpsMoveOnRule(m_nSessionKind, m_bAutoSelect != 0, m_nWalkIndex, ApRowCount())) {
    case WpsMoveOn::NextAp:
        KillTimer(TIMER_WALK_STEP);
        StartPin(false);
        *restarted = true;
        break;
    case WpsMoveOn::ForgetAp:
        m_nWalkIndex = -1;
        break;
    case WpsMoveOn::Nothing:
        break;
    }
}

bool CPageWPSDlg::PollStatus()
{
    CWlanApiDll& api = g_WlanApi;
    uint32_t word = 0;
    if ((api.NIVR_QueryWPSStatus(&word) & 0xFF) != 1)
        return false;
    const WpsStatusRow row = WpsStatusRowOf(word & ~static_cast<uint32_t>(VD_WPS_STATUS_PIN_SESSION));
    const CString prefix = (word & VD_WPS_STATUS_PIN_SESSION) ? "PIN - " : "PBC - ";
    const CString text = prefix + row.message;
    const bool pinInRange = m_nSessionKind == SESSION_PIN && m_nWalkIndex >= 0 && m_nWalkIndex < ApRowCount();
    bool restarted = false;
    switch (row.action) {
    case WpsStatusAction::None:
        SetStatus(text);
        if (row.progress >= 0)
            SetProgress(row.progress);
        break;
    case WpsStatusAction::Success:
        OnSessionSuccess(prefix);
        break;
    case WpsStatusAction::StopPolling:
        SetStatus(text);
        KillTimer(TIMER_STATUS);
        if (Vista())
            EndSession(true);
        MoveOn(&restarted);
        break;
    case WpsStatusAction::MoveOn:
        SetStatus(text);
        MoveOn(&restarted);
        break;
    case WpsStatusAction::RetrySameAp:
        SetStatus(text);
        // A wrong nonce restarts the same access point, a few times only.
        if (pinInRange && m_nNonceRetries < kWpsNonceRetries) {
            ++m_nNonceRetries;
            KillTimer(TIMER_WALK_STEP);
            RestartPin(true);
            restarted = true;
        } else {
            MoveOn(&restarted);
        }
        break;
    case WpsStatusAction::EndAndMoveOn:
        EndSession(true);
        SetStatus(text);
        SetProgress(0);
        MoveOn(&restarted);
        break;
    case WpsStatusAction::EapFailed:
        EndSession(true);
        SetStatus(text);
        SetProgress(0);
        if (!m_bAutoSelect) {
            if (Vista()) {
                api.NIVR_WPSDisconnect();
                IHiddenWindowLink::SetWpsSessionActive(false);
            } else {
                OnDisconnect();
                SetStatus(text);
            }
        }
        MoveOn(&restarted);
        break;
    case WpsStatusAction::RestartWalk:
        SetStatus(prefix);
        if (pinInRange && m_bAutoSelect) {
            KillTimer(TIMER_WALK_STEP);
            EndSession(true);
            StartPin(false);
            restarted = true;
        } else {
            MoveOn(&restarted);
        }
        break;
    }
    return restarted;
}

void CPageWPSDlg::OnSessionSuccess(const CString& prefix)
{
    CWlanApiDll& api = g_WlanApi;
    KillTimer(TIMER_WALK);
    KillTimer(TIMER_WALK_STEP);
    m_nWalkIndex = -1;
    m_nSessionKind = SESSION_NONE;
    m_bWalkActive = false;
    FillApList();
    UpdateButtons();
    EndSession(false);
    SetProgress(100);
    // The driver's list is read through the one clamped accessor: a count
    // or length beyond its field never reaches the store or the list.
    VdWpsProfileList received = {};
    if (api.NIVR_QueryWPSProfile(&received) == 1) {
        m_CredentialList = WpsBoundedList(received);
        SecureZeroMemory(&received, sizeof received);
    } else {
        SecureZeroMemory(&m_CredentialList, sizeof m_CredentialList);
    }
    uint32_t channel = 0;
    if (api.NIVR_QueryWPSAPChannel(&channel) == 1 && channel > 0 && channel < 256)
        m_nApChannel = static_cast<uint8_t>(channel);
    WriteProfiles();
    RefreshCredentialList();
    MarkCredentialRow(m_nCurrentCredential, 1);
    if (WpsCredentialCount(m_CredentialList) > 0) {
        m_nLinkWaitTicks = 1;
        NotifyMain(NOTIFY_WPS_CONNECT);
        if (m_hWnd)
            SetTimer(TIMER_LINK_WAIT, 2000);
    }
    SetStatus(prefix + "Get WPS profile successfully.");
}

// The link wait.

bool CPageWPSDlg::IsLinkedToCredential()
{
    CWlanApiDll& api = g_WlanApi;
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    VdWlanStatus link = {};
    api.NIVR_QueryWLANStatus(&link, query);
    VdWpsConfig config = {};
    VdWpsProfileList stored = {};
    api.NIVR_ReadWPSProfile(&config, &stored);
    const int current = m_nCurrentCredential;
    const bool linked = current >= 0 && static_cast<uint32_t>(current) < WpsCredentialCount(stored) &&
                        WpsLinkMatches(link, stored.Credentials[current]);
    SecureZeroMemory(&stored, sizeof stored);
    return linked;
}

// One tick of the wait; false when the tick ends here.
bool CPageWPSDlg::LinkWaitTick()
{
    CWlanApiDll& api = g_WlanApi;
    WpsLinkWaitInputs in;
    in.credentials = WpsCredentialCount(m_CredentialList);
    int flag = 0;
    if (in.credentials)
        api.NIVR_ReadWPSFlag(&flag);
    in.wpsFlag = flag != 0;
    in.linked = in.credentials && in.wpsFlag && IsLinkedToCredential();
    in.windowsManages = in.credentials && api.NIVR_IsZeroConfig() == 2;
    in.sessionActive = g_bWpsSessionActive != 0;
    in.ticks = m_nLinkWaitTicks;
    const WpsLinkWaitStep step = WpsLinkWait(in);
    if (step.stop) {
        m_nLinkWaitTicks = 1;
        KillTimer(TIMER_LINK_WAIT);
        return true;
    }
    MarkCredentialRow(m_nCurrentCredential, step.mark);
    if (step.mark == 0) {
        EnableControl(IDC_WPS_RESCAN, true);
        EnableControl(IDC_WPS_PHY, true);
    }
    if (step.clearStatus) {
        SetStatus("");
        SetProgress(0);
        return false;
    }
    IHiddenWindowLink::SetWpsSessionActive(step.sessionActive);
    if (step.askConnect)
        NotifyMain(NOTIFY_WPS_CONNECT);
    m_nLinkWaitTicks = step.ticks;
    return true;
}

// The timers.

void CPageWPSDlg::OnTimer(UINT_PTR id)
{
    CWlanApiDll& api = g_WlanApi;
    VdWlanStatus link = {};
    api.NIVR_QueryWLANStatus(&link, VdStatusQuery());
    const bool credentials = WpsCredentialCount(m_CredentialList) > 0;
    EnableControl(IDC_WPS_IMPORT, credentials && MayEditProfiles());
    EnableControl(IDC_WPS_ROTATE, credentials);

    if (::InterlockedCompareExchange(&g_bWpsScanReady, 0, 0)) {
        ::InterlockedExchange(&g_bWpsScanReady, 0);
        ReadScanResult();
        UpdateButtons();
        EnableControl(IDC_WPS_RESCAN, true);
        EnableControl(IDC_WPS_PBC, m_nConfigMode != WPS_ROLE_REGISTRAR);
        if (m_bAutoSelect && m_nSessionKind == SESSION_PIN && m_nWalkIndex == -1)
            StartPin(false);  // the walk starts again at the first row
    }

    bool restarted = false;
    switch (id) {
    case TIMER_WALK:
        KillTimer(TIMER_WALK);
        m_nWalkIndex = -1;
        m_nSessionKind = SESSION_NONE;
        m_bWalkActive = false;
        EndSession(true);
        OnDisconnect();
        break;
    case TIMER_WALK_STEP:
        KillTimer(TIMER_WALK_STEP);
        if (link.State != kLinkConnected) {
            EndSession(true);
            StartPin(false);
        }
        break;
    case TIMER_STATUS:
        restarted = PollStatus();
        break;
    case TIMER_LINK_WAIT:
        if (!LinkWaitTick())
            return;
        break;
    default:
        // TIMER_SCAN serves the scan flag above; the adapter's button is
        // polled by the hidden window, which hands a press to the page.
        break;
    }
    if (!restarted)
        ShowProgressColours();
}
