#include "WlanNotify.h"

#include <stddef.h>
#include <string.h>

#include <new>

#include "DebugLog.h"
#include "DiagTexts.h"
#include "Frame.h"
#include "FuncNativeWiFi.h"
#include "NivexTypes.h"
#include "SentMessageWait.h"
#include "WlanBinding.h"
#include "WlanEngine.h"
#include "WorkerThread.h"

namespace wlannotify {

namespace {

const char* Pick(const char* const* table, size_t n, DWORD index)
{
    return index < n ? table[index] : nullptr;
}

}  // namespace

const char* AcmName(DWORD code)
{
    static const char* const kNames[] = {
        nullptr,
        "wlan_notification_acm_autoconf_enabled",
        "wlan_notification_acm_autoconf_disabled",
        "wlan_notification_acm_background_scan_enabled",
        "wlan_notification_acm_background_scan_disabled",
        "wlan_notification_acm_bss_type_change",
        "wlan_notification_acm_power_setting_change",
        "wlan_notification_acm_scan_complete",
        "wlan_notification_acm_scan_fail",
        "wlan_notification_acm_connection_start",
        "wlan_notification_acm_connection_complete",
        "wlan_notification_acm_connection_attempt_fail",
        "wlan_notification_acm_filter_list_change",
        "wlan_notification_acm_interface_arrival",
        "wlan_notification_acm_interface_removal",
        "wlan_notification_acm_profile_change",
        "wlan_notification_acm_profile_name_change",
        "wlan_notification_acm_profiles_exhausted",
        "wlan_notification_acm_network_not_available",
        "wlan_notification_acm_network_available",
        "wlan_notification_acm_disconnecting",
        "wlan_notification_acm_disconnected",
    };
    return Pick(kNames, sizeof kNames / sizeof kNames[0], code);
}

const char* MsmName(DWORD code)
{
    static const char* const kNames[] = {
        "wlan_notification_msm_start",
        "wlan_notification_msm_associating",
        "wlan_notification_msm_associated",
        "wlan_notification_msm_authenticating",
        "wlan_notification_msm_connected",
        "wlan_notification_msm_roaming_start",
        "wlan_notification_msm_roaming_end",
        "wlan_notification_msm_radio_state_change",
        "wlan_notification_msm_signal_quality_change",
        "wlan_notification_msm_disassociating",
        "wlan_notification_msm_disconnected",
        "wlan_notification_msm_peer_join",
        "wlan_notification_msm_peer_leave",
    };
    return Pick(kNames, sizeof kNames / sizeof kNames[0], code);
}

const char* ConnectionModeName(DWORD mode)
{
    static const char* const kNames[] = {
        "wlan_connection_mode_profile\n",         "wlan_connection_mode_temporary_profile\n",
        "wlan_connection_mode_discovery_secure\n", "wlan_connection_mode_discovery_unsecure\n",
        "wlan_connection_mode_auto\n",            "wlan_connection_mode_invalid\n",
    };
    const char* name = Pick(kNames, sizeof kNames / sizeof kNames[0], mode);
    return name ? name : "unknown\n";
}

const char* BssTypeName(DWORD type)
{
    switch (type) {
    case 1: return "dot11_BSS_type_infrastructure\n";
    case 2: return "dot11_BSS_type_independent\n";
    case 3: return "dot11_BSS_type_any\n";
    default: return "unknown\n";
    }
}

const char* PowerSettingName(DWORD setting)
{
    static const char* const kNames[] = {
        "wlan_power_setting_no_saving\n",      "wlan_power_setting_low_saving\n",
        "wlan_power_setting_medium_saving\n",  "wlan_power_setting_maximum_saving\n",
        "wlan_power_setting_invalid\n",
    };
    const char* name = Pick(kNames, sizeof kNames / sizeof kNames[0], setting);
    return name ? name : "unknown\n";
}

}  // namespace wlannotify

using namespace wlannotify;

namespace {

constexpr char kTag[] = "NativeWiFi callback : ";
// A connection notification up to its variable profile document.
constexpr DWORD kConnectionDataSize = offsetof(wlan::WLAN_CONNECTION_NOTIFICATION_DATA, strProfileXml);

void LogName(const char* name)
{
    if (name)
        DebugLog("%s%s\n", kTag, name);
}

// The notification object whose callback the thread runs now, if any.
thread_local CWlanNotify* t_serving = nullptr;

// What a worker ends for a callback that asked for the end: the object (or
// null), the client handle (or null), the service's close, and a reference
// to the service's library held until the worker is done.
struct Retirement {
    CWlanNotify* notify;
    HANDLE client;
    wlan::PfnWlanCloseHandle close;
    HMODULE service;
};

HMODULE ReferenceToModuleOf(const void* address)
{
    HMODULE module = nullptr;
    if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCSTR>(address), &module))
        return nullptr;
    return module;
}

