// CWlanNotify: the Native Wi-Fi service's notifications of the bound
// interface. It lets the engine react to a finished scan and a completed
// connection, logs each event and posts the window messages (NIVRM_...) that
// the host window needs. The callback runs on the service's thread; the
// object ends its registration and waits for a callback in progress before
// it goes. While it is registered the library holds itself (HoldLibrary): a
// host that frees the library without NIVR_DeInitial leaves it loaded, and
// the hold goes on a worker once the registration ended.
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
    CWlanNotify(CWlanEngine* engine, HANDLE client, const wlan::WLAN_INTERFACE_INFO* iface, HWND window,
                HMODULE wlanApi);
    // Ends the registration first (End) when it was not ended.
    ~CWlanNotify();

    // Ends notify (may be null) and then closes the client handle (may be
    // null) with close. On a thread outside the service's callbacks both
    // happen before it returns; inside one (an end asked from a callback),
    // the other callbacks in progress end first and a worker does the rest
    // once this callback has returned: no callback reaches the engine's
    // objects after it returned.
    static void Retire(CWlanNotify* notify, HANDLE client, wlan::PfnWlanCloseHandle close);
    // No callback of notify (may be null) reaches the engine once it
    // returned: outside the service's callbacks its registration ends;
    // inside one the others end first. Retire ends it for good.
    static void Silence(CWlanNotify* notify);
    // True on a thread that runs a callback of the service.
    static bool InCallback();
    CWlanNotify(const CWlanNotify&) = delete;
    CWlanNotify& operator=(const CWlanNotify&) = delete;

    bool Registered() const { return m_bRegistered; }

    static VOID WINAPI NotificationCallback(wlan::WLAN_NOTIFICATION_DATA* data, PVOID context);
    void OnNotification(const wlan::WLAN_NOTIFICATION_DATA* data);
    int PostIhvEvent(DWORD code);

private:
    // No callback reaches the engine any more; waits until no callback is in
    // progress but the calling thread's own (own: 0 or 1), handling the sent
    // messages of the calling thread meanwhile.
    void Quiesce(LONG own);
    // Quiesce(0), then the registration ends, and with it the hold.
    void End();
    // The hold goes on a worker (ReleaseLibraryHold).
    void LetHoldGo();
    static DWORD RetireMain(void* job);

    void OnAcm(const wlan::WLAN_NOTIFICATION_DATA& data, bool bound);
    void OnMsm(const wlan::WLAN_NOTIFICATION_DATA& data, bool bound);
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void LogReason(DWORD reason);
    void LogDetails(DWORD mode, const wlan::DOT11_SSID& ssid, DWORD bssType, BOOL secured);

    CWlanEngine* m_pEngine;
    wlan::PfnWlanRegisterNotification m_pfnWlanRegisterNotification;
    wlan::PfnWlanReasonCodeToString m_pfnWlanReasonCodeToString;
    HANDLE m_hClient;
    GUID m_InterfaceGuid;
    HWND m_hNotifyWnd;
    bool m_bRegistered;
    bool m_bEnded;
    HMODULE m_hHeld;  // the library's hold on itself while registered
    volatile LONG m_nInFlight;
    volatile LONG m_bClosing;
};
