// CWlanNotify: the Native Wi-Fi service's notifications of the bound
// interface. It lets the engine react to a finished scan and a completed
// connection, logs each event and posts the window messages (NIVRM_...) that
// the host window needs. The callback runs on the service's thread; the
// object ends its registration and waits for a callback in progress before
// it goes.
#pragma once

#include <windows.h>

#include "WlanApiTypes.h"

class CWlanEngine;

namespace wlannotify {

// The service's name of a notification ("wlan_notification_acm_scan_complete"),
// or nullptr for a code without one.
const char* AcmName(DWORD code);
const char* MsmName(DWORD code);
const char* ConnectionModeName(DWORD mode);
const char* BssTypeName(DWORD type);
const char* PowerSettingName(DWORD setting);

}  // namespace wlannotify

class CWlanNotify {
public:
    CWlanNotify(CWlanEngine* engine, const HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface, HWND window,
                HMODULE wlanApi);
    ~CWlanNotify();
    CWlanNotify(const CWlanNotify&) = delete;
    CWlanNotify& operator=(const CWlanNotify&) = delete;

    bool Registered() const { return m_bRegistered; }

    static VOID WINAPI NotificationCallback(wlan::WLAN_NOTIFICATION_DATA* data, PVOID context);
    void OnNotification(const wlan::WLAN_NOTIFICATION_DATA* data);
    int PostIhvEvent(DWORD code);

private:
    void OnAcm(const wlan::WLAN_NOTIFICATION_DATA& data, bool bound);
    void OnMsm(const wlan::WLAN_NOTIFICATION_DATA& data, bool bound);
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void LogReason(DWORD reason);
    void LogDetails(DWORD mode, const wlan::DOT11_SSID& ssid, DWORD bssType, BOOL secured);

    CWlanEngine* m_pEngine;
    wlan::PfnWlanRegisterNotification m_pfnWlanRegisterNotification;
    wlan::PfnWlanReasonCodeToString m_pfnWlanReasonCodeToString;
    const HANDLE* m_phClient;
    GUID m_InterfaceGuid;
    HWND m_hNotifyWnd;
    bool m_bRegistered;
    volatile LONG m_nInFlight;
    volatile LONG m_bClosing;
};