DWORD FirstWord(const wlan::WLAN_NOTIFICATION_DATA& data, bool* ok)
{
    DWORD word = 0;
    *ok = data.pData && data.dwDataSize >= sizeof word;
    if (*ok)
        memcpy(&word, data.pData, sizeof word);
    return word;
}

}  // namespace

CWlanNotify::CWlanNotify(CWlanEngine* engine, HANDLE client, const wlan::WLAN_INTERFACE_INFO* iface,
                         HWND window, HMODULE wlanApi)
    : m_pEngine(engine),
      m_pfnWlanRegisterNotification(
          BindWlanFunction<wlan::PfnWlanRegisterNotification>(wlanApi, "WlanRegisterNotification")),
      m_pfnWlanReasonCodeToString(BindWlanFunction<wlan::PfnWlanReasonCodeToString>(wlanApi, "WlanReasonCodeToString")),
      m_hClient(client),
      m_InterfaceGuid(iface->InterfaceGuid),
      m_hNotifyWnd(window),
      m_bRegistered(false),
      m_bEnded(false),
      m_hHeld(nullptr),
      m_nInFlight(0),
      m_bClosing(0)
{
    if (!m_pfnWlanRegisterNotification || !m_hClient)
        return;
    // The service may call the callback until the registration ended: the
    // library stays loaded until then, whatever its host does.
    m_hHeld = HoldLibrary();
    if (!m_hHeld) {
        DebugLog("[VQ][Nivex] CWlanNotify: no notifications without a hold on the library\n");
        return;
    }
    m_bRegistered = m_pfnWlanRegisterNotification(m_hClient, wlan::kSourceAcm | wlan::kSourceMsm | wlan::kSourceIhv,
                                                  TRUE, NotificationCallback, this, nullptr, nullptr) == 0;
    if (!m_bRegistered)
        LetHoldGo();
}

CWlanNotify::~CWlanNotify()
{
    End();
}

void CWlanNotify::Quiesce(LONG own)
{
    InterlockedExchange(&m_bClosing, 1);
    // A callback in progress may wait for this thread (a message sent to the
    // host's window, which this thread owns): the sent messages are handled
    // while it waits. The callback's last touch of this object is its count.
    // What an answer may do meanwhile cannot free this object: its engine is
    // held by the selection that waits, or already has no holder but the
    // one ending it.
    // The wait is for the engine: an end of it inside an answer does not
    // wait again.
    const MS80211* engine = m_pEngine ? m_pEngine->Owner() : nullptr;
    WaitAnsweringSent(engine, [&] { return InterlockedCompareExchange(&m_nInFlight, 0, 0) <= own; });
}

void CWlanNotify::End()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    Quiesce(0);
    // The service waits for a callback in progress: none is in our code now.
    DWORD ended = 0;
    if (m_bRegistered && m_pfnWlanRegisterNotification && m_hClient)
        ended = m_pfnWlanRegisterNotification(m_hClient, wlan::kSourceNone, TRUE, nullptr, nullptr, nullptr, nullptr);
    m_bRegistered = false;
    Quiesce(0);
    // A closed handle has no registration left; any other refusal may leave
    // one, and the library then stays loaded with it.
    if (ended == 0 || ended == ERROR_INVALID_HANDLE)
        LetHoldGo();
    else
        DebugLog("[VQ][Nivex] CWlanNotify: the notifications did not end (%lu); the library stays loaded\n",
                 static_cast<unsigned long>(ended));
}

void CWlanNotify::LetHoldGo()
{
    const HMODULE held = m_hHeld;
    m_hHeld = nullptr;
    if (!ReleaseLibraryHold(held))
        DebugLog("[VQ][Nivex] CWlanNotify: no worker to let the library go; it stays loaded\n");
}

bool CWlanNotify::InCallback()
{
    return t_serving != nullptr;
}

void CWlanNotify::Silence(CWlanNotify* notify)
{
    if (!notify)
        return;
    if (InCallback())
        notify->Quiesce(t_serving == notify ? 1 : 0);
    else
        notify->End();
}

DWORD CWlanNotify::RetireMain(void* job)
{
    Retirement* retirement = static_cast<Retirement*>(job);
    delete retirement->notify;  // waits for the callback that asked
    // The service's close waits for a callback in progress on this handle.
    if (retirement->client && retirement->close)
        retirement->close(retirement->client, nullptr);
    if (retirement->service)
        FreeLibrary(retirement->service);
    delete retirement;
    return 0;
}

