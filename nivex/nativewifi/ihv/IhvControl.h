// CIhvControl: the IHV control channel of the open interface, through which
// the CCX diagnostic test is started and aborted on the Native Wi-Fi path.
// Both functions are bound by name; without them (before Vista) the
// requests answer 87.
#pragma once

#include <windows.h>

#include "WlanApiTypes.h"

class CIhvControl {
public:
    CIhvControl(HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface, HMODULE wlanApi);

    // Sends a request to the service (or the driver); the service's code.
    DWORD IhvRequest(bool toDriver, DWORD inSize, void* in, DWORD outSize, void* out, DWORD* returned);
    // Opens the channel to standard users (or closes it to them again).
    DWORD SetSecuritySettings(bool standardUsersAllowed);
    // Starts the diagnostic (S64) test with a text of at most 127
    // characters; a longer text is refused with 87 and nothing is sent.
    DWORD SendS64Start(const wchar_t* text);
    DWORD SendClientAbort();

private:
    HANDLE* m_phClient;
    const wlan::WLAN_INTERFACE_INFO* m_pInterface;
    wlan::PfnWlanSetSecuritySettings m_pfnSetSecuritySettings;
    wlan::PfnWlanIhvControl m_pfnIhvControl;
};