void CWlanNotify::Retire(CWlanNotify* notify, HANDLE client, wlan::PfnWlanCloseHandle close)
{
    if (!notify && !client)
        return;
    if (!InCallback()) {
        delete notify;
        if (client && close)
            close(client, nullptr);
        return;
    }
    // Inside a callback of the service, which never returns from ending a
    // registration or closing a handle from there: the other callbacks end
    // now, this one's end waits on a worker.
    Silence(notify);
    const void* service = close ? reinterpret_cast<const void*>(close)
                          : notify ? reinterpret_cast<const void*>(notify->m_pfnWlanRegisterNotification)
                                   : nullptr;
    Retirement* retirement = new (std::nothrow) Retirement{notify, client, close, ReferenceToModuleOf(service)};
    if (!retirement || !StartDetachedWorker(&CWlanNotify::RetireMain, retirement)) {
        // No worker: the registration and the handle are left to the
        // process's end rather than waited for here.
        DebugLog("[VQ][Nivex] CWlanNotify: the notifications could not be ended from the callback\n");
        if (retirement && retirement->service)
            FreeLibrary(retirement->service);
        delete retirement;
    }
}

VOID WINAPI CWlanNotify::NotificationCallback(wlan::WLAN_NOTIFICATION_DATA* data, PVOID context)
{
    auto* self = static_cast<CWlanNotify*>(context);
    if (!data || !self)
        return;
    InterlockedIncrement(&self->m_nInFlight);
    if (!InterlockedCompareExchange(&self->m_bClosing, 0, 0)) {
        // The engine, held for the callback while it is the library's: once
        // it was ended no callback reaches it, and one in progress keeps it.
        ServiceCallbackScope engine(self->m_pEngine->Owner());
        if (engine.Entered()) {
            CWlanNotify* const outer = t_serving;
            t_serving = self;
            self->OnNotification(data);
            t_serving = outer;
        }
    }
    // The last touch: the object may go at once (Quiesce).
    InterlockedDecrement(&self->m_nInFlight);
}

void CWlanNotify::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostMessageA(m_hNotifyWnd, message, wParam, lParam);
}

void CWlanNotify::OnNotification(const wlan::WLAN_NOTIFICATION_DATA* data)
{
    if (!data)
        return;
    const bool bound = IsEqualGUID(data->InterfaceGuid, m_InterfaceGuid) != 0;
    switch (data->NotificationSource) {
    case wlan::kSourceAcm:
        OnAcm(*data, bound);
        break;
    case wlan::kSourceMsm:
        OnMsm(*data, bound);
        break;
    case wlan::kSourceIhv: {
        bool ok = false;
        DWORD code = FirstWord(*data, &ok);
        if (ok)  // an event shorter than its code is ignored
            PostIhvEvent(code);
        break;
    }
    default:
        break;
    }
}

void CWlanNotify::OnAcm(const wlan::WLAN_NOTIFICATION_DATA& data, bool bound)
{
    const char* name = AcmName(data.NotificationCode);
    bool ok = false;
    const auto* connection = data.pData && data.dwDataSize >= kConnectionDataSize
                                 ? static_cast<const wlan::WLAN_CONNECTION_NOTIFICATION_DATA*>(data.pData)
                                 : nullptr;
    switch (data.NotificationCode) {
    case wlan::kAcmInterfaceArrival:
        LogName(name);
        if (bound) {
            Post(NIVRM_INTERFACE_ARRIVED);
            DebugLog("%swlan_notification_acm_interface_arrival and it's me\n", kTag);
        }
        return;
    case wlan::kAcmInterfaceRemoval:
        LogName(name);
        return;
    default:
        break;
    }
    if (!bound || !name)
        return;
    switch (data.NotificationCode) {
    case wlan::kAcmBssTypeChange: {
        LogName(name);
        DWORD type = FirstWord(data, &ok);
        if (ok)
            DebugLog("%sBSS Type is %s", kTag, BssTypeName(type));
        break;
    }
    case wlan::kAcmPowerSettingChange: {
        LogName(name);
        DWORD setting = FirstWord(data, &ok);
        if (ok)
            DebugLog("%sPower setting is %s", kTag, PowerSettingName(setting));
        break;
    }
    case wlan::kAcmScanComplete:
        if (m_pEngine)
            m_pEngine->OnScanComplete();
        LogName(name);
        break;
    case wlan::kAcmScanFail: {
        Post(NIVRM_SCAN_FAILED);
        LogName(name);
        DWORD reason = FirstWord(data, &ok);
        LogReason(ok ? reason : 0xFFFFFFFFu);
        break;
    }
    case wlan::kAcmConnectionStart:
        LogName(name);
        if (connection) {
            LogDetails(connection->wlanConnectionMode, connection->dot11Ssid, connection->dot11BssType,
                       connection->bSecurityEnabled);
            LogReason(connection->wlanReasonCode);
        }
        Post(NIVRM_CONNECT_START);
        break;
    case wlan::kAcmConnectionComplete:
        if (connection) {
            if (connection->wlanReasonCode == 0) {
                if (m_pEngine)
                    m_pEngine->OnConnected();
            } else if (connection->dot11BssType == wlan::kBssIndependent &&
                       connection->wlanConnectionMode == wlan::kModeProfile) {
                Post(NIVRM_ADHOC_CONNECT_FAILED);
            }
        }
        LogName(name);
        if (connection) {
            LogDetails(connection->wlanConnectionMode, connection->dot11Ssid, connection->dot11BssType,
                       connection->bSecurityEnabled);
            LogReason(connection->wlanReasonCode);
        }
        break;
    case wlan::kAcmConnectionAttemptFail:
    case wlan::kAcmDisconnecting:
    case wlan::kAcmDisconnected:
        LogName(name);
        if (connection) {
            LogDetails(connection->wlanConnectionMode, connection->dot11Ssid, connection->dot11BssType,
                       connection->bSecurityEnabled);
            LogReason(connection->wlanReasonCode);
        }
        break;
    default:
        LogName(name);
        break;
    }
}

void CWlanNotify::OnMsm(const wlan::WLAN_NOTIFICATION_DATA& data, bool bound)
{
    if (!bound)
        return;
    const DWORD code = data.NotificationCode;
    if (code == wlan::kMsmRadioStateChange) {
        if (data.pData && data.dwDataSize >= sizeof(wlan::WLAN_PHY_RADIO_STATE)) {
            wlan::WLAN_PHY_RADIO_STATE phy;
            memcpy(&phy, data.pData, sizeof phy);
            if (phy.dot11SoftwareRadioState == wlan::kRadioOn) {
                Post(NIVRM_RADIO_ON);
                DebugLog("%sRadio state is ON\n", kTag);
            } else if (phy.dot11SoftwareRadioState == wlan::kRadioOff) {
                Post(NIVRM_RADIO_OFF);
                DebugLog("%sRadio state is OFF\n", kTag);
            }
        }
        LogName(MsmName(code));
        return;
    }
    if (code == 8 || code > 12)  // signal quality and unknown codes are not followed
        return;
    LogName(MsmName(code));
    if (data.pData && data.dwDataSize >= sizeof(wlan::WLAN_MSM_NOTIFICATION_DATA)) {
        const auto* msm = static_cast<const wlan::WLAN_MSM_NOTIFICATION_DATA*>(data.pData);
        LogDetails(msm->wlanConnectionMode, msm->dot11Ssid, msm->dot11BssType, msm->bSecurityEnabled);
    }
}

int CWlanNotify::PostIhvEvent(DWORD code)
{
    diagtexts::IhvMessage message;
    if (diagtexts::MessageOfIhvEvent(code, &message))
        Post(message.message, message.wParam, message.lParam);
    return 0;
}

void CWlanNotify::LogDetails(DWORD mode, const wlan::DOT11_SSID& ssid, DWORD bssType, BOOL secured)
{
    char text[33] = {};
    memcpy(text, ssid.ucSSID, ssid.uSSIDLength <= 32 ? ssid.uSSIDLength : 32);
    DebugLog("%sConnection mode is %s", kTag, ConnectionModeName(mode));
    DebugLog("%sSSID is %s\n", kTag, text);
    DebugLog("%sBSS type is %s", kTag, BssTypeName(bssType));
    DebugLog("%sSecurity is %s", kTag, secured ? "TRUE\n" : "FALSE\n");
}

void CWlanNotify::LogReason(DWORD reason)
{
    WCHAR wide[1024] = {};
    char text[1024] = {};
    if (m_pfnWlanReasonCodeToString && m_pfnWlanReasonCodeToString(reason, 1024, wide, nullptr) == 0 && wide[0]) {
        wide[1023] = 0;
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text - 1, nullptr, nullptr);
    }
    DebugLog("%sThe reason is %s\n", kTag, text[0] ? text : "unknown");
}
